/*
 * Plays panel widgets, the processor and a running Csound orchestra against each other and checks
 * that a value changed in one place arrives in the others. A widget change sets the processor
 * parameter and queues channel events, a render hands the queue to the orchestra, and the panel's
 * timer callback carries processor values back to the widgets. The fixture tests call settle
 * before acting, because they count events in the shared queue. The last two tests look at how a
 * combo box fills itself from a folder.
 */
#include "PanelTestHelpers.h"
#include <panel/widgets/VeltrimSlider.h>
#include <panel/widgets/VeltrimButton.h>
#include <panel/widgets/VeltrimCheckbox.h>
#include <panel/widgets/VeltrimComboBox.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    // The orchestra echoes what it reads and writes a channel of its own, so that both
    // directions of the exchange can be watched through real Csound.
    const juce::String orchestra =
        "instr 1\n"
        "kamp chnget \"amp\"\n"
        "chnset kamp, \"ampEcho\"\n"
        "kwave chnget \"wave\"\n"
        "chnset kwave, \"waveEcho\"\n"
        "kon chnget \"onoff\"\n"
        "chnset kon, \"onoffEcho\"\n"
        "chnset 0.75, \"level\"\n"
        "endin\n";

    // The start values leave room for a visible move: level starts at 0 while the orchestra writes
    // 0.75 to it, and cutoff starts at the bottom of its range.
    const juce::String section =
        "form size(400, 300)\n"
        "hslider bounds(10, 10, 150, 50) channel(\"amp\") range(0, 1, 0.2)\n"
        "hslider bounds(10, 70, 150, 50) channel(\"level\") range(0, 1, 0)\n"
        "rslider bounds(200, 10, 60, 60) channel(\"cutoff\") range(20, 100, 20) midictrl(1, 7)\n"
        "combobox bounds(200, 80, 100, 30) channel(\"wave\") items(\"saw\", \"square\", \"tri\") value(1)\n"
        "checkbox bounds(200, 120, 100, 30) channel(\"onoff\") value(0)\n"
        "button bounds(200, 160, 80, 40) channel(\"trigger\") text(\"off\",\"on\") value(0)\n";

    struct SyncFixture : public ::testing::Test
    {
        SyncFixture()
            : instrument (makeCsd (section, orchestra, "i1 0 3600")) {}

        // Resolves the channel name to an index and casts the widget found there. The same index
        // addresses the processor parameter and the panel's last values, so tests look it up by
        // channel rather than rely on the order of the section's lines.
        template <typename Widget>
        Widget& widget (const juce::String& channel)
        {
            const int index = instrument.findInteractive (channel);
            EXPECT_GE (index, 0) << channel.toStdString();
            auto* found = dynamic_cast<Widget*> (instrument.panel->getParameterWidget (index));
            EXPECT_NE (found, nullptr) << channel.toStdString();
            return *found;
        }

        /** Lets the builders' asynchronous notifications arrive, then forgets what they queued. */
        void settle()
        {
            // The order matters: messages still pending when the queue is cleared would add their
            // events afterwards and spoil the counts.
            ASSERT_TRUE (VeltrimTest::runPostedSentinel());
            queue().clearEvents();
        }

        ChannelEventQueue& queue() { return instrument.processor->getChannelEventQueue(); }

        // Counts without removing anything and skips other channels, so a check on one widget is
        // not disturbed by another's events.
        int eventsFor (const juce::String& channel)
        {
            int count = 0;

            for (int e = 0; e < queue().getEventCount(); ++e)
                if (queue().getEvent (e).channel == channel)
                    ++count;

            return count;
        }

        Instrument instrument;
    };
}

