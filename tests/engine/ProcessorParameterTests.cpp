/*
 * Exercises what a host reaches besides audio: parameters by index, MIDI in both directions and
 * play head data. Parameter writes land in the channel event queue and are inspected there. MIDI
 * goes in through the buffer given to processBlock and is observed either by an instrument that
 * copies it into channels or by calling the read callback directly. Timer and change callbacks are
 * invoked by hand, so the results do not wait for a message loop.
 */
#include "ProcessorTestHelpers.h"

using namespace ProcessorTestHelpers;

namespace
{
    // The instrument has an empty body, so a value found in a channel was put there by the
    // processor and not by the orchestra.
    const juce::String quiet = "ksmps = 16\nnchnls = 1\n0dbfs = 1\ninstr 1\nendin\n";

    // massign 0, 0 keeps notes from starting instruments of their own, leaving the permanently
    // running instr 1 to read them. Channel n counts the messages seen, and the other channels
    // keep the parts of the latest one.
    const juce::String midiEcho = "ksmps = 16\nnchnls = 1\n0dbfs = 1\nmassign 0, 0\n"
                                  "instr 1\n kst, kch, kd1, kd2 midiin\n if kst != 0 then\n"
                                  "  kn chnget \"n\"\n chnset kn + 1, \"n\"\n chnset kst, \"st\"\n chnset kch, \"ch\"\n"
                                  "  chnset kd1, \"d1\"\n chnset kd2, \"d2\"\n endif\nendin\nalwayson 1\n";

    const juce::String threeSliders = "hslider bounds(0, 0, 10, 10), channel(\"a\"), range(0, 1, 0.125)\n"
                                      "hslider bounds(0, 0, 10, 10), channel(\"b\"), range(0, 1, 0)\n"
                                      "rslider bounds(0, 0, 10, 10), channel(\"c\"), range(0, 1, 0)";
} // namespace

TEST (ProcessorParameters, IndicesMapOntoTheInteractiveDescriptions)
{
    Instrument instrument (makeCsd ("-n -d", quiet, "i1 0 1", threeSliders));
    auto& processor = *instrument.processor;

    ASSERT_EQ (processor.getNumParameters(), 3);
    EXPECT_EQ (processor.getParameterName (2), "c");
    // The text is rounded to two decimals, 0.125 becoming 0.13, while the parameter itself keeps
    // its full value.
    EXPECT_EQ (processor.getParameterText (0), "0.13");
    EXPECT_EQ (processor.getParameter (0), 0.125f);
    EXPECT_EQ (processor.getInputChannelName (0), "1");
    EXPECT_EQ (processor.getOutputChannelName (2), "3");

    EXPECT_EQ (processor.getParameterName (3), "");
    EXPECT_EQ (processor.getParameterText (3), "");
    EXPECT_EQ (processor.getParameter (3), 0.0f);
    EXPECT_EQ (processor.getInputChannelName (3), "");

    // Indices just past the end and below zero must be ignored without queueing an event.
    processor.setParameter (3, 0.5f);
    processor.setParameter (-1, 0.5f);
    EXPECT_EQ (processor.getChannelEventQueue().getEventCount(), 0);

    // A valid write queues one event, whose channel and type come from the widget's description.
    processor.setParameter (1, 0.5f);
    ASSERT_EQ (processor.getChannelEventQueue().getEventCount(), 1);
    const auto event = processor.getChannelEventQueue().getEvent (0);
    EXPECT_EQ (event.channel, "b");
    EXPECT_EQ (event.value, 0.5);
    EXPECT_EQ (event.type, "hslider");

    // The reader sent every value to its channel once.
    EXPECT_EQ (processor.getCsoundObject()->GetChannel ("a"), (double) 0.125f);

    VeltrimPluginAudioProcessor idle ("");
    EXPECT_EQ (idle.getInputChannelName (0), "");
    EXPECT_EQ (idle.getNumPrograms(), 0);
    EXPECT_EQ (idle.getProgramName (0), "");
}

