/*
 * Renders small Csound instruments through the plug-in processor and checks the samples, the
 * period position and the values traded with Csound's channels and tables. Audio runs in periods
 * of ksmps frames that need not line up with the host's blocks, so the processor carries its place
 * in a period from one block to the next. Values set by the host wait in a queue and cross over at
 * an exchange, at period 2 and each twelfth after it; the exchange cases therefore use blocks of
 * exactly one period and render enough of them to reach it.
 */
#include "ProcessorTestHelpers.h"

#include <atomic>
#include <thread>

using namespace ProcessorTestHelpers;

namespace
{
    // The amplitude climbs once per period, so a period begun at the wrong frame changes the
    // samples, and the right channel is the left one inverted, so swapped channels show.
    const juce::String sine = "sr = 44100\nksmps = 64\nnchnls = 2\n0dbfs = 1\n"
                              "instr 1\n kamp line 0.1, p3, 0.9\n a1 oscili kamp, 441\n outs a1, -a1\nendin\n";
}

TEST (ProcessorRendering, OutputMatchesABareCsoundLoopForBlocksThatDoNotDivideKsmps)
{
    for (const int blockSize : { 64, 100, 512, 7 })
    {
        Instrument instrument (makeCsd ("-n -d", sine, "i1 0 2"));
        ASSERT_EQ (instrument.processor->getCompileStatus(), 0);

        // The + 1 covers the remainder: 4096 / 100 is 40, and 41 blocks give 4100 frames. For 64
        // and 512 it just adds a block.
        const int blocks = 4096 / blockSize + 1;
        const auto output = instrument.render (blocks, blockSize);
        const auto reference = renderWithBareCsound (instrument.file, blocks * blockSize, 0);
        ASSERT_EQ ((int) reference.size(), blocks * blockSize);

        for (int i = 0; i < (int) reference.size(); ++i)
        {
            // No tolerance: the processor must hand on Csound's own sample, merely rounded to
            // float. ASSERT stops at the first frame that differs.
            ASSERT_EQ (output.getSample (0, i), (float) reference[(size_t) i]) << "block " << blockSize << " frame " << i;
            ASSERT_EQ (output.getSample (1, i), -(float) reference[(size_t) i]);
        }
    }
}

TEST (ProcessorRendering, PeriodsStartWhereKsmpsSaysAcrossBlocks)
{
    Instrument instrument (makeCsd ("-n -d", sine, "i1 0 2"));
    ASSERT_EQ (instrument.processor->getCompileStatus(), 0);

    instrument.render (1, 100); // periods at frames 0 and 64
    EXPECT_EQ (instrument.processor->getKPeriodPosition(), 36);
    instrument.render (1, 100); // the next one at frame 28
    // Of these 100 frames, 28 finish the open period and 72 follow: a full period of 64 and 8
    // frames of the next.
    EXPECT_EQ (instrument.processor->getKPeriodPosition(), 72 % 64);
}

TEST (ProcessorRendering, ZeroDbfsScalesBothWaysAndInputArrivesOnePeriodLater)
{
    const juce::String orchestra = "ksmps = 32\nnchnls = 1\n0dbfs = 32768\n"
                                   "instr 1\n a1 inch 1\n out a1 * 0.5\nendin\n";
    Instrument instrument (makeCsd ("-n -d", orchestra, "i1 0 1"));
    ASSERT_EQ (instrument.processor->getCompileStatus(), 0);
    EXPECT_EQ (instrument.processor->getZeroDbfs(), 32768.0);

    // Three periods with input 1.0: it becomes 32768 in Csound, 16384 after the instrument and 0.5
    // on the way out. The first 32 frames are silent because a period's input must be complete
    // before Csound can compute with it.
    const auto output = instrument.render (1, 96, 1.0f);
    EXPECT_EQ (output.getSample (0, 0), 0.0f);
    EXPECT_EQ (output.getSample (0, 31), 0.0f);
    EXPECT_EQ (output.getSample (0, 32), 0.5f);
    EXPECT_EQ (output.getSample (0, 95), 0.5f);
}

TEST (ProcessorRendering, InputIsCopiedByCsoundsInputChannelCount)
{
    // Two outputs, one input: the input buffer is one sample wide per frame.
    const juce::String orchestra = "ksmps = 16\nnchnls = 2\nnchnls_i = 1\n0dbfs = 1\n"
                                   "instr 1\n a1 inch 1\n outs a1, a1 * 2\nendin\n";
    Instrument instrument (makeCsd ("-n -d", orchestra, "i1 0 1"));
    ASSERT_EQ (instrument.processor->getCompileStatus(), 0);
    // If frames were spaced by the two output channels, frame 8 would go to index 16, past the 16
    // samples of a one-channel period.
    ASSERT_EQ (instrument.processor->getCsoundInputChannelCount(), 1);

    const auto output = instrument.render (4, 16, 0.25f); // channel 0 gets 0.25, channel 1 0.5

    for (int i = 16; i < 64; ++i)
    {
        ASSERT_EQ (output.getSample (0, i), 0.25f) << i;
        ASSERT_EQ (output.getSample (1, i), 0.5f) << i;
    }
}

