/*
 * Drives a panel built from inline section text and checks what a change costs and whom it
 * reaches: which areas are repainted, which events are queued and which descriptions a name or
 * channel leads to. The repaint tests put a recorder in the panel's cached image slot, write a
 * parameter, call the panel's timer callback by hand and drain the posted messages before they
 * read the recorded areas. The lookup tests reload or edit the processor's descriptions under a
 * living panel and then ask its index again. Areas and events pile up during a test, so leftovers
 * have to be cleared before a later step is measured.
 */
#include "PanelTestHelpers.h"
#include "RepaintRecorder.h"
#include <panel/widgets/VeltrimSlider.h>
#include <panel/widgets/VeltrimComboBox.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    // The knobs are 60 wide and stand 100 apart, so 40 pixels lie between neighbours and a
    // recorded area can be assigned to one knob without doubt.
    const juce::String knobs =
        "form size(300, 120)\n"
        "rslider bounds(10, 10, 60, 60) channel(\"a\") range(0, 1, 0.5, 1, 0.01)\n"
        "rslider bounds(110, 10, 60, 60) channel(\"b\") range(0, 1, 0.5, 1, 0.01)\n"
        "rslider bounds(210, 10, 60, 60) channel(\"c\") range(0, 1, 0.5, 1, 0.01)\n";

    /** A panel of three knobs whose repaint requests are written down. */
    struct WatchedPanel : public ::testing::Test
    {
        WatchedPanel()
            : instrument (makeCsd (knobs))
        {
            auto& panel = *instrument.panel;
            // JUCE drops the repaint requests of an invisible component before they reach its
            // cached image. Without this the recorder would stay empty and the checks for "nothing
            // repainted" would pass for the wrong reason.
            panel.setVisible (true);

            // The builders' first values arrive asynchronously; what they repaint is not watched.
            EXPECT_TRUE (VeltrimTest::runPostedSentinel());
            recorder = new RepaintRecorder (panel);
            panel.setCachedComponentImage (recorder); // the panel owns it from here
            recorder->areas.clear();                  // installing it repaints the panel
            // Events left from the building would be counted too; with an empty queue the tests
            // can compare event counts outright.
            instrument.processor->getChannelEventQueue().clearEvents();
        }

        ~WatchedPanel() override
        {
            // Setting null deletes the recorder while the panel is still whole, since members are
            // destroyed after this body. The recorder pointer is dead from here on.
            instrument.panel->setCachedComponentImage (nullptr);
        }

        juce::Slider& knob (const juce::String& channel)
        {
            // One index serves for the description, its parameter widget and the processor's
            // parameter. The channel must be one of those in the section: an unknown one gives -1,
            // and only a debug build stops at the assertion below.
            const int index = instrument.findInteractive (channel);
            auto* widget = dynamic_cast<VeltrimSlider*> (instrument.panel->getParameterWidget (index));
            jassert (widget != nullptr);
            return *widget->slider;
        }

        /** The knob's area in the panel's coordinates. */
        juce::Rectangle<int> areaOf (const juce::String& channel)
        {
            // The conversion goes through whatever parents lie between slider and panel, so the
            // result can be compared with the areas the recorder collects for the panel.
            auto& slider = knob (channel);
            return instrument.panel->getLocalArea (&slider, slider.getLocalBounds());
        }

        /** The processor's value of a knob's channel changes, as the exchange would write it. */
        void writeParameter (const juce::String& channel, float value)
        {
            // This touches the processor's side; the tests call the panel's timerCallback
            // afterwards to have the knob take the value over.
            instrument.processor->setParameter (instrument.findInteractive (channel), value);
        }

        Instrument instrument;
        // Not owned here: valid from the end of the constructor until the destructor hands the
        // panel a null image.
        RepaintRecorder* recorder = nullptr;
    };
}

