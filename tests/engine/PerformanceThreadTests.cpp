#include "ProcessorTestHelpers.h"

#include <algorithm>

using namespace ProcessorTestHelpers;

namespace
{
    // Every period writes its number into the whole of table 1, so a read that overlaps a
    // period sees two numbers.
    const juce::String tableWriter = "sr = 44100\nksmps = 1\nnchnls = 1\n0dbfs = 1\n"
                                     "giTab ftgen 1, 0, 4096, -2, 0\n"
                                     "instr 1\n kperiod timeinstk\n kindex = 0\n"
                                     " while kindex < 4096 do\n  tablew kperiod, kindex, 1\n  kindex += 1\n od\nendin\n";
} // namespace

TEST (PerformanceThread, CallsFromTheMessageThreadSeeCsoundBetweenPeriods)
{
    TempFolder temp;
    const auto file = temp.write ("table.csd", makeCsd ("-n -d -m0", tableWriter, "i1 0 3600"));
    auto processor = std::make_unique<VeltrimPluginAudioProcessor> (file.getFullPathName(), false);
    ASSERT_EQ (processor->getCompileStatus(), 0);
    ASSERT_TRUE (processor->startPerformanceThread());

    int reads = 0, tornReads = 0;

    auto readPeriod = [&]
    {
        const auto values = processor->readCsoundTable (1);
        ++reads;

        if (values.size() != 4096)
            return -1.0f;

        if (std::any_of (values.begin(), values.end(), [&values] (float v)
                         { return v != values[0]; }))
            ++tornReads;

        return values[0];
    };

    // Each read waits for the thread to have rendered more periods, so that reads and periods
    // interleave however the machine is loaded.
    for (int step = 0; step < 40; ++step)
    {
        const float before = readPeriod();
        ASSERT_GE (before, 0.0f);
        ASSERT_TRUE (VeltrimTest::pumpUntil ([&]
                                             { return readPeriod() > before; },
                                             20000))
            << "the performance thread did not go on between the calls";
    }

    EXPECT_EQ (tornReads, 0) << "of " << reads << " reads";

    // Another call through the same door, with the thread still going.
    double channelValue = -1.0;
    processor->callCsound ([&channelValue] (Csound& csound)
                           {
        csound.SetChannel ("probe", 0.25);
        channelValue = csound.GetChannel ("probe"); });
    EXPECT_EQ (channelValue, 0.25);
    processor.reset();
}
