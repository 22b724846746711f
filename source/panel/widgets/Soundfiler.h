#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

#include "WaveformDisplay.h"

/** The sound-file player inside a soundfiler widget: the scrolling waveform, play, skip-to-start
    and skip-to-end buttons, "Open File" and a "Looping" toggle, all working on one sound-file
    source of the processor, whose audio the processor sends to Csound. Message thread only.
*/
class Soundfiler : public juce::Component,
                   private juce::Button::Listener,
                   private juce::ChangeListener
{
public:
    /** Shows the file (which the source has loaded, or failed to) in the colour. */
    Soundfiler (VeltrimAudioSource* source, const juce::File& file, juce::Colour colour);

    /** Stops the source; it keeps its file for the next widget built over it. */
    ~Soundfiler() override;

    /** Loads the file into the source and shows it, as choosing it after "Open File" does. A file
        that gives no sound is reported through onProblem and changes nothing. Returns whether
        the file was loaded.
    */
    bool openFile (const juce::File& file);

    /** Hears the player's messages for the user (a file that could not be read). */
    std::function<void (const juce::String& message)> onProblem;

    void paint (juce::Graphics& g) override;
    void resized() override;

    WaveformDisplay& getWaveform() noexcept { return *waveform; }
    juce::Viewport& getViewport() noexcept { return *viewport; }

    std::unique_ptr<juce::Viewport> viewport;
    std::unique_ptr<WaveformDisplay> waveform;
    std::unique_ptr<juce::ImageButton> playButton, skipStartButton, skipEndButton;
    std::unique_ptr<juce::TextButton> openButton;
    std::unique_ptr<juce::ToggleButton> loopToggle;

private:
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** Shows the file chooser and opens what is chosen. */
    void chooseFile();

    juce::WeakReference<VeltrimAudioSource> source;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Soundfiler)
};
