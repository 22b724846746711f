#include "StandaloneFilterWindow.h"

#include "CsoundMessageConsole.h"
#include "StandaloneChoosers.h"
#include "StandaloneFileDialogue.h"

#include "../VeltrimSettings.h"
#include "../plugin/VeltrimPluginAudioProcessor.h"
#include "../veltrimlookandfeel/VeltrimLookAndFeel.h"
#include "editor/VeltrimEditorWindow.h"

#include <sys/stat.h>

namespace
{
    const juce::String editModeWarning ("Warning!! This feature is bleeding edge! (that's programmer speak for totally "
                                        "untested and likely to crash hard!). If you like to live on the edge, disable "
                                        "this warning under the 'Preferences' menu command and try 'Edit Mode' again, "
                                        "otherwise just let it be...");

    const juce::String pickerPrefix ("FileChooserDialog:");

    // Texts that come from the editor and from disk differ in their line endings only.
    juce::String withUnixLineEndings (const juce::String& text)
    {
        return text.replace ("\r\n", "\n");
    }
} // namespace

//==============================================================================
StandaloneFilterWindow::StandaloneFilterWindow (const juce::String& title, juce::Colour backgroundColour,
                                                const juce::File& executable)
    : juce::DocumentWindow (title, backgroundColour,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
    setTitleBarButtonsRequired (juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);

    const auto siblingInstrument = executable.withFileExtension (".csd");

    juce::Component::addAndMakeVisible (optionsMenuButton);
    optionsMenuButton.addListener (this);
    optionsMenuButton.setTriggeredOnMouseDown (true);

    const auto alwaysOnTop = readFlag ("SetAlwaysOnTop") != 0;
    audioIsRunning = readFlag ("AudioEnabled") != 0;

    setResizable (false, false);
    startTimer (1);

    windowLookAndFeel = std::make_unique<VeltrimLookAndFeel>();
    setLookAndFeel (windowLookAndFeel.get());
    plainLookAndFeel = std::make_unique<juce::LookAndFeel_V2>();

    instrumentProcessor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor ({}));

    if (instrumentProcessor == nullptr)
    {
        juce::JUCEApplication::quit();
        return;
    }

    connectProcessor (*instrumentProcessor);
    instrumentProcessor->loadWidgetDescriptions ({});
    instrumentProcessor->setPlayConfigDetails (2, 2, 44100.0, 512);

    auto* settings = getSettingsStore();

    audioDevices = std::make_unique<juce::AudioDeviceManager>();
    audioDevices->addAudioCallback (&processorPlayer);
    audioDevices->addMidiInputDeviceCallback ({}, &processorPlayer);
    openAudioDevices (settings);

    instrumentProcessor->suspendProcessing (true);

    if (readFlag ("UseVeltrimIO") != 0)
    {
        processorPlayer.setProcessor (instrumentProcessor.get());

        // The saved state belongs to the instrument it was taken from, not to this idle
        // processor: it is kept until that instrument is built again.
        if (settings != nullptr)
        {
            juce::MemoryBlock state;

            if (state.fromBase64Encoding (settings->getValue ("filterState")) && state.getSize() > 0)
            {
                savedProcessorState = state;
                savedProcessorStateFile = settings->getValue ("filterStateFile");
            }
        }
    }
    else
    {
        audioDevices->closeAudioDevice();
    }

    setContentOwned (instrumentProcessor->createEditorIfNeeded(), true);

    const auto x = settings != nullptr ? settings->getIntValue ("windowX", -100) : -100;
    const auto y = settings != nullptr ? settings->getIntValue ("windowY", -100) : -100;

    if (x == -100 || y == -100)
        centreWithSize (getWidth(), getHeight());
    else
        setBoundsConstrained ({x, y, getWidth(), getHeight()});

    writeFlag ("AutoUpdate", 0);

    if (isExportedProgramName (executable))
    {
        runsAsExportedApp = true;

        if (siblingInstrument.existsAsFile())
        {
            openInstrumentFile (siblingInstrument.getFullPathName());
        }
        else
        {
            instrumentFiles = executable.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.csd");
            instrumentPicker = std::make_unique<StandaloneFileDialogue> ("File selector", juce::Colours::cornflowerblue);
            instrumentPicker->getMainComponent().setLookAndFeel (windowLookAndFeel.get());
            instrumentPicker->getMainComponent().addActionListener (this);
            instrumentPicker->setInstrumentFiles (instrumentFiles);
            instrumentPicker->setVisible (true);
        }
    }
    else
    {
        setAlwaysOnTop (alwaysOnTop);
    }
}

