#include "SoundFileReadAhead.h"

namespace
{
    // How long the reading thread rests when the ring is full, or at the end of a file that does
    // not loop. A seek or a change of looping wakes it at once.
    constexpr int restWhenFullMs = 20;
    constexpr int restAtEndMs = 50;
}

SoundFileReadAhead::SoundFileReadAhead (std::unique_ptr<juce::AudioFormatReader> fileReader, int numChannels,
                                        juce::TimeSliceThread& readingThread)
    : reader (std::move (fileReader)),
      thread (readingThread),
      lengthInSamples (reader->lengthInSamples),
      sampleRate (reader->sampleRate),
      storage (juce::jmax (1, numChannels), (numChunks + 1) * chunkSize)
{
    storage.clear();
}

juce::int64 SoundFileReadAhead::getLapEnd (juce::int64 streamPosition) const noexcept
{
    // The lap of the last sample played: a position at a lap's end still belongs to that lap.
    return ((streamPosition > 0 ? streamPosition - 1 : 0) / lengthInSamples + 1) * lengthInSamples;
}

void SoundFileReadAhead::prefill (int chunksToRead)
{
    for (int i = 0; i < chunksToRead && readNextChunk(); ++i)
    {
    }
}

int SoundFileReadAhead::useTimeSlice()
{
    if (readNextChunk())
        return 0;

    return fifo.getFreeSpace() == 0 ? restWhenFullMs : restAtEndMs;
}

bool SoundFileReadAhead::readNextChunk()
{
    const auto request = seekRequest.load();

    if (request != readerSeek)
    {
        readerSeek = request;
        readerSeekStart = juce::jlimit ((juce::int64) 0, lengthInSamples, seekTarget.load());
        readerPosition = readerSeekStart;
    }

    if (fifo.getFreeSpace() == 0)
        return false;

    // Without looping the stream ends with the lap being played; a lap read ahead while the file
    // looped is left to the player to skip.
    auto limit = std::numeric_limits<juce::int64>::max();

    if (! looping.load())
        limit = getLapEnd (seekAcknowledged.load() == readerSeek ? playedPosition.load() : readerSeekStart);

    if (readerPosition >= limit)
        return false;

    int start1, size1, start2, size2;
    fifo.prepareToWrite (1, start1, size1, start2, size2);

    if (size1 == 0)
        return false;

    // A chunk runs on past the file's end into its start again, so that a short file that
    // loops still fills the ring.
    const auto chunkStart = readerPosition;
    const int wanted = (int) juce::jmin ((juce::int64) chunkSize, limit - readerPosition);
    int filled = 0;

    while (filled < wanted)
    {
        const auto filePosition = readerPosition % lengthInSamples;
        const int count = (int) juce::jmin ((juce::int64) (wanted - filled), lengthInSamples - filePosition);
        reader->read (&storage, start1 * chunkSize + filled, count, filePosition, true, true);
        filled += count;
        readerPosition += count;
    }

    chunks[(size_t) start1] = { chunkStart, filled, readerSeek };
    fifo.finishedWrite (1);
    return true;
}

void SoundFileReadAhead::takeNewSeek() noexcept
{
    const auto request = seekRequest.load();

    if (request != audioSeek)
    {
        audioSeek = request;
        offsetInChunk = 0;
        audioPosition = juce::jlimit ((juce::int64) 0, lengthInSamples, seekTarget.load());
        playedPosition = audioPosition;
        seekAcknowledged = request;
    }
}

void SoundFileReadAhead::skipStaleChunks() noexcept
{
    takeNewSeek();

    for (;;)
    {
        int start1, size1, start2, size2;
        fifo.prepareToRead (1, start1, size1, start2, size2);

        if (size1 == 0 || chunks[(size_t) start1].seekNumber == audioSeek)
            return;

        fifo.finishedRead (1);
    }
}

void SoundFileReadAhead::read (juce::AudioBuffer<float>& block, int numSamples) noexcept
{
    takeNewSeek();

    const bool isLoopingNow = looping.load();
    const auto limit = isLoopingNow ? std::numeric_limits<juce::int64>::max() : getLapEnd (audioPosition);
    const int numChannels = juce::jmin (block.getNumChannels(), storage.getNumChannels());
    int done = 0;

    while (done < numSamples)
    {
        int start1, size1, start2, size2;
        fifo.prepareToRead (1, start1, size1, start2, size2);

        if (size1 == 0)
            break;

        const auto& chunk = chunks[(size_t) start1];

        if (chunk.seekNumber != audioSeek)
        {
            fifo.finishedRead (1);
            offsetInChunk = 0;
            continue;
        }

        // At the end of a file that no longer loops, what was read beyond it stays in the ring:
        // should looping come back on, playing goes on through it without a break.
        const auto chunkPosition = chunk.streamStart + offsetInChunk;
        const auto available = juce::jmin ((juce::int64) (chunk.numSamples - offsetInChunk), limit - chunkPosition);

        if (available <= 0)
            break;

        const int count = (int) juce::jmin ((juce::int64) (numSamples - done), available);

        for (int channel = 0; channel < numChannels; ++channel)
            block.copyFrom (channel, done, storage, channel, start1 * chunkSize + offsetInChunk, count);

        done += count;
        offsetInChunk += count;
        audioPosition = chunkPosition + count;

        if (offsetInChunk >= chunk.numSamples)
        {
            fifo.finishedRead (1);
            offsetInChunk = 0;
        }
    }

    playedPosition = audioPosition;

    for (int channel = numChannels; channel < block.getNumChannels(); ++channel)
        block.clear (channel, 0, numSamples);

    if (done < numSamples)
    {
        for (int channel = 0; channel < numChannels; ++channel)
            block.clear (channel, done, numSamples - done);

        // Running out at the end of a file that does not loop is the file ending.
        if (audioPosition < limit)
            ++underruns;
    }
}

void SoundFileReadAhead::seek (juce::int64 position)
{
    seekTarget = juce::jlimit ((juce::int64) 0, lengthInSamples, position);
    ++seekRequest;
    thread.moveToFrontOfQueue (this);
}

juce::int64 SoundFileReadAhead::getPosition() const noexcept
{
    if (seekRequest.load() != seekAcknowledged.load())
        return seekTarget.load();

    // Positions count on through the laps of a looping file; the file's own position of the last
    // sample played is in 1 .. length, and the one after the file's last sample is its first
    // again while it loops.
    const auto streamPosition = playedPosition.load();

    if (streamPosition == 0)
        return 0;

    const auto position = (streamPosition - 1) % lengthInSamples + 1;
    return position == lengthInSamples && looping.load() ? 0 : position;
}

void SoundFileReadAhead::setLooping (bool shouldLoop)
{
    looping = shouldLoop;
    thread.moveToFrontOfQueue (this);
}
