/*
 * Draws a sound file's waveform as a thumbnail with a play head over it, and lets the mouse move
 * playback. setFile() points the thumbnail at a file and resets the shown time range; paint(), the
 * mouse handlers and the timer convert between seconds and pixels through timeToX() and xToTime(),
 * which share that range. The source counts in samples of its file and the display in seconds, so
 * getSampleRate() stands between them. The source is held weakly and checked before use.
 */
#include "WaveformDisplay.h"

WaveformDisplay::WaveformDisplay (VeltrimAudioSource* audioSource, juce::Colour colour)
    : source (audioSource),
      waveColour (colour)
{
    formatManager.registerBasicFormats();
    makeThumbnail();
    setSize (100, 100);
}

WaveformDisplay::~WaveformDisplay()
{
    thumbnail->removeChangeListener (this);
}

void WaveformDisplay::makeThumbnail()
{
    if (thumbnail != nullptr)
        thumbnail->removeChangeListener (this);

    // One thumbnail point covers 512 samples of the file. The thumbnail keeps references to the
    // format manager and the cache, so both members are declared before it and outlive it.
    thumbnail = std::make_unique<juce::AudioThumbnail> (512, formatManager, thumbnailCache);

    // The thumbnail reads the file on the cache's thread: each part read is drawn.
    thumbnail->addChangeListener (this);
}

void WaveformDisplay::setFile (const juce::File& file, bool keepThumbnail)
{
    if (file.existsAsFile())
    {
        if (! keepThumbnail)
            makeThumbnail();

        // The thumbnail takes ownership of the input source.
        thumbnail->setSource (new juce::FileInputSource (file));
        fileLoaded = true;
    }
    else
    {
        fileLoaded = false;
    }

    visibleStart = 0.0;
    visibleEnd = thumbnail->getTotalLength();
    repaint();
}

void WaveformDisplay::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Fills in the range if the length was still unknown in setFile(); a range already set is left
    // alone.
    if (visibleEnd <= visibleStart)
        visibleEnd = thumbnail->getTotalLength();

    repaint();
}

double WaveformDisplay::getSampleRate() const
{
    return source != nullptr ? (double) source->getFileSampleRate() : 0.0;
}

float WaveformDisplay::timeToX (double seconds) const
{
    // A file without length (or none) has no time range: the play head stays at the left.
    if (visibleEnd <= visibleStart)
        return 0.0f;

    // With a width of 500 and a range of 0 to 10 s, 4 s lies at x = 200.
    return (float) getWidth() * (float) ((seconds - visibleStart) / (visibleEnd - visibleStart));
}

double WaveformDisplay::xToTime (float x) const
{
    if (getWidth() <= 0)
        return visibleStart;

    return visibleStart + (double) x / (double) getWidth() * (visibleEnd - visibleStart);
}

void WaveformDisplay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (waveColour);

    if (! fileLoaded)
        return;

    if (thumbnail->getTotalLength() > 0.0)
    {
        thumbnail->drawChannels (g, getLocalBounds(), visibleStart, visibleEnd, 2.0f);
    }
    else
    {
        g.setFont (14.0f);
        g.drawFittedText ("(No audio file selected)", getLocalBounds(), juce::Justification::centred, 2, 0.7f);
    }

    g.setColour (waveColour.brighter (0.4f));
    g.fillRect (timeToX (playPosition), 0.0f, 2.0f, (float) getHeight());
}

void WaveformDisplay::timerCallback()
{
    const double rate = getSampleRate();

    if (rate > 0.0 && source != nullptr)
        playPosition = (double) source->getReadPosition() / rate;

    // Keeps the play head 100 pixels from the viewport's left edge: at x = 260 the view starts at
    // 160, and at x = 60 it stays at 0.
    if (auto* viewport = findParentComponentOfClass<juce::Viewport>())
        viewport->setViewPosition (juce::jmax (0, (int) (timeToX (playPosition) - 100.0f)), 0);

    repaint();

    if (source == nullptr || ! source->isPlaying())
    {
        // Stopped before the callback runs, so a callback that starts the timer again is not
        // undone.
        stopTimer();

        if (onPlaybackStopped)
            onPlaybackStopped();
    }
}

void WaveformDisplay::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isCommandDown())
    {
        if (e.mods.isLeftButtonDown())
            setSize (juce::jmin (1000, getWidth() + 100), getHeight());
        else
            setSize (juce::jmax (400, getWidth() - 100), getHeight());

        juce::Logger::writeToLog ("command down");
    }

    const double time = juce::jmax (0.0, xToTime ((float) e.x));

    if (source != nullptr)
        source->setReadPosition ((juce::int64) (time * getSampleRate()));

    playPosition = time;
    repaint();
}

void WaveformDisplay::mouseDrag (const juce::MouseEvent& e)
{
    playPosition = juce::jmax (0.0, xToTime ((float) e.x));
    repaint();
}

void WaveformDisplay::rewindToStart()
{
    if (source != nullptr)
        source->setReadPosition (0);

    playPosition = 0.0;
    repaint();
}

void WaveformDisplay::advancePosition()
{
    playPosition += 1.0;
    repaint();
}
