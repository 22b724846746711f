#include "ProcessorTestHelpers.h"

#include <cmath>

using namespace ProcessorTestHelpers;

namespace
{
    const juce::String orchestra = "ksmps = 16\nnchnls = 1\n0dbfs = 1\ninstr 1\nendin\n";

    const juce::String widgets = "form size(300, 200), caption(\"Saved\")\n"
                                 "hslider bounds(0, 0, 10, 10), channel(\"gain\"), range(0, 1, 0.5)\n"
                                 "checkbox bounds(0, 0, 10, 10), channel(\"mute\"), value(0)\n"
                                 "combobox bounds(0, 0, 10, 10), channel(\"wave\"), items(\"sine\", \"saw\", \"square\"), value(1)\n"
                                 "xypad bounds(0, 0, 100, 100), channel(\"px\", \"py\"), rangex(0, 10, 1), rangey(0, 10, 2)\n"
                                 "filebutton bounds(0, 0, 10, 10), channel(\"sample\"), text(\"Open\")";

    juce::String makeInstrument (const juce::String& section = widgets)
    {
        return makeCsd ("-n -d", orchestra, "f0 10", section);
    }

    juce::MemoryBlock saveState (VeltrimPluginAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    void restoreState (VeltrimPluginAudioProcessor& processor, const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    juce::Array<float> parameterValues (VeltrimPluginAudioProcessor& processor)
    {
        juce::Array<float> values;

        for (int i = 0; i < processor.getNumParameters(); ++i)
            values.add (processor.getParameter (i));

        return values;
    }

    int findParameter (VeltrimPluginAudioProcessor& processor, const juce::String& channel)
    {
        for (int i = 0; i < processor.getNumParameters(); ++i)
            if (processor.getParameterName (i) == channel)
                return i;

        return -1;
    }

    juce::String readStringChannel (VeltrimPluginAudioProcessor& processor, const juce::String& channel)
    {
        char text[4096] = {};
        processor.callCsound ([&] (Csound& csound)
                              { csound.GetStringChannel (channel.toRawUTF8(), text); });
        return juce::String::fromUTF8 (text);
    }

    /** A state block of this processor's own kind, written by hand. */
    juce::MemoryBlock makeStateBlock (const juce::String& xmlText)
    {
        juce::MemoryBlock block;
        const auto xml = juce::parseXML (xmlText);
        EXPECT_NE (xml, nullptr);

        if (xml != nullptr)
            juce::AudioProcessor::copyXmlToBinary (*xml, block);

        return block;
    }
} // namespace

TEST (ProcessorState, ValuesAndFileTextsComeBackInANewInstance)
{
    Instrument first (makeInstrument());
    auto& saved = *first.processor;
    ASSERT_EQ (saved.getNumParameters(), 5);

    // One value of full float precision, so that a state written through text would show.
    const juce::Array<float> values { 0.123456789f, 1.0f, 3.0f, 7.25f, 0.0625f };

    for (int i = 0; i < values.size(); ++i)
        saved.setParameter (i, values[i]);

    saved.setFileChannelText ("sample", "/samples/kick drum.wav");
    EXPECT_EQ (readStringChannel (saved, "sample"), "/samples/kick drum.wav");

    const auto block = saveState (saved);

    // The block is "VeltrimState" XML in JUCE's binary form, naming its instrument.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("VeltrimState"));
    EXPECT_EQ (xml->getIntAttribute ("version"), VeltrimPluginAudioProcessor::stateVersion);
    EXPECT_EQ (xml->getStringAttribute ("instrumentFile"), first.file.getFullPathName());

    // A new instance of the same instrument, in another folder, as a host restores a session.
    Instrument second (makeInstrument());
    auto& restored = *second.processor;
    restored.getChannelEventQueue().clearEvents();
    restoreState (restored, block);

    EXPECT_EQ (parameterValues (restored), values);
    EXPECT_EQ (restored.getFileChannelText ("sample"), "/samples/kick drum.wav");
    EXPECT_EQ (readStringChannel (restored, "sample"), "/samples/kick drum.wav");

    // The values travel the parameter path: Csound has them after the next exchange.
    EXPECT_EQ (restored.getChannelEventQueue().getEventCount(), values.size());
    second.render (4, 64);
    EXPECT_EQ (restored.getCsoundObject()->GetChannel ("gain"), (double) 0.123456789f);
    EXPECT_EQ (restored.getCsoundObject()->GetChannel ("py"), (double) 0.0625f);
    EXPECT_EQ (parameterValues (restored), values);

    // Saving the restored instance gives the same values again.
    Instrument third (makeInstrument());
    restoreState (*third.processor, saveState (restored));
    EXPECT_EQ (parameterValues (*third.processor), values);
}

TEST (ProcessorState, ChannelsTheInstrumentNoLongerHasAreIgnored)
{
    Instrument before (makeInstrument());
    before.processor->setParameter (findParameter (*before.processor, "gain"), 0.75f);
    before.processor->setParameter (findParameter (*before.processor, "mute"), 1.0f);
    before.processor->setFileChannelText ("sample", "/a.wav");
    const auto block = saveState (*before.processor);

    // The instrument was edited since: "mute" and the file button are gone, "wave" is new
    // in their place and two sliders share "gain", the second of them at a new index.
    Instrument after (makeInstrument ("rslider bounds(0, 0, 10, 10), channel(\"wave\"), range(0, 9, 4)\n"
                                      "hslider bounds(0, 0, 10, 10), channel(\"gain\"), range(0, 1, 0.5)\n"
                                      "vslider bounds(0, 0, 10, 10), channel(\"gain\"), range(0, 1, 0.5)"));
    restoreState (*after.processor, block);

    // "wave" keeps its saved value (the combo box's 1 was saved for it) - the channel is the key.
    EXPECT_EQ (parameterValues (*after.processor), (juce::Array<float> { 1.0f, 0.75f, 0.75f }));
    EXPECT_EQ (after.processor->getFileChannelText ("sample"), "");
    EXPECT_EQ (readStringChannel (*after.processor, "sample"), "");
}

TEST (ProcessorState, AStateHandedInBeforeTheSectionIsReadWaitsForIt)
{
    Instrument source (makeInstrument());
    source.processor->setParameter (0, 0.25f);
    source.processor->setParameter (2, 3.0f);
    source.processor->setFileChannelText ("sample", "/b.wav");
    const auto block = saveState (*source.processor);

    // A plug-in host may restore its session before the instrument has read its section.
    TempFolder folder;
    const auto text = makeInstrument();
    const auto file = folder.write ("instrument.csd", text);
    VeltrimPluginAudioProcessor processor (file.getFullPathName());
    restoreState (processor, block);
    EXPECT_EQ (processor.getNumParameters(), 0);

    // Asked for its state before the section is read, it gives the waiting state back rather
    // than an empty one.
    const auto waiting = saveState (processor);
    const auto waitingXml = juce::AudioProcessor::getXmlFromBinary (waiting.getData(), (int) waiting.getSize());
    const auto savedXml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_TRUE (waitingXml != nullptr && savedXml != nullptr);
    EXPECT_TRUE (waitingXml->isEquivalentTo (savedXml.get(), false));

    // A second, partial state adds to the first, as it would once applied: later values win.
    restoreState (processor, makeStateBlock ("<VeltrimState version=\"1\"><Parameter index=\"1\" channel=\"mute\" value=\"1\"/>"
                                             "<Parameter index=\"0\" channel=\"gain\" value=\"0.75\"/></VeltrimState>"));

    processor.loadWidgetDescriptions (text);
    ASSERT_EQ (processor.getNumParameters(), 5);
    EXPECT_EQ (processor.getParameter (0), 0.75f);
    EXPECT_EQ (processor.getParameter (1), 1.0f);
    EXPECT_EQ (processor.getParameter (2), 3.0f);
    EXPECT_EQ (processor.getFileChannelText ("sample"), "/b.wav");

    // Applied once: a later reading (an edit of the section) keeps the values it reads.
    processor.loadWidgetDescriptions (text);
    EXPECT_EQ (processor.getParameter (0), 0.5f);
}

TEST (ProcessorState, BadOrForeignDataChangesNothing)
{
    juce::Random random (1234);
    std::vector<juce::MemoryBlock> blocks;

    blocks.emplace_back(); // empty

    for (const int size : { 1, 7, 8, 9, 64, 4096 })
    {
        juce::MemoryBlock noise ((size_t) size);
        random.fillBitsRandomly (noise.getData(), noise.getSize());
        blocks.push_back (noise);
    }

    Instrument source (makeInstrument());
    source.processor->setParameter (0, 0.9f);
    const auto good = saveState (*source.processor);

    // A good block cut short, and one whose stated text length cuts its text short.
    blocks.emplace_back (good.getData(), good.getSize() / 2);
    auto misstated = good;
    static_cast<juce::uint32*> (misstated.getData())[1] /= 2;
    blocks.push_back (misstated);

    // JUCE's binary XML that another program wrote, and this program's kind without a version.
    blocks.push_back (makeStateBlock ("<OtherState version=\"1\"><Parameter index=\"0\" channel=\"gain\" value=\"0.1\"/></OtherState>"));
    blocks.push_back (makeStateBlock ("<VeltrimState><Parameter index=\"0\" channel=\"gain\" value=\"0.1\"/></VeltrimState>"));
    blocks.push_back (makeStateBlock ("<VeltrimState version=\"0\"><Parameter index=\"0\" channel=\"gain\" value=\"0.1\"/></VeltrimState>"));

    // Damaged entries of a good block: no number, not finite, no channel.
    blocks.push_back (makeStateBlock ("<VeltrimState version=\"1\">"
                                      "<Parameter index=\"0\" channel=\"gain\" value=\"loud\"/>"
                                      "<Parameter index=\"0\" channel=\"gain\" value=\"nan\"/>"
                                      "<Parameter index=\"1\" channel=\"mute\" value=\"inf\"/>"
                                      "<Parameter index=\"1\" channel=\"mute\" value=\"1x\"/>"
                                      "<Parameter index=\"2\" channel=\"\" value=\"2\"/>"
                                      "<Parameter index=\"2\" channel=\"wave\"/>"
                                      "<FileChannel channel=\"sample\"/>"
                                      "</VeltrimState>"));

    for (size_t i = 0; i < blocks.size(); ++i)
    {
        SCOPED_TRACE ("block " + juce::String ((int) i));

        // Into an instrument that has read its section ...
        Instrument instrument (makeInstrument());
        auto& processor = *instrument.processor;
        const auto valuesBefore = parameterValues (processor);
        const auto stateBefore = saveState (processor);
        processor.getChannelEventQueue().clearEvents();

        processor.setStateInformation (blocks[i].getData(), (int) blocks[i].getSize());
        EXPECT_EQ (parameterValues (processor), valuesBefore);
        EXPECT_EQ (processor.getChannelEventQueue().getEventCount(), 0);
        EXPECT_EQ (saveState (processor), stateBefore);
        EXPECT_EQ (processor.getFileChannelText ("sample"), "");

        // ... and into one that waits for its section with a good state already handed in.
        TempFolder folder;
        const auto text = makeInstrument();
        VeltrimPluginAudioProcessor waiting (folder.write ("instrument.csd", text).getFullPathName());
        restoreState (waiting, good);
        waiting.setStateInformation (blocks[i].getData(), (int) blocks[i].getSize());
        waiting.loadWidgetDescriptions (text);
        EXPECT_EQ (waiting.getParameter (0), 0.9f);
    }

    // A null pointer with a size is no state either.
    Instrument instrument (makeInstrument());
    instrument.processor->setStateInformation (nullptr, 100);
    EXPECT_EQ (instrument.processor->getParameter (0), 0.5f);
}
