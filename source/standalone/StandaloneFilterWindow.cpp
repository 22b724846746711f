#include "StandaloneFilterWindow.h"

#include "CsoundMessageConsole.h"
#include "StandaloneChoosers.h"
#include "StandaloneFileDialogue.h"

#include "engine/VeltrimSettings.h"
#include "gui/VeltrimGuiHelpers.h"

#include "engine/processor/VeltrimPluginAudioProcessor.h"
#include "panel/VeltrimPluginAudioProcessorEditor.h"
#include "panel/lookandfeel/VeltrimLookAndFeel.h"
#include "codeeditor/VeltrimEditorWindow.h"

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

    const auto alwaysOnTop = VeltrimSettings::readSharedInt (SettingsKeys::setAlwaysOnTop) != 0;

    setResizable (false, false);
    startTimer (firstBuildWatchInterval);

    windowLookAndFeel = std::make_unique<VeltrimLookAndFeel>();
    setLookAndFeel (windowLookAndFeel.get());
    plainLookAndFeel = std::make_unique<juce::LookAndFeel_V2>();

    // The settings are saved a few seconds after a change; a save that fails is told here.
    VeltrimSettings::setSaveFailureHandler ([this] (const juce::String& message)
                                            { showAlert (message, windowLookAndFeel.get()); });

    instrumentHolder = std::make_unique<StandaloneInstrumentHolder> (static_cast<StandaloneInstrumentHolder::Listener&> (*this));

    if (getProcessor() == nullptr)
    {
        juce::JUCEApplication::quit();
        return;
    }

    setContentOwned (getProcessor()->createEditorIfNeeded(), true);

    auto* settings = getSettingsStore();
    const auto x = settings != nullptr ? settings->getIntValue (SettingsKeys::windowX, -100) : -100;
    const auto y = settings != nullptr ? settings->getIntValue (SettingsKeys::windowY, -100) : -100;

    if (x == -100 || y == -100)
    {
        centreWithSize (getWidth(), getHeight());
        centreWhenSized = true;
    }
    else
    {
        setBoundsConstrained ({ x, y, getWidth(), getHeight() });
    }

    VeltrimSettings::writeSharedInt (SettingsKeys::autoUpdate, 0);

    if (isExportedProgramName (executable))
    {
        runsAsExportedApp = true;

        if (siblingInstrument.existsAsFile())
            openInstrumentFile (siblingInstrument.getFullPathName());
        else
            openInstrumentPicker (executable);
    }
    else
    {
        setAlwaysOnTop (alwaysOnTop);
    }
}

