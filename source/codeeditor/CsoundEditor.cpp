/*
 * Builds and runs the editor window: source and help tabs, a resizer bar, a help strip and an
 * output console, stacked from top to bottom. Menu items and shortcuts both reach perform()
 * through commandManager; editing, zoom, scheme and help commands are carried out here, while the
 * file commands other than a new document only send an action message for listeners. The text
 * lives in document, which the code editor shows, and openedFile decides how a save is announced
 * and where relative manual folders start. Caret moves come back from the code editor and refresh
 * the help strip from opcodeLines and the widget table.
 */
#include "CsoundEditor.h"

#include "engine/VeltrimSettings.h"
#include "VeltrimResources.h"
#include "engine/description/WidgetTypes.h"
#include "CsoundCodeEditor.h"
#include "HelpContext.h"

namespace
{
    // The code font. The usual Windows monospaced face is not found everywhere, and the code
    // editor lines characters up in columns, so the platform's monospaced face stands in for it.
    juce::Font makeCodeFont (float size, int style)
    {
        return juce::Font (juce::Font::getDefaultMonospacedFontName(), size, style);
    }

    juce::File getApplicationFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentApplicationFile).getParentDirectory();
    }

    // The page in the "Docs" folder beside the application: shown at the start, and by
    // showHelpForWordAtCaret when the manual has no page for the word.
    juce::File getOwnHelpPage()
    {
        return getApplicationFolder().getChildFile ("Docs").getChildFile ("veltrim.html");
    }

    juce::String toFileUrl (const juce::File& file)
    {
        return juce::URL (file).toString (false);
    }

    // Manual pages are named after Csound identifiers; anything else must not reach a file path
    // or a URL.
    bool isCsoundIdentifier (const juce::String& word)
    {
        return word.isNotEmpty() && word.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
    }

    // The 0 found before the start or after the end of a line is not a word character, so
    // containsWholeWord can treat both ends as boundaries.
    bool isWordCharacter (juce::juce_wchar c)
    {
        return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_';
    }

    // Whether the word stands in the line whole, not as part of a longer identifier: "button" is
    // not found in "filebutton" or "FLbutton", "oscil" not in "oscili". With afterWhiteSpace, only
    // an occurrence that follows a space or tab counts, so a name at the start of a line is not found.
    bool containsWholeWord (const juce::String& line, const juce::String& word, bool afterWhiteSpace)
    {
        // The search resumes one character on after a rejected hit: in "k1 oscili oscil", "oscil"
        // is refused at 3, where an "i" follows, and accepted at 10.
        for (auto i = line.indexOf (word); i >= 0; i = line.indexOf (i + 1, word))
        {
            // At the start of a line this is 0: a boundary for a widget word, but not the white
            // space that an opcode name needs.
            const auto before = i > 0 ? line[i - 1] : (juce::juce_wchar) 0;
            const auto startsWord = afterWhiteSpace ? (before == ' ' || before == '\t') : ! isWordCharacter (before);

            if (startsWord && ! isWordCharacter (line[i + word.length()]))
                return true;
        }

        return false;
    }

    // A relative folder is taken from the open file's folder, never from the process's
    // working directory, which other instruments in the process share.
    juce::File resolveFolder (const juce::String& path, const juce::File& openedFile)
    {
        // With "/work/synth.csd" open, "manual" becomes "/work/manual". With no file open there is
        // no such folder, and the path is taken from the current working directory.
        return juce::File::isAbsolutePath (path) ? juce::File (path)
                                                 : (openedFile == juce::File() ? juce::File::getCurrentWorkingDirectory()
                                                                               : openedFile.getParentDirectory())
                                                       .getChildFile (path);
    }

    // One row per command: getAllCommands lists the ids and getCommandInfo looks the rest up, so a
    // new command needs a row here as well as a case in perform().
    struct CommandEntry
    {
        juce::CommandID id;
        const char* shortName;
        const char* description;
        const char* category;
        // 0 means that the command gets no default shortcut.
        int keyCode;
        juce::ModifierKeys::Flags modifiers;
    };

    // commandModifier is the Command key on macOS and Ctrl elsewhere.
    constexpr auto ctrl = juce::ModifierKeys::commandModifier;
    constexpr auto ctrlShift = (juce::ModifierKeys::Flags) (juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier);
    constexpr auto none = juce::ModifierKeys::noModifiers;

    // In the order getAllCommands lists them.
    // clang-format off
    const CommandEntry commandTable[] =
    {
        { CsoundEditor::fileNew,          "New",                  "Create a new file",       "File", 'n', ctrl },
        { CsoundEditor::fileOpen,         "Open",                 "Open a file",             "File", 'o', ctrl },
        { CsoundEditor::fileSave,         "Save",                 "Save a file",             "File", 's', ctrl },
        { CsoundEditor::fileSaveAs,       "Save as",              "Save file as..",          "File", 's', ctrlShift },
        { CsoundEditor::fileUpdateGUI,    "Update GUI",           "Update GUI",              "File", 'u', ctrl },
        { CsoundEditor::fileExportSynth,  "Export Plugin Synth",  "Export as a plugin synth",  "File", 0, none },
        { CsoundEditor::fileExportEffect, "Export Plugin Effect", "Export as a plugin effect", "File", 0, none },
        { CsoundEditor::editUndo,         "Undo",                 "Undo last action",        "Edit", 'z', ctrl },
        { CsoundEditor::editCopy,         "Copy",                 "Copy selection",          "Edit", 'c', ctrl },
        { CsoundEditor::editCut,          "Cut",                  "Cut selection",           "Edit", 'x', ctrl },
        { CsoundEditor::editPaste,        "Paste",                "Paste selection",         "Edit", 'v', ctrl },
        { CsoundEditor::editRedo,         "Redo",                 "Redo last action",        "Edit", 'z', ctrlShift },
        { CsoundEditor::editZoomIn,       "Zoom in",              "Zoom in",                 "Edit", '=', ctrl },
        { CsoundEditor::editZoomOut,      "Zoom out",             "Zoom out",                "Edit", '-', ctrl },
        { CsoundEditor::editWhiteScheme,  "White background",     "White scheme",            "Edit", 0, none },
        { CsoundEditor::editDarkScheme,   "Dark background",      "Dark scheme",             "Edit", 0, none },
        { CsoundEditor::viewHelp,         "View Help F1",         "View Help",               "View", juce::KeyPress::F1Key, none }
    };
    // clang-format on

    // clang-format off
    const char* const effectTemplate[] =
    {
        "<Veltrim>",
        "form size(400, 300), caption(\"Untitled\"), pluginID(\"plu1\")",
        "",
        "</Veltrim>",
        "<CsoundSynthesizer>",
        "<CsOptions>",
        "-n -d",
        "</CsOptions>",
        "<CsInstruments>",
        "sr = 44100",
        "ksmps = 64",
        "nchnls = 2",
        "0dbfs=1",
        "",
        "instr 1",
        "a1 inch 1",
        "a2 inch 2",
        "",
        "",
        "outs a1, a2",
        "endin",
        "",
        "</CsInstruments>  ",
        "<CsScore>",
        "f1 0 1024 10 1",
        "i1 0 3600",
        "</CsScore>",
        "</CsoundSynthesizer>"
    };
    // clang-format on

    // clang-format off
    const char* const instrumentTemplate[] =
    {
        "<Veltrim>",
        "form size(400, 300), caption(\"Untitled\"), pluginID(\"plu1\")",
        "keyboard bounds(10, 200, 360, 100)",
        "",
        "</Veltrim>",
        "<CsoundSynthesizer>",
        "<CsOptions>",
        "-n -d -+rtmidi=NULL -M0 --midi-key-cps=4 --midi-velocity-amp=5",
        "</CsOptions>",
        "<CsInstruments>",
        "sr = 44100",
        "ksmps = 64",
        "nchnls = 2",
        "0dbfs=1",
        "",
        "instr 1",
        "a1 oscili p5, p4, 1",
        "outs a1, a1",
        "endin",
        "",
        "</CsInstruments>  ",
        "<CsScore>",
        "f1 0 1024 10 1",
        "f0 3600",
        "</CsScore>",
        "</CsoundSynthesizer>"
    };
    // clang-format on

    template <size_t size>
    juce::String joinLines (const char* const (&lines)[size])
    {
        // The array size is deduced, so a template can gain lines without a count to update.
        return juce::StringArray (lines, (int) size).joinIntoString ("\n");
    }
}