TEST_F (SyncFixture, SliderMoveQueuesTwoEventsAndReachesTheOrchestra)
{
    settle();
    auto& amp = widget<VeltrimSlider> ("amp");
    const int index = instrument.findInteractive ("amp");

    // Synchronous notification runs the slider's listeners before setValue returns, so the queue
    // can be checked without pumping messages.
    amp.slider->setValue (0.3, juce::sendNotificationSync);

    // One move queues the same value twice. A wrong count ends the test here, because the loop
    // below reads events 0 and 1.
    ASSERT_EQ (queue().getEventCount(), 2);

    for (int e = 0; e < 2; ++e)
    {
        EXPECT_EQ (queue().getEvent (e).channel, "amp");
        EXPECT_NEAR (queue().getEvent (e).value, 0.3, 1.0e-6);
    }

    EXPECT_NEAR (instrument.processor->getParameter (index), 0.3f, 1.0e-6f);

    // Rendering empties the queue into Csound, where instr 1 copies amp to ampEcho. Reading the
    // echo shows that the orchestra itself saw the value, not just that the channel was set.
    instrument.render (4);
    EXPECT_EQ (queue().getEventCount(), 0);
    EXPECT_NEAR (instrument.readChannel ("ampEcho"), 0.3, 1.0e-6);
}

TEST_F (SyncFixture, OrchestraWrittenChannelMovesTheSliderAndEchoesOnce)
{
    settle();
    auto& level = widget<VeltrimSlider> ("level");
    const int index = instrument.findInteractive ("level");

    // The render brings 0.75 from the channel into the processor parameter; the slider follows at
    // the timer callback.
    instrument.render (4);
    ASSERT_NEAR (instrument.processor->getParameter (index), 0.75f, 1.0e-6f);

    instrument.panel->timerCallback();
    EXPECT_NEAR (level.slider->getValue(), 0.75, 1.0e-6);
    EXPECT_NEAR (instrument.panel->getLastParameterValues()[index], 0.75f, 1.0e-6f);

    // The slider's change notification sends the value back: two identical events.
    ASSERT_TRUE (Instrument::pumpUntil ([&]
                                        { return queue().getEventCount() >= 2; }));
    // The wait ends at two or more events, so the exact count needs its own check.
    EXPECT_EQ (queue().getEventCount(), 2);
    EXPECT_EQ (queue().getEvent (0).channel, "level");
    EXPECT_NEAR (queue().getEvent (1).value, 0.75, 1.0e-6);

    // A second tick with nothing new touches nothing.
    queue().clearEvents();
    instrument.panel->timerCallback();
    // The slider's notification arrives through the message loop, so a count of zero means
    // something only after the posted messages have run.
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_EQ (queue().getEventCount(), 0);
}

TEST_F (SyncFixture, MidiControllersMoveMappedWidgetsAndTheirChannels)
{
    settle();
    auto& cutoff = widget<VeltrimSlider> ("cutoff");

    struct Case
    {
        int channel;
        int value;
        // In the slider's units: controller values 0 to 127 are spread evenly over 20 to 100, so
        // 64 gives 20 + 80 * 64 / 127, about 60.315.
        double expected;
        bool mapped;
    };
    // The cases share one slider and depend on their order. The last sends 127 on MIDI channel 2,
    // which is not mapped, and so expects the 60.315 left by the case before it.
    const Case cases[] = { { 1, 127, 100.0, true }, { 1, 0, 20.0, true }, { 1, 64, 20.0 + 80.0 * 64.0 / 127.0, true }, { 2, 127, 20.0 + 80.0 * 64.0 / 127.0, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.channel) + "/" + juce::String (c.value));
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (c.channel, 7, c.value), 0);
        instrument.render (1, midi);
        instrument.panel->timerCallback();

        // The slider snaps to its 0.01 steps; Csound receives the exact mapping.
        EXPECT_NEAR (cutoff.slider->getValue(), c.expected, 0.01);

        if (c.mapped)
        {
            EXPECT_NEAR (instrument.readChannel ("cutoff"), c.expected, 1.0e-4);
        }
    }

    // The controller writes straight into Csound; the panel queues nothing of its own.
    EXPECT_EQ (queue().getEventCount(), 0);
}

