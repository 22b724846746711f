/*
 * Pushes known ramps through the processor and compares what comes back, sample for sample, with
 * the same ramps one period of 16 frames earlier. The expected values come from a small function
 * beside each orchestra, so routing, gain and delay are checked together. The second test covers
 * the other direction of exchange: an instrument writes control channels and the widgets'
 * parameters pick the values up at the periodic exchange. In both, an instrument has to compile
 * before its output means anything, hence the asserts on the compile status.
 */
#include "ProcessorTestHelpers.h"

#include <functional>

using namespace ProcessorTestHelpers;

namespace
{
    // Input channel j at frame g of the whole render: a different ramp for every channel.
    float inputSample (int channel, int frame)
    {
        // The constants are 1/8 and 1/128, so the ramp, its small integer multiples and their sums
        // are exact in float and can be compared with ==. Channel 1 at frame 62 gives 0.25 + 1 *
        // 0.0078125 = 0.2578125. The ramp's length of 61 shares no factor with 16, so a slip by a
        // period shows up.
        return (float) (channel + 1) * 0.125f + (float) (frame % 61) * 0.0078125f;
    }
} // namespace

TEST (ProcessorFrameCopy, EveryChannelCrossesToCsoundAndBackFrameForFrame)
{
    struct Case
    {
        const char* name;
        int outputs, inputs;
        // The instrument's body reads a1.. (the inputs) and writes every output; expected gives
        // output c from the inputs.
        const char* body;
        // Takes one frame's inputs and a zero-based output channel, while the orchestra text
        // counts channels from 1.
        std::function<double (const std::vector<double>&, int)> expected;
    };

    // clang-format off
    const Case cases[] = {
        { "stereo", 2, 2, " outs a1, a2 * 2\n",
          [] (auto& in, int c) { return c == 0 ? in[0] : in[1] * 2; } },
        { "mono", 1, 1, " out a1 * 3\n",
          [] (auto& in, int) { return in[0] * 3; } },
        { "three, crossed", 3, 3, " outch 1, a3, 2, a1 * 2, 3, a2 * 4\n",
          [] (auto& in, int c) { return c == 0 ? in[2] : c == 1 ? in[0] * 2 : in[1] * 4; } },
        { "stereo out, mono in", 2, 1, " outs a1, a1 * 2\n",
          [] (auto& in, int c) { return in[0] * (c + 1); } },
        // Csound's third input has no host channel: it must read silence at every period.
        { "stereo out, three in", 2, 3, " outs a1 + a3 * 100, a2 * 2\n",
          [] (auto& in, int c) { return c == 0 ? in[0] : in[1] * 2; } },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // Both scales are powers of two, so multiplying on the way in and dividing on the way out
        // loses no bits, and the expected values need no scale factor.
        for (const double zeroDbfs : { 1.0, 32768.0 })
        {
            // Neither size is a multiple of 16: 100 leaves 4 frames over, and 7 makes a period
            // span several blocks.
            for (const int blockSize : { 100, 7 })
            {
                juce::String orchestra;
                orchestra << "ksmps = 16\nnchnls = " << c.outputs << "\nnchnls_i = " << c.inputs
                          << "\n0dbfs = " << zeroDbfs << "\ninstr 1\n";

                for (int j = 1; j <= c.inputs; ++j)
                    orchestra << " a" << j << " inch " << j << "\n";

                orchestra << c.body << "endin\n";

                Instrument instrument (makeCsd ("-n -d", orchestra, "i1 0 10"));
                auto& processor = *instrument.processor;
                ASSERT_EQ (processor.getCompileStatus(), 0) << c.name;
                // One buffer carries input and output, so it needs the larger of the two counts.
                const int channels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
                ASSERT_EQ (processor.getTotalNumOutputChannels(), c.outputs) << c.name;

                processor.prepareToPlay (44100.0, blockSize);
                juce::AudioBuffer<float> block (channels, blockSize);
                juce::MidiBuffer midi;
                const auto context = std::string (c.name) + ", 0dBFS " + std::to_string (zeroDbfs) + ", blocks of " + std::to_string (blockSize);

                for (int b = 0; b < 30; ++b)
                {
                    // The block is refilled on each pass because processBlock leaves its output
                    // there. The frame number runs on across blocks: with blocks of 7, b = 3 and i
                    // = 2 give frame 23.
                    for (int ch = 0; ch < channels; ++ch)
                        for (int i = 0; i < blockSize; ++i)
                            block.setSample (ch, i, ch < processor.getTotalNumInputChannels() ? inputSample (ch, b * blockSize + i) : 0.0f);

                    {
                        const juce::ScopedLock lock (processor.getCallbackLock());
                        processor.processBlock (block, midi);
                    }

                    // What comes out at frame g went in at frame g - ksmps.
                    for (int i = 0; i < blockSize; ++i)
                    {
                        const int frame = b * blockSize + i;
                        std::vector<double> inputs;

                        // The vector gets an entry for each Csound input, also for one without a
                        // host channel, because the expected functions index it by Csound's count.
                        // Frame 20 on channel 0 expects the input of frame 4, 0.125 + 4 *
                        // 0.0078125 = 0.15625; frames 0 to 15 expect silence.
                        for (int j = 0; j < c.inputs; ++j)
                            inputs.push_back (frame >= 16 && j < juce::jmin (channels, processor.getTotalNumInputChannels())
                                                  ? (double) inputSample (j, frame - 16)
                                                  : 0.0);

                        for (int ch = 0; ch < channels; ++ch)
                        {
                            const float expected = ch < c.outputs ? (float) c.expected (inputs, ch) : 0.0f;
                            ASSERT_EQ (block.getSample (ch, i), expected) << context << ", channel " << ch << ", frame " << frame;
                        }
                    }
                }
            }
        }
    }
}

