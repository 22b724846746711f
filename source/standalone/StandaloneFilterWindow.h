#pragma once

#include "StandaloneInstrumentHolder.h"

#include "gui/VeltrimGuiHelpers.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class VeltrimPluginAudioProcessor;
class VeltrimEditorWindow;
class VeltrimLookAndFeel;
class CsoundMessageConsole;
class StandaloneFileDialogue;

/** The standalone program's one main window. It shows the current instrument's editor as its
    content, runs the options menu and answers the action messages of the panel, the code
    editor and the exported program's picker, watches the open .csd through its timer, and owns
    the secondary windows (code editor, Csound console, picker). The instrument itself, its
    devices and the open file live in its StandaloneInstrumentHolder.
    Everything here runs on the message thread.
*/
class StandaloneFilterWindow : public juce::DocumentWindow,
                               private juce::Button::Listener,
                               private juce::ChangeListener,
                               public VeltrimUtils,
                               public juce::Timer,
                               private juce::ActionListener,
                               private StandaloneInstrumentHolder::Listener
{
public:
    /** The executable decides whether this runs as an exported standalone program: any name
        but the product's opens the .csd of its own name, or offers the .csd files beside it.
    */
    StandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour,
                            const juce::File& executable = juce::File::getSpecialLocation (juce::File::currentExecutableFile));
    ~StandaloneFilterWindow() override;

    //==============================================================================
    /** Replaces the processor by a new one built from the open .csd file; the file watch is
        paused while the new one is built.
    */
    void rebuildInstrument();

    /** Detaches and deletes the current processor and its editor. */
    void releaseInstrument();

    /** Opens the path, or asks for a file when the path is shorter than 5 characters. */
    void openInstrumentFile (const juce::String& path);

    /** Writes the code editor's text into the open file, then rebuilds. */
    void saveInstrumentFile();

    /** Asks for a new file, writes the code editor's text there, opens it and rebuilds.
        Returns false when nothing was written (cancelled, refused or failed).
    */
    bool saveInstrumentFileAs();

    /** Exports the open instrument as a plug-in of the type ("VSTi" or "VST"): copies the
        template into a VST3 bundle, writes the instrument beside it and patches the copy's
        name and ID. The target is named after the instrument, or chosen in a file chooser.
    */
    void exportAsPlugin (const juce::String& type, bool chooseTarget);

    /** Patches the plug-in ID of the instrument copy's form line and the copy's name into the
        plug-in binary, telling the user what could not be patched. Returns 0 when the ID
        check stopped it (an ID that is not 4 characters), 1 when it ran to the end.
    */
    int patchPluginBinary (const juce::File& plugin, const juce::File& instrumentCopy);

    /** The folder that holds the plug-in templates: the executable's, unless set. */
    void setPluginTemplateFolder (const juce::File& folder) { pluginTemplateFolder = folder; }
    juce::File getPluginTemplateFolder() const;

    /** The modal audio and MIDI device selector. */
    virtual void openAudioSettings();

    /** How many channels the audio settings let the user pick: at least the instrument's own
        counts (2 for an instrument that has none), never more than the dialog offers.
    */
    struct AudioChannelLimits
    {
        int minimumInputs, maximumInputs, minimumOutputs, maximumOutputs;
    };

    AudioChannelLimits getAudioSettingsChannelLimits() const;

    /** The device selector that openAudioSettings shows, sized and styled. */
    std::unique_ptr<juce::AudioDeviceSelectorComponent> createAudioSettingsSelector();

    /** The user settings (with the fallbacks behind them), or nullptr without a store. */
    virtual juce::PropertySet* getSettingsStore();

    //==============================================================================
    /** The warning box with one "Ok" button; an empty title reads "Veltrim Message". */
    void showTitledAlert (const juce::String& title, const juce::String& message,
                          juce::LookAndFeel* boxLookAndFeel, juce::Component* parent);
    void showPlainAlert (const juce::String& title, const juce::String& message,
                         juce::LookAndFeel* boxLookAndFeel);

    //==============================================================================
    /** Ids of the options menu. */
    enum MenuItemIds
    {
        openInstrumentItem = 1,
        viewSourceEditorItem = 2,
        viewCsoundOutputItem = 3,
        audioSettingsItem = 4,
        exportAsSynthItem = 5,
        exportAsEffectItem = 6,
        alwaysOnTopItem = 7,
        rebuildInstrumentItem = 8,
        rebuildGuiItem = 9,
        exportSynthItem = 15,
        exportEffectItem = 16,
        newEffectItem = 30,
        newInstrumentItem = 31,
        toggleEditModeItem = 100,
        csoundManualDirectoryItem = 200,
        disablePluginInfoItem = 201,
        disableEditModeWarningItem = 202,
        plantDirectoryItem = 203,
        useVeltrimIOItem = 204,
        autoUpdateItem = 299,
        audioEnabledItem = 400,
        aboutItem = 2000
    };

    /** Every command the window runs, whether it comes from the options menu or as an action
        message; the command table says which item and which message start each one.
    */
    enum class CommandID
    {
        openInstrument,
        newEffect,
        newInstrument,
        viewSourceEditor,
        viewCsoundOutput,
        audioEnabled,
        audioSettings,
        toggleEditMode,
        exportSynth,
        exportEffect,
        exportSynthAs,
        exportEffectAs,
        rebuildInstrument,
        rebuildGui,
        alwaysOnTop,
        plantDirectory,
        csoundManualDirectory,
        disablePluginInfo,
        autoUpdate,
        disableEditModeWarning,
        useVeltrimIO,
        about,
        showEditedLine,
        openPickedInstrument,
        controlsAdded,
        controlsDeleted,
        saveInstrument,
        saveInstrumentAs,
        updateGuiFromEditor,
        suspendAudio
    };

    /** The options menu as it stands now (built afresh from the settings on every click). */
    juce::PopupMenu createOptionsMenu();

    /** Runs the command of the options menu item. */
    void runOptionsMenuItem (int itemId);

    /** Runs the command of the first row of the command table whose message matches. */
    void actionListenerCallback (const juce::String& message) override;

    /** The file watch and the forwarding of new Csound output. */
    void timerCallback() override;

    /** The watch's interval from construction until the first rebuild, and the interval it
        slows down to in that time while it finds nothing to do.
    */
    static constexpr int firstBuildWatchInterval = 1;
    static constexpr int quietFirstBuildWatchInterval = 250;

    //==============================================================================
    void resized() override;
    void closeButtonPressed() override;

    /** Passes the keyboard focus on to the instrument panel, whose keys work from then on. */
    void focusGained (juce::Component::FocusChangeType cause) override;

    //==============================================================================
    StandaloneInstrumentHolder* getInstrumentHolder() const noexcept { return instrumentHolder.get(); }
    VeltrimPluginAudioProcessor* getProcessor() const noexcept;
    juce::AudioDeviceManager* getAudioDeviceManager() const noexcept;
    juce::File getInstrumentFile() const;
    bool isExportedProgram() const noexcept { return runsAsExportedApp; }
    bool isInstrumentLoaded() const noexcept { return instrumentLoaded; }
    bool isAudioRunning() const noexcept;
    const juce::Array<juce::File>& getInstrumentFiles() const noexcept { return instrumentFiles; }
    StandaloneFileDialogue* getInstrumentPicker() const noexcept { return instrumentPicker.get(); }
    CsoundMessageConsole* getOutputConsole() const noexcept { return outputConsoleWindow.get(); }
    VeltrimEditorWindow* getCodeEditorWindow() const noexcept { return codeEditorWindow.get(); }

    /** The About box's title and text. */
    static juce::String getAboutTitle();
    static juce::String getAboutText();

    /** True when an executable of that name runs as an exported standalone program. */
    static bool isExportedProgramName (const juce::File& executable);

    /** For an end that nobody can answer questions for (a signal): code-editor text that
        differs from the open file goes into a new file beside it (Synth.csd.save, or
        Untitled.csd.save in the home folder for text never saved), with the file's line
        ends; the instrument itself stays as it is. Returns the new file, or none when there
        was nothing to keep or nowhere it could be written (said on the error stream).
    */
    juce::File keepUnsavedEditorText();

    /** True once the window asked the application to quit (the user chose to, with no
        instrument to run).
    */
    bool hasRequestedQuit() const noexcept { return quitRequested; }

    /** What the user is told when the instrument did not compile: the file and Csound's
        error lines out of its output.
    */
    static juce::String describeFailedCompile (const juce::File& instrument, const juce::String& csoundOutput);