TEST_F (WatchedPanel, OnlyTheKnobWhoseValueChangedIsRepaintedAndOnlyWithinItsOwnArea)
{
    // The rows build on one another, each starting from the value the row before left behind, so
    // their order matters. 0.7004 snaps to 70 steps of 0.01, which is the 0.70 already shown, and
    // must therefore cost no repaint.
    struct Case
    {
        const char* label;
        float valueOfB;
        bool bRepaints;
    };
    // clang-format off
    const Case cases[] =
    {
        { "a new value",                    0.7f,    true  },
        { "the same value again",           0.7f,    false },
        { "a value the knob already shows", 0.7004f, false }, // the knob's steps are 0.01
        { "another new value",              0.2f,    true  },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        recorder->areas.clear();
        writeParameter ("b", c.valueOfB);
        instrument.panel->timerCallback();
        ASSERT_TRUE (VeltrimTest::runPostedSentinel()); // the echo of a move

        EXPECT_EQ (! recorder->areas.isEmpty(), c.bRepaints);
        // With nothing recorded the bounds are an empty rectangle, which need not lie within the
        // knob's area. Emptiness is accepted separately here, because the line above has already
        // decided whether it is allowed.
        EXPECT_TRUE (areaOf ("b").contains (recorder->areas.getBounds()) || recorder->areas.isEmpty())
            << recorder->areas.getBounds().toString();
        EXPECT_FALSE (recorder->areas.intersects (areaOf ("a")));
        EXPECT_FALSE (recorder->areas.intersects (areaOf ("c")));

        // The third row leaves the parameter at 0.7004 and the knob at 0.70, so the two are
        // compared only where the knob had to move. The tolerance covers the step from float to
        // double.
        if (c.bRepaints)
        {
            EXPECT_NEAR (knob ("b").getValue(), c.valueOfB, 1.0e-6);
        }
    }
}

TEST_F (WatchedPanel, ATickWithNothingNewRepaintsNothingAndSendsNothing)
{
    // The fixture has already delivered the first values, so these ticks meet knobs that show what
    // the processor holds.
    for (int tick = 0; tick < 3; ++tick)
        instrument.panel->timerCallback();

    // Work a tick had posted would still be waiting, so the messages are drained before its
    // absence is asserted.
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_TRUE (recorder->areas.isEmpty()) << recorder->areas.getBounds().toString();
    EXPECT_EQ (instrument.processor->getChannelEventQueue().getEventCount(), 0);

    // A knob moved by the orchestra repaints and echoes; the others stay as they were.
    writeParameter ("c", 0.9f);
    // Cleared between the write and the tick, so that the count below covers what the tick and its
    // posted messages send, not what setParameter itself may have queued.
    instrument.processor->getChannelEventQueue().clearEvents();
    instrument.panel->timerCallback();
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_FALSE (recorder->areas.isEmpty());
    EXPECT_TRUE (areaOf ("c").contains (recorder->areas.getBounds())) << recorder->areas.getBounds().toString();
    // One move echoes as two events, the same number a slider moved by hand gives in the lookup
    // test below.
    EXPECT_EQ (instrument.processor->getChannelEventQueue().getEventCount(), 2);
}

//==============================================================================
namespace
{
    // The form line takes no interactive index, so the first line given here has index 0.
    juce::String sectionOf (const juce::StringArray& lines)
    {
        return "form size(400, 300)\n" + lines.joinIntoString ("\n");
    }

    int countEvents (ChannelEventQueue& queue, const juce::String& channel)
    {
        int count = 0;

        for (int e = 0; e < queue.getEventCount(); ++e)
            if (queue.getEvent (e).channel == channel)
                ++count;

        return count;
    }
}

