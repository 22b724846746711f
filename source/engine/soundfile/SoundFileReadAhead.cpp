#include "SoundFileReadAhead.h"

#include <cmath>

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
      storage (juce::jmax (1, numChannels), (numChunks + 1) * chunkSize),
      resampler (juce::jmax (1, numChannels))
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

        // What the converter held came from before the seek.
        converting = false;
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

int SoundFileReadAhead::copySamples (juce::AudioBuffer<float>& destination, int startSample, int numSamples,
                                     juce::int64 limit) noexcept
{
    const int numChannels = juce::jmin (destination.getNumChannels(), storage.getNumChannels());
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
            destination.copyFrom (channel, startSample + done, storage, channel, start1 * chunkSize + offsetInChunk, count);

        done += count;
        offsetInChunk += count;
        audioPosition = chunkPosition + count;

        if (offsetInChunk >= chunk.numSamples)
        {
            fifo.finishedRead (1);
            offsetInChunk = 0;
        }
    }

    return done;
}

void SoundFileReadAhead::read (juce::AudioBuffer<float>& block, int numSamples) noexcept
{
    takeNewSeek();

    const bool isLoopingNow = looping.load();
    const double ratio = speedRatio.load();
    int done = 0;
    juce::int64 limit = std::numeric_limits<juce::int64>::max();

    if (ratio == 1.0)
    {
        // At the file's own rate its samples pass unchanged. Coming from another rate, the few
        // samples the converter held are skipped.
        converting = false;

        if (! isLoopingNow)
            limit = getLapEnd (audioPosition);

        done = copySamples (block, 0, numSamples, limit);
        playedPosition = audioPosition;
    }
    else
    {
        if (! converting)
        {
            resampler.reset();
            convertedPosition = (double) audioPosition;
            converting = true;
        }

        if (! isLoopingNow)
            limit = getLapEnd ((juce::int64) convertedPosition);

        done = readConverted (block, numSamples, ratio, limit);
    }

    const int numChannels = juce::jmin (block.getNumChannels(), storage.getNumChannels());

    for (int channel = numChannels; channel < block.getNumChannels(); ++channel)
        block.clear (channel, 0, numSamples);

    if (done < numSamples)
    {
        for (int channel = 0; channel < numChannels; ++channel)
            block.clear (channel, done, numSamples - done);

        // Running out at the end of a file that does not loop is the file ending.
        if (playedPosition.load() < limit)
            ++underruns;
    }
}

int SoundFileReadAhead::readConverted (juce::AudioBuffer<float>& block, int numSamples, double ratio,
                                       juce::int64 limit) noexcept
{
    // Without looping, playing stops at the first sample played at or after the file's end.
    int wanted = numSamples;

    if (limit != std::numeric_limits<juce::int64>::max())
        wanted = (int) juce::jlimit (0.0, (double) numSamples, std::ceil (((double) limit - convertedPosition) / ratio));

    const int done = wanted > 0 ? resampler.process (ratio, block, wanted,
                                                     [this, limit] (juce::AudioBuffer<float>& input, int startSample, int count)
                                                     {
                                                         const int copied = copySamples (input, startSample, count, limit);

                                                         if (copied == count || audioPosition < limit)
                                                             return copied;

                                                         // Silence after the file's end lets out
                                                         // the last samples the converter holds.
                                                         input.clear (startSample + copied, count - copied);
                                                         return count;
                                                     })
                                : 0;

    // The last sample played may lie up to a sample of the file beyond its end; playback still
    // ends there, and not in the next lap.
    convertedPosition = juce::jmin ((double) limit, convertedPosition + (double) done * ratio);
    playedPosition = (juce::int64) convertedPosition;
    return done;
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

bool SoundFileReadAhead::hasEnded() const noexcept
{
    return ! looping.load() && getPosition() >= lengthInSamples;
}

void SoundFileReadAhead::setPlaybackSampleRate (double playbackRate) noexcept
{
    const double ratio = playbackRate > 0.0 ? sampleRate / playbackRate : 1.0;
    speedRatio = juce::jlimit (1.0 / SoundFileResampler::maxSpeedRatio, SoundFileResampler::maxSpeedRatio, ratio);
}

void SoundFileReadAhead::setLooping (bool shouldLoop)
{
    looping = shouldLoop;
    thread.moveToFrontOfQueue (this);
}