StandaloneFilterWindow::~StandaloneFilterWindow()
{
    stopTimer();

    auto* settings = getSettingsStore();

    if (settings != nullptr)
    {
        settings->setValue ("windowX", getX());
        settings->setValue ("windowY", getY());

        if (audioDevices != nullptr)
            if (auto xml = audioDevices->createStateXml())
                settings->setValue ("audioSetup", xml.get());
    }

    if (audioDevices != nullptr)
    {
        audioDevices->removeMidiInputDeviceCallback ({}, &processorPlayer);
        audioDevices->removeAudioCallback (&processorPlayer);
        audioDevices.reset();
    }

    if (settings != nullptr && instrumentProcessor != nullptr)
    {
        const auto processorFile = instrumentProcessor->getCsdFile().getFullPathName();

        if (processorFile.isNotEmpty() || savedProcessorState.getSize() == 0)
        {
            juce::MemoryBlock state;
            instrumentProcessor->getStateInformation (state);
            settings->setValue ("filterState", state.toBase64Encoding());
            settings->setValue ("filterStateFile", processorFile);
        }
        else
        {
            // No instrument was built this time: the state of the last one is kept.
            settings->setValue ("filterState", savedProcessorState.toBase64Encoding());
            settings->setValue ("filterStateFile", savedProcessorStateFile);
        }
    }

    if (instrumentProcessor != nullptr)
        instrumentProcessor->suspendProcessing (true);

    releaseInstrument();

    if (instrumentPicker != nullptr)
    {
        instrumentPicker->getMainComponent().removeActionListener (this);
        instrumentPicker->getMainComponent().setLookAndFeel (nullptr);
        instrumentPicker.reset();
    }

    if (codeEditorWindow != nullptr)
    {
        codeEditorWindow->removeActionListener (this);
        codeEditorWindow.reset();
    }

    if (outputConsoleWindow != nullptr)
    {
        outputConsoleWindow->setLookAndFeel (nullptr);
        outputConsoleWindow.reset();
    }

    optionsMenuButton.removeListener (this);
    juce::Component::removeChildComponent (&optionsMenuButton);
    setLookAndFeel (nullptr);
}

//==============================================================================
juce::PropertySet* StandaloneFilterWindow::getSettingsStore()
{
    return VeltrimSettings::getUserSettings();
}

int StandaloneFilterWindow::readFlag (const juce::String& key)
{
    if (auto* store = VeltrimSettings::getSharedAppProperties())
        return readIntSetting (*store, key);

    return 0;
}

void StandaloneFilterWindow::writeFlag (const juce::String& key, int value)
{
    if (auto* store = VeltrimSettings::getSharedAppProperties())
        writeIntSetting (*store, key, value);
}

bool StandaloneFilterWindow::isExportedProgramName (const juce::File& executable)
{
    return executable.getFileNameWithoutExtension() != "Veltrim";
}

void StandaloneFilterWindow::connectProcessor (VeltrimPluginAudioProcessor& processor)
{
    processor.addChangeListener (this);
    processor.addActionListener (this);
    processor.sendChangeMessage();
}

void StandaloneFilterWindow::openAudioDevices (juce::PropertySet* settings)
{
    std::unique_ptr<juce::XmlElement> savedSetup;

    if (settings != nullptr)
        savedSetup = settings->getXmlValue ("audioSetup");

    const auto inputs = instrumentProcessor->getTotalNumInputChannels();
    const auto outputs = instrumentProcessor->getTotalNumOutputChannels();
    const auto error = audioDevices->initialise (inputs, outputs, savedSetup.get(), false);

    if (error.isEmpty())
        return;

    // The saved device may have gone (unplugged, another JACK server): fall back to the
    // default device rather than leaving the program without sound and without a word.
    const auto fallbackError = audioDevices->initialise (inputs, outputs, nullptr, true);

    // With Csound's own audio I/O the device is closed straight away: nothing to report.
    if (readFlag ("UseVeltrimIO") == 0)
        return;

    if (fallbackError.isEmpty())
        showAlert ("The audio device could not be opened:\n\n" + error + "\n\nVeltrim uses the default audio device instead. Choose another one under 'Audio Settings...'.",
                   windowLookAndFeel.get());
    else
        showAlert ("No audio device could be opened:\n\n" + fallbackError + "\n\nChoose one under 'Audio Settings...'.",
                   windowLookAndFeel.get());
}

