#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

/** A sound file read ahead on its own thread ("audio source"), played into Csound's audio input
    channels by the processor one control period at a time. The sound-file player widget starts
    and stops it, moves its position, switches looping and loads other files.
    Sends a change message whenever a file has been loaded.
    Threads: loadFile and the player controls on the message thread; renderBlock on the audio
    thread. Both sides hold sourceLock only for short moments.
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

    /** Loads a file; stops playing. False (and the source invalid and silent) when the path is
        shorter than 3 characters or no reader can be made. Message thread; the read-ahead buffer
        fills before the new file is put in place, so the audio thread never waits for it.
    */
    bool loadFile (const juce::String& path, int numChannels);

    /** Prepares the read-ahead for the device's block size and rate. Message or device thread. */
    void prepareToPlay (int blockSize, double sampleRate);

    /** Fills the block's first channels with the next samples, or silence while not playing or
        invalid. Audio thread; allocates nothing when the block fits the prepared size.
    */
    void renderBlock (juce::AudioBuffer<float>& block, int numSamples);

    juce::int64 getReadPosition() const;
    void setReadPosition (juce::int64 samples);
    void setLooping (bool shouldLoop);
    bool isPlaying() const;
    void setPlaying (bool shouldPlay);
    bool isValid() const;

    int getFileSampleRate() const { return fileSampleRate; }
    int getSamplesPerBlock() const { return samplesPerBlock; }

    /** Csound audio channel names, one per rendered channel, in order. */
    juce::StringArray channelNames;

    /** Set once a channel name was refused, so the audio thread reports it only once. */
    bool channelErrorReported = false;

private:
    juce::TimeSliceThread readThread { "audio source" };
    std::unique_ptr<juce::BufferingAudioSource> bufferingSource;
    juce::AudioFormatReaderSource* readerSource = nullptr; // owned by bufferingSource
    juce::File baseFolder;
    int fileSampleRate = 0;
    int samplesPerBlock = 0;
    bool playing = false;
    bool valid = false;
    juce::AudioSourceChannelInfo channelInfo;
    juce::CriticalSection sourceLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimAudioSource)
};
