#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <functional>

/** Sound files for the tests of the sound-file sources and the player widget: written from
    samples given here, so that what Csound hears can be compared with them sample by sample.
    Message thread.
*/
namespace SoundFileFixtures
{
    /** A buffer whose every sample tells its place: channel 0 counts up, channel 1 down, no two
        samples alike, none of them zero (a gap of silence shows).
    */
    inline juce::AudioBuffer<float> makeRamp (int numChannels, int numSamples)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (c, i, (c % 2 == 0 ? 1.0f : -1.0f) * (float) (i + 1) / (float) (numSamples + 1));

        return buffer;
    }

    /** Writes the samples as a WAV file (32-bit float unless told otherwise); true on success. */
    inline bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate,
                          int bitsPerSample = 32)
    {
        file.deleteFile();
        auto stream = file.createOutputStream();

        if (stream == nullptr)
            return false;

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate,
                                                                              (unsigned int) samples.getNumChannels(),
                                                                              bitsPerSample, {}, 0));
        if (writer == nullptr)
            return false;

        stream.release(); // the writer owns it now
        return writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
    }

    /** The ramp, written to the file. */
    inline bool writeRampWav (const juce::File& file, int numChannels, int numSamples, double sampleRate)
    {
        return writeWav (file, makeRamp (numChannels, numSamples), sampleRate);
    }

    /** A reader over samples in memory, as a file's reader would give them (32-bit float). A
        hook, when set, runs at the start of every read on the reading thread: a slow or stuck
        disk for the tests.
    */
    class BufferReader : public juce::AudioFormatReader
    {
    public:
        BufferReader (const juce::AudioBuffer<float>& samplesToRead, double rate)
            : juce::AudioFormatReader (nullptr, "buffer"),
              samples (samplesToRead)
        {
            sampleRate = rate;
            bitsPerSample = 32;
            usesFloatingPointData = true;
            lengthInSamples = samples.getNumSamples();
            numChannels = (unsigned int) samples.getNumChannels();
        }

        bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                          juce::int64 startSampleInFile, int numSamples) override
        {
            if (beforeRead)
                beforeRead();

            clearSamplesBeyondAvailableLength (destChannels, numDestChannels, startOffsetInDestBuffer,
                                               startSampleInFile, numSamples, lengthInSamples);

            for (int c = 0; c < numDestChannels; ++c)
                if (destChannels[c] != nullptr && numSamples > 0)
                    juce::FloatVectorOperations::copy (reinterpret_cast<float*> (destChannels[c]) + startOffsetInDestBuffer,
                                                       samples.getReadPointer (juce::jmin (c, samples.getNumChannels() - 1),
                                                                               (int) startSampleInFile),
                                                       numSamples);

            return true;
        }

        std::function<void()> beforeRead;

    private:
        juce::AudioBuffer<float> samples;
    };

    /** Files that give no sound, each made in the folder under the name it returns: missing, a
        folder, no bytes, a WAV header with no samples, a WAV cut inside its header, and text.
    */
    struct BadFile
    {
        const char* what;
        std::function<juce::File (const juce::File& folder)> make;
    };

    inline std::vector<BadFile> getBadFiles()
    {
        return {
            { "missing", [] (const juce::File& folder)
              { return folder.getChildFile ("missing.wav"); } },
            { "a folder", [] (const juce::File& folder)
              {
                  auto f = folder.getChildFile ("folder.wav");
                  f.createDirectory();
                  return f;
              } },
            { "no bytes", [] (const juce::File& folder)
              {
                  auto f = folder.getChildFile ("nothing.wav");
                  f.replaceWithData ("", 0);
                  return f;
              } },
            { "no samples", [] (const juce::File& folder)
              {
                  auto f = folder.getChildFile ("silent.wav");
                  writeWav (f, juce::AudioBuffer<float> (2, 0), 44100.0);
                  return f;
              } },
            { "cut in its header", [] (const juce::File& folder)
              {
                  auto whole = folder.getChildFile ("whole.wav");
                  writeRampWav (whole, 2, 1000, 44100.0);
                  juce::MemoryBlock data;
                  whole.loadFileAsData (data);
                  auto f = folder.getChildFile ("cut.wav");
                  f.replaceWithData (data.getData(), 30);
                  return f;
              } },
            { "text", [] (const juce::File& folder)
              {
                  auto f = folder.getChildFile ("words.wav");
                  f.replaceWithText ("these are no samples");
                  return f;
              } },
        };
    }
}