//==============================================================================
StandaloneFilterWindow::FileStamp StandaloneFilterWindow::readFileStamp (const juce::File& file)
{
    // JUCE reports modification times in whole seconds here; a change written within the
    // same second as the last open would go unnoticed. stat gives nanoseconds.
    FileStamp stamp;
    struct stat info;

    if (file.getFullPathName().isNotEmpty() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode))
    {
        stamp.modificationNanos = (juce::int64) info.st_mtim.tv_sec * 1000000000 + (juce::int64) info.st_mtim.tv_nsec;
        stamp.size = (juce::int64) info.st_size;
    }

    return stamp;
}

bool StandaloneFilterWindow::isNewer (const FileStamp& now, const FileStamp& before)
{
    if (now.modificationNanos == 0)
        return false;

    // Two writes can share one timestamp tick of the file system; a changed size still shows them.
    return now.modificationNanos > before.modificationNanos || (now.modificationNanos == before.modificationNanos && now.size != before.size);
}

void StandaloneFilterWindow::timerCallback()
{
    if (isNewer (readFileStamp (instrumentFile), instrumentFileTime))
    {
        rebuildInstrument();
        instrumentFileTime = readFileStamp (instrumentFile);
    }

    if (outputPending && instrumentProcessor != nullptr)
    {
        const auto text = instrumentProcessor->getCsoundMessageText();

        if (codeEditorWindow != nullptr)
            codeEditorWindow->setOutputConsoleText (text);

        if (outputConsoleWindow != nullptr)
            outputConsoleWindow->setOutputText (text);

        outputPending = false;
    }
}

void StandaloneFilterWindow::changeListenerCallback (juce::ChangeBroadcaster*)
{
    outputPending = true;
}

//==============================================================================
void StandaloneFilterWindow::rebuildInstrument()
{
    stopTimer();
    audioDevices->closeAudioDevice();
    releaseInstrument();

    instrumentProcessor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor (instrumentFile.getFullPathName()));

    if (instrumentProcessor == nullptr)
        instrumentProcessor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor ({}));

    instrumentProcessor->suspendProcessing (true);
    connectProcessor (*instrumentProcessor);
    instrumentProcessor->loadWidgetDescriptions (instrumentFile.loadFileAsString());

    setName (instrumentProcessor->getInstrumentName());
    setColour (juce::DocumentWindow::textColourId, juce::Colours::red);

    const auto useVeltrimIO = readFlag ("UseVeltrimIO");

    setContentOwned (instrumentProcessor->createEditorIfNeeded(), true);

    if (savedProcessorState.getSize() > 0 && savedProcessorStateFile == instrumentFile.getFullPathName())
    {
        instrumentProcessor->setStateInformation (savedProcessorState.getData(), (int) savedProcessorState.getSize());
        savedProcessorState.reset();
        savedProcessorStateFile.clear();
    }

    if (useVeltrimIO != 0)
    {
        processorRunsOwnAudio = false;
        processorPlayer.setProcessor (instrumentProcessor.get());
        audioDevices->restartLastAudioDevice();

        // Rebuilding must not switch sound back on that the user turned off.
        instrumentProcessor->suspendProcessing (! audioIsRunning);
    }
    else
    {
        processorRunsOwnAudio = true;

        if (audioIsRunning)
            instrumentProcessor->startPerformanceThread();
    }

    if (auto* settings = getSettingsStore())
    {
        settings->removeValue ("filterState");
        settings->removeValue ("filterStateFile");
    }

    if (codeEditorWindow != nullptr)
    {
        codeEditorWindow->setName (instrumentFile.getFullPathName());

        if (codeEditorWindow->isVisible())
            codeEditorWindow->getEditor()->grabKeyboardFocus();
    }

    startTimer (200);
}

void StandaloneFilterWindow::releaseInstrument()
{
    processorPlayer.setProcessor (nullptr);

    if (instrumentProcessor != nullptr)
    {
        if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (getContentComponent()))
            instrumentProcessor->editorBeingDeleted (editor);

        clearContentComponent();
        instrumentProcessor->removeChangeListener (this);
        instrumentProcessor->removeActionListener (this);
    }

    instrumentProcessor.reset();
}

void StandaloneFilterWindow::setAudioRunning (bool shouldRun)
{
    audioIsRunning = shouldRun;

    if (instrumentProcessor == nullptr)
        return;

    instrumentProcessor->suspendProcessing (! shouldRun);

    // With Csound's own audio I/O the rebuild left the performance thread unstarted while
    // sound was off; switching sound on starts it.
    if (shouldRun && processorRunsOwnAudio)
        instrumentProcessor->startPerformanceThread();
}

