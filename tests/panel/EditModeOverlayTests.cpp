/*
 * Exercises the edit-mode overlay, which lays an alias over each direct child of the widget panel
 * and turns mouse gestures on it into new widget bounds and panel messages. The fixture puts
 * overlay and panel side by side in one host and gives the panel a container with two children and
 * a plain slider. Tests call the mouse handlers with hand-made events, then check bounds, which
 * change at once, and messages, which arrive later through the message loop. The last test covers
 * the question asked before a plant file is overwritten.
 */
#include "panel/editmode/ComponentLayoutEditor.h"
#include "panel/editmode/VeltrimMainPanel.h"
#include "engine/VeltrimSettings.h"
#include "common/TestFixtures.h"

#include <gtest/gtest.h>
#include <cstdlib>

namespace
{
    // The overlay tells containers by their class name.
    struct FakeVeltrimGroupbox : public juce::Component
    {
    };

    struct MessageLog : public juce::ActionListener
    {
        void actionListenerCallback (const juce::String& message) override { messages.add (message); }

        // Runs the message loop until at least this many messages have come; the caller then
        // compares the list itself, which also catches surplus ones.
        bool waitFor (int count)
        {
            return VeltrimTest::pumpUntil ([this, count]
                                           { return messages.size() >= count; });
        }

        juce::StringArray messages;
    };

    const juce::String panelMessage ("Message sent from VeltrimMainPanel");

    class EditModeOverlay : public ::testing::Test
    {
    protected:
        // The widgets are placed and added before the overlay gets its target, so the aliases have
        // something to copy. The container goes in first and has index 0; the slider has index 1.
        void SetUp() override
        {
            host.setBounds (0, 0, 400, 400);
            widgetPanel.setBounds (0, 0, 400, 400);
            host.addAndMakeVisible (overlay);
            host.addAndMakeVisible (widgetPanel);

            container.setBounds (50, 50, 200, 100);
            containerChildren[0].setBounds (10, 10, 50, 50);
            containerChildren[1].setBounds (100, 20, 80, 40);
            container.addAndMakeVisible (containerChildren[0]);
            container.addAndMakeVisible (containerChildren[1]);
            slider.setBounds (300, 300, 60, 60);
            widgetPanel.addAndMakeVisible (container);
            widgetPanel.addAndMakeVisible (slider);

            overlay.setTargetPanel (&widgetPanel);
            overlay.setEnabled (true);
            widgetPanel.addActionListener (&log);
        }

        // The log is the last member and so the first to be destroyed; the panel must have let go
        // of it by then.
        void TearDown() override
        {
            widgetPanel.removeActionListener (&log);
        }

        // The positions are relative to eventComponent, which is also given as the originator. A
        // position away from the press marks the event as a drag.
        juce::MouseEvent makeEvent (juce::Component& eventComponent, juce::Point<float> position,
                                    juce::Point<float> downPosition, juce::ModifierKeys mods)
        {
            return { juce::Desktop::getInstance().getMainMouseSource(), position, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                     &eventComponent, &eventComponent, juce::Time::getCurrentTime(), downPosition,
                     juce::Time::getCurrentTime(), 1, position != downPosition };
        }

