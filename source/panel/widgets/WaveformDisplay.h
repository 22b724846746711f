#pragma once

#include <juce_audio_utils/juce_audio_utils.h>
#include <functional>

#include "engine/soundfile/VeltrimAudioSource.h"

/** The scrolling waveform of a sound-file player: the file's thumbnail with a play-head line.
    A click moves playback to the place clicked; Ctrl + click widens (left button) or narrows
    (other buttons) the display. While playing, a 100 ms timer moves the play head after the
    source and scrolls the viewport that holds the display, until the source stops. Message
    thread only.
*/
class WaveformDisplay : public juce::Component,
                        public juce::Timer,
                        private juce::ChangeListener
{
public:
    WaveformDisplay (VeltrimAudioSource* source, juce::Colour colour);
    ~WaveformDisplay() override;

    /** Shows the file's waveform from its start (a new thumbnail unless keepThumbnail); a file
        that does not exist leaves the display black.
    */
    void setFile (const juce::File& file, bool keepThumbnail);

    /** Moves playback and the play head to the start. */
    void rewindToStart();

    /** Moves the play head one second on; playback stays where it is. */
    void advancePosition();

    /** The x of a time in the shown range; 0 while the range is empty. */
    float timeToX (double seconds) const;

    /** The time at an x; the range's start while the display has no width. */
    double xToTime (float x) const;

    double getPlayPosition() const noexcept { return playPosition; }
    double getVisibleStart() const noexcept { return visibleStart; }
    double getVisibleEnd() const noexcept { return visibleEnd; }
    bool isFileLoaded() const noexcept { return fileLoaded; }
    juce::AudioThumbnail& getThumbnail() noexcept { return *thumbnail; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    /** The play head follows the source, and the timer stops once the source has stopped (at
        the end of its file); public so that tests can tick it.
    */
    void timerCallback() override;

    /** Called from the timer when it finds the source stopped. */
    std::function<void()> onPlaybackStopped;

private:
    /** The thumbnail has read more of the file. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** The rate of the file the source plays now: opening another file may change it. */
    double getSampleRate() const;

    void makeThumbnail();

    juce::WeakReference<VeltrimAudioSource> source;
    juce::AudioThumbnailCache thumbnailCache { 5 };
    juce::AudioFormatManager formatManager;
    std::unique_ptr<juce::AudioThumbnail> thumbnail;
    bool fileLoaded = true;
    double visibleStart = 0.0, visibleEnd = 0.0;
    double playPosition = 0.0;
    juce::Colour waveColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformDisplay)
};