void StandaloneFilterWindow::reloadWidgetDescriptionsFromFile()
{
    instrumentProcessor->loadWidgetDescriptions (instrumentFile.loadFileAsString());
}

//==============================================================================
void StandaloneFilterWindow::openInstrumentFile (const juce::String& path)
{
    if (path.length() >= 5)
    {
        instrumentFile = juce::File::getCurrentWorkingDirectory().getChildFile (path);
        instrumentFileTime = readFileStamp (instrumentFile);
        instrumentFile.getParentDirectory().setAsCurrentWorkingDirectory();
        rebuildInstrument();
        return;
    }

    setAlwaysOnTop (false);
    const auto chosen = runFileChooser (ChooserKind::openFile, "Open a Veltrim .csd file...", {}, "*.csd");

    if (chosen != juce::File())
    {
        instrumentFile = chosen;
        instrumentFile.getParentDirectory().setAsCurrentWorkingDirectory();
        instrumentFileTime = readFileStamp (instrumentFile);
        rebuildInstrument();

        if (codeEditorWindow != nullptr)
            codeEditorWindow->loadFileIntoEditor (instrumentFile);

        instrumentLoaded = true;
    }

    restoreAlwaysOnTop();
}

bool StandaloneFilterWindow::writeInstrumentText (const juce::File& file, const juce::String& text)
{
    if (file.hasWriteAccess() && file.replaceWithText (text, false, false))
        return true;

    showAlert ("Veltrim could not write the file\n\n" + file.getFullPathName() + "\n\nIts content is unchanged. Check that the folder exists and that you may write there.",
               windowLookAndFeel.get());
    return false;
}

void StandaloneFilterWindow::saveInstrumentFile()
{
    if (codeEditorWindow == nullptr)
        return;

    writeInstrumentText (instrumentFile, codeEditorWindow->getEditorText());
    rebuildInstrument();
}

void StandaloneFilterWindow::saveInstrumentFileAs()
{
    setAlwaysOnTop (false);
    const auto chosen = runFileChooser (ChooserKind::saveFile, "Save Veltrim file as...", {}, "*.csd");

    if (chosen != juce::File() && codeEditorWindow != nullptr)
    {
        // The question must be about the file that is really written, which always ends in .csd.
        const auto target = chosen.withFileExtension (".csd");
        auto shouldWrite = true;

        if (target.exists())
            shouldWrite = showModalBox ("Veltrim Message",
                                        "The file\n\n" + target.getFullPathName() + "\n\nalready exists. Do you want to replace it?",
                                        {"Replace", "Cancel"}, windowLookAndFeel.get()) == 1;

        if (shouldWrite && writeInstrumentText (target, codeEditorWindow->getEditorText()))
        {
            instrumentFile = target;
            codeEditorWindow->loadFileIntoEditor (instrumentFile);
            rebuildInstrument();
        }
    }

    restoreAlwaysOnTop();
}

void StandaloneFilterWindow::exportAsPlugin (const juce::String& type, bool chooseTarget)
{
    // Plug-in export is built separately; until then the commands that start it do nothing.
    juce::ignoreUnused (type, chooseTarget);
}

void StandaloneFilterWindow::restoreAlwaysOnTop()
{
    setAlwaysOnTop (readFlag ("SetAlwaysOnTop") != 0);
}

//==============================================================================
void StandaloneFilterWindow::showTitledAlert (const juce::String& title, const juce::String& message,
                                              juce::LookAndFeel* boxLookAndFeel, juce::Component* parent)
{
    juce::Logger::writeToLog ("mess4");
    showModalBox (title.isEmpty() ? juce::String ("Veltrim Message") : title, message, {"Ok"}, boxLookAndFeel);

    // The box sits above everything; afterwards the main window goes back to what the user
    // chose for it instead of being pinned on top regardless.
    if (parent == this)
        restoreAlwaysOnTop();
    else if (parent != nullptr)
        parent->setAlwaysOnTop (true);
}

void StandaloneFilterWindow::showPlainAlert (const juce::String& title, const juce::String& message,
                                             juce::LookAndFeel* boxLookAndFeel)
{
    showModalBox (title, message, {"Ok"}, boxLookAndFeel);
}

