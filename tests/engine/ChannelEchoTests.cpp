#include "ProcessorTestHelpers.h"

using namespace ProcessorTestHelpers;

namespace
{
    // The orchestra writes the period count to "count" at every period, and reads "move".
    const juce::String countingOrchestra = "sr = 44100\nksmps = 16\nnchnls = 1\n0dbfs = 1\n"
                                           "instr 1\n kperiod timeinstk\n chnset kperiod, \"count\"\n"
                                           " kmove chnget \"move\"\n chnset kmove, \"moved\"\nendin\n";
    const juce::String countingSection = "hslider bounds(0, 0, 10, 10), channel(\"count\"), range(0, 100000, 0)\n"
                                         "hslider bounds(0, 0, 10, 10), channel(\"move\"), range(0, 100000, 0)";
} // namespace

TEST (ChannelEcho, AWidgetEchoingAnOlderValueDoesNotOverwriteTheOrchestrasNewerOne)
{
    Instrument instrument (makeCsd ("-n -d", countingOrchestra, "i1 0 3600", countingSection));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);

    // One period per block: the exchange runs at periods 2, 14, 26, ...
    instrument.render (2, 16);
    const float firstRead = processor.getParameter (0);
    ASSERT_GT (firstRead, 0.0f);

    // The panel shows the value and its slider hands it back, twice, as a slider move does.
    processor.setParameter (0, firstRead);
    processor.setParameter (0, firstRead);
    instrument.render (12, 16);

    EXPECT_GT (processor.getParameter (0), firstRead + 10.0f) << "the echo came back instead of the orchestra's count";
    EXPECT_GT (processor.getCsoundObject()->GetChannel ("count"), (double) firstRead + 10.0);
}

TEST (ChannelEcho, ARealMoveStillReachesCsoundAndComesBack)
{
    Instrument instrument (makeCsd ("-n -d", countingOrchestra, "i1 0 3600", countingSection));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);
    instrument.render (2, 16);

    // Moved away and back to the value it had: every write reaches Csound, the last one stays.
    for (const float value : { 250.0f, 0.0f, 7.0f })
        processor.setParameter (1, value);

    instrument.render (12, 16);
    EXPECT_EQ (processor.getCsoundObject()->GetChannel ("move"), 7.0);
    instrument.render (1, 16);
    EXPECT_EQ (processor.getCsoundObject()->GetChannel ("moved"), 7.0);
    EXPECT_EQ (processor.getParameter (1), 7.0f);
}
