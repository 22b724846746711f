#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include "SoundFileResampler.h"

#include <array>
#include <atomic>
#include <limits>

/** One sound file read ahead of playback: a reading thread fills a ring of fixed-size chunks
    from the file's reader, and the audio thread copies samples out of it without locks,
    allocations or waiting. Each chunk carries the position it was read from and the seek it
    belongs to, so that seeking and looping need no lock either: chunks of an
    earlier seek are skipped, and while the file loops a chunk runs on from the file's last
    sample into its first with nothing between them. Played at another rate than the file's
    own, the samples are converted to that rate on their way out; positions, seeks and loops
    stay in the file's samples.

    Threads: read on the audio thread (one thread at a time); useTimeSlice on the reading
    thread; everything else on the message thread.
*/
class SoundFileReadAhead : public juce::TimeSliceClient
{
public:
    static constexpr int chunkSize = 2048;
    static constexpr int numChunks = 16; // 32768 samples ahead

    /** Takes the reader; numChannels channels are played (a mono file fills them all). */
    SoundFileReadAhead (std::unique_ptr<juce::AudioFormatReader> reader, int numChannels,
                        juce::TimeSliceThread& readingThread);

    /** Reads up to the given number of chunks on the calling thread, before the reading thread
        takes over. Message thread, before the read-ahead is handed to the reading thread.
    */
    void prefill (int chunksToRead);

    /** Plays the next samples into the block's first channels, at the rate given to
        setPlaybackSampleRate (the rest of the block, and whatever the read-ahead does not yet
        hold, stays silent). Audio thread; lock-free.
    */
    void read (juce::AudioBuffer<float>& block, int numSamples) noexcept;

    /** The rate the samples are played at; 0, or the file's own rate, plays the file's samples
        unchanged. Any thread; the next read takes it up, continuing where playback is.
    */
    void setPlaybackSampleRate (double playbackRate) noexcept;

    /** While stopped: makes room for a seek's samples by dropping what was read for an earlier
        position, so that playing starts from a full read-ahead. Audio thread; lock-free.
    */
    void skipStaleChunks() noexcept;

    /** Playback continues from the position (in samples of the file, clamped to the file). */
    void seek (juce::int64 position);

    /** The position of the next sample played; after a seek, the seek's position. */
    juce::int64 getPosition() const noexcept;

    /** Not looping, playback has reached the file's end (or a seek put it there). Any thread. */
    bool hasEnded() const noexcept;

    void setLooping (bool shouldLoop);
    bool isLooping() const noexcept { return looping.load(); }

    juce::int64 getLengthInSamples() const noexcept { return lengthInSamples; }
    double getSampleRate() const noexcept { return sampleRate; }

    /** Chunks read and not yet played; numChunks when the read-ahead is full. Any thread. */
    int getChunksReady() const noexcept { return fifo.getNumReady(); }

    /** Calls of read that found fewer samples than asked for before the file's end. */
    int getUnderrunCount() const noexcept { return underruns.load(); }

    /** Reads one chunk when there is room. Reading thread. */
    int useTimeSlice() override;

private:
    struct Chunk
    {
        juce::int64 streamStart = 0; // the chunk's first sample, counted on through the laps
        int numSamples = 0;
        juce::uint32 seekNumber = 0;
    };

    /** Reads the next chunk into the ring; false when there is nothing to read now. */
    bool readNextChunk();

    /** Takes up a seek the message thread asked for since the last period. Audio thread. */
    void takeNewSeek() noexcept;

    /** Copies up to numSamples of the stream, up to the limit, into the destination from
        startSample on; returns how many it copied. Audio thread.
    */
    int copySamples (juce::AudioBuffer<float>& destination, int startSample, int numSamples, juce::int64 limit) noexcept;

    /** read at another rate than the file's, up to the limit: returns the samples played.
        Audio thread.
    */
    int readConverted (juce::AudioBuffer<float>& block, int numSamples, double ratio, juce::int64 limit) noexcept;

    /** Where the lap of the stream position ends (one past the lap's last sample). */
    juce::int64 getLapEnd (juce::int64 streamPosition) const noexcept;

    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::TimeSliceThread& thread;
    const juce::int64 lengthInSamples;
    const double sampleRate;

    // One slot more than the chunks held: the fifo keeps one free.
    juce::AbstractFifo fifo { numChunks + 1 };
    juce::AudioBuffer<float> storage;
    std::array<Chunk, numChunks + 1> chunks;

    // Seeks: the message thread stores the target, then counts the request; the reading and the
    // audio thread each notice a new count on their own, and the audio thread acknowledges it.
    std::atomic<juce::int64> seekTarget { 0 };
    std::atomic<juce::uint32> seekRequest { 0 };
    std::atomic<juce::uint32> seekAcknowledged { 0 };

    std::atomic<bool> looping { false };
    std::atomic<double> speedRatio { 1.0 };        // file samples to each sample played
    std::atomic<juce::int64> playedPosition { 0 }; // stream position after the last sample played
    std::atomic<int> underruns { 0 };

    // Reading thread only (or the message thread while prefilling). Stream positions start at
    // the seek's file position and count on through the laps of a looping file.
    juce::uint32 readerSeek = 0;
    juce::int64 readerSeekStart = 0, readerPosition = 0;

    // Audio thread only. audioPosition is the stream position after the last sample copied
    // out of the ring; while converting, the converter holds a few samples beyond what has been
    // played, and convertedPosition is the stream position (with its fraction) of the next
    // sample played.
    juce::uint32 audioSeek = 0;
    juce::int64 audioPosition = 0;
    int offsetInChunk = 0;
    SoundFileResampler resampler;
    bool converting = false;
    double convertedPosition = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoundFileReadAhead)
};
