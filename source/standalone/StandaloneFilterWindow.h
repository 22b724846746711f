#pragma once

#include "../VeltrimUtils.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_basics/juce_gui_basics.h>

class VeltrimPluginAudioProcessor;
class VeltrimEditorWindow;
class VeltrimLookAndFeel;
class CsoundMessageConsole;
class StandaloneFileDialogue;

/** The standalone program's one main window. It owns the current instrument (a processor
    built from the open .csd), shows the processor's editor as its content, connects it to the
    audio and MIDI devices, watches the .csd and rebuilds the instrument when it changes, and
    owns the secondary windows (code editor, Csound console, the exported program's picker).
    Everything here runs on the message thread.
*/
class StandaloneFilterWindow : public juce::DocumentWindow,
                               private juce::Button::Listener,
                               private juce::ChangeListener,
                               public VeltrimUtils,
                               public juce::Timer,
                               private juce::ActionListener
{
public:
    /** The executable decides whether this runs as an exported standalone program: any name
        but the product's opens the .csd of its own name, or offers the .csd files beside it.
    */
    StandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour,
                            const juce::File& executable = juce::File::getSpecialLocation (juce::File::currentExecutableFile));
    ~StandaloneFilterWindow() override;

    //==============================================================================
    /** Replaces the processor by a new one built from the open .csd file. */
    void rebuildInstrument();

    /** Detaches and deletes the current processor and its editor. */
    void releaseInstrument();

    /** Opens the path, or asks for a file when the path is shorter than 5 characters. */
    void openInstrumentFile (const juce::String& path);

    /** Writes the code editor's text into the open file, then rebuilds. */
    void saveInstrumentFile();

    /** Asks for a new file, writes the code editor's text there, opens it and rebuilds. */
    void saveInstrumentFileAs();

    /** Export of the instrument as a plug-in of the type ("VSTi" or "VST"). */
    void exportAsPlugin (const juce::String& type, bool chooseTarget);

    /** The modal audio and MIDI device selector. */
    virtual void openAudioSettings();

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

    /** The options menu as it stands now (built afresh from the settings on every click). */
    juce::PopupMenu createOptionsMenu();

    /** Runs the action of the options menu item. */
    void runOptionsMenuItem (int itemId);

    /** What an incoming action message asks for: the first matching row of the table. */
    enum class MessageAction
    {
        none,
        guiUpdate,
        pickerChoice,
        controlsAdded,
        controlsDeleted,
        fileSaved,
        fileOpen,
        fileSaveAs,
        exportSynth,
        exportEffect,
        updateGuiFromEditor,
        manualUpdateInstrument,
        openInstrument,
        manualUpdateGui,
        toggleEdit,
        suspendAudio
    };

    static MessageAction classifyActionMessage (const juce::String& message);

    /** Answers the panel's, the code editor's and the picker's messages. */
    void actionListenerCallback (const juce::String& message) override;

    /** The file watch and the forwarding of new Csound output. */
    void timerCallback() override;

    //==============================================================================
    void resized() override;
    void closeButtonPressed() override;

    //==============================================================================
    VeltrimPluginAudioProcessor* getProcessor() const noexcept { return instrumentProcessor.get(); }
    juce::AudioDeviceManager* getAudioDeviceManager() const noexcept { return audioDevices.get(); }
    juce::File getInstrumentFile() const { return instrumentFile; }
    bool isExportedProgram() const noexcept { return runsAsExportedApp; }
    bool isInstrumentLoaded() const noexcept { return instrumentLoaded; }
    bool isAudioRunning() const noexcept { return audioIsRunning; }
    const juce::Array<juce::File>& getInstrumentFiles() const noexcept { return instrumentFiles; }
    StandaloneFileDialogue* getInstrumentPicker() const noexcept { return instrumentPicker.get(); }
    CsoundMessageConsole* getOutputConsole() const noexcept { return outputConsoleWindow.get(); }
    VeltrimEditorWindow* getCodeEditorWindow() const noexcept { return codeEditorWindow.get(); }

    /** True when an executable of that name runs as an exported standalone program. */
    static bool isExportedProgramName (const juce::File& executable);

private:
    /** When a file was last changed, finer than JUCE's whole seconds on this platform. */
    struct FileStamp
    {
        juce::int64 modificationNanos = 0;
        juce::int64 size = 0;
    };

    static FileStamp readFileStamp (const juce::File& file);
    static bool isNewer (const FileStamp& now, const FileStamp& before);

    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void connectProcessor (VeltrimPluginAudioProcessor& processor);
    void openAudioDevices (juce::PropertySet* settings);
    void switchEditMode();
    void setAudioRunning (bool shouldRun);
    void reloadWidgetDescriptionsFromFile();
    void ensureCodeEditorWindow (bool hideAndFullScreen);
    void chooseFolderSetting (const juce::String& title, const juce::String& key);
    bool writeInstrumentText (const juce::File& file, const juce::String& text);
    bool offerToSaveEditorText();
    void restoreAlwaysOnTop();
    int readFlag (const juce::String& key);
    void writeFlag (const juce::String& key, int value);

    juce::Array<juce::File> instrumentFiles;
    std::unique_ptr<StandaloneFileDialogue> instrumentPicker;
    bool outputPending = false;
    FileStamp instrumentFileTime;
    bool runsAsExportedApp = false;
    bool audioIsRunning = true;
    bool instrumentLoaded = false;
    std::unique_ptr<VeltrimPluginAudioProcessor> instrumentProcessor;
    std::unique_ptr<juce::AudioDeviceManager> audioDevices;
    juce::AudioProcessorPlayer processorPlayer;
    juce::TextButton optionsMenuButton{"options"};
    juce::File instrumentFile;
    std::unique_ptr<VeltrimLookAndFeel> windowLookAndFeel;
    std::unique_ptr<juce::LookAndFeel> plainLookAndFeel;
    std::unique_ptr<VeltrimEditorWindow> codeEditorWindow;
    std::unique_ptr<CsoundMessageConsole> outputConsoleWindow;

    // Whether the current processor plays through Csound's own performance thread.
    bool processorRunsOwnAudio = false;

    // The state saved at the last exit, held until the instrument it belongs to is built.
    juce::MemoryBlock savedProcessorState;
    juce::String savedProcessorStateFile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneFilterWindow)
};
