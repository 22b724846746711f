/*
 * Builds plugin processors from an empty path, from instruments that compile and from one that
 * does not, then reads back status, play configuration, messages and sound. Most tests pass a
 * makeCsd text to Instrument, which owns the file and the processor, and call render to push
 * blocks through. No processor is shared between tests. The message test needs no file, because an
 * idle processor has a Csound object too.
 */
#include "ProcessorTestHelpers.h"

using namespace ProcessorTestHelpers;

namespace
{
    // The line envelope starts at 0.1, not at zero, so even the first few blocks are audible.
    const juce::String sine = "sr = 44100\nksmps = 64\nnchnls = 2\n0dbfs = 1\n"
                              "instr 1\n kamp line 0.1, p3, 0.9\n a1 oscili kamp, 441\n outs a1, -a1\nendin\n";

    // Joining allows a search for part of a line, where StringArray::contains would match only a
    // whole one.
    juce::String linesOf (const juce::StringArray& lines)
    {
        return lines.joinIntoString ("|");
    }
} // namespace

TEST (ProcessorConstruction, EmptyPathGivesAnIdleProcessorThatOutputsSilence)
{
    VeltrimPluginAudioProcessor processor ("");
    EXPECT_EQ (processor.getCompileStatus(), 1);
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getSampleRate(), 44100.0);
    EXPECT_EQ (processor.getBlockSize(), 512);
    EXPECT_NE (processor.getCsoundObject(), nullptr);

    // A new AudioBuffer has undefined contents and only channel 0 is filled, so processBlock has
    // to overwrite both channels for the magnitude to be exactly zero.
    juce::AudioBuffer<float> buffer (2, 256);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 0.7f, 256);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
}

TEST (ProcessorConstruction, CompileFailureLeavesTheDefaultConfigurationAndReportsCsoundsError)
{
    Instrument instrument (makeCsd ("-n -d", "instr 1\n a1 nosuchopcode 1\nendin\n", "i1 0 1"));
    auto& processor = *instrument.processor;

    EXPECT_NE (processor.getCompileStatus(), 0);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getSampleRate(), 44100.0);
    EXPECT_EQ (processor.getBlockSize(), 512);
    // The version line is expected after a successful compile only; the next test looks for its
    // presence.
    EXPECT_FALSE (linesOf (processor.getCsoundMessageLines()).contains ("Veltrim v0.04.00 BETA"));
    EXPECT_TRUE (processor.getCsoundMessageText().contains ("nosuchopcode"));

    const auto output = instrument.render (2, 512, 0.5f);
    EXPECT_EQ (output.getMagnitude (0, output.getNumSamples()), 0.0f);
}

TEST (ProcessorConstruction, CompiledFileSetsThePlayConfigurationFromCsound)
{
    // Rate, period and channel count all differ from the 44100, 512 and 2 of a processor without
    // an instrument, so leftover defaults cannot pass.
    Instrument instrument (makeCsd ("-n -d", "sr = 48000\nksmps = 32\nnchnls = 1\n0dbfs = 1\ninstr 1\nendin\n", "i1 0 1"));
    auto& processor = *instrument.processor;

    ASSERT_EQ (processor.getCompileStatus(), 0);
    EXPECT_EQ (processor.getTotalNumInputChannels(), 1);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 1);
    EXPECT_EQ (processor.getSampleRate(), 48000.0);
    EXPECT_EQ (processor.getBlockSize(), 32);
    // A position equal to the period length, with the score still at 0.0, means construction has
    // not performed any control period.
    EXPECT_EQ (processor.getKPeriodPosition(), 32);
    EXPECT_EQ (processor.getCsoundSampleRate(), 48000);
    EXPECT_EQ (processor.getKPeriodLength(), 32);
    EXPECT_EQ (processor.getCsoundChannelCount(), 1);
    EXPECT_EQ (processor.getCsoundObject()->GetScoreTime(), 0.0);
    EXPECT_TRUE (linesOf (processor.getCsoundMessageLines()).contains ("Veltrim v0.04.00 BETA"));
}