//==============================================================================
CsoundEditor::CsoundEditor()
{
    // The opcode reference, one entry per line, is split once here because makeHelpText may search
    // it on each caret move.
    opcodeLines.addLines (juce::String::fromUTF8 (VeltrimResources::opcodeReferenceText,
                                                  VeltrimResources::opcodeReferenceTextSize));

    document.addListener (this);
    // An editor that has loaded nothing holds nothing of the user's.
    document.setSavePoint();

    codeEditor = std::make_unique<CsoundCodeEditor> (document, &tokeniser);
    codeEditor->setColour (juce::CodeEditorComponent::lineNumberTextId, juce::Colours::white);
    codeEditor->setColour (juce::CodeEditorComponent::lineNumberBackgroundId, juce::Colours::black);
    codeEditor->setBounds (0, 0, getWidth(), getHeight());
    codeEditor->setFont (makeCodeFont ((float) fontSize, juce::Font::bold));

    helpBrowser = std::make_unique<HelpBrowser>();
    showHelpPage (toFileUrl (getOwnHelpPage()));

    setApplicationCommandManagerToWatch (&commandManager);

    outputConsole = std::make_unique<juce::TextEditor> ("output");
    outputConsole->setMultiLine (true, true);
    outputConsole->setScrollbarsShown (true);
    outputConsole->setReturnKeyStartsNewLine (true);
    outputConsole->setReadOnly (true);
    outputConsole->setFont (makeCodeFont (14.0f, juce::Font::plain));
    outputConsole->setColour (juce::TextEditor::backgroundColourId, juce::Colour (10, 10, 10));
    outputConsole->setColour (juce::TextEditor::textColourId, juce::Colours::white);

    // The 1 is the bar's own place in the layout and in the parts array of resized(); false makes
    // it a horizontal bar, dragged up and down.
    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layoutManager, 1, false);

    // setLookAndFeel takes no ownership, so the object is kept in a member, and the destructor
    // detaches it from the help line before it goes.
    helpLineLookAndFeel = std::make_unique<juce::LookAndFeel_V1>();
    helpLine = std::make_unique<helpContext>();
    helpLine->setLookAndFeel (helpLineLookAndFeel.get());
    helpLine->setBackgroundColour (getSurfaceColour());
    helpLine->setOutlineColour (juce::Colours::grey);
    helpLine->setTextColour (juce::Colours::white);
    helpLine->setHelpFont (makeCodeFont (14.0f, juce::Font::bold));
    helpLine->setHelpText ("Veltrim Csound Editor");

    tabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtTop);
    // The false leaves ownership with the unique_ptr members. The order of the tabs matters:
    // showHelpForWordAtCaret selects Help by its index, 1.
    tabs->addTab ("Source", juce::Colours::white, codeEditor.get(), false);
    tabs->addTab ("Help", juce::Colours::white, helpBrowser.get(), false);

    addAndMakeVisible (tabs.get());
    addAndMakeVisible (resizerBar.get());
    addAndMakeVisible (helpLine.get());
    addAndMakeVisible (outputConsole.get());

    // Calls back into getAllCommands and getCommandInfo, whose default shortcuts fill the key
    // mappings used below.
    commandManager.registerAllCommandsForTarget (this);
    // Without a focused component the commands must still find this target.
    commandManager.setFirstCommandTarget (this);
    addKeyListener (commandManager.getKeyMappings());
    // The code editor would type the "=" of ctrl + = into the text before the key reached this
    // component, so it hears the command keys first.
    codeEditor->addKeyListener (commandManager.getKeyMappings());

    // Minimum, maximum and preferred size of each part; negative values are fractions of the
    // total. At a height of 800 the preferred sizes are 560, 15, 45 and 240, 860 in all, so the
    // layout manager has to shrink parts within their ranges to fit. Only the bar is fixed, at 15.
    layoutManager.setItemLayout (0, 0, -0.9, -0.7);
    layoutManager.setItemLayout (1, 15, 15, 15);
    layoutManager.setItemLayout (2, 35, 45, 55);
    layoutManager.setItemLayout (3, 0, -0.9, -0.3);

    auto scheme = 0;

    if (auto* store = VeltrimSettings::getSharedAppProperties())
        scheme = readIntSetting (*store, SettingsKeys::editorColourScheme);

    // Comes last because it needs codeEditor and replaces colours set on it above. Without a
    // settings store the scheme is still 0, the white one.
    applyColourScheme (scheme != 0);
}

