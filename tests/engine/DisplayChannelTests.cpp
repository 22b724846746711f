/*
 * Checks which channels a display widget gets from its line in the section, and what it shows once
 * the orchestra has run. One instrument with six widgets is built and looked at straight after the
 * reading, then rendered so that the exchange copies Csound's channels into the displays. The
 * order matters, because the starting values are gone once the exchange has run.
 */
#include "ProcessorTestHelpers.h"

using namespace ProcessorTestHelpers;

namespace
{
    juce::Array<float> tableValuesOf (VeltrimPluginAudioProcessor& processor, int layoutIndex)
    {
        // The description is a reference into the processor's own list, so the lock is held until
        // its values are copied. The caller then compares the copy without it.
        const juce::ScopedLock sl (processor.getLayoutDescriptions().getLock());
        const auto& description = processor.getLayoutDescription (layoutIndex);
        juce::Array<float> values;

        for (int k = 0; k < description.getNumChannels(); ++k)
            values.add (description.getTableValue (k));

        return values;
    }
}

// The displays that show what the orchestra writes get one value per channel from the reading,
// and the exchange fills them; a channel the orchestra never writes reads 0.
TEST (DisplayChannels, MetersAndTableDisplaysFollowTheChannelsTheOrchestraWrites)
{
    const juce::String orchestra = "ksmps = 16\nnchnls = 2\n0dbfs = 1\n"
                                   "instr 1\n chnset 0.5, \"vuL\"\n chnset 0.25, \"vuR\"\n chnset 0.75, \"scrub\"\nendin\n";
    const juce::String section = "vumeter bounds(0, 0, 40, 100), channel(\"vuL\", \"vuR\")\n"
                                 "vumeter bounds(0, 0, 40, 100), channel(\"vuL\", \"neverWritten\", \"vuR\")\n"
                                 "table bounds(0, 0, 100, 100), channel(\"scrub\"), tablenumber(1)\n"
                                 "table bounds(0, 0, 100, 100), tablenumber(1, 2)\n"
                                 "table bounds(0, 0, 100, 100)\n"
                                 "label bounds(0, 0, 10, 10), channel(\"vuL\")";
    Instrument instrument (makeCsd ("-n -d", orchestra, "i1 0 10", section));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);
    ASSERT_EQ (processor.getLayoutDescriptionCount(), 6);

    // Tables without channels get one per table; every display value starts as a request.
    EXPECT_EQ (processor.getLayoutDescription (3).getChannels(), juce::StringArray ({ "dummy0", "dummy1" }));
    EXPECT_EQ (processor.getLayoutDescription (4).getChannels(), juce::StringArray ({ "dummy0" }));
    EXPECT_EQ (tableValuesOf (processor, 0), juce::Array<float> ({ -1.0f, -1.0f }));
    EXPECT_EQ (tableValuesOf (processor, 3), juce::Array<float> ({ -1.0f, -1.0f }));
    EXPECT_EQ (tableValuesOf (processor, 5), juce::Array<float> ({ 0.0f })); // not a display

    // Fourteen blocks of 16 samples are 14 control periods at ksmps = 16, enough for the exchange
    // to have filled the displays.
    instrument.render (14, 16);

    EXPECT_EQ (tableValuesOf (processor, 0), juce::Array<float> ({ 0.5f, 0.25f }));
    // Values keep their channel's place: the unwritten middle one reads 0 and does not move vuR
    // forward.
    EXPECT_EQ (tableValuesOf (processor, 1), juce::Array<float> ({ 0.5f, 0.0f, 0.25f }));
    EXPECT_EQ (tableValuesOf (processor, 2), juce::Array<float> ({ 0.75f }));
    EXPECT_EQ (tableValuesOf (processor, 4), juce::Array<float> ({ 0.0f }));
}