// The first reading gives x, y, w the indices 0, 1, 2; the second gives z, w, y. No channel keeps
// its index, so an index left over from the first reading would answer wrongly for each of them.
TEST (PanelLookup, MovesReachTheRightDescriptionsAfterARebuild)
{
    Instrument instrument (makeCsd (sectionOf ({ "hslider bounds(10, 10, 150, 50) channel(\"x\") range(0, 1, 0.1)",
                                                 "hslider bounds(10, 70, 150, 50) channel(\"y\") range(0, 1, 0.2)",
                                                 "combobox bounds(200, 10, 100, 30) channel(\"w\") items(\"saw\", \"tri\") value(1)" })));
    auto& panel = *instrument.panel;
    auto& queue = instrument.processor->getChannelEventQueue();

    // A new reading puts the widgets in another order, adds one and drops one.
    const auto reordered = makeCsd (sectionOf ({ "rslider bounds(10, 10, 60, 60) channel(\"z\") range(0, 1, 0.3)",
                                                 "combobox bounds(200, 10, 100, 30) channel(\"w\") items(\"saw\", \"tri\") value(1)",
                                                 "hslider bounds(10, 70, 150, 50) channel(\"y\") range(0, 1, 0.2)" }));
    instrument.processor->loadWidgetDescriptions (reordered);
    // Both readings have three parameter widgets, so this number guards the accesses below but
    // does not prove the rebuild; the table does that.
    ASSERT_EQ (panel.getNumParameterWidgets(), 3);
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    queue.clearEvents();

    const auto& lookup = panel.getDescriptionLookup();

    struct Case
    {
        const char* channel;
        int index;
    };
    const Case cases[] = { { "z", 0 }, { "w", 1 }, { "y", 2 }, { "x", -1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        const auto& found = lookup.findByChannel (c.channel);

        // An index of -1 marks the channel that the second reading dropped.
        if (c.index < 0)
        {
            EXPECT_TRUE (found.isEmpty());
            continue;
        }

        ASSERT_EQ (found.size(), 1);
        EXPECT_EQ (found[0], c.index);

        // The widget of that index carries the description's name, by which its moves are found.
        const auto name = instrument.processor->getInteractiveDescription (c.index).getStringAttribute ("name");
        auto* widget = panel.findParameterWidget (c.index);
        ASSERT_NE (widget, nullptr);
        EXPECT_EQ (widget->getComponent().getName(), name);
        // The one-argument constructor of juce::Array takes an element, not a size: for index 0
        // this is a list holding 0, not an empty one.
        EXPECT_EQ (lookup.findByName (name), juce::Array<int> (c.index));
        EXPECT_EQ (lookup.findByNameIgnoringCase (name.toUpperCase()), juce::Array<int> (c.index));
    }

    // A moved slider echoes to its own channel only, twice.
    auto* y = dynamic_cast<VeltrimSlider*> (panel.getParameterWidget (2));
    ASSERT_NE (y, nullptr);
    // A synchronous notification runs the listeners before setValue returns, so the events can be
    // counted without draining messages first.
    y->slider->setValue (0.9, juce::sendNotificationSync);
    EXPECT_EQ (countEvents (queue, "y"), 2);
    // The total equals the count for "y", which shows that no other channel received anything.
    EXPECT_EQ (queue.getEventCount(), 2);
    EXPECT_NEAR (instrument.processor->getParameter (2), 0.9f, 1.0e-6f);

    // The combo box is found by its name whatever its case.
    queue.clearEvents();
    auto* w = dynamic_cast<VeltrimComboBox*> (panel.getParameterWidget (1));
    ASSERT_NE (w, nullptr);
    w->combo->setName (w->combo->getName().toUpperCase());
    // Item ids count from 1: id 2 is "tri", and the parameter becomes 2 rather than a position
    // counted from 0.
    w->combo->setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (instrument.processor->getParameter (1), 2.0f);
    EXPECT_EQ (countEvents (queue, "w"), 2);
}

TEST (PanelLookup, AnOutdatedIndexIsNeverServed)
{
    Instrument instrument (makeCsd (sectionOf ({ "hslider bounds(10, 10, 150, 50) channel(\"x\") range(0, 1, 0.1)",
                                                 "hslider bounds(10, 70, 150, 50) channel(\"y\") range(0, 1, 0.2)" })));
    auto& panel = *instrument.panel;
    // The auto makes a copy of the string, so the old name outlives the renaming of the attribute
    // below.
    const auto nameOfY = instrument.processor->getInteractiveDescription (1).getStringAttribute ("name");

    // The processor's list changes under the panel without a new building pass.
    instrument.processor->getInteractiveDescription (1).setStringAttribute ("name", "renamed");

    // The index was built while description 1 still had its old name. Asking for that name must
    // give nothing instead of 1, and the new name must be found although no rebuild has entered
    // it. The second argument chooses a match that ignores case.
    EXPECT_TRUE (panel.findDescriptionsNamed (nameOfY, false).isEmpty());
    EXPECT_EQ (panel.findDescriptionsNamed ("renamed", false), juce::Array<int> (1));
    EXPECT_EQ (panel.findDescriptionsNamed ("RENAMED", true), juce::Array<int> (1));
}