CsoundEditor::~CsoundEditor()
{
    // The key mappings belong to commandManager, so both components drop them as listeners while
    // the manager and the code editor still exist.
    codeEditor->removeKeyListener (commandManager.getKeyMappings());
    removeKeyListener (commandManager.getKeyMappings());
    commandManager.setFirstCommandTarget (nullptr);
    setApplicationCommandManagerToWatch (nullptr);
    document.removeListener (this);

    // Takes the code editor and the browser out of the tabs before their own unique_ptrs delete
    // them.
    tabs->clearTabs();
    helpLine->setLookAndFeel (nullptr);
}

//==============================================================================
void CsoundEditor::loadDocumentFromFile (const juce::File& file)
{
    // A file that does not exist gives an empty document, yet it still becomes openedFile, so a
    // later save is announced as "fileSaved" and not as "fileSaveAs".
    document.replaceAllContent (file.existsAsFile() ? file.loadFileAsString() : juce::String());
    // Undoing past a load would bring back another file's text.
    document.clearUndoHistory();
    document.setSavePoint();
    openedFile = file;
    setName (file.getFullPathName());
}

juce::String CsoundEditor::getDocumentText() const
{
    return document.getAllContent();
}

void CsoundEditor::highlightText (const juce::String& text)
{
    if (text.isEmpty())
        return;

    // The first, case-sensitive occurrence. The index counts line ends just as
    // CodeDocument::Position does, so it serves directly as a document offset.
    const auto start = document.getAllContent().indexOf (text);

    if (start < 0)
        return;

    codeEditor->selectRegion (juce::CodeDocument::Position (document, start),
                              juce::CodeDocument::Position (document, start + text.length()));
}