//==============================================================================
std::unique_ptr<juce::AudioDeviceSelectorComponent> StandaloneFilterWindow::createAudioSettingsSelector()
{
    const auto inputs = instrumentProcessor->getTotalNumInputChannels() > 0 ? instrumentProcessor->getTotalNumInputChannels() : 2;
    const auto outputs = instrumentProcessor->getTotalNumOutputChannels() > 0 ? instrumentProcessor->getTotalNumOutputChannels() : 2;

    auto selector = std::make_unique<juce::AudioDeviceSelectorComponent> (*audioDevices, inputs, 16, outputs, 16,
                                                                          true, false, true, false);
    selector->setSize (400, 550);
    return selector;
}

void StandaloneFilterWindow::openAudioSettings()
{
    auto selector = createAudioSettingsSelector();

    setAlwaysOnTop (false);
    selector->setLookAndFeel (windowLookAndFeel.get());
    juce::DialogWindow::showModalDialog ("Audio Settings", selector.get(), this,
                                         juce::Colour (44, 44, 44), true, false, false);
    selector->setLookAndFeel (nullptr);
    restoreAlwaysOnTop();
}

//==============================================================================
void StandaloneFilterWindow::resized()
{
    juce::DocumentWindow::resized();
    optionsMenuButton.setBounds (8, 6, 60, getTitleBarHeight() - 8);
}

void StandaloneFilterWindow::closeButtonPressed()
{
    if (! offerToSaveEditorText())
        return;

    if (juce::JUCEApplicationBase::getInstance() != nullptr)
        juce::JUCEApplication::quit();
}

bool StandaloneFilterWindow::offerToSaveEditorText()
{
    if (codeEditorWindow == nullptr)
        return true;

    const auto text = codeEditorWindow->getEditorText();

    if (withUnixLineEndings (text) == withUnixLineEndings (instrumentFile.loadFileAsString()))
        return true;

    const auto name = instrumentFile.getFullPathName().isNotEmpty() ? instrumentFile.getFullPathName()
                                                                    : juce::String ("a new file");
    const auto answer = showModalBox ("Veltrim Message",
                                      "The code editor holds changes that are not saved in\n\n" + name + "\n\nSave them before closing?",
                                      {"Save", "Discard", "Cancel"}, windowLookAndFeel.get());

    if (answer == 2)
        return true;

    if (answer != 1)
        return false;

    auto target = instrumentFile;

    if (target == juce::File())
    {
        const auto chosen = runFileChooser (ChooserKind::saveFile, "Save Veltrim file as...", {}, "*.csd");

        if (chosen == juce::File())
            return false;

        target = chosen.withFileExtension (".csd");
    }

    return writeInstrumentText (target, text);
}

//==============================================================================
void StandaloneFilterWindow::buttonClicked (juce::Button*)
{
    if (instrumentProcessor == nullptr)
        return;

    const auto chosen = createOptionsMenu().showMenu (juce::PopupMenu::Options().withTargetComponent (&optionsMenuButton));
    runOptionsMenuItem (chosen);
    repaint();
}