TEST_F (SyncFixture, ComboBoxSelectionSetsTheItemNumber)
{
    settle();
    auto& wave = widget<VeltrimComboBox> ("wave");
    const int index = instrument.findInteractive ("wave");

    EXPECT_EQ (wave.combo->getSelectedId(), 1);
    wave.combo->setSelectedId (2, juce::sendNotificationSync);
    // The parameter holds the item number itself, counted from 1, not a value scaled to 0 to 1; 2
    // stands for square.
    EXPECT_EQ (instrument.processor->getParameter (index), 2.0f);

    instrument.render (4);
    EXPECT_EQ (instrument.readChannel ("waveEcho"), 2.0);

    // The box does not follow processor values.
    instrument.processor->setParameter (index, 1.0f);
    instrument.panel->timerCallback();
    EXPECT_EQ (wave.combo->getSelectedId(), 2);
}

TEST_F (SyncFixture, CheckBoxClicksSendItsStateOutsideEditModeOnly)
{
    settle();
    auto& onoff = widget<VeltrimCheckbox> ("onoff");
    const int index = instrument.findInteractive ("onoff");

    EXPECT_FALSE (onoff.toggle->getToggleState());
    // triggerClick posts the click as a message, so the toggle changes only once the message loop
    // runs.
    onoff.toggle->triggerClick();
    ASSERT_TRUE (Instrument::pumpUntil ([&]
                                        { return onoff.toggle->getToggleState(); }));
    EXPECT_EQ (instrument.processor->getParameter (index), 1.0f);
    EXPECT_EQ (instrument.processor->getInteractiveDescription (index).getNumberAttribute ("value"), 1.0f);

    instrument.render (4);
    EXPECT_EQ (instrument.readChannel ("onoffEcho"), 1.0);

    // The tick records the value the box now shows, so it leaves the box alone afterwards.
    instrument.panel->timerCallback();
    queue().clearEvents();
    instrument.processor->setLayoutEditing (true);
    // In edit mode the click still flips the box, but the parameter stays at 1 and nothing is
    // queued for the channel.
    onoff.toggle->triggerClick();
    ASSERT_TRUE (Instrument::pumpUntil ([&]
                                        { return ! onoff.toggle->getToggleState(); }));
    EXPECT_EQ (eventsFor ("onoff"), 0);
    EXPECT_EQ (instrument.processor->getParameter (index), 1.0f);
    instrument.processor->setLayoutEditing (false);

    // A processor value moves the box without a click message.
    instrument.processor->setParameter (index, 0.0f);
    // The click in edit mode already left the box off, so this step brings box and parameter back
    // into agreement; the change to 1 after it is the visible move.
    instrument.panel->timerCallback();
    EXPECT_FALSE (onoff.toggle->getToggleState());
    instrument.processor->setParameter (index, 1.0f);
    // Cleared between setParameter and the tick, so an event counted at the end can come only from
    // the tick.
    queue().clearEvents();
    instrument.panel->timerCallback();
    EXPECT_TRUE (onoff.toggle->getToggleState());
    EXPECT_EQ (eventsFor ("onoff"), 0);
}

TEST_F (SyncFixture, ButtonTogglesItsValueAndText)
{
    settle();
    auto& trigger = widget<VeltrimButton> ("trigger");
    const int index = instrument.findInteractive ("trigger");

    EXPECT_EQ (trigger.button->getButtonText(), "off");
    trigger.button->triggerClick();
    ASSERT_TRUE (Instrument::pumpUntil ([&]
                                        { return instrument.processor->getParameter (index) == 1.0f; }));
    EXPECT_EQ (trigger.button->getButtonText(), "on");

    trigger.button->triggerClick();
    ASSERT_TRUE (Instrument::pumpUntil ([&]
                                        { return instrument.processor->getParameter (index) == 0.0f; }));
    EXPECT_EQ (trigger.button->getButtonText(), "off");

    // A value from the orchestra shows the item of its whole part and keeps that as last shown.
    instrument.processor->setParameter (index, 1.6f);
    instrument.panel->timerCallback();
    EXPECT_EQ (trigger.button->getButtonText(), "on");
    // The stored value is 1, not 1.6: the whole part picks the second text, whereas rounding would
    // give 2, for which there is no item.
    EXPECT_EQ (instrument.panel->getLastParameterValues()[index], 1.0f);
}