juce::String CsoundEditor::getTemplateText (const juce::String& kind)
{
    if (kind == "effect")
        return joinLines (effectTemplate);

    if (kind == "instrument")
        return joinLines (instrumentTemplate);

    return {};
}

void CsoundEditor::newDocumentFromTemplate (const juce::String& kind)
{
    document.replaceAllContent (getTemplateText (kind));

    // A new document belongs to no file: saving it must ask for a name instead of writing the
    // template over the instrument that was open before.
    openedFile = juce::File();
    setName ({});

    // Sent last, so that a listener finds the template text, no open file and an empty name.
    sendActionMessage ("fileSavedAs");
}

// Any direction other than "in" makes the font one step smaller; at either limit the size stays as
// it is.
void CsoundEditor::changeFontSize (const juce::String& direction)
{
    // A size of 0 would leave the editor without a character width to divide by.
    fontSize = juce::jlimit (minimumFontSize, maximumFontSize, fontSize + (direction == "in" ? 1 : -1));
    codeEditor->setFont (makeCodeFont ((float) fontSize, juce::Font::bold));
}

void CsoundEditor::setOutputText (const juce::String& text)
{
    outputConsole->setText (text, true);
    outputConsole->moveCaretToEnd();
}

juce::String CsoundEditor::getOutputText() const
{
    return outputConsole->getText();
}