StandaloneFilterWindow::~StandaloneFilterWindow()
{
    stopTimer();
    VeltrimSettings::setSaveFailureHandler ({});

    if (auto* settings = getSettingsStore())
    {
        settings->setValue (SettingsKeys::windowX, getX());
        settings->setValue (SettingsKeys::windowY, getY());
    }

    // The holder stores the device set-up and the processor state, then takes the editor away
    // through the listener, so it goes while this window is still whole.
    instrumentHolder.reset();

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

void StandaloneFilterWindow::openInstrumentPicker (const juce::File& executable)
{
    instrumentFiles = executable.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.csd");

    // An empty picker would offer nothing to pick and no way on.
    if (! instrumentFiles.isEmpty())
    {
        instrumentPicker = std::make_unique<StandaloneFileDialogue> ("File selector", juce::Colours::cornflowerblue);
        instrumentPicker->getMainComponent().setLookAndFeel (windowLookAndFeel.get());
        instrumentPicker->getMainComponent().addActionListener (this);
        instrumentPicker->setInstrumentFiles (instrumentFiles);
        instrumentPicker->setVisible (true);
    }

    // Asked once the application has shown the window, not from inside its construction.
    juce::Component::SafePointer<StandaloneFilterWindow> safeThis (this);
    const auto siblingInstrument = executable.withFileExtension (".csd");
    juce::MessageManager::callAsync ([safeThis, siblingInstrument]
                                     {
        if (safeThis != nullptr)
            safeThis->askForMissingInstrument (siblingInstrument); });
}

void StandaloneFilterWindow::askForMissingInstrument (const juce::File& siblingInstrument)
{
    // An instrument already open (picked in the file selector) or a quit already asked for
    // leaves nothing to ask.
    if (getInstrumentFile() != juce::File() || quitRequested)
        return;

    auto message = "This program plays the instrument\n\n" + siblingInstrument.getFullPathName() + "\n\nbut there is no such file.";
    juce::StringArray buttons;

    if (instrumentPicker != nullptr)
    {
        message << "\n\nPick one of the .csd files of its folder in the file selector, or choose another file.";
        buttons = { "Use the file selector", "Choose a file...", "Quit" };
    }
    else
    {
        message << " Its folder holds no other .csd file.\n\nChoose an instrument file, or quit.";
        buttons = { "Choose a file...", "Quit" };
    }

    const auto answer = showModalBox ("Veltrim Message", message, buttons, windowLookAndFeel.get());
    const auto chosenButton = answer > 0 ? buttons[answer - 1] : juce::String();

    if (chosenButton == "Choose a file...")
    {
        setAlwaysOnTop (false);
        const auto chosen = runFileChooser (ChooserKind::openFile, "Open a Veltrim .csd file...", {}, "*.csd");

        if (chosen != juce::File())
        {
            if (instrumentPicker != nullptr)
                instrumentPicker->setVisible (false);

            openInstrumentFile (chosen.getFullPathName());
            return;
        }

        // Cancelled: the question stands.
        juce::Component::SafePointer<StandaloneFilterWindow> safeThis (this);
        juce::MessageManager::callAsync ([safeThis, siblingInstrument]
                                         {
            if (safeThis != nullptr)
                safeThis->askForMissingInstrument (siblingInstrument); });
        return;
    }

    // With a picker, a dismissed box leaves the picker to choose from; without one there is
    // nothing left to do.
    if (chosenButton == "Quit" || (chosenButton.isEmpty() && instrumentPicker == nullptr))
        requestQuit();
}

void StandaloneFilterWindow::requestQuit()
{
    quitRequested = true;

    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
}

namespace
{
    // Csound colours its messages with terminal escape sequences, which a message box would
    // show as dirt (even between the letters of a quoted line).
    juce::String withoutTerminalEscapes (const juce::String& text)
    {
        juce::String plain;
        plain.preallocateBytes (text.getNumBytesAsUTF8());

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            auto c = p.getAndAdvance();

            if (c == 0x1b)
            {
                // ESC [ parameters, up to and including the final letter.
                while (! p.isEmpty() && ! juce::CharacterFunctions::isLetter (*p))
                    ++p;

                if (! p.isEmpty())
                    ++p;

                continue;
            }

            plain += c;
        }

        return plain;
    }

    bool isErrorLine (const juce::String& line)
    {
        // "0 errors in performance" and its kin close every run, failed or not.
        return line.containsIgnoreCase ("error") && ! line.containsIgnoreCase ("errors in performance");
    }
} // namespace

juce::String StandaloneFilterWindow::describeFailedCompile (const juce::File& instrument, const juce::String& csoundOutput)
{
    auto lines = juce::StringArray::fromLines (withoutTerminalEscapes (csoundOutput));

    for (auto& line : lines)
        line = line.trimEnd();

    lines.removeEmptyStrings();

    // Csound's report runs from its first error to the line that gives up on the orchestra;
    // without an error line, its last lines say what went wrong.
    constexpr int shownLines = 12;
    juce::StringArray report;
    auto first = -1;

    for (int i = 0; i < lines.size() && first < 0; ++i)
        if (isErrorLine (lines[i]))
            first = i;

    if (first >= 0)
    {
        for (int i = first; i < lines.size() && report.size() < shownLines; ++i)
        {
            report.add (lines[i].trim());

            if (lines[i].containsIgnoreCase ("cannot compile"))
                break;
        }
    }
    else
    {
        report.addArray (lines, juce::jmax (0, lines.size() - 8));
    }

    return "The instrument\n\n" + instrument.getFullPathName() + "\n\ndid not compile, so it makes no sound. Csound says:\n\n" + report.joinIntoString ("\n") + "\n\nCsound's whole output is under 'View Csound output' in the options menu.";
}