TEST (ProcessorRendering, ExtraOutputChannelsAreSilent)
{
    const juce::String orchestra = "ksmps = 16\nnchnls = 1\n0dbfs = 1\ninstr 1\n a1 oscili 0.5, 1000\n out a1\nendin\n";
    Instrument instrument (makeCsd ("-n -d", orchestra, "i1 0 1"));
    ASSERT_EQ (instrument.processor->getCompileStatus(), 0);

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    instrument.processor->prepareToPlay (44100.0, 256);
    instrument.processor->processBlock (buffer, midi);
    EXPECT_GT (buffer.getMagnitude (0, 0, 256), 0.1f);
    EXPECT_EQ (buffer.getMagnitude (1, 0, 256), 0.0f);
}

TEST (ProcessorRendering, EndOfScoreSilencesTheRestAndSuspends)
{
    const juce::String orchestra = "ksmps = 64\nnchnls = 1\n0dbfs = 1\ninstr 1\n a1 oscili 0.5, 1000\n out a1\nendin\n";
    Instrument instrument (makeCsd ("-n -d", orchestra, "i1 0 0.01\ne"));
    ASSERT_EQ (instrument.processor->getCompileStatus(), 0);

    const auto output = instrument.render (4, 512);
    EXPECT_TRUE (instrument.processor->isSuspended());
    EXPECT_NE (instrument.processor->getPerformResult(), 0);
    // 0.01 seconds at 44100 Hz are 441 frames. The note can run on to the end of its period, at
    // 448, so silence is checked only from the third block, frame 1024.
    EXPECT_GT (output.getMagnitude (0, 0, 441), 0.1f);
    EXPECT_EQ (output.getMagnitude (0, 1024, 1024), 0.0f);
}

//==============================================================================
TEST (ProcessorExchange, CounterRunsTheExchangeAtPeriodTwoAndEveryTwelfth)
{
    const juce::String orchestra = "ksmps = 16\nnchnls = 1\n0dbfs = 1\n"
                                   "instr 1\n kv chnget \"in\"\n chnset kv, \"out\"\nendin\n";
    const juce::String section = "hslider bounds(0, 0, 10, 10), channel(\"in\"), range(0, 10, 0)\n"
                                 "hslider bounds(0, 0, 10, 10), channel(\"out\"), range(0, 10, 0)";
    Instrument instrument (makeCsd ("-n -d", orchestra, "i1 0 10", section));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);
    ASSERT_EQ (processor.getNumParameters(), 2);

    processor.setParameter (0, 5.0f);
    // The counter runs from 0 to 11 and the exchange happens where it turns to 0: at periods 2 and
    // 14.
    const int expectedCounter[] = { 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0 };

    for (int period = 1; period <= 14; ++period)
    {
        instrument.render (1, 16);
        EXPECT_EQ (processor.getExchangeCounter(), expectedCounter[period - 1]) << period;

        // The write reaches Csound at period 2; its echo is read back at the next exchange.
        EXPECT_EQ (processor.getParameter (1), period < 14 ? 0.0f : 5.0f) << period;
        EXPECT_EQ (processor.getChannelEventQueue().getEventCount(), period < 2 ? 1 : 0) << period;
    }
}

TEST (ProcessorExchange, QueuedEventsReachCsoundInOrderAndDirectoryListsSendTheirStatements)
{
    const juce::String orchestra = "ksmps = 16\nnchnls = 1\n0dbfs = 1\n";
    const juce::String section = "hslider bounds(0, 0, 10, 10), channel(\"level\"), range(0, 10, 0)";
    // The f0 statement keeps the score running for 10 seconds without a note.
    Instrument instrument (makeCsd ("-n -d", orchestra, "f0 10", section));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);

    for (const float value : { 1.0f, 2.0f, 3.0f })
        processor.setParameter (0, value);

    // Two requests before one exchange: the second repeats the first's table and adds one.
    const juce::String first = "f 60 0 4 -2 1 2 3 4", second = "f 61 0 2 -2 5 6";
    EXPECT_EQ (processor.queueFunctionTableStatements ({ first }), juce::StringArray (first));
    EXPECT_EQ (processor.queueFunctionTableStatements ({ first, second }), juce::StringArray (second));
    // Three values and two tables: the repeated statement for table 60 is not queued again.
    EXPECT_EQ (processor.getChannelEventQueue().getEventCount(), 5);

    instrument.render (4, 16);
    auto* csound = processor.getCsoundObject();
    EXPECT_EQ (csound->GetChannel ("level"), 3.0);
    EXPECT_EQ (csound->TableLength (60), 4);
    EXPECT_EQ (csound->TableLength (61), 2);
    EXPECT_EQ (processor.getParameter (0), 3.0f);

    const juce::ScopedLock sl (processor.getChannelEventQueue().getLock());
    EXPECT_TRUE (processor.getFunctionTableStatementQueue().getWaiting().isEmpty());
    EXPECT_EQ (processor.getFunctionTableStatementQueue().getWhatCsoundHas(), juce::StringArray (first, second));
}