        /** Presses the alias at a point, drags it by the offset (when not zero) and releases. */
        void pressDragRelease (ChildAlias& alias, juce::Point<float> at, juce::Point<float> offset,
                               juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
        {
            alias.mouseDown (makeEvent (alias, at, at, mods));

            if (offset != juce::Point<float>())
                alias.mouseDrag (makeEvent (alias, at + offset, at, mods));

            // The buttons are already up in a mouse-up event, hence the empty modifiers.
            alias.mouseUp (makeEvent (alias, at + offset, at, {}));
        }

        // addAndMakeVisible takes no ownership, so the components live and die as members.
        // Destruction runs from the bottom up, which removes the overlay before the panel it
        // targets.
        juce::Component host;
        VeltrimMainPanel widgetPanel;
        ComponentLayoutEditor overlay;
        FakeVeltrimGroupbox container;
        juce::Component containerChildren[2], slider;
        MessageLog log;
    };
}

// The container's own two children get no alias. The test never sets the overlay's bounds, so
// matching the panel shows that the overlay took them from its target.
TEST_F (EditModeOverlay, OneAliasPerPanelChildOverItsWidget)
{
    ASSERT_EQ (overlay.getNumAliases(), 2);
    EXPECT_EQ (overlay.getBounds(), widgetPanel.getBounds());
    EXPECT_EQ (overlay.getAlias (0)->getBounds(), container.getBounds());
    EXPECT_EQ (overlay.getAlias (1)->getBounds(), slider.getBounds());
    EXPECT_EQ (overlay.getAlias (0)->getTarget(), &container);

    overlay.setEnabled (false);
    EXPECT_FALSE (overlay.isVisible());
    overlay.setEnabled (true);
    EXPECT_TRUE (overlay.isVisible());
}

// A plain click still sends the full sequence of three messages. For a container it also records
// the child rectangles, and as nothing was resized the old and the new list are equal.
TEST_F (EditModeOverlay, PressWithoutMovingSendsDownPushUpAndKeepsChildBounds)
{
    auto& alias = *overlay.getAlias (0);
    pressDragRelease (alias, { 100.0f, 50.0f }, {});

    ASSERT_TRUE (log.waitFor (3));
    EXPECT_EQ (log.messages, (juce::StringArray { panelMessage + ":Down", panelMessage, panelMessage + ":Up" }));
    EXPECT_EQ (widgetPanel.currentBounds, juce::Rectangle<int> (50, 50, 200, 100));
    EXPECT_EQ (widgetPanel.getCurrentChildIndex(), 0);
    EXPECT_EQ (widgetPanel.getMouseState(), "up");
    EXPECT_EQ (widgetPanel.resizedChildBounds,
               (juce::Array<juce::Rectangle<int>> { containerChildren[0].getBounds(), containerChildren[1].getBounds() }));
    EXPECT_EQ (widgetPanel.pressChildBounds, widgetPanel.resizedChildBounds);
}

// The slider goes from (300, 300) by (-20, -30) to (280, 270). It has no children, so the child
// list stays empty.
TEST_F (EditModeOverlay, DragMovesTheWidgetWithinTheOverlay)
{
    auto& alias = *overlay.getAlias (1);
    pressDragRelease (alias, { 10.0f, 10.0f }, { -20.0f, -30.0f });

    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (280, 270, 60, 60));
    EXPECT_EQ (widgetPanel.currentBounds, slider.getBounds());
    EXPECT_TRUE (widgetPanel.resizedChildBounds.isEmpty());

    // Far past the edge: the whole alias stays inside the overlay.
    pressDragRelease (alias, { 10.0f, 10.0f }, { 500.0f, 500.0f });
    // A free move would end at (780, 770). In an overlay of 400 by 400 a widget 60 wide and high
    // can start at 340 at most.
    EXPECT_TRUE (overlay.getLocalBounds().contains (alias.getBounds()));
    EXPECT_EQ (slider.getBounds(), alias.getBounds());
}

// Child bounds are relative to their container, so a move leaves them as they are and both lists
// stay empty. pressBounds keeps (50, 50) while currentBounds follows to (70, 60).
TEST_F (EditModeOverlay, MovingAContainerRecordsNoChildBounds)
{
    auto& alias = *overlay.getAlias (0);
    pressDragRelease (alias, { 100.0f, 50.0f }, { 20.0f, 10.0f });

    EXPECT_EQ (container.getBounds(), juce::Rectangle<int> (70, 60, 200, 100));
    EXPECT_EQ (widgetPanel.currentBounds, juce::Rectangle<int> (70, 60, 200, 100));
    EXPECT_EQ (widgetPanel.pressBounds, juce::Rectangle<int> (50, 50, 200, 100));
    EXPECT_TRUE (widgetPanel.resizedChildBounds.isEmpty());
    EXPECT_TRUE (widgetPanel.pressChildBounds.isEmpty());
    EXPECT_EQ (containerChildren[0].getBounds(), juce::Rectangle<int> (10, 10, 50, 50));
}

// Growing from 200 by 100 to 300 by 200 scales children by 1.5 across and 2 down. The first child
// goes from (10, 10, 50, 50) to (15, 20, 75, 100), the second from (100, 20, 80, 40) to (150, 40,
// 120, 80).
TEST_F (EditModeOverlay, ResizingAContainerFromItsCornerScalesItsChildren)
{
    auto& alias = *overlay.getAlias (0);
    auto* border = alias.getChildComponent (0);
    ASSERT_NE (border, nullptr);

    const juce::Point<float> corner (198.0f, 98.0f);
    // The events name the border as their component, which is how the alias receives a press on
    // its edge as opposed to one on its face.
    alias.mouseDown (makeEvent (*border, corner, corner, juce::ModifierKeys::leftButtonModifier));
    alias.setSize (300, 200); // what the border does while it is dragged
    alias.pushBoundsToTarget();
    alias.mouseUp (makeEvent (*border, corner + juce::Point<float> (100.0f, 100.0f), corner, {}));

    EXPECT_EQ (container.getBounds(), juce::Rectangle<int> (50, 50, 300, 200));
    EXPECT_EQ (containerChildren[0].getBounds(), juce::Rectangle<int> (15, 20, 75, 100));
    EXPECT_EQ (containerChildren[1].getBounds(), juce::Rectangle<int> (150, 40, 120, 80));
    EXPECT_EQ (widgetPanel.resizedChildBounds,
               (juce::Array<juce::Rectangle<int>> { containerChildren[0].getBounds(), containerChildren[1].getBounds() }));
    EXPECT_EQ (widgetPanel.currentBounds, juce::Rectangle<int> (50, 50, 300, 200));
}

