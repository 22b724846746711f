#include "Soundfiler.h"
#include "TransportButtonImage.h"

namespace
{
    std::unique_ptr<juce::ImageButton> makeTransportButton (const juce::String& name, const juce::String& imageStem)
    {
        auto button = std::make_unique<juce::ImageButton> (name);
        button->setImages (false, true, true,
                           drawTransportButtonImage (imageStem + "_normal"), 1.0f, {},
                           drawTransportButtonImage (imageStem + "_hover"), 1.0f, {},
                           drawTransportButtonImage (imageStem + "_down"), 1.0f, {});
        return button;
    }
}

Soundfiler::Soundfiler (VeltrimAudioSource* audioSource, const juce::File& file, juce::Colour colour)
    : source (audioSource)
{
    viewport = std::make_unique<juce::Viewport>();
    addAndMakeVisible (viewport.get());

    waveform = std::make_unique<WaveformDisplay> (audioSource, colour);

    // The source stops at the end of its file: the play button then shows play again.
    waveform->onPlaybackStopped = [this]
    { playButton->setToggleState (false, juce::dontSendNotification); };

    if (audioSource != nullptr)
        audioSource->addChangeListener (this);

    playButton = makeTransportButton ("Play button", "play");
    skipStartButton = makeTransportButton ("Skip to start button", "skip_start");
    skipEndButton = makeTransportButton ("Skip to end button", "skip_end");

    for (auto* button : { playButton.get(), skipStartButton.get(), skipEndButton.get() })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    // The play button shows its pause picture (its pressed one) while it is on.
    playButton->setClickingTogglesState (true);

    openButton = std::make_unique<juce::TextButton> ("Open File");
    loopToggle = std::make_unique<juce::ToggleButton> ("Looping");
    loopToggle->getProperties().set ("isRect", 1);
    loopToggle->getProperties().set ("colour", colour.toString());

    for (juce::Button* button : { (juce::Button*) openButton.get(), (juce::Button*) loopToggle.get() })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    setSize (400, 300);
    waveform->setFile (file, true);
    viewport->setViewedComponent (waveform.get(), false);
    viewport->setScrollBarsShown (true, true);
}

Soundfiler::~Soundfiler()
{
    if (source != nullptr)
    {
        source->setPlaying (false);
        source->removeChangeListener (this);
    }

    viewport->setViewedComponent (nullptr, false);
}

void Soundfiler::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void Soundfiler::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    waveform->setSize (800, juce::jmax (0, h - 40));
    viewport->setBounds (0, 0, juce::jmax (0, w), juce::jmax (0, h - 20));
    skipStartButton->setBounds (0, h - 20, 20, 20);
    playButton->setBounds (20, h - 20, 20, 20);
    skipEndButton->setBounds (40, h - 20, 20, 20);

    // Beside the skip-to-end button, not over it: both stay clickable.
    loopToggle->setBounds (60, h - 20, 60, 20);
    openButton->setBounds (120, h - 20, 70, 20);
}

void Soundfiler::buttonClicked (juce::Button* button)
{
    const auto name = button->getName();

    if (name == "Play button")
    {
        if (source == nullptr)
            return;

        source->setPlaying (! source->isPlaying());

        // The button shows what the source does, also when a click came just as the file
        // ended and the source had stopped by itself.
        const bool nowPlaying = source->isPlaying();
        playButton->setToggleState (nowPlaying, juce::dontSendNotification);

        if (nowPlaying)
            waveform->startTimer (100);
        else
            waveform->stopTimer();
    }
    else if (name == "Skip to start button")
    {
        waveform->rewindToStart();
    }
    else if (name == "Skip to end button")
    {
        waveform->advancePosition();
    }
    else if (name == "Looping")
    {
        if (source != nullptr)
            source->setLooping (loopToggle->getToggleState());
    }
    else
    {
        chooseFile();
    }
}

void Soundfiler::chooseFile()
{
    // The main window stays on top of other windows; the chooser must not open behind it.
    auto* topLevel = getTopLevelComponent();
    const bool wasOnTop = topLevel != nullptr && topLevel->isAlwaysOnTop();

    if (topLevel != nullptr)
        topLevel->setAlwaysOnTop (false);

    // Only the files the player can open: the formats its reader knows.
    juce::AudioFormatManager playerFormats;
    playerFormats.registerBasicFormats();
    chooser = std::make_unique<juce::FileChooser> ("Open a Veltrim sound file...", juce::File(),
                                                   playerFormats.getWildcardForAllFormats(), true);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [safeThis = juce::Component::SafePointer<Soundfiler> (this),
                           safeTopLevel = juce::Component::SafePointer<juce::Component> (topLevel),
                           wasOnTop] (const juce::FileChooser& fileChooser)
                          {
                              // Under X without a window manager, the window beneath a closed
                              // chooser is not always told to paint what the chooser covered.
                              if (safeTopLevel != nullptr)
                              {
                                  safeTopLevel->setAlwaysOnTop (wasOnTop);
                                  safeTopLevel->repaint();
                              }

                              const auto chosen = fileChooser.getResult();

                              if (safeThis != nullptr && chosen != juce::File())
                                  safeThis->openFile (chosen);
                          });
}

bool Soundfiler::openFile (const juce::File& file)
{
    if (source == nullptr || ! source->loadFile (file.getFullPathName(), 2))
    {
        if (onProblem)
            onProblem ("The sound file \"" + file.getFullPathName() + "\" could not be read; the player keeps the file it had.");

        return false;
    }

    waveform->setFile (file, false);

    // Loading stopped playback: the play button and the play head say so.
    playButton->setToggleState (false, juce::dontSendNotification);
    waveform->stopTimer();
    waveform->timerCallback();
    return true;
}

void Soundfiler::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The source loaded a file; the display reads its new rate and position from it.
    waveform->repaint();
}
