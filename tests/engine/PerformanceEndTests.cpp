#include "ProcessorTestHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace ProcessorTestHelpers;

namespace
{
    const juce::String header = "sr = 44100\nksmps = 32\nnchnls = 1\n0dbfs = 1\n";
    // Built from header, so it has to stay below it: objects in one source file are initialised in
    // the order they are written. Instrument 1 sounds for 50 ms and then schedules instrument 2,
    // which ends the performance.
    const juce::String exitingOrchestra = header + "instr 1\n a1 oscili 0.1, 440\n out a1\n"
                                                   " if timeinsts() >= 0.05 then\n  schedulek 2, 0, 1\n endif\nendin\n"
                                                   "instr 2\n exitnow\nendin\n";

    constexpr int teardownBoundMs = 10000;

    /** Destroys the processor on this (the message) thread, as the window does, and says whether
        that finished within the bound. A teardown that never finishes cannot be left behind, as
        it still owns the processor: once it has run for twice the bound, a watchdog ends the
        process with a message, long before the test's own time limit would.
    */
    ::testing::AssertionResult destroy (std::unique_ptr<VeltrimPluginAudioProcessor>& processor)
    {
        juce::WaitableEvent finished;
        std::thread watchdog ([&finished]
                              {
            if (! finished.wait (2 * teardownBoundMs))
            {
                std::fprintf (stderr, "Tearing down the processor has not finished after %d ms: it waits forever\n", 2 * teardownBoundMs);
                std::abort();
            } });

        const auto start = juce::Time::getMillisecondCounter();
        processor.reset();
        const auto elapsedMs = juce::Time::getMillisecondCounter() - start;
        finished.signal();
        watchdog.join();

        if (elapsedMs > (juce::uint32) teardownBoundMs)
            return ::testing::AssertionFailure() << "tearing down the processor took " << elapsedMs << " ms, more than "
                                                 << teardownBoundMs << " ms";

        return ::testing::AssertionSuccess();
    }
} // namespace

TEST (PerformanceEnd, AnOrchestraThatEndsItsPerformanceStopsCleanlyAndSaysSo)
{
    struct Case
    {
        const char* name;
        juce::String orchestra, score;
    };

    const Case cases[] = {
        { "end of the score", header + "instr 1\n a1 oscili 0.1, 440\n out a1\nendin\n", "i1 0 0.05" },
        { "an e statement", header + "instr 1\n a1 oscili 0.1, 440\n out a1\nendin\n", "i1 0 0.05\ne 0.1" },
        { "exitnow", exitingOrchestra, "i1 0 3600" },
    };

    for (const auto& c : cases)
    {
        Instrument instrument (makeCsd ("-n -d", c.orchestra, c.score));
        auto& processor = *instrument.processor;
        ASSERT_EQ (processor.getCompileStatus(), 0) << c.name;

        // Renders 10240 frames. The latest regular end, "e 0.1", falls at frame 4410, so the first
        // 1024 frames lie within the note and the last 2048, from frame 8192 on, after the end.
        const auto output = instrument.render (40, 256);
        EXPECT_TRUE (processor.isSuspended()) << c.name;
        EXPECT_NE (processor.getPerformResult(), 0) << c.name;
        EXPECT_GT (output.getMagnitude (0, 0, 1024), 0.05f) << c.name;
        EXPECT_EQ (output.getMagnitude (0, 40 * 256 - 2048, 2048), 0.0f) << c.name;
        EXPECT_TRUE (processor.getCsoundMessageText().contains (VeltrimPluginAudioProcessor::performanceEndedMessage)) << c.name;

        // Resumed, it stays silent.
        processor.suspendProcessing (false);
        EXPECT_EQ (instrument.render (4, 256).getMagnitude (0, 0, 1024), 0.0f) << c.name;
        EXPECT_TRUE (destroy (instrument.processor)) << c.name;
    }
}

TEST (PerformanceEnd, AnExitOnTheAudioThreadDoesNotHoldUpTeardownOnTheMessageThread)
{
    for (const bool ownThread : { false, true })
    {
        Instrument instrument (makeCsd ("-n -d", exitingOrchestra, "i1 0 3600"));
        auto& processor = *instrument.processor;
        ASSERT_EQ (processor.getCompileStatus(), 0);
        instrument.prepare (processor.getSampleRate(), 256);

        // As an audio device's thread would: blocks until the orchestra ends the performance.
        auto renderUntilTheEnd = [&processor]
        {
            juce::AudioBuffer<float> block (1, 256);
            juce::MidiBuffer midi;

            // The exit is due after about 2205 frames, in the ninth block or soon after. The limit
            // of 1000 blocks only keeps a performance that does not end from looping forever, and
            // the assertion below then reports it.
            for (int b = 0; b < 1000 && ! processor.isSuspended(); ++b)
            {
                // Held for one block at a time, and released before the suspended state is looked
                // at again.
                const juce::ScopedLock lock (processor.getCallbackLock());
                processor.processBlock (block, midi);
            }
        };

        // The thread is joined first, so it has already gone when the processor is destroyed on
        // this one.
        if (ownThread)
            std::thread (renderUntilTheEnd).join();
        else
            renderUntilTheEnd();

        ASSERT_TRUE (processor.isSuspended());
        EXPECT_TRUE (destroy (instrument.processor)) << (ownThread ? "audio thread" : "same thread");
    }
}

TEST (PerformanceEnd, AnExitInCsoundsOwnPerformanceThreadDoesNotHoldUpTeardown)
{
    TempFolder temp;
    const auto file = temp.write ("exit.csd", makeCsd ("-n -d", exitingOrchestra, "i1 0 3600"));
    auto processor = std::make_unique<VeltrimPluginAudioProcessor> (file.getFullPathName(), false);
    ASSERT_EQ (processor->getCompileStatus(), 0);
    ASSERT_TRUE (processor->startPerformanceThread());

    // The orchestra exits after 50 ms of score time, which an unpaced -n run reaches at once;
    // waiting for its message proves the thread has ended.
    EXPECT_TRUE (VeltrimTest::pumpUntil ([&processor]
                                         { return processor->getCsoundMessageText().contains ("overall samples out of range"); },
                                         60000));
    EXPECT_TRUE (destroy (processor));
}