juce::PopupMenu StandaloneFilterWindow::createOptionsMenu()
{
    auto* menuLookAndFeel = windowLookAndFeel.get();
    juce::PopupMenu menu;
    menu.setLookAndFeel (menuLookAndFeel);

    if (! runsAsExportedApp)
    {
        menu.addItem (openInstrumentItem, "Open Veltrim Instrument | Ctrl+o");

        juce::PopupMenu newMenu;
        newMenu.setLookAndFeel (menuLookAndFeel);
        newMenu.addItem (newEffectItem, "Effect");
        newMenu.addItem (newInstrumentItem, "Instrument");
        menu.addSubMenu ("New Veltrim...", newMenu);

        menu.addItem (viewSourceEditorItem, "View Source Editor");
        menu.addItem (viewCsoundOutputItem, "View Csound output");
        menu.addSeparator();
    }

    menu.addItem (audioEnabledItem, "Audio Enabled | Ctrl+m", true, readFlag ("AudioEnabled") != 0);
    menu.addItem (audioSettingsItem, "Audio Settings...");
    menu.addSeparator();

    if (runsAsExportedApp)
        return menu;

    menu.addItem (toggleEditModeItem, "Toggle Edit-mode");
    menu.addSeparator();

    juce::PopupMenu exportMenu;
    exportMenu.setLookAndFeel (menuLookAndFeel);
    exportMenu.addItem (exportSynthItem, "Plugin Synth");
    exportMenu.addItem (exportEffectItem, "Plugin Effect");
    menu.addSubMenu ("Export...", exportMenu);

    juce::PopupMenu exportAsMenu;
    exportAsMenu.setLookAndFeel (menuLookAndFeel);
    exportAsMenu.addItem (exportAsSynthItem, "Plugin Synth");
    exportAsMenu.addItem (exportAsEffectItem, "Plugin Effect");
    menu.addSubMenu ("Export As...", exportAsMenu);
    menu.addSeparator();

    menu.addItem (rebuildInstrumentItem, "Rebuild Instrument | Ctrl+b");
    menu.addItem (rebuildGuiItem, "Rebuild GUI | Ctrl+u");
    menu.addSeparator();

    juce::PopupMenu preferences;
    preferences.setLookAndFeel (menuLookAndFeel);
    preferences.addItem (alwaysOnTopItem, "Always on Top", true, readFlag ("SetAlwaysOnTop") != 0);
    preferences.addItem (plantDirectoryItem, "Set Veltrim Plant Directory");
    preferences.addItem (csoundManualDirectoryItem, "Set Csound Manual Directory");
    preferences.addItem (disablePluginInfoItem, "Disable Export Plugin Info", true, readFlag ("DisablePluginInfo") != 0);
    preferences.addItem (autoUpdateItem, "Auto-update", true, readFlag ("AutoUpdate") != 0);
    preferences.addItem (disableEditModeWarningItem, "Disable GUI Edit Mode warning", true, readFlag ("DisableGUIEditModeWarning") == 0);
    preferences.addItem (useVeltrimIOItem, "Use Veltrim IO", true, readFlag ("UseVeltrimIO") != 0);
    menu.addSubMenu ("Preferences", preferences);

    menu.addItem (aboutItem, "About");
    return menu;
}

void StandaloneFilterWindow::ensureCodeEditorWindow (bool hideAndFullScreen)
{
    if (codeEditorWindow != nullptr)
        return;

    codeEditorWindow = std::make_unique<VeltrimEditorWindow> (windowLookAndFeel.get());

    if (hideAndFullScreen)
    {
        codeEditorWindow->setVisible (false);
        codeEditorWindow->setFullScreen (true);
    }

    codeEditorWindow->addActionListener (this);
}

void StandaloneFilterWindow::chooseFolderSetting (const juce::String& title, const juce::String& key)
{
    auto* store = VeltrimSettings::getSharedAppProperties();

    if (store == nullptr)
        return;

    setAlwaysOnTop (false);
    const auto start = juce::File::getCurrentWorkingDirectory().getChildFile (readStringSetting (*store, key));
    const auto folder = runFileChooser (ChooserKind::chooseFolder, title, start, "*.csd");

    if (folder != juce::File())
        writeStringSetting (*store, key, folder.getFullPathName());

    restoreAlwaysOnTop();
}

