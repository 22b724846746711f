#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>
#include <atomic>

#include "SoundFileReadAhead.h"

/** A sound file read ahead on its own thread ("audio source"), played into Csound's audio input
    channels by the processor one control period at a time. The sound-file player widget starts
    and stops it, moves its position, switches looping and loads other files.
    Sends a change message whenever a file has been loaded.
    The file plays at the rate Csound runs at, converted from its own.
    Threads: renderBlock on the audio thread, which never waits for anything (no lock, no
    allocation, no file access); everything else on the message thread.
*/
class VeltrimAudioSource : public juce::ChangeBroadcaster
{
public:
    /** Loads the file for blocks of samplesPerBlock (Csound's ksmps); relative paths, here and
        in loadFile, are taken from the folder (the instrument's own). Message thread.
    */
    VeltrimAudioSource (const juce::String& file, int samplesPerBlock, int numChannels,
                        const juce::File& folder);
    ~VeltrimAudioSource() override;

    /** Loads a file and stops playing. A path shorter than 3 characters, or a file that gives no
        sound (no reader can be made, no samples), returns false and changes nothing: the file
        loaded before stays, playing or not. Message thread; the first part of the file is read
        before it is put in place, so the audio thread never waits for it.
    */
    bool loadFile (const juce::String& path, int numChannels);

    /** loadFile for a reader made elsewhere (the source takes it). Message thread. */
    bool loadReader (std::unique_ptr<juce::AudioFormatReader> reader, int numChannels);

    /** Fills the block's first channels with the next samples, or silence while not playing or
        without a file. Audio thread; lock-free and allocation-free.
    */
    void renderBlock (juce::AudioBuffer<float>& block, int numSamples) noexcept;

    /** The rate Csound runs at, for this file and the files loaded after it: the file's samples
        are converted from the file's own rate to it (0 plays them unconverted). A file that
        plays goes on from where it is at the new rate.
    */
    void setPlaybackSampleRate (double sampleRate);

    /** The position of the next sample played, in samples of the file; 0 without a file. */
    juce::int64 getReadPosition() const;
    /** Moves playback (nothing without a file). */
    void setReadPosition (juce::int64 samples);
    /** Switches looping, for this file and the files loaded after it. */
    void setLooping (bool shouldLoop);
    bool isLooping() const { return looping; }

    /** Playing was switched on and the file has not played to its end (without looping, a file
        stops at its end).
    */
    bool isPlaying() const;

    /** Starts or stops playing; a file that has played to its end starts again from its first
        sample.
    */
    void setPlaying (bool shouldPlay);
    /** A file is loaded. */
    bool isValid() const { return readAhead != nullptr; }

    /** The loaded file's sample rate, truncated (0 without a file). */
    int getFileSampleRate() const { return fileSampleRate; }
    /** The loaded file's length in samples (0 without a file). */
    juce::int64 getLengthInSamples() const;
    int getSamplesPerBlock() const { return samplesPerBlock; }

    /** Chunks of SoundFileReadAhead::chunkSize samples (fewer at a file's end) read ahead of
        playback and not yet played; 0 without a file.
    */
    int getChunksReadAhead() const;

    /** Periods that found the read-ahead short of samples (a disk slower than playback). */
    int getUnderrunCount() const;

    /** Csound audio channel names, one per rendered channel, in order. */
    juce::StringArray channelNames;

    /** Set once a channel name was refused, so the audio thread reports it only once. */
    bool channelErrorReported = false;

private:
    /** Takes the read-ahead away from the audio thread and the reading thread. */
    std::unique_ptr<SoundFileReadAhead> releaseReadAhead();

    /** Clears the playing switch once the file has played to its end, so that a seek or looping
        after the end does not start it again by itself.
    */
    void settleEnd();

    juce::TimeSliceThread readThread { "audio source" };

    // The message thread owns the read-ahead; the audio thread finds it through the atomic
    // pointer, and counts itself in while it uses it, so that the message thread knows when an
    // exchanged one is no longer in use.
    std::unique_ptr<SoundFileReadAhead> readAhead;
    std::atomic<SoundFileReadAhead*> activeReadAhead { nullptr };
    std::atomic<int> renderersInside { 0 };

    juce::File baseFolder;
    int fileSampleRate = 0;
    int samplesPerBlock = 0;
    double playbackSampleRate = 0.0;
    std::atomic<bool> playing { false };
    bool looping = false;

    // A reading of the instrument section replaces the sources before the panel rebuilds its
    // widgets: the player widgets hold their source weakly.
    JUCE_DECLARE_WEAK_REFERENCEABLE (VeltrimAudioSource)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimAudioSource)
};