private:
    //==============================================================================
    enum class MessageMatch
    {
        none,         // the command has no action message in this row
        exact,        // the whole text, case-sensitive
        ignoringCase, // the whole text, any letter case
        contains      // a case-sensitive substring
    };

    struct Command;

    /** How a command was started: by its menu item, or by a message (whose text it may read). */
    struct CommandCall
    {
        const Command& command;
        bool fromMenu;
        const juce::String& message;
    };

    /** One row of the command table. A command may have a second row for a second message;
        it then runs the function of its first row.
    */
    struct Command
    {
        CommandID id;
        int menuItemId; // 0: no item in the options menu
        const char* menuText;
        const char* settingKey;  // the setting shown as the item's tick, or nullptr
        bool tickedWhileZero;    // the tick shows the setting reading 0
        const char* messageText; // the action message, or nullptr
        MessageMatch match;
        void (*run) (StandaloneFilterWindow& window, const CommandCall& call);
    };

    static const std::vector<Command>& getCommandTable();
    static const Command* findCommand (CommandID id);
    static const Command* findMenuCommand (int itemId);
    static const Command* findMessageCommand (const juce::String& message);
    static bool messageMatches (const Command& command, const juce::String& message);

    void runCommand (const Command& command, bool fromMenu, const juce::String& message);
    void addCommandItem (juce::PopupMenu& menu, CommandID id);
    bool isCommandTicked (const Command& command);

    // Commands with more to them than one call.
    void toggleEditMode (bool fromMenu);
    void switchEditMode();
    void showEditedLineInEditor();
    void openPickedInstrument (const juce::String& message);
    void reloadAfterPanelEdit (bool reloadEditor);
    void updateGuiFromEditor();
    void showSourceEditor();
    void showCsoundOutput();
    void newFromTemplate (const juce::String& kind);
    void changeAudioSettings();
    void toggleAudioEnabled();
    void toggleAlwaysOnTop();
    void toggleAutoUpdate();
    void toggleSetting (const char* key);
    void showAbout();

    //==============================================================================
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void instrumentCreated (VeltrimPluginAudioProcessor& processor) override;
    void instrumentRebuilt (VeltrimPluginAudioProcessor& processor) override;
    void instrumentAboutToBeReleased (VeltrimPluginAudioProcessor& processor) override;
    void audioDeviceProblem (const juce::String& message) override;
    void audioDeviceLost (const juce::String& message) override;

    void openInstrumentPicker (const juce::File& executable);
    void askForMissingInstrument (const juce::File& siblingInstrument);
    void reportFailedCompile();
    void focusInstrumentPanel();
    void placeOnScreen();
    void requestQuit();
    void ensureCodeEditorWindow (bool hideAndFullScreen);
    void chooseFolderSetting (const juce::String& title, const char* key);
    bool writeInstrumentText (const juce::File& file, const juce::String& text);
    void reportFailedWrite (const juce::Result& written);
    bool offerToSaveEditorText();
    bool editorHoldsUnsavedText() const;
    juce::String describeEditorFile() const;
    bool shouldReloadEditorFromFile();
    void restoreAlwaysOnTop();

    juce::Array<juce::File> instrumentFiles;
    std::unique_ptr<StandaloneFileDialogue> instrumentPicker;
    bool outputPending = false;
    bool runsAsExportedApp = false;
    bool instrumentLoaded = false;
    bool quitRequested = false;
    // The window was centred around the placeholder panel: centre it again once the first
    // instrument gives it its real size.
    bool centreWhenSized = false;
    juce::TextButton optionsMenuButton { "options" };
    std::unique_ptr<VeltrimLookAndFeel> windowLookAndFeel;
    std::unique_ptr<juce::LookAndFeel> plainLookAndFeel;
    std::unique_ptr<VeltrimEditorWindow> codeEditorWindow;
    std::unique_ptr<CsoundMessageConsole> outputConsoleWindow;
    std::unique_ptr<StandaloneInstrumentHolder> instrumentHolder;
    juce::File pluginTemplateFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneFilterWindow)
};