void StandaloneFilterWindow::reportFailedCompile()
{
    auto* processor = getProcessor();

    if (processor == nullptr || processor->getCompileStatus() == 0 || getInstrumentFile() == juce::File())
        return;

    // Beside the code editor the failure already shows in the editor's output pane.
    if (codeEditorWindow != nullptr && codeEditorWindow->isVisible())
        return;

    const auto message = describeFailedCompile (getInstrumentFile(), processor->getCsoundMessageText());
    juce::Component::SafePointer<StandaloneFilterWindow> safeThis (this);

    juce::MessageManager::callAsync ([safeThis, message]
                                     {
        if (safeThis != nullptr
             && showModalBox ("Veltrim Message", message, {"Ok", "View Csound output"}, safeThis->windowLookAndFeel.get()) == 2)
            safeThis->showCsoundOutput(); });
}

//==============================================================================
VeltrimPluginAudioProcessor* StandaloneFilterWindow::getProcessor() const noexcept
{
    return instrumentHolder != nullptr ? instrumentHolder->getProcessor() : nullptr;
}

juce::AudioDeviceManager* StandaloneFilterWindow::getAudioDeviceManager() const noexcept
{
    return instrumentHolder != nullptr ? instrumentHolder->getAudioDeviceManager() : nullptr;
}

juce::File StandaloneFilterWindow::getInstrumentFile() const
{
    return instrumentHolder != nullptr ? instrumentHolder->getInstrumentFile() : juce::File();
}

bool StandaloneFilterWindow::isAudioRunning() const noexcept
{
    return instrumentHolder != nullptr && instrumentHolder->isAudioRunning();
}

juce::PropertySet* StandaloneFilterWindow::getSettingsStore()
{
    return StandaloneInstrumentHolder::getSettingsStore();
}

bool StandaloneFilterWindow::isExportedProgramName (const juce::File& executable)
{
    return executable.getFileNameWithoutExtension() != "Veltrim";
}

//==============================================================================
void StandaloneFilterWindow::instrumentCreated (VeltrimPluginAudioProcessor& processor)
{
    processor.addChangeListener (this);
    processor.addActionListener (this);
    processor.sendChangeMessage();
}

void StandaloneFilterWindow::instrumentRebuilt (VeltrimPluginAudioProcessor& processor)
{
    setName (processor.getInstrumentName());
    setColour (juce::DocumentWindow::textColourId, juce::Colours::red);
    setContentOwned (processor.createEditorIfNeeded(), true);
    placeOnScreen();
    focusInstrumentPanel();
}

void StandaloneFilterWindow::placeOnScreen()
{
    if (centreWhenSized)
    {
        centreWithSize (getWidth(), getHeight());
        centreWhenSized = false;
    }

    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getBounds());

    if (display == nullptr)
        return;

    // Moved, not shrunk: the panel keeps the size its form asks for. A window larger than the
    // screen keeps its title bar (and the options button) in reach.
    const auto area = display->userArea;
    const auto x = juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - getWidth()), getX());
    const auto y = juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - getHeight()), getY());
    setTopLeftPosition (x, y);
}

void StandaloneFilterWindow::focusInstrumentPanel()
{
    // The panel listens for its keys (ctrl + E and the others) on its widget area, which has
    // to hold the focus for them to arrive, without the user first clicking it.
    if (auto* panel = dynamic_cast<VeltrimPluginAudioProcessorEditor*> (getContentComponent()))
        if (auto* widgetArea = panel->getWidgetPanel(); widgetArea != nullptr && widgetArea->isShowing())
            widgetArea->grabKeyboardFocus();
}

void StandaloneFilterWindow::focusGained (juce::Component::FocusChangeType)
{
    focusInstrumentPanel();
}

void StandaloneFilterWindow::instrumentAboutToBeReleased (VeltrimPluginAudioProcessor& processor)
{
    if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (getContentComponent()))
        processor.editorBeingDeleted (editor);

    clearContentComponent();
    processor.removeChangeListener (this);
    processor.removeActionListener (this);
}

void StandaloneFilterWindow::audioDeviceProblem (const juce::String& message)
{
    showAlert (message, windowLookAndFeel.get());
}