TEST (ProcessorConstruction, DeviceOptionsOfTheFileDoNotStopItCompilingWhenTheHostDrivesAudio)
{
    Instrument instrument (makeCsd ("-odac -iadc -M0 -d", sine, "i1 0 1"));
    ASSERT_EQ (instrument.processor->getCompileStatus(), 0);
    const auto output = instrument.render (4, 512);
    // Four blocks of 512 are about 46 ms, in which the envelope rises from 0.1 to about 0.14, well
    // above the limit.
    EXPECT_GT (output.getMagnitude (0, 0, output.getNumSamples()), 0.05f);
}

TEST (ProcessorConstruction, NotesAtTimeZeroAreInitialisedOnceAndHeaderEventsSurvive)
{
    // Instrument 1 adds to giCount at initialisation only, so a second initialisation of the same
    // note would give 2. Instrument 2 is started by the header, not by the score, and its channel
    // stays 0 if that event is lost.
    const juce::String orchestra = "ksmps = 64\nnchnls = 1\n0dbfs = 1\ngiCount init 0\n"
                                   "schedule 2, 0, 1\n"
                                   "instr 1\n giCount = giCount + 1\n chnset giCount, \"count\"\nendin\n"
                                   "instr 2\n chnset 1, \"scheduled\"\nendin\n";
    Instrument instrument (makeCsd ("-n -d", orchestra, "i1 0 1"));
    ASSERT_EQ (instrument.processor->getCompileStatus(), 0);
    instrument.render (2, 64);

    auto* csound = instrument.processor->getCsoundObject();
    EXPECT_EQ (csound->GetChannel ("count"), 1.0);
    EXPECT_EQ (csound->GetChannel ("scheduled"), 1.0);
}

TEST (ProcessorConstruction, DestroyingWithAnIdleOrStartedPerformanceThreadIsClean)
{
    for (const bool start : { false, true })
    {
        TempFolder temp;
        const auto file = temp.write ("perf.csd", makeCsd ("-n -d", sine, "i1 0 0.1"));
        auto processor = std::make_unique<VeltrimPluginAudioProcessor> (file.getFullPathName(), false);
        ASSERT_EQ (processor->getCompileStatus(), 0);

        if (start)
        {
            EXPECT_TRUE (processor->startPerformanceThread());
            EXPECT_TRUE (processor->isPerformanceThreadStarted());
        }

        // Destroys the processor while temp, declared before it, still holds the file. Nothing is
        // asserted afterwards: a crash or a hang is the failure.
        processor.reset();
    }
}

//==============================================================================
TEST (ProcessorMessages, MessagesAreCutAt1023CharactersAndTheTextStaysBounded)
{
    VeltrimPluginAudioProcessor processor ("");
    auto* csound = processor.getCsoundObject();

    // 1023 characters just fit; 1500 are cut to the same length.
    for (const int length : { 1023, 1500 })
    {
        const auto text = juce::String::repeatedString ("x", length);
        csound->Message ("%s", text.toRawUTF8());
        EXPECT_EQ (processor.getCsoundMessageLines().strings.getLast().length(), 1023) << length;
    }

    const auto chunk = juce::String::repeatedString ("y", 1000);

    for (int i = 0; i < 1200; ++i)
        csound->Message ("%s", chunk.toRawUTF8());

    // After 1.2 million characters without a line break, the newest text must still be there, so
    // trimming has to drop the oldest.
    csound->Message ("the newest line");
    const auto text = processor.getCsoundMessageText();
    EXPECT_LE (text.length(), VeltrimPluginAudioProcessor::maxMessageTextLength);
    EXPECT_TRUE (text.endsWith ("the newest line"));
    EXPECT_LE (processor.getCsoundMessageLines().size(), VeltrimPluginAudioProcessor::maxMessageLines);
}