//==============================================================================
juce::String CsoundEditor::makeHelpText (const juce::StringArray& referenceLines, const juce::String& line)
{
    // A widget word wins over every opcode; the widget types are tested in their table's order.
    for (const auto& type : WidgetTypes::getRows())
        if (type.helpTitle != nullptr && containsWholeWord (line, type.word, false))
            return juce::String (type.word) + " - \"" + type.helpTitle + "\"\nSyntax: " + type.helpSyntax;

    // The loop runs on after a match, so when a line holds several opcodes, the one latest in the
    // reference is shown, whatever its place in the line.
    juce::String text;

    for (const auto& reference : referenceLines)
    {
        // The name stands between the first two quotes, within the line's first 20 characters.
        const auto head = reference.substring (1, 20);
        // The opening quote is already cut off, so this finds the closing one: an entry starting
        // with "oscili" in quotes gives quote 6 and the name oscili. With no closing quote in
        // those 19 characters the name is empty.
        const auto quote = head.indexOfChar ('"');
        const auto name = quote >= 0 ? head.substring (0, quote) : juce::String();

        // Passes over empty and one-letter names. The name has to follow white space, so a
        // variable at the very start of the line is not taken for an opcode.
        if (name.length() < 2 || ! containsWholeWord (line, name, true))
            continue;

        // Fields are divided by ";": from "oscili";"A";"B";"C" this leaves "A";"B";"C", the next
        // step "B";"C", and then "B" is the description and "C" the syntax, quotes included.
        // Without a ";" indexOfChar gives -1, and the + 1 keeps the text from its start. Text from
        // index 500 on is cut off.
        const auto afterName = reference.substring (reference.indexOfChar (';') + 1, 500);
        const auto afterCategory = afterName.substring (afterName.indexOfChar (';') + 1, 500);
        const auto description = afterCategory.upToFirstOccurrenceOf (";", false, false);
        const auto syntax = afterCategory.fromFirstOccurrenceOf (";", false, false).substring (0, 1000);

        text = "   " + name + "- " + description + "\n   Syntax: " + syntax;
    }

    return text;
}

void CsoundEditor::updateHelpLineFromCaret (const juce::CodeDocument::Position& caret)
{
    const auto text = makeHelpText (opcodeLines, document.getLine (caret.getLineNumber()));

    // A line that names nothing leaves the last help in place.
    if (text.isNotEmpty())
        helpLine->setHelpText (text);
}

juce::String CsoundEditor::getHelpLineText() const
{
    return helpLine->getHelpText();
}

//==============================================================================
void CsoundEditor::applyColourScheme (bool dark)
{
    darkSchemeShown = dark;

    if (dark)
    {
        // The scheme colours only the tokens; background, caret and selection are colours of the
        // component and have to be switched with it, or a black caret could be left on the
        // near-black background.
        codeEditor->setColourScheme (tokeniser.getDarkColourScheme());
        codeEditor->setColour (juce::CodeEditorComponent::backgroundColourId, juce::Colour (20, 20, 20));
        codeEditor->setColour (juce::CaretComponent::caretColourId, juce::Colours::white);
        codeEditor->setColour (juce::CodeEditorComponent::highlightColourId, juce::Colours::green.withAlpha (0.6f));
    }
    else
    {
        codeEditor->setColourScheme (tokeniser.getDefaultColourScheme());
        codeEditor->setColour (juce::CodeEditorComponent::backgroundColourId, juce::Colours::white);
        codeEditor->setColour (juce::CaretComponent::caretColourId, juce::Colours::black);
        codeEditor->setColour (juce::CodeEditorComponent::highlightColourId, juce::Colours::cornflowerblue);
    }

    codeEditor->setColour (juce::CodeEditorComponent::lineNumberTextId, juce::Colours::white);
    codeEditor->setColour (juce::CodeEditorComponent::lineNumberBackgroundId, juce::Colours::black);
}