TEST (ProcessorExchange, ReadBackFollowsEachWidgetsChannelText)
{
    const juce::String orchestra = "ksmps = 16\nnchnls = 1\n0dbfs = 1\nchn_a \"audio\", 3\n"
                                   "instr 1\n chnset 0.25, \"a\"\n chnset 0.75, \"b\"\nendin\n";
    const juce::String section = "hslider bounds(0, 0, 10, 10), channel(\"a\"), range(0, 1, 0.5)\n"
                                 "hslider bounds(0, 0, 10, 10), channel(\"b\"), range(0, 1, 0.5)\n"
                                 "rslider bounds(0, 0, 10, 10), channel(\"audio\"), range(0, 1, 0.5)\n"
                                 "rslider bounds(0, 0, 10, 10), channel(\"nowhere\"), range(0, 1, 0.5)";
    Instrument instrument (makeCsd ("-n -d", orchestra, "i1 0 10", section));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);
    ASSERT_EQ (processor.getNumParameters(), 4);

    // The first exchange runs at period 2. An audio channel reads as 0 (as GetChannel gives);
    // a channel the orchestra never names holds what the reading sent it.
    instrument.render (2, 16);
    const float firstReading[] = { 0.25f, 0.75f, 0.0f, 0.5f };

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (processor.getParameter (i), firstReading[i]) << i;

    // A description whose channel text changes reads its new channel at the next exchange.
    {
        const juce::ScopedLock sl (processor.getInteractiveDescriptions().getLock());
        // The spaces around b must not count: the expected second reading is b's 0.75.
        processor.getInteractiveDescription (0).setStringAttribute ("channel", " b ");
        processor.getInteractiveDescription (1).setStringAttribute ("channel", "audio");
        processor.getInteractiveDescription (2).setStringAttribute ("channel", "a");
        processor.getInteractiveDescription (3).setStringAttribute ("channel", "");
    }

    // Two periods have already run, so these twelve end on period 14, where the next exchange
    // falls. One period fewer would still show the first reading.
    instrument.render (12, 16);
    const float secondReading[] = { 0.75f, 0.0f, 0.25f, 0.0f };

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (processor.getParameter (i), secondReading[i]) << i;
}
