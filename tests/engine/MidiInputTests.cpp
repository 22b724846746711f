/*
 * Plays a note through the processor with host blocks longer and shorter than Csound's 64-frame
 * period and checks that its note-off arrives. The note-off is placed, where the block size
 * allows, in a block in which no period starts, so it has to be kept until a later block.
 * Instrument 2 publishes the count of sounding notes on a channel, which the test reads between
 * blocks.
 */
#include "ProcessorTestHelpers.h"

using namespace ProcessorTestHelpers;

namespace
{
    // Instrument 1 sounds while a key is held (MIDI channel 1); instrument 2 reports how many
    // instances of it are active.
    const juce::String heldNoteOrchestra = "sr = 44100\nksmps = 64\nnchnls = 1\n0dbfs = 1\n"
                                           "instr 1\n a1 oscili 0.1, 440\n out a1\nendin\n"
                                           "instr 2\n kactive active 1\n chnset kactive, \"active\"\nendin\n";

    // Rounds the block's first frame up to a multiple of ksmps and asks whether that frame is
    // still in the block. With 48-frame blocks, block 7 covers frames 336 to 383 and the next
    // period starts at 384, so the answer is false.
    bool periodStartsIn (int block, int blockSize, int ksmps)
    {
        const int first = block * blockSize;
        const int nextPeriod = (first + ksmps - 1) / ksmps * ksmps;
        return nextPeriod < first + blockSize;
    }
} // namespace

TEST (MidiInput, ANoteOffInABlockWithoutAPeriodStillEndsTheNote)
{
    // 100-frame blocks hold a period start each; the shorter ones leave some blocks without.
    for (const int blockSize : { 100, 32, 48, 20 })
    {
        Instrument instrument (makeCsd ("-n -d -M0", heldNoteOrchestra, "i2 0 3600"));
        auto& processor = *instrument.processor;
        ASSERT_EQ (processor.getCompileStatus(), 0);
        instrument.prepare (processor.getSampleRate(), blockSize);

        int offBlock = 4;

        while (blockSize < 64 && periodStartsIn (offBlock, blockSize, 64))
            ++offBlock;

        juce::AudioBuffer<float> block (1, blockSize);
        auto activeNotes = [&processor]
        { return processor.getCsoundObject()->GetChannel ("active"); };

        for (int b = 0; b < offBlock + 40; ++b)
        {
            juce::MidiBuffer midi;

            if (b == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
            else if (b == offBlock)
                midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);

            block.clear();
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (block, midi);

            // Without this check, a note that had not started at all would pass the final one.
            if (b == offBlock - 1)
            {
                ASSERT_EQ (activeNotes(), 1.0) << "block size " << blockSize;
            }
        }

        EXPECT_EQ (activeNotes(), 0.0) << "block size " << blockSize << ", note-off in block " << offBlock;
    }
}
