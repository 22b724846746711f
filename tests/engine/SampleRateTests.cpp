#include "ProcessorTestHelpers.h"
#include "common/PitchMeasure.h"
#include "common/ProcessSpawning.h"

using namespace ProcessorTestHelpers;

// An instrument written for 44100 Hz, played by a device or a host that runs at another rate.

namespace
{
    const juce::String rateSection = "hslider bounds(0, 0, 10, 10), channel(\"gain\"), range(0, 1, 0.5)\n"
                                     "hslider bounds(0, 0, 10, 10), channel(\"filelength\"), range(0, 100, 0)";

    // A 440 Hz tone at the widget's gain; the orchestra says how long the file button's text is.
    const juce::String rateOrchestra = "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
                                       "instr 1\n"
                                       " kgain chnget \"gain\"\n"
                                       " Sfile chnget \"file\"\n"
                                       " klength strlenk Sfile\n"
                                       " chnset klength, \"filelength\"\n"
                                       " asig oscili kgain, 440\n"
                                       " outs asig, asig\n"
                                       "endin\n";

    juce::String switchLine (int rate)
    {
        return "The instrument asks for 44100 Hz; the device runs at " + juce::String (rate) + " Hz, so Csound runs at " + juce::String (rate) + " Hz.";
    }

    int countOccurrences (const juce::String& text, const juce::String& part)
    {
        int count = 0;

        for (int at = text.indexOf (part); at >= 0; at = text.indexOf (at + 1, part))
            ++count;

        return count;
    }
} // namespace

TEST (SampleRate, CsoundRunsAtTheDevicesRateAndTheWidgetsKeepTheirValues)
{
    for (const int rate : { 48000, 96000, 22050, 44100 })
    {
        SCOPED_TRACE (rate);
        Instrument instrument (makeCsd ("-n -d", rateOrchestra, "i1 0 3600", rateSection));
        auto& processor = *instrument.processor;
        ASSERT_EQ (processor.getCompileStatus(), 0);
        EXPECT_EQ (processor.getOrchestraSampleRate(), 44100);

        // The user moved the gain and chose a file before the device started.
        processor.setParameter (0, 0.25f);
        processor.setFileChannelText ("file", "take-one.wav");

        constexpr int blockSize = 512;
        instrument.prepare (rate, blockSize);
        EXPECT_EQ ((int) processor.getCsoundObject()->GetSr(), rate);
        EXPECT_EQ (processor.getKPeriodLength(), 32) << "ksmps stays as written";

        // A second of sound after the first tenth.
        instrument.render (rate / 10 / blockSize, blockSize);
        const auto audio = instrument.render (rate / blockSize, blockSize);

        EXPECT_NEAR (VeltrimTest::measureFrequency (audio, 0, rate), 440.0, 1.0);
        EXPECT_NEAR (audio.getMagnitude (0, 0, audio.getNumSamples()), 0.25f, 0.01f);
        EXPECT_EQ (processor.getParameter (0), 0.25f);
        EXPECT_EQ (processor.getParameter (1), 12.0f) << "the file text reaches the new Csound";

        // Said once; preparing again at the same rate changes nothing, not even the score's time.
        const auto text = processor.getCsoundMessageText();
        EXPECT_EQ (countOccurrences (text, switchLine (rate)), rate != 44100 ? 1 : 0) << text;

        const auto scoreTime = processor.getCsoundObject()->GetScoreTime();
        instrument.prepare (rate, blockSize);
        EXPECT_EQ (processor.getCsoundObject()->GetScoreTime(), scoreTime);
        EXPECT_EQ (countOccurrences (processor.getCsoundMessageText(), "Csound runs at"), rate != 44100 ? 1 : 0);
    }
}

TEST (SampleRate, BackAtTheOrchestrasOwnRateCsoundRunsAtItAgain)
{
    Instrument instrument (makeCsd ("-n -d -r 22050", rateOrchestra, "i1 0 3600", rateSection));
    auto& processor = *instrument.processor;
    EXPECT_EQ (processor.getOrchestraSampleRate(), 22050) << "the file's own options count";

    instrument.prepare (48000, 256);
    EXPECT_EQ ((int) processor.getCsoundObject()->GetSr(), 48000);

    instrument.prepare (22050, 256);
    EXPECT_EQ ((int) processor.getCsoundObject()->GetSr(), 22050);
    EXPECT_TRUE (processor.getCsoundMessageText().contains ("The device runs at 22050 Hz, the rate the instrument asks for, so Csound runs at 22050 Hz again."))
        << processor.getCsoundMessageText();

    const auto audio = instrument.render (22050 / 256, 256);
    EXPECT_NEAR (VeltrimTest::measureFrequency (audio, 0, 22050), 440.0, 1.0);
}

TEST (SampleRate, AnInstrumentThatDoesNotCompileStaysSilentAtAnyRate)
{
    Instrument instrument (makeCsd ("-n -d", "instr 1\n a1 nosuchopcode 1\nendin\n", "i1 0 1"));
    ASSERT_NE (instrument.processor->getCompileStatus(), 0);

    instrument.prepare (48000, 256);
    const auto audio = instrument.render (4, 256);
    EXPECT_EQ (audio.getMagnitude (0, audio.getNumSamples()), 0.0f);
    EXPECT_FALSE (instrument.processor->getCsoundMessageText().contains ("Csound runs at"));
}

//==============================================================================
namespace
{
    /** Runs veltrim-host with the arguments and with PATH starting at the folder given. */
    VeltrimTest::ProcessExit runHost (const juce::StringArray& arguments, const juce::File& pathFirst)
    {
        juce::StringPairArray variables;
        variables.set ("PATH", pathFirst.getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin"));
        variables.set ("DISPLAY", {});
        return VeltrimTest::waitForExit (VeltrimTest::startProcess (juce::File (VELTRIM_HOST_PATH), arguments, variables));
    }
} // namespace

TEST (SampleRate, AHelperProcessWhosePipeClosedDoesNotEndTheRender)
{
    // flashtxt runs Tcl/Tk's wish and writes to it through a pipe. This wish leaves at once, as
    // the real one does without a display, after saying so beside itself.
    TempFolder temp;
    const auto bin = temp.folder.getChildFile ("bin");
    ASSERT_TRUE (bin.createDirectory());
    const auto wish = bin.getChildFile ("wish");
    ASSERT_TRUE (wish.replaceWithText ("#!/bin/sh\n: > \"$0.ran\"\n", false, false, "\n"));
    ASSERT_TRUE (wish.setExecutePermission (true));

    // Csound waits for the helper's answer, then writes to it: the write meets the closed pipe.
    const auto csd = temp.write ("flash.csd", makeCsd ("-n -d", "sr = 44100\nksmps = 32\nnchnls = 1\n0dbfs = 1\n"
                                                                "instr 1\n flashtxt 1, \"Instr 1 live\"\n asig oscili 0.1, 440\n out asig\nendin\n",
                                                       "i1 0 0.2"));

    const auto exit = runHost ({ "render", csd.getFullPathName(), "--seconds", "0.5" }, bin);
    EXPECT_TRUE (bin.getChildFile ("wish.ran").existsAsFile()) << "Csound did not start the helper";
    EXPECT_FALSE (exit.signalled) << "killed by signal " << exit.code;
    EXPECT_EQ (exit.code, 0);
}