void CsoundEditor::showHelpPage (const juce::String& url)
{
    helpBrowser->goToURL (url);
}

// Looks the word up in two steps: the page named after it in the Csound manual folder if that file
// exists, otherwise an anchor in the application's own help page. An unset folder or a caret that
// touches no identifier ends in an alert before any page is loaded.
void CsoundEditor::showHelpForWordAtCaret()
{
    juce::String helpFolder;

    if (auto* store = VeltrimSettings::getSharedAppProperties())
        helpFolder = readStringSetting (*store, SettingsKeys::csoundHelpDir);

    // No settings store, an empty setting and a single character all count as not set.
    if (helpFolder.length() < 2)
    {
        showAlert ("Please set the Csound manual directory in the Preference menu", &getLookAndFeel());
        return;
    }

    juce::CodeDocument::Position start, end;
    CsoundCodeEditor::findIdentifierAt (codeEditor->getCaretPos(), start, end);
    const auto word = document.getTextBetween (start, end);

    if (! isCsoundIdentifier (word))
    {
        showAlert ("Please place the caret on a Csound opcode name to see its help page", &getLookAndFeel());
        return;
    }

    // With the folder "manual", "/work/synth.csd" open and the caret on oscili, this is
    // "/work/manual/oscili.html".
    const auto manualPage = resolveFolder (helpFolder, openedFile).getChildFile (word + ".html");

    if (manualPage.existsAsFile())
    {
        showHelpPage (toFileUrl (manualPage));
    }
    else
    {
        const auto anchor = (word == "rslider" || word == "hslider" || word == "vslider") ? juce::String ("#x35")
                                                                                          : "#_" + word;
        // The anchor is added after the conversion to a URL, which would escape a "#" as part of
        // the file name.
        showHelpPage (toFileUrl (getOwnHelpPage()) + anchor);
    }

    // Selecting the tab that is already current does nothing, so the way over tab 0 makes the last
    // call a real switch even when Help was showing. It has to end on 1, the Help tab.
    tabs->setCurrentTabIndex (1);
    tabs->setCurrentTabIndex (0);
    tabs->setCurrentTabIndex (1);
}

//==============================================================================
void CsoundEditor::resized()
{
    // The order gives each part its index in layoutManager, so it has to match the setItemLayout
    // calls in the constructor. Dragging the resizer bar leads here again.
    juce::Component* parts[] = { tabs.get(), resizerBar.get(), helpLine.get(), outputConsole.get() };
    layoutManager.layOutComponents (parts, 4, 0, 0, getWidth(), getHeight(), true, true);
}

juce::StringArray CsoundEditor::getMenuBarNames()
{
    // The position of a name here is the topLevelMenuIndex that getMenuForIndex receives.
    return { "File", "Edit", "Help" };
}

juce::PopupMenu CsoundEditor::getMenuForIndex (int topLevelMenuIndex, const juce::String&)
{
    // Built anew on each call; the text, shortcut and enabled state of an item come from
    // commandManager. An index other than 0 to 2 gives an empty menu.
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());

    if (topLevelMenuIndex == 0)
    {
        menu.addCommandItem (&commandManager, fileNew);
        menu.addCommandItem (&commandManager, fileOpen);
        menu.addCommandItem (&commandManager, fileSave);
        menu.addCommandItem (&commandManager, fileSaveAs);
        menu.addSeparator();
        menu.addCommandItem (&commandManager, fileUpdateGUI);
        menu.addCommandItem (&commandManager, fileExportSynth);
        menu.addCommandItem (&commandManager, fileExportEffect);
    }
    else if (topLevelMenuIndex == 1)
    {
        menu.addCommandItem (&commandManager, editUndo);
        menu.addCommandItem (&commandManager, editRedo);
        menu.addCommandItem (&commandManager, editCut);
        menu.addCommandItem (&commandManager, editCopy);
        menu.addCommandItem (&commandManager, editPaste);
        menu.addSeparator();

        juce::PopupMenu fontSizeMenu;
        fontSizeMenu.setLookAndFeel (&getLookAndFeel());
        fontSizeMenu.addCommandItem (&commandManager, editZoomIn);
        fontSizeMenu.addCommandItem (&commandManager, editZoomOut);
        menu.addSubMenu ("Font Size", fontSizeMenu);

        juce::PopupMenu themeMenu;
        themeMenu.setLookAndFeel (&getLookAndFeel());
        themeMenu.addCommandItem (&commandManager, editWhiteScheme);
        themeMenu.addCommandItem (&commandManager, editDarkScheme);
        menu.addSubMenu ("Change editor theme", themeMenu);
    }
    else if (topLevelMenuIndex == 2)
    {
        menu.addCommandItem (&commandManager, viewHelp);
    }

    return menu;
}