TEST (ProcessorExchange, TableDisplaysReadTheirChannelsAndTablesAreReadWhole)
{
    const juce::String orchestra = "ksmps = 16\nnchnls = 1\n0dbfs = 1\n"
                                   "giTable ftgen 1, 0, 8, -2, 0, 1, 2, 3, 4, 5, 6, 7\n"
                                   "instr 1\n chnset 0.25, \"scrubA\"\n chnset 0.75, \"scrubB\"\nendin\n";
    const juce::String section = "table bounds(0, 0, 100, 100), channel(\"scrubA\", \"scrubB\"), tablenumber(1)";
    Instrument instrument (makeCsd ("-n -d", orchestra, "i1 0 10", section));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);
    ASSERT_EQ (processor.getLayoutDescriptionCount(), 1);

    {
        const juce::ScopedLock sl (processor.getLayoutDescriptions().getLock());
        // One value for each of the two channels, in the order the widget names them: scrubA is
        // read into 0 and scrubB into 1.
        processor.getLayoutDescription (0).addTableValue();
        processor.getLayoutDescription (0).addTableValue();
    }

    // Fourteen periods include the exchanges at periods 2 and 14, the second one long after the
    // instrument has set its channels.
    instrument.render (14, 16);

    {
        const juce::ScopedLock sl (processor.getLayoutDescriptions().getLock());
        EXPECT_EQ (processor.getLayoutDescription (0).getTableValue (0), 0.25f);
        EXPECT_EQ (processor.getLayoutDescription (0).getTableValue (1), 0.75f);
    }

    const auto table = processor.readCsoundTable (1);
    ASSERT_EQ (table.size(), 8);
    // The negative GEN number in the orchestra keeps the points unscaled, so the last of the 8 is
    // 7.0 and not 1.0.
    EXPECT_EQ (table[7], 7.0f);
    EXPECT_TRUE (processor.readCsoundTable (99).isEmpty());
}

// A long table is read without shutting the audio thread out: the orchestra stamps each
// period's number at both ends of the table, so a read that the audio thread never broke into
// finds one stamp at both ends. The audio thread renders all the while; a read it broke into
// shows a later stamp at the end than at the start. Every read still gives the whole table.
TEST (ProcessorExchange, TheAudioThreadRendersWhileALongTableIsRead)
{
    constexpr int length = 1 << 22;
    juce::String orchestra ("ksmps = 16\nnchnls = 1\n0dbfs = 1\n");
    // The table is filled with 0.5, and the stamps go to its first and last points, so the middle
    // stays 0.5.
    orchestra << "giLong ftgen 1, 0, " << length << ", -7, 0.5, " << length << ", 0.5\n"
              << "instr 1\n kPeriod init 0\n kPeriod += 1\n"
              << " tablew kPeriod, 0, 1\n tablew kPeriod, " << length - 1 << ", 1\nendin\n";
    Instrument instrument (makeCsd ("-n -d", orchestra, "i1 0 3600"));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);
    // One period before the thread starts puts the first stamps in place; otherwise a read could
    // find 0.5 at the start, below the 1.0 expected.
    instrument.render (1, 16);

    std::atomic<bool> reading { true };
    std::thread audioDevice ([&]
                             {
        while (reading)
            instrument.render (1, 16); });

    bool brokenInto = false;

    // A loaded machine may keep the audio thread off the processor through one read, or
    // through many; it cannot through hundreds. The loop ends at the first read broken into.
    for (int read = 0; read < 500 && ! brokenInto; ++read)
    {
        const auto values = processor.readCsoundTable (1);
        ASSERT_EQ (values.size(), length);
        EXPECT_EQ (values[length / 2], 0.5f);
        ASSERT_GE (values.getFirst(), 1.0f);
        // For example, 120 at the start and 950 at the end mean that the audio thread rendered
        // some 830 periods during this one read.
        brokenInto = values.getLast() > values.getFirst();
    }

    // The flag has to fall before the join, which would otherwise wait for a loop that does not
    // end.
    reading = false;
    audioDevice.join();
    EXPECT_TRUE (brokenInto) << "the audio thread waited through every read";
}
