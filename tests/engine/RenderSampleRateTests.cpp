#include "ProcessorTestHelpers.h"
#include "common/RequiredEnvironment.h"

using namespace ProcessorTestHelpers;

// veltrim-host render --sample-rate R plays an instrument as a device at R would make the
// program play it: exactly what Csound's own command line renders with -r R.

namespace
{
    int runQuietly (const juce::StringArray& command)
    {
        juce::ChildProcess process;

        if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return -1;

        process.readAllProcessOutput();
        process.waitForProcessToFinish (120000);
        return (int) process.getExitCode();
    }

    juce::AudioBuffer<float> readWav (const juce::File& file, double& sampleRate)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
        juce::AudioBuffer<float> audio;

        if (reader != nullptr)
        {
            audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
            reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
            sampleRate = reader->sampleRate;
        }

        return audio;
    }
} // namespace

TEST (RenderSampleRate, OutputEqualsCsoundsOwnRenderAtThatRate)
{
    // Two of the Csound manual's examples, written for 44100 Hz: a table oscillator, and a
    // filter whose sound depends on the rate.
    const auto examples = VeltrimTest::csoundManualFolder().getChildFile ("examples");
    VELTRIM_REQUIRE_ENVIRONMENT (examples.getChildFile ("oscili.csd").existsAsFile(),
                                 "the Csound manual's examples (Debian's csound-doc) are missing");

    TempFolder temp;

    for (const juce::String name : { "oscili.csd", "moogladder.csd" })
    {
        SCOPED_TRACE (name.toStdString());
        const auto csd = examples.getChildFile (name);
        const auto ours = temp.folder.getChildFile ("ours.wav");
        const auto theirs = temp.folder.getChildFile ("theirs.wav");

        // A block size that does not divide ksmps, so block edges fall inside control periods.
        ASSERT_EQ (runQuietly ({ VELTRIM_HOST_PATH, "render", csd.getFullPathName(), "--seconds", "1.5", "--block", "100",
                                 "--sample-rate", "48000", "--out", ours.getFullPathName() }),
                   0);
        // Csound's -o replaces the example's -odac; -f writes the same 32-bit float samples.
        ASSERT_EQ (runQuietly ({ "csound", "-r", "48000", "-o", theirs.getFullPathName(), "-f", "-W", csd.getFullPathName() }), 0);

        double ourRate = 0.0, theirRate = 0.0;
        const auto a = readWav (ours, ourRate);
        const auto b = readWav (theirs, theirRate);
        EXPECT_EQ (ourRate, 48000.0);
        EXPECT_EQ (theirRate, 48000.0);
        ASSERT_EQ (a.getNumSamples(), 72000);
        ASSERT_GE (b.getNumSamples(), a.getNumSamples());
        ASSERT_EQ (a.getNumChannels(), b.getNumChannels());
        EXPECT_GT (a.getMagnitude (0, a.getNumSamples()), 0.05f);

        for (int c = 0; c < a.getNumChannels(); ++c)
            for (int i = 0; i < a.getNumSamples(); ++i)
                ASSERT_EQ (a.getSample (c, i), b.getSample (c, i)) << "channel " << c << " frame " << i;
    }
}

TEST (RenderSampleRate, RatesThatAreNoRateFail)
{
    TempFolder temp;
    const auto csd = temp.write ("sine.csd", makeCsd ("-n -d", "instr 1\n asig oscili 0.1, 440\n out asig\nendin\n", "i1 0 1"));

    for (const juce::String rate : { "0", "-48000", "48k", "44100.5", "999", "1000000" })
        EXPECT_EQ (runQuietly ({ VELTRIM_HOST_PATH, "render", csd.getFullPathName(), "--seconds", "0.1", "--sample-rate", rate }), 1)
            << rate;

    EXPECT_EQ (runQuietly ({ VELTRIM_HOST_PATH, "render", csd.getFullPathName(), "--seconds", "0.1", "--sample-rate", "1000" }), 0);
}
