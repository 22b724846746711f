#include "VeltrimAudioSource.h"

namespace
{
    // What is read before a file is put in place: enough for the reading thread to take over
    // well before playback reaches its end, even from a slow disk.
    constexpr int prefilledChunks = 4;
}

VeltrimAudioSource::VeltrimAudioSource (const juce::String& file, int blockSize, int numChannels,
                                        const juce::File& folder)
    : baseFolder (folder),
      samplesPerBlock (blockSize)
{
    loadFile (file, numChannels);
}

VeltrimAudioSource::~VeltrimAudioSource()
{
    playing = false;
    releaseReadAhead();
    readThread.stopThread (1000);
}

bool VeltrimAudioSource::loadFile (const juce::String& path, int numChannels)
{
    if (path.length() < 3)
        return false;

    juce::AudioFormatManager formatManager;
    formatManager.registerBasicFormats();

    return loadReader (std::unique_ptr<juce::AudioFormatReader> (formatManager.createReaderFor (baseFolder.getChildFile (path))),
                       numChannels);
}

bool VeltrimAudioSource::loadReader (std::unique_ptr<juce::AudioFormatReader> reader, int numChannels)
{
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->sampleRate <= 0.0 || reader->numChannels == 0)
        return false;

    const int newSampleRate = (int) reader->sampleRate;
    auto newReadAhead = std::make_unique<SoundFileReadAhead> (std::move (reader), juce::jmax (1, numChannels), readThread);
    newReadAhead->setLooping (looping);
    newReadAhead->setPlaybackSampleRate (playbackSampleRate);
    newReadAhead->prefill (prefilledChunks);

    playing = false;
    auto previous = releaseReadAhead(); // deleted when this returns

    readAhead = std::move (newReadAhead);
    activeReadAhead = readAhead.get();
    readThread.addTimeSliceClient (readAhead.get());
    readThread.startThread();
    fileSampleRate = newSampleRate;

    sendChangeMessage();
    return true;
}

std::unique_ptr<SoundFileReadAhead> VeltrimAudioSource::releaseReadAhead()
{
    activeReadAhead = nullptr;

    // A render that picked up the read-ahead before the exchange lasts one period at most.
    while (renderersInside.load() != 0)
        juce::Thread::yield();

    if (readAhead != nullptr)
        readThread.removeTimeSliceClient (readAhead.get()); // waits for a chunk being read

    return std::move (readAhead);
}

void VeltrimAudioSource::renderBlock (juce::AudioBuffer<float>& block, int numSamples) noexcept
{
    ++renderersInside;
    auto* current = activeReadAhead.load();

    if (playing.load() && current != nullptr)
    {
        current->read (block, numSamples);
    }
    else
    {
        block.clear (0, numSamples);

        // A seek while stopped refills the read-ahead before playing starts.
        if (current != nullptr)
            current->skipStaleChunks();
    }

    --renderersInside;
}

void VeltrimAudioSource::setPlaybackSampleRate (double sampleRate)
{
    playbackSampleRate = sampleRate;

    if (readAhead != nullptr)
        readAhead->setPlaybackSampleRate (sampleRate);
}

juce::int64 VeltrimAudioSource::getReadPosition() const
{
    return readAhead != nullptr ? readAhead->getPosition() : 0;
}

void VeltrimAudioSource::setReadPosition (juce::int64 samples)
{
    settleEnd();

    if (readAhead != nullptr)
        readAhead->seek (samples);
}

bool VeltrimAudioSource::isPlaying() const
{
    return playing.load() && ! (readAhead != nullptr && readAhead->hasEnded());
}

void VeltrimAudioSource::setPlaying (bool shouldPlay)
{
    settleEnd();

    if (shouldPlay && readAhead != nullptr && readAhead->hasEnded())
        readAhead->seek (0);

    playing = shouldPlay;
}

void VeltrimAudioSource::settleEnd()
{
    // The audio thread never clears the switch itself: that would race with a press of play.
    if (! isPlaying())
        playing = false;
}

void VeltrimAudioSource::setLooping (bool shouldLoop)
{
    settleEnd();
    looping = shouldLoop;

    if (readAhead != nullptr)
        readAhead->setLooping (shouldLoop);
}

juce::int64 VeltrimAudioSource::getLengthInSamples() const
{
    return readAhead != nullptr ? readAhead->getLengthInSamples() : 0;
}

int VeltrimAudioSource::getChunksReadAhead() const
{
    return readAhead != nullptr ? readAhead->getChunksReady() : 0;
}

int VeltrimAudioSource::getUnderrunCount() const
{
    return readAhead != nullptr ? readAhead->getUnderrunCount() : 0;
}