// Child index 0 is the back and the last index the front. A pressed container must stay at the
// back, in the overlay and in the panel, or it would cover the widgets that lie over it; a pressed
// slider comes to the front.
TEST_F (EditModeOverlay, ContainersStayBehindOtherAliases)
{
    auto& containerAlias = *overlay.getAlias (0);
    auto& sliderAlias = *overlay.getAlias (1);

    pressDragRelease (containerAlias, { 5.0f, 5.0f }, { 1.0f, 1.0f });
    EXPECT_EQ (overlay.getIndexOfChildComponent (&containerAlias), 0);
    EXPECT_EQ (widgetPanel.getIndexOfChildComponent (&container), 0);

    pressDragRelease (sliderAlias, { 5.0f, 5.0f }, { 1.0f, 1.0f });
    EXPECT_EQ (overlay.getIndexOfChildComponent (&sliderAlias), overlay.getNumChildComponents() - 1);
}

TEST_F (EditModeOverlay, DeleteChoiceSendsTheDeleteMessage)
{
    auto& alias = *overlay.getAlias (1);
    alias.handleMenuResult (2);
    alias.handleMenuResult (0); // menu dismissed: nothing

    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_EQ (log.messages, juce::StringArray (panelMessage + ":delete:"));
}

// The existing plant lies in a subfolder, so the search for a taken name has to go below the
// repository's top level. A refusal leads to one alert and no message; a free name is sent without
// a question.
TEST_F (EditModeOverlay, OnlyTheYesButtonOverwritesAnExistingPlant)
{
    const auto home = juce::File::createTempFile ("home");
    ASSERT_TRUE (home.createDirectory());
    const auto repository = home.getChildFile ("plants");
    ASSERT_TRUE (repository.getChildFile ("sub").createDirectory());
    ASSERT_TRUE (repository.getChildFile ("sub/synth.plant").replaceWithText ("groupbox bounds(0, 0, 10, 10)"));

    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    // HOME is changed first, so that the settings store is created under the temporary folder.
    auto& store = VeltrimSettings::createSettingsStore();
    writeStringSetting (store, "PlantFileDir", repository.getFullPathName());

    struct Case
    {
        const char* name;
        int buttonPressed;
        bool sent;
        int questions;
        int alerts;
    };

    const Case cases[] = {
        { "synth", 1, true, 1, 0 },   // Yes
        { "synth", 2, false, 1, 1 },  // No
        { "synth", 0, false, 1, 1 },  // Escape or the close button
        { "Synth", 0, true, 0, 0 },   // another name (case counts): no question
        { " synth ", 1, true, 1, 0 }, // the name as the panel writes it, trimmed, is taken
        { "", 0, true, 0, 0 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " " + juce::String (c.buttonPressed));
        int questions = 0, alerts = 0;

        // Stands in for the message boxes and returns the number of the button pressed. It refers
        // to this round's counters, so each round installs a new one.
        setModalBoxHook ([&] (const juce::String& title, const juce::String& message, const juce::StringArray& buttons)
                         {
            EXPECT_EQ (title, "Veltrim Message");

            if (message == "Do you wish to overwrite the existing plant?")
            {
                EXPECT_EQ (buttons, (juce::StringArray { "Yes", "No" }));
                ++questions;
                return c.buttonPressed;
            }

            EXPECT_EQ (message, "Nothing written to repository");
            ++alerts;
            return 1; });

        log.messages.clear();
        overlay.getAlias (0)->addToRepository (c.name);
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());

        EXPECT_EQ (questions, c.questions);
        EXPECT_EQ (alerts, c.alerts);
        // The name goes out exactly as it was given: " synth " is trimmed for the comparison with
        // existing files but not in the message, and an empty name is passed on too.
        EXPECT_EQ (log.messages, c.sent ? juce::StringArray (panelMessage + ":AddingPlant:" + c.name) : juce::StringArray());
    }

    // The hook still refers to counters that no longer exist, so it is removed before anything
    // else can open a box.
    setModalBoxHook (nullptr);
    VeltrimSettings::destroySettingsStore();
    home.deleteRecursively();
}
