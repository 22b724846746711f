/*
 * Plays an audio file that a background thread reads ahead. loadFile builds and fills a new
 * source, then swaps it in under sourceLock, the lock that renderBlock and the accessors also
 * take. Sound needs both flags: valid, set by a successful load, and playing, set by setPlaying.
 */
#include "VeltrimAudioSource.h"

VeltrimAudioSource::VeltrimAudioSource (const juce::String& file, int blockSize, int numChannels,
                                        const juce::File& folder)
    : baseFolder (folder),
      samplesPerBlock (blockSize)
{
    loadFile (file, numChannels);
}

VeltrimAudioSource::~VeltrimAudioSource()
{
    // The buffering source leaves the thread first (it waits for a read in progress), so the
    // thread then stops on its own instead of being killed mid-read.
    {
        const juce::ScopedLock sl (sourceLock);
        valid = false;
        playing = false;
    }

    // This deletes the reader source too, so the raw pointer is cleared next.
    bufferingSource.reset();
    readerSource = nullptr;
    readThread.stopThread (1000);
}

// Every load stops playback, and success does not resume it: setPlaying has to follow. After a
// failure the old source stays allocated, but valid keeps it from being used.
bool VeltrimAudioSource::loadFile (const juce::String& path, int numChannels)
{
    {
        const juce::ScopedLock sl (sourceLock);
        playing = false;
    }

    juce::AudioFormatManager formatManager;
    formatManager.registerBasicFormats();

    auto markInvalid = [this]
    {
        const juce::ScopedLock sl (sourceLock);
        valid = false;
        return false;
    };

    if (path.length() < 3)
        return markInvalid();

    auto* reader = formatManager.createReaderFor (baseFolder.getChildFile (path));

    if (reader == nullptr)
        return markInvalid();

    const int newSampleRate = (int) reader->sampleRate;
    // Ownership is a chain: the buffering source deletes the reader source, which deletes the
    // reader. readerSource is therefore usable only as long as bufferingSource holds the same
    // file.
    auto* newReaderSource = new juce::AudioFormatReaderSource (reader, true);
    auto newBufferingSource = std::make_unique<juce::BufferingAudioSource> (newReaderSource, readThread, true,
                                                                            32768, juce::jmax (1, numChannels));
    // The thread has to run before prepareToPlay below, which waits for it to fill the buffer.
    // When it already runs for an earlier file, this changes nothing.
    readThread.startThread();

    // Preparing waits until the read-ahead holds its first samples. That happens here, before
    // the new source is put in place, so the audio thread never waits on the lock meanwhile.
    newBufferingSource->prepareToPlay (samplesPerBlock, (double) newSampleRate);

    {
        const juce::ScopedLock sl (sourceLock);
        // Both pointers change under one lock, so setLooping cannot reach the reader source of the
        // file being replaced.
        std::swap (bufferingSource, newBufferingSource);
        readerSource = newReaderSource;
        fileSampleRate = newSampleRate;
        valid = true;
    }

    newBufferingSource.reset(); // the previous file, released outside the lock
    sendChangeMessage();
    return true;
}

void VeltrimAudioSource::prepareToPlay (int blockSize, double sampleRate)
{
    const juce::ScopedLock sl (sourceLock);

    if (valid && bufferingSource != nullptr)
        bufferingSource->prepareToPlay (blockSize, sampleRate);
}

void VeltrimAudioSource::renderBlock (juce::AudioBuffer<float>& block, int numSamples)
{
    const juce::ScopedLock sl (sourceLock);

    if (playing && valid && bufferingSource != nullptr)
    {
        channelInfo = juce::AudioSourceChannelInfo (&block, 0, numSamples);
        bufferingSource->getNextAudioBlock (channelInfo);
    }
    else
    {
        // Clearing gives silence instead of whatever the block held before.
        block.clear (0, numSamples);
    }
}

juce::int64 VeltrimAudioSource::getReadPosition() const
{
    const juce::ScopedLock sl (sourceLock);
    return valid && bufferingSource != nullptr ? bufferingSource->getNextReadPosition() : 0;
}

void VeltrimAudioSource::setReadPosition (juce::int64 samples)
{
    const juce::ScopedLock sl (sourceLock);

    if (valid && bufferingSource != nullptr)
        bufferingSource->setNextReadPosition (samples);
}

// Looping belongs to the current reader source, so it has to be set again after each successful
// load.
void VeltrimAudioSource::setLooping (bool shouldLoop)
{
    const juce::ScopedLock sl (sourceLock);

    if (valid && readerSource != nullptr)
        readerSource->setLooping (shouldLoop);
}

bool VeltrimAudioSource::isPlaying() const
{
    const juce::ScopedLock sl (sourceLock);
    return playing;
}

// The flag is stored even without a valid file; renderBlock stays silent until both hold.
void VeltrimAudioSource::setPlaying (bool shouldPlay)
{
    const juce::ScopedLock sl (sourceLock);
    playing = shouldPlay;
}

bool VeltrimAudioSource::isValid() const
{
    const juce::ScopedLock sl (sourceLock);
    return valid;
}