void CsoundEditor::menuItemSelected (int, int)
{
    // Every item is a command, carried out by perform().
}

juce::ApplicationCommandTarget* CsoundEditor::getNextCommandTarget()
{
    // Commands that this target does not list are offered to the next parent component that is a
    // command target.
    return findFirstTargetParentComponent();
}

void CsoundEditor::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    for (const auto& entry : commandTable)
        commands.add (entry.id);
}

void CsoundEditor::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    for (const auto& entry : commandTable)
    {
        // An id that is not in the table leaves result as it came.
        if (entry.id == commandID)
        {
            result.setInfo (entry.shortName, entry.description, entry.category, 0);

            if (entry.keyCode != 0)
                result.addDefaultKeypress (entry.keyCode, entry.modifiers);

            return;
        }
    }
}

bool CsoundEditor::perform (const InvocationInfo& info)
{
    switch (info.commandID)
    {
        case fileNew:
            newDocumentFromTemplate ("effect");
            break;
        // Opening, saving and exporting are left to listeners, which can tell the commands apart
        // only by these texts, so a text has to change on both sides at once.
        case fileOpen:
            sendActionMessage ("fileOpen");
            break;
        // A document that belongs to no file yet is saved under a name first.
        case fileSave:
            sendActionMessage (openedFile == juce::File() ? "fileSaveAs" : "fileSaved");
            break;
        case fileSaveAs:
            sendActionMessage ("fileSaveAs");
            break;
        case fileExportSynth:
            sendActionMessage ("fileExportSynth");
            break;
        case fileExportEffect:
            sendActionMessage ("fileExportEffect");
            break;
        case fileUpdateGUI:
            sendActionMessage ("fileUpdateGUI");
            break;
        case editUndo:
            codeEditor->undo();
            break;
        case editRedo:
            codeEditor->redo();
            break;
        case editCut:
            codeEditor->cutToClipboard();
            break;
        case editCopy:
            codeEditor->copyToClipboard();
            break;
        case editPaste:
            codeEditor->pasteFromClipboard();
            break;
        case editZoomIn:
            changeFontSize ("in");
            break;
        case editZoomOut:
            changeFontSize ("out");
            break;

        case editWhiteScheme:
            applyColourScheme (false);
            if (auto* store = VeltrimSettings::getSharedAppProperties())
                writeStringSetting (*store, SettingsKeys::editorColourScheme, {});
            break;

        // The constructor reads this value back and applies the dark scheme for anything but 0, so
        // the choice returns with the next editor. Without a store it lasts only as long as this
        // one.
        case editDarkScheme:
            applyColourScheme (true);
            if (auto* store = VeltrimSettings::getSharedAppProperties())
                writeIntSetting (*store, SettingsKeys::editorColourScheme, 1);
            break;

        case viewHelp:
            showHelpForWordAtCaret();
            break;
        default:
            break;
    }

    // Also reached for an id without a case: true tells the command manager that the command was
    // dealt with.
    return true;
}

//==============================================================================
void CsoundEditor::codeDocumentTextInserted (const juce::String&, int)
{
}

// Both document callbacks are empty because nothing here mirrors the text: getDocumentText,
// highlightText and the help line read the document when they are called.
void CsoundEditor::codeDocumentTextDeleted (int, int)
{
}