void StandaloneFilterWindow::runOptionsMenuItem (int itemId)
{
    if (instrumentProcessor == nullptr)
        return;

    switch (itemId)
    {
        case openInstrumentItem:
            openInstrumentFile ({});
            break;

        case aboutItem:
            showTitledAlert ("\t\t\tAbout Veltrim",
                             "Developers:\n"
                             "\t\tThe Veltrim developers\n"
                             "\n"
                             "Veltrim Farmers:\n"
                             "\t\tEveryone who tried its instruments, reported what broke\n"
                             "\t\tand shared their plants",
                             windowLookAndFeel.get(), this);
            break;

        case viewSourceEditorItem:
            ensureCodeEditorWindow (true);
            codeEditorWindow->loadFileIntoEditor (instrumentFile);
            toBehind (codeEditorWindow.get());
            codeEditorWindow->setVisible (true);
            codeEditorWindow->setFullScreen (true);
            codeEditorWindow->toFront (true);
            codeEditorWindow->setOutputConsoleText (instrumentProcessor->getCsoundMessageText());
            codeEditorWindow->getEditor()->setWantsKeyboardFocus (true);
            codeEditorWindow->getEditor()->grabKeyboardFocus();
            break;

        case viewCsoundOutputItem:
            if (outputConsoleWindow == nullptr)
            {
                outputConsoleWindow = std::make_unique<CsoundMessageConsole> ("Csound Output Message", juce::Colours::black,
                                                                              getX(), getY() + getHeight());
                outputConsoleWindow->setLookAndFeel (windowLookAndFeel.get());
                outputConsoleWindow->setOutputText (instrumentProcessor->getCsoundMessageText());
                outputConsoleWindow->setAlwaysOnTop (true);
                outputConsoleWindow->toFront (true);
            }

            outputConsoleWindow->setVisible (true);
            break;

        case newEffectItem:
        case newInstrumentItem:
            ensureCodeEditorWindow (false);
            codeEditorWindow->setVisible (true);
            codeEditorWindow->getEditor()->newDocumentFromTemplate (itemId == newEffectItem ? "effect" : "instrument");
            saveInstrumentFileAs();
            codeEditorWindow->getEditor()->grabKeyboardFocus();
            instrumentLoaded = true;
            break;

        case audioSettingsItem:
            openAudioSettings();

            if (readFlag ("UseVeltrimIO") == 0)
                rebuildInstrument();
            break;

        case audioEnabledItem:
        {
            const bool enable = readFlag ("AudioEnabled") == 0;
            setAudioRunning (enable);
            writeFlag ("AudioEnabled", enable ? 1 : 0);
            break;
        }

        case exportSynthItem:
            exportAsPlugin ("VSTi", false);
            break;
        case exportEffectItem:
            exportAsPlugin ("VST", false);
            break;
        case exportAsSynthItem:
            exportAsPlugin ("VSTi", true);
            break;
        case exportAsEffectItem:
            exportAsPlugin ("VST", true);
            break;

        case alwaysOnTopItem:
        {
            const bool onTop = readFlag ("SetAlwaysOnTop") == 0;
            setAlwaysOnTop (onTop);
            writeFlag ("SetAlwaysOnTop", onTop ? 1 : 0);
            break;
        }

        case rebuildInstrumentItem:
            rebuildInstrument();
            break;

        case rebuildGuiItem:
            reloadWidgetDescriptionsFromFile();
            break;

        case autoUpdateItem:
            if (readFlag ("AutoUpdate") == 0)
            {
                writeFlag ("AutoUpdate", 1);
                startTimer (100);
            }
            else
            {
                writeFlag ("AutoUpdate", 0);
                stopTimer();
            }
            break;

        case csoundManualDirectoryItem:
            chooseFolderSetting ("Please select the Csound manual directory...", "CsoundHelpDir");
            break;

        case plantDirectoryItem:
            chooseFolderSetting ("Please select your Plant file directory...", "PlantFileDir");
            break;

        case useVeltrimIOItem:
            writeFlag ("UseVeltrimIO", readFlag ("UseVeltrimIO") != 0 ? 0 : 1);
            break;

        case disablePluginInfoItem:
            writeFlag ("DisablePluginInfo", readFlag ("DisablePluginInfo") != 0 ? 0 : 1);
            break;

        case disableEditModeWarningItem:
            writeFlag ("DisableGUIEditModeWarning", readFlag ("DisableGUIEditModeWarning") != 0 ? 0 : 1);
            break;

        case toggleEditModeItem:
            if (readFlag ("DisableGUIEditModeWarning") != 0)
                showPlainAlert ({}, editModeWarning, windowLookAndFeel.get());
            else if (instrumentLoaded)
                switchEditMode();
            else
                showTitledAlert ({}, "Open or create a file first", windowLookAndFeel.get(), this);
            break;

        default:
            break;
    }
}

void StandaloneFilterWindow::switchEditMode()
{
    auto* panel = dynamic_cast<InstrumentPanelInterface*> (instrumentProcessor->getActiveEditor());

    if (instrumentProcessor->isLayoutEditing())
    {
        if (panel != nullptr)
            panel->showLayoutEditor (false);

        instrumentProcessor->setLayoutEditing (false);

        // The watch was paused so that the panel's own rewrites of the file would not rebuild
        // the instrument under it; those rewrites are already applied, so they count as seen.
        instrumentFileTime = readFileStamp (instrumentFile);
        startTimer (200);
    }
    else
    {
        if (panel != nullptr)
            panel->showLayoutEditor (true);

        instrumentProcessor->setLayoutEditing (true);
        stopTimer();
        writeFlag ("AutoUpdate", 0);
    }
}