TEST (ProcessorMidi, MessagesReachCsoundAsThreeByteChannelMessages)
{
    // The score holds no note: f0 10 just keeps the performance going for ten seconds, and
    // alwayson starts the instrument.
    Instrument instrument (makeCsd ("-n -d -M0", midiEcho, "f0 10"));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);
    processor.prepareToPlay (44100.0, 16);

    struct Case
    {
        juce::MidiMessage message;
        double status, channel, data1, data2;
    };
    // Status is expected without the channel, which comes separately and counts from 1. A note-on
    // with velocity 0 has to arrive as a note-off: 128 instead of 144. All sound off is controller
    // 120, hence status 176.
    const Case cases[] = {
        { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 144, 1, 60, 100 },
        { juce::MidiMessage::noteOn (2, 62, (juce::uint8) 0), 128, 2, 62, 0 },
        { juce::MidiMessage::noteOff (4, 64, (juce::uint8) 30), 128, 4, 64, 30 },
        { juce::MidiMessage::controllerEvent (16, 7, 127), 176, 16, 7, 127 },
        { juce::MidiMessage::allSoundOff (3), 176, 3, 120, 0 },
    };

    auto* csound = processor.getCsoundObject();
    double received = 0;

    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> buffer (1, 16);
        juce::MidiBuffer midi;
        // The block is exactly one period long, so an event at frame 3 must already be visible
        // after this one call.
        midi.addEvent (c.message, 3);
        processor.processBlock (buffer, midi);
        received += 1;

        // Comparing the running count shows that a message arrived once, neither lost nor
        // repeated; the values alone could be left over from an earlier case.
        EXPECT_EQ (csound->GetChannel ("n"), received) << c.message.getDescription();
        EXPECT_EQ (csound->GetChannel ("st"), c.status) << c.message.getDescription();
        EXPECT_EQ (csound->GetChannel ("ch"), c.channel);
        EXPECT_EQ (csound->GetChannel ("d1"), c.data1);
        EXPECT_EQ (csound->GetChannel ("d2"), c.data2);
    }

    // Pitch bend is not handed over.
    juce::AudioBuffer<float> buffer (1, 16);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 9000), 0);
    processor.processBlock (buffer, midi);
    // The count stays at 5, the number of cases above.
    EXPECT_EQ (csound->GetChannel ("n"), received);
}

TEST (ProcessorMidi, ReadingStopsAtTheByteCountAndDropsWhatDidNotFit)
{
    // No -M option: Csound does not read MIDI itself, so the block's events wait for the test.
    Instrument instrument (makeCsd ("-n -d", quiet, "f0 10"));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);

    juce::AudioBuffer<float> buffer (1, 16);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 101), 1);
    midi.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 102), 2);
    processor.processBlock (buffer, midi);

    unsigned char bytes[8] = {};
    // Two bytes cannot hold a three-byte message, so nothing is returned, and nothing is lost
    // either: the next read still starts with note 60.
    EXPECT_EQ (VeltrimPluginAudioProcessor::readMidiInput (nullptr, &processor, bytes, 2), 0);
    // Seven bytes hold two whole messages, 6 bytes, and the seventh stays unused because messages
    // are not split. Note 62 did not fit and is gone, so the read after the comparison returns 0.
    ASSERT_EQ (VeltrimPluginAudioProcessor::readMidiInput (nullptr, &processor, bytes, 7), 6);
    const unsigned char expected[] = { 0x90, 60, 100, 0x90, 61, 101 };
    EXPECT_TRUE (std::equal (std::begin (expected), std::end (expected), bytes));
    EXPECT_EQ (VeltrimPluginAudioProcessor::readMidiInput (nullptr, &processor, bytes, 7), 0);
    // Without a processor as user data the callback reports no bytes.
    EXPECT_EQ (VeltrimPluginAudioProcessor::readMidiInput (nullptr, nullptr, bytes, 7), 0);
}

TEST (ProcessorMidi, CsoundsMidiOutputLeavesTheBlock)
{
    const juce::String orchestra = "ksmps = 16\nnchnls = 1\n0dbfs = 1\ninstr 2\n noteon 1, 60, 100\nendin\n";
    // -Q0 turns on Csound's MIDI output; f0 10 keeps the performance alive after the short note.
    Instrument instrument (makeCsd ("-n -d -Q0", orchestra, "i2 0 0.1\nf0 10"));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);

    juce::AudioBuffer<float> buffer (1, 16);
    juce::MidiBuffer midi;
    bool sawNoteOn = false;

    // Up to four blocks are tried, so the test does not depend on which of them carries the note.
    // Clearing the buffer first means that a note found in it was added by this call.
    for (int block = 0; block < 4 && ! sawNoteOn; ++block)
    {
        midi.clear();
        processor.processBlock (buffer, midi);

        for (const auto metadata : midi)
        {
            const auto message = metadata.getMessage();
            sawNoteOn = sawNoteOn || (message.isNoteOn() && message.getNoteNumber() == 60 && message.getVelocity() == 100);
        }
    }

    EXPECT_TRUE (sawNoteOn);
}