// Uses an instrument of its own, because the fixture's checkbox starts off and settle would throw
// away the very events counted here.
TEST (ValueSync, CheckBoxThatStartsOnSendsOneOnce)
{
    Instrument instrument (makeCsd ("checkbox bounds(0, 0, 100, 30) channel(\"on\") value(1)\n"
                                    "checkbox bounds(0, 40, 100, 30) channel(\"half\") value(0.5)"));
    auto* on = dynamic_cast<VeltrimCheckbox*> (instrument.panel->getParameterWidget (instrument.findInteractive ("on")));
    auto* half = dynamic_cast<VeltrimCheckbox*> (instrument.panel->getParameterWidget (instrument.findInteractive ("half")));
    ASSERT_NE (on, nullptr);
    ASSERT_NE (half, nullptr);
    EXPECT_TRUE (on->toggle->getToggleState());
    EXPECT_FALSE (half->toggle->getToggleState());

    int onEvents = 0;
    auto& queue = instrument.processor->getChannelEventQueue();

    for (int e = 0; e < queue.getEventCount(); ++e)
        if (queue.getEvent (e).channel == "on")
            ++onEvents;

    // One click message, which notifies the host once (setParameter through the host call).
    EXPECT_EQ (onEvents, 1);
}

TEST (ValueSync, ComboBoxFromAFolderListsFilesByName)
{
    // The random name keeps overlapping runs out of each other's files.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("veltrim-combo-files-" + juce::Uuid().toString());
    folder.createDirectory();
    // b is created before a, so a list in creation order would fail the checks below.
    folder.getChildFile ("b.wav").replaceWithText ("x");
    folder.getChildFile ("a.wav").replaceWithText ("x");
    // Two entries must stay out of the list: this file, which does not match the pattern, and the
    // folder on the next line, whose name does match.
    folder.getChildFile ("notes.txt").replaceWithText ("x");
    folder.getChildFile ("sub.wav").createDirectory();

    {
        Instrument instrument (makeCsd ("combobox bounds(0, 0, 120, 30) channel(\"f\") populate(\"*.wav\", \"" + folder.getFullPathName() + "\") value(2)"));
        auto* box = dynamic_cast<VeltrimComboBox*> (instrument.panel->getParameterWidget (0));
        ASSERT_NE (box, nullptr);
        ASSERT_EQ (box->combo->getNumItems(), 2);
        EXPECT_EQ (box->combo->getItemText (0), "1: a.wav");
        EXPECT_EQ (box->combo->getItemText (1), "2: b.wav");
        EXPECT_EQ (box->combo->getItemId (1), 2);
    }

    folder.deleteRecursively();
}

TEST (ValueSync, ComboBoxFilesDefaultToTheInstrumentFolder)
{
    // The first box names no folder, the second a relative one. The files are added afterwards,
    // because the instrument's folder is known only once the instrument exists.
    Instrument instrument (makeCsd ("combobox bounds(0, 0, 120, 30) channel(\"f\") populate(\"*.wav\")\n"
                                    "combobox bounds(0, 40, 120, 30) channel(\"g\") populate(\"*.wav\", \"sounds\")"));
    instrument.folder.getChildFile ("z.wav").replaceWithText ("x");
    instrument.folder.getChildFile ("sounds").createDirectory();
    instrument.folder.getChildFile ("sounds/k.wav").replaceWithText ("x");
    // Rebuilding makes the boxes search again, now that the files are there.
    instrument.panel->buildWidgets();

    auto* own = dynamic_cast<VeltrimComboBox*> (instrument.panel->getParameterWidget (0));
    auto* relative = dynamic_cast<VeltrimComboBox*> (instrument.panel->getParameterWidget (1));
    ASSERT_NE (own, nullptr);
    ASSERT_NE (relative, nullptr);
    // A single item also shows that the search does not descend: k.wav in the subfolder is not
    // listed.
    ASSERT_EQ (own->combo->getNumItems(), 1);
    EXPECT_EQ (own->combo->getItemText (0), "1: z.wav");
    ASSERT_EQ (relative->combo->getNumItems(), 1);
    EXPECT_EQ (relative->combo->getItemText (0), "1: k.wav");
}