//==============================================================================
StandaloneFilterWindow::MessageAction StandaloneFilterWindow::classifyActionMessage (const juce::String& message)
{
    struct Row
    {
        const char* text;
        enum
        {
            exact,
            ignoringCase,
            contains
        } match;
        MessageAction action;
    };

    // Tested in this order; the first match wins.
    static const Row rows[] = {
        {"GUI Update", Row::exact, MessageAction::guiUpdate},
        {"FileChooserDialog:", Row::contains, MessageAction::pickerChoice},
        {"GUI Updated, controls added", Row::exact, MessageAction::controlsAdded},
        {"GUI Updated, controls deleted", Row::exact, MessageAction::controlsDeleted},
        {"fileSaved", Row::ignoringCase, MessageAction::fileSaved},
        {"fileOpen", Row::contains, MessageAction::fileOpen},
        {"fileSaveAs", Row::contains, MessageAction::fileSaveAs},
        {"fileExportSynth", Row::contains, MessageAction::exportSynth},
        {"fileExportEffect", Row::contains, MessageAction::exportEffect},
        {"fileUpdateGUI", Row::contains, MessageAction::updateGuiFromEditor},
        {"MENU COMMAND: manual update instrument", Row::contains, MessageAction::manualUpdateInstrument},
        {"MENU COMMAND: open instrument", Row::contains, MessageAction::openInstrument},
        {"MENU COMMAND: manual update GUI", Row::contains, MessageAction::manualUpdateGui},
        {"MENU COMMAND: toggle edit", Row::contains, MessageAction::toggleEdit},
        {"MENU COMMAND: suspend audio", Row::contains, MessageAction::suspendAudio},
    };

    for (const auto& row : rows)
    {
        const auto matches = row.match == Row::exact          ? message == row.text
                             : row.match == Row::ignoringCase ? message.equalsIgnoreCase (row.text)
                                                              : message.contains (row.text);
        if (matches)
            return row.action;
    }

    return MessageAction::none;
}

void StandaloneFilterWindow::actionListenerCallback (const juce::String& message)
{
    if (instrumentProcessor == nullptr)
        return;

    switch (classifyActionMessage (message))
    {
        case MessageAction::guiUpdate:
            if (codeEditorWindow != nullptr)
            {
                codeEditorWindow->loadFileIntoEditor (instrumentFile);
                codeEditorWindow->getEditor()->highlightText (instrumentProcessor->getEditedLineText());
                codeEditorWindow->getEditor()->grabKeyboardFocus();
            }
            break;

        case MessageAction::pickerChoice:
        {
            if (instrumentPicker != nullptr)
                instrumentPicker->setAlwaysOnTop (false);

            const auto item = message.substring (pickerPrefix.length()).getIntValue();

            // A number that names no listed file (a stale or forged message) opens nothing.
            if (item > 0 && item <= instrumentFiles.size())
                openInstrumentFile (instrumentFiles.getReference (item - 1).getFullPathName());
            break;
        }

        case MessageAction::controlsAdded:
            reloadWidgetDescriptionsFromFile();
            instrumentProcessor->setLayoutEditing (true);
            break;

        case MessageAction::controlsDeleted:
            reloadWidgetDescriptionsFromFile();
            instrumentProcessor->setLayoutEditing (true);

            if (codeEditorWindow != nullptr)
                codeEditorWindow->loadFileIntoEditor (instrumentFile);
            break;

        case MessageAction::fileSaved:
            saveInstrumentFile();
            break;

        case MessageAction::fileOpen:
        case MessageAction::openInstrument:
            openInstrumentFile ({});
            break;

        case MessageAction::fileSaveAs:
            saveInstrumentFileAs();
            break;

        case MessageAction::exportSynth:
            exportAsPlugin ("VSTi", false);
            break;

        case MessageAction::exportEffect:
            exportAsPlugin ("VST", false);
            break;

        case MessageAction::updateGuiFromEditor:
            if (codeEditorWindow != nullptr)
            {
                const auto text = codeEditorWindow->getEditorText();
                instrumentProcessor->loadWidgetDescriptions (text);
                writeInstrumentText (instrumentFile, text);
                codeEditorWindow->setName (instrumentFile.getFullPathName());

                if (codeEditorWindow->isVisible())
                    codeEditorWindow->getEditor()->grabKeyboardFocus();
            }
            break;

        case MessageAction::manualUpdateInstrument:
            rebuildInstrument();
            break;

        case MessageAction::manualUpdateGui:
            reloadWidgetDescriptionsFromFile();
            break;

        case MessageAction::toggleEdit:
            if (readFlag ("DisableGUIEditModeWarning") != 0)
                showTitledAlert ({}, editModeWarning, windowLookAndFeel.get(), this);
            else if (instrumentLoaded)
                switchEditMode();
            break;

        case MessageAction::suspendAudio:
            setAudioRunning (! audioIsRunning);
            break;

        case MessageAction::none:
            break;
    }
}