void StandaloneFilterWindow::audioDeviceLost (const juce::String& message)
{
    // Told from the device watch's timer: the box waits for the loop, so that the watch keeps
    // trying while it is open.
    juce::Component::SafePointer<StandaloneFilterWindow> safeThis (this);
    juce::MessageManager::callAsync ([safeThis, message]
                                     {
        if (safeThis != nullptr)
            showAlert (message, safeThis->windowLookAndFeel.get()); });
}

//==============================================================================
void StandaloneFilterWindow::rebuildInstrument()
{
    stopTimer();
    instrumentHolder->rebuildInstrument();

    if (codeEditorWindow != nullptr)
    {
        codeEditorWindow->setName (getInstrumentFile().getFullPathName());

        if (codeEditorWindow->isVisible())
            codeEditorWindow->getEditor()->grabKeyboardFocus();
    }

    reportFailedCompile();
    startTimer (200);
}

void StandaloneFilterWindow::releaseInstrument()
{
    if (instrumentHolder != nullptr)
        instrumentHolder->releaseInstrument();
}

void StandaloneFilterWindow::timerCallback()
{
    if (instrumentHolder == nullptr)
        return;

    auto foundWork = false;

    if (instrumentHolder->hasInstrumentFileChanged())
    {
        rebuildInstrument();
        instrumentHolder->markInstrumentFileSeen();
        foundWork = true;
    }

    if (outputPending && getProcessor() != nullptr)
    {
        const auto text = getProcessor()->getCsoundMessageText();

        if (codeEditorWindow != nullptr)
            codeEditorWindow->setOutputConsoleText (text);

        if (outputConsoleWindow != nullptr)
            outputConsoleWindow->setOutputText (text);

        outputPending = false;
        foundWork = true;
    }

    // Until the first rebuild there is no file to watch, and millisecond ticks would only keep
    // a core busy waking up for output that comes seldom: a quiet tick slows the watch down,
    // and the next output speeds it up again (changeListenerCallback).
    if (! foundWork && getTimerInterval() == firstBuildWatchInterval && getInstrumentFile() == juce::File())
        startTimer (quietFirstBuildWatchInterval);
}

void StandaloneFilterWindow::changeListenerCallback (juce::ChangeBroadcaster*)
{
    outputPending = true;

    // Only the slowed-down watch is sped up: a watch that the user stopped (Auto-update off,
    // edit mode) or that runs at another pace stays as it is.
    if (getTimerInterval() == quietFirstBuildWatchInterval)
        startTimer (firstBuildWatchInterval);
}

//==============================================================================
void StandaloneFilterWindow::restoreAlwaysOnTop()
{
    setAlwaysOnTop (VeltrimSettings::readSharedInt (SettingsKeys::setAlwaysOnTop) != 0);
}

void StandaloneFilterWindow::showTitledAlert (const juce::String& title, const juce::String& message,
                                              juce::LookAndFeel* boxLookAndFeel, juce::Component* parent)
{
    juce::Logger::writeToLog ("mess4");
    showModalBox (title.isEmpty() ? juce::String ("Veltrim Message") : title, message, { "Ok" }, boxLookAndFeel);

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
    showModalBox (title, message, { "Ok" }, boxLookAndFeel);
}

//==============================================================================
StandaloneFilterWindow::AudioChannelLimits StandaloneFilterWindow::getAudioSettingsChannelLimits() const
{
    auto* processor = getProcessor();
    const auto inputs = processor->getTotalNumInputChannels() > 0 ? processor->getTotalNumInputChannels() : 2;
    const auto outputs = processor->getTotalNumOutputChannels() > 0 ? processor->getTotalNumOutputChannels() : 2;
    // The dialog offers at most 16 of each; an instrument with more channels asks for all of
    // those, and a minimum above the maximum would break the dialog.
    constexpr int offered = 16;
    return { juce::jmin (inputs, offered), offered, juce::jmin (outputs, offered), offered };
}

std::unique_ptr<juce::AudioDeviceSelectorComponent> StandaloneFilterWindow::createAudioSettingsSelector()
{
    const auto limits = getAudioSettingsChannelLimits();
    auto selector = std::make_unique<juce::AudioDeviceSelectorComponent> (*getAudioDeviceManager(),
                                                                          limits.minimumInputs, limits.maximumInputs,
                                                                          limits.minimumOutputs, limits.maximumOutputs,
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