TEST (ProcessorHostInformation, TheTimerWritesThePlayHeadsPositionOutsideEditMode)
{
    struct FixedPlayHead : juce::AudioPlayHead
    {
        // Reports whatever info holds at the time, so the test changes the host's state by editing
        // that field between timer calls.
        juce::Optional<PositionInfo> getPosition() const override { return info; }
        PositionInfo info;
    };

    const juce::String section = "hostbpm channel(\"bpm\")\n"
                                 "hosttime channel(\"time\")\n"
                                 "hostplaying channel(\"playing\")\n"
                                 "hostrecording channel(\"recording\")\n"
                                 "hostppqpos channel(\"ppq\")";
    Instrument instrument (makeCsd ("-n -d", quiet, "f0 10", section));
    auto& processor = *instrument.processor;
    EXPECT_TRUE (processor.isTimerRunning());

    auto channel = [&processor] (const char* name)
    {
        // Csound is read under the callback lock, which JUCE hosts hold around audio processing.
        const juce::ScopedLock lock (processor.getCallbackLock());
        return processor.getCsoundObject()->GetChannel (name);
    };

    // Without a play head the timer has nothing to write.
    processor.timerCallback();
    EXPECT_EQ (channel ("bpm"), 0.0);

    FixedPlayHead playHead;
    playHead.info.setBpm (133.0);
    playHead.info.setTimeInSeconds (2.5);
    playHead.info.setIsPlaying (true);
    playHead.info.setIsRecording (true);
    playHead.info.setPpqPosition (5.5);
    processor.setPlayHead (&playHead);
    processor.timerCallback();

    struct Case
    {
        const char* channel;
        double expected;
    };
    const Case cases[] = { { "bpm", 133.0 }, { "time", 2.5 }, { "playing", 1.0 }, { "recording", 1.0 }, { "ppq", 5.5 } };

    for (const auto& c : cases)
        EXPECT_EQ (channel (c.channel), c.expected) << c.channel;

    // Values the host does not give read as 0.
    playHead.info = {};
    playHead.info.setBpm (90.0);
    processor.timerCallback();
    EXPECT_EQ (channel ("bpm"), 90.0);
    EXPECT_EQ (channel ("time"), 0.0);
    EXPECT_EQ (channel ("playing"), 0.0);

    // In edit mode the channels keep their values.
    processor.setLayoutEditing (true);
    playHead.info.setBpm (60.0);
    processor.timerCallback();
    EXPECT_EQ (channel ("bpm"), 90.0);

    // The processor keeps just a pointer, and playHead is destroyed before instrument, so it must
    // be detached here.
    processor.setPlayHead (nullptr);
}

TEST (ProcessorHostInformation, TheTimerStepsAutomationsAlsoInEditMode)
{
    const juce::String section = "hostbpm channel(\"bpm\")\n"
                                 "xypad bounds(0, 0, 200, 200), channel(\"x\", \"y\"), rangex(0, 200, 0), rangey(0, 200, 0)";
    Instrument instrument (makeCsd ("-n -d", quiet, "f0 10", section));
    auto& processor = *instrument.processor;
    EXPECT_TRUE (processor.isTimerRunning());

    auto* automation = new XYPadAutomation();
    // X belongs to parameter 0 and Y to the one after it.
    automation->paramIndex = 0;
    // Ranges and canvas are both 200 wide, so a canvas X equals its value. The line lies at half
    // height, where Y is 100 whichever way the axis points.
    automation->setRanges (0, 200, 0, 200);
    automation->setCanvasBounds ({ 0, 0, 200, 200 });
    juce::Path line;
    line.startNewSubPath (50, 100);
    line.lineTo (150, 100);
    automation->setPath (line);
    automation->beginAutomation (0);
    processor.addXYAutomation (automation);

    processor.setLayoutEditing (true);
    processor.timerCallback();
    // One timer call must give 150 + 100 / 282 * 10, about 153.546, which lies beyond the line's
    // right end at 150. It has to happen although edit mode is on.
    EXPECT_NEAR (automation->getXValue(), 150.0f + 100.0f / 282.0f * 10.0f, 1.0e-3f);

    // The change message writes the pad's two parameters, X then Y.
    processor.changeListenerCallback (automation);
    EXPECT_EQ (processor.getParameter (0), automation->getXValue());
    EXPECT_EQ (processor.getParameter (1), automation->getYValue());
    EXPECT_EQ (processor.getChannelEventQueue().getEventCount(), 2);
}
