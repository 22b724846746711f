#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "gui/VeltrimGuiHelpers.h"
#include "CsoundTokeniser.h"
#include "HelpBrowser.h"

#include <memory>

/** The text editor for the instrument's .csd file: a "Source" tab with the syntax-coloured code
    editor and a "Help" tab with the Csound manual, a help line and Csound's output below them.
    Its commands (New, Open, Save, ...) reach the main window as action messages through the
    editor window; loading and saving files is the main window's business.
    Everything here runs on the message thread.
*/
class CsoundEditor : public juce::Component,
                     public juce::MenuBarModel,
                     public juce::ActionBroadcaster,
                     public juce::ApplicationCommandTarget,
                     public VeltrimUtils,
                     private juce::CodeDocument::Listener
{
public:
    /** The editor's commands. The two export commands have no key. */
    enum CommandIDs
    {
        fileNew = 0x2000,
        fileOpen = 0x2001,
        fileSave = 0x2002,
        fileSaveAs = 0x2003,
        fileExportSynth = 0x2005,
        fileExportEffect = 0x2006,
        fileUpdateGUI = 0x2007,
        editUndo = 0x2011,
        editRedo = 0x2012,
        editCut = 0x2013,
        editCopy = 0x2014,
        editPaste = 0x2015,
        editZoomIn = 0x2016,
        editZoomOut = 0x2017,
        editWhiteScheme = 0x2018,
        editDarkScheme = 0x2019,
        viewHelp = 0x2020
    };

    /** Limits of the code font's point size for the zoom commands. */
    static constexpr int minimumFontSize = 6;
    static constexpr int maximumFontSize = 72;

    class CsoundCodeEditor;
    class helpContext;

    CsoundEditor();
    ~CsoundEditor() override;

    /** Replaces the whole text with the file's and remembers the file. */
    void loadDocumentFromFile (const juce::File& file);

    /** The whole text being edited. */
    juce::String getDocumentText() const;

    /** The file last loaded, or an empty File for a new document that has not been saved yet. */
    juce::File getOpenedFile() const { return openedFile; }

    /** Selects the first occurrence of the text (case-sensitive); leaves the selection alone when
        the text does not occur. */
    void highlightText (const juce::String& text);

    /** Replaces the text with the "effect" or "instrument" template (anything else empties it).
        The new document belongs to no file until it is saved under a name. */
    void newDocumentFromTemplate (const juce::String& kind);

    /** The template text for "effect" or "instrument"; empty for any other kind. */
    static juce::String getTemplateText (const juce::String& kind);

    /** "in" makes the code font one point larger, anything else one point smaller, within
        minimumFontSize and maximumFontSize. */
    void changeFontSize (const juce::String& direction);
    int getFontSize() const noexcept { return fontSize; }

    /** Replaces the output pane's text and puts its caret after the last character. */
    void setOutputText (const juce::String& text);
    juce::String getOutputText() const;

    /** Sets the help line from the caret's line: the widget help when the line names a widget,
        otherwise the reference of the last opcode of the list that the line names after a space. */
    void updateHelpLineFromCaret (const juce::CodeDocument::Position& caret);
    juce::String getHelpLineText() const;

    /** The help text that a line of the editor gives, from the opcode reference lines (empty when
        the line names no widget and no opcode). */
    static juce::String makeHelpText (const juce::StringArray& referenceLines, const juce::String& line);

    /** The page the help tab was last asked to show (a file:// URL). */
    juce::String getHelpPageUrl() const { return helpBrowser->getCurrentURL(); }
    HelpBrowser& getHelpBrowser() noexcept { return *helpBrowser; }

    /** True while the dark colour scheme is installed. */
    bool isDarkSchemeShown() const noexcept { return darkSchemeShown; }

    CsoundCodeEditor& getCodeEditor() noexcept { return *codeEditor; }
    juce::CodeDocument& getDocument() noexcept { return document; }
    juce::TabbedComponent& getTabs() noexcept { return *tabs; }
    juce::ApplicationCommandManager& getCommandManager() noexcept { return commandManager; }

    //==============================================================================
    void resized() override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const InvocationInfo& info) override;

private:
    /** The command manager of the editor's commands and keys. */
    class CommandManager : public juce::ApplicationCommandManager
    {
    };

    void codeDocumentTextInserted (const juce::String& newText, int insertIndex) override;
    void codeDocumentTextDeleted (int startIndex, int endIndex) override;

    void applyColourScheme (bool dark);
    void showHelpForWordAtCaret();
    void showHelpPage (const juce::String& url);

    juce::File openedFile;
    int fontSize = 15;
    std::unique_ptr<juce::TabbedComponent> tabs;
    std::unique_ptr<HelpBrowser> helpBrowser;
    juce::CodeDocument document;
    CsoundTokeniser tokeniser;
    std::unique_ptr<CsoundCodeEditor> codeEditor;
    std::unique_ptr<juce::TextEditor> outputConsole;
    std::unique_ptr<helpContext> helpLine;
    juce::StretchableLayoutManager layoutManager;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;
    CommandManager commandManager;
    std::unique_ptr<juce::LookAndFeel_V1> helpLineLookAndFeel;
    juce::StringArray opcodeLines;
    bool darkSchemeShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CsoundEditor)
};
