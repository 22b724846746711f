#include "PanelTestHelpers.h"
#include "PaintTestHelpers.h"
#include <panel/widgets/VeltrimXYController.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    const juce::String panelMessage ("Message sent from VeltrimMainPanel");

    // A pad 220 wide has an 18-pixel ball on a 210 x 200 canvas at (5, 5): the canvas centre
    // (105, 100) is the middle of both ranges.
    const juce::String padLine ("xypad bounds(20, 10, 220, 245), channel(\"cx\", \"cy\"), rangex(0, 200, 20), rangey(-50, 50, 10), text(\"Filter\")");

    /** The panel of an instrument put on screen, so that mouse events travel as a user's do:
        through the window, to the component under the mouse and its mouse listeners.
    */
    struct OnScreen
    {
        explicit OnScreen (Instrument& shown)
            : instrument (shown)
        {
            auto& panel = *instrument.panel;
            panel.addToDesktop (0);
            panel.setVisible (true);

            // The tests step every timer themselves.
            instrument.processor->stopTimer();
        }

        ~OnScreen()
        {
            juce::ModifierKeys::currentModifiers = {};
        }

        VeltrimXYController& pad (int descriptionIndex) const
        {
            auto* widget = dynamic_cast<VeltrimXYController*> (instrument.panel->findParameterWidget (descriptionIndex));
            EXPECT_NE (widget, nullptr);
            return *widget;
        }

        /** A mouse event at a point of the component (buttons as given; none releases). */
        void mouse (juce::Component& component, juce::Point<float> point, juce::ModifierKeys buttons)
        {
            auto* peer = instrument.panel->getPeer();
            ASSERT_NE (peer, nullptr);
            const auto inPeer = instrument.panel->getLocalPoint (&component, point);
            juce::ModifierKeys::currentModifiers = buttons;
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer, buttons,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis() + ++eventCount);
        }

        /** Presses at the first point, drags through the others and releases at the last. */
        void gesture (juce::Component& component, std::initializer_list<juce::Point<float>> points, bool rightButton = false)
        {
            const auto button = rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;

            for (auto point : points)
                mouse (component, point, button);

            mouse (component, *(points.end() - 1), {});
        }

        /** Starts the pad's ball moving by itself along a line drawn corner to corner. */
        void drawLine (VeltrimXYController& widget, int mode)
        {
            auto& toggle = widget.pad->getModeToggle (mode);
            gesture (toggle, { toggle.getLocalBounds().getCentre().toFloat() });
            auto& canvas = widget.pad->getCanvas();
            const auto w = (float) canvas.getWidth(), h = (float) canvas.getHeight();
            gesture (canvas, { { 0.3f * w, 0.7f * h }, { 0.5f * w, 0.5f * h }, { 0.8f * w, 0.2f * h } }, true);
        }

        /** One 20 ms step of every timer that moves a pad: the processor's, each automation's
            (which tells the processor), then the panel's.
        */
        void step()
        {
            auto& processor = *instrument.processor;
            processor.timerCallback();

            for (int k = 0; k < processor.getXYAutomationCount(); ++k)
            {
                processor.getXYAutomation (k)->timerCallback();
                processor.getXYAutomation (k)->dispatchPendingMessages();
            }

            instrument.panel->timerCallback();
        }

        Instrument& instrument;
        juce::int64 eventCount = 0;
    };

    juce::String textOf (VeltrimXYController& widget, int axis)
    {
        return widget.pad->getValueDisplay (axis).getValueText();
    }

    juce::Image paintCanvas (XYCanvas& canvas)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, canvas.getWidth()), juce::jmax (1, canvas.getHeight()), true);
        juce::Graphics g (image);
        canvas.paintEntireComponent (g, false);
        return image;
    }

    /** The colour at the centre of the ball, as the canvas paints it. */
    juce::Colour ballCentreColour (XYCanvas& canvas)
    {
        const auto image = paintCanvas (canvas);
        const auto centre = canvas.getBallPosition() + juce::Point<float> (canvas.getBallSize() / 2.0f, canvas.getBallSize() / 2.0f);
        return image.getPixelAt ((int) centre.x, (int) centre.y);
    }
}

//==============================================================================
TEST (XYPad, BallAndTogglesAreSizedByThePadsWidth)
{
    struct Case
    {
        int width;
        float ballSize;
        int toggleWidth;
    };
    const Case cases[] = { { 60, 8.0f, 12 }, { 100, 10.0f, 20 }, { 149, 14.9f, 29 }, { 150, 15.0f, 30 }, { 400, 18.0f, 30 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        XYPad pad (nullptr, "t", 0, 100, 0, 100, 2, juce::Colours::red, juce::Colours::white, 0, 0);
        pad.setSize (c.width, 200);
        EXPECT_FLOAT_EQ (pad.getBallSize(), c.ballSize);
        EXPECT_FLOAT_EQ (pad.getCanvas().getBallSize(), c.ballSize);
        EXPECT_EQ (pad.getModeToggle (0).getWidth(), c.toggleWidth);
        EXPECT_EQ (pad.getModeToggle (1).getX(), c.toggleWidth + 10);
    }
}

TEST (XYPad, PressesGiveTheValuesUnderTheBallClampedToTheRangesAndReachCsound)
{
    Instrument instrument (makeCsd ("form size(300, 300)\n" + padLine));
    OnScreen screen (instrument);
    auto& widget = screen.pad (0);
    auto& canvas = widget.pad->getCanvas();
    ASSERT_EQ (canvas.getBounds(), juce::Rectangle<int> (5, 5, 210, 200));

    // The file's values first.
    EXPECT_EQ (textOf (widget, 0), "20.00");
    EXPECT_EQ (textOf (widget, 1), "10.00");

    struct Case
    {
        std::initializer_list<juce::Point<float>> points; // press, drag..., release
        float x, y;
        const char *textX, *textY;
    };
    const Case cases[] = {
        { { { 105, 100 } }, 100.0f, 0.0f, "100.00", "0.00" },                  // the centre
        { { { 0, 0 } }, 0.0f, 50.0f, "0.00", "50.00" },                        // the top-left corner: (minX, maxY)
        { { { 150, 60 }, { 900, 700 } }, 200.0f, -50.0f, "200.00", "-50.00" }, // dragged far outside
        { { { 57, 145.5f } }, 50.0f, -25.0f, "50.00", "-25.00" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + ", " + juce::String (c.y));
        screen.gesture (canvas, c.points);

        EXPECT_FLOAT_EQ (widget.getValueAt (0), c.x);
        EXPECT_FLOAT_EQ (widget.getValueAt (1), c.y);
        EXPECT_EQ (textOf (widget, 0), c.textX);
        EXPECT_EQ (textOf (widget, 1), c.textY);
        EXPECT_TRUE (canvas.getMouseMode()); // a left drag shows the filled ball

        // Both values go to the pad's two parameters, and from there to its Csound channels.
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        EXPECT_FLOAT_EQ (instrument.processor->getParameter (0), c.x);
        EXPECT_FLOAT_EQ (instrument.processor->getParameter (1), c.y);
        instrument.render (4);
        EXPECT_NEAR (instrument.readChannel ("cx"), c.x, 1.0e-5);
        EXPECT_NEAR (instrument.readChannel ("cy"), c.y, 1.0e-5);
    }

    // Through the widget interface, as snapshots and tests set values: one value at a time.
    widget.setValueAt (1, 30.0f, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (instrument.processor->getParameter (0), 50.0f);
    EXPECT_FLOAT_EQ (instrument.processor->getParameter (1), 30.0f);
    EXPECT_EQ (textOf (widget, 1), "30.00");
}

TEST (XYPad, TheExamplesPadSetsTheFiltersCutoffAndResonance)
{
    const auto example = juce::File (VELTRIM_TEST_DATA_DIR).getParentDirectory().getParentDirectory().getChildFile ("examples/XYPad.csd");
    ASSERT_TRUE (example.existsAsFile());

    Instrument instrument (example.loadFileAsString());
    OnScreen screen (instrument);
    auto& canvas = screen.pad (instrument.findInteractive ("cutoff")).pad->getCanvas();

    // The top-right corner: the highest cutoff and resonance, and the filter still sounds.
    screen.gesture (canvas, { { (float) canvas.getWidth() - 1.0f, 0.0f } });
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    const auto output = instrument.VeltrimTest::Instrument::render (8, 512);
    EXPECT_NEAR (instrument.readChannel ("cutoff"), 8000.0, 1.0e-3);
    EXPECT_NEAR (instrument.readChannel ("resonance"), 90.0, 1.0e-3);
    EXPECT_GT (output.getMagnitude (0, 0, output.getNumSamples()), 0.01f);
}

TEST (XYPad, AutomationMovesTheBallAndBothChannelsUntilAPressStopsIt)
{
    for (const int mode : { 0, 1 })
    {
        SCOPED_TRACE (mode);
        Instrument instrument (makeCsd ("form size(300, 300)\n" + padLine));
        OnScreen screen (instrument);
        auto& widget = screen.pad (0);
        auto& canvas = widget.pad->getCanvas();
        auto* automation = widget.pad->getAutomation();
        ASSERT_NE (automation, nullptr);

        screen.drawLine (widget, mode);
        ASSERT_TRUE (automation->isAutomating());
        EXPECT_EQ (automation->getMode(), mode);
        EXPECT_GT (automation->getSpeed(), 0.0f);
        EXPECT_FLOAT_EQ ((float) widget.pad->getSpeedSlider().getValue(), std::round (automation->getSpeed() * 100.0f) / 100.0f);
        EXPECT_FALSE (canvas.getMouseMode()); // the outlined ball

        // Mode 1 shows both ends of the line to drag; mode 0 keeps them hidden.
        ASSERT_NE (canvas.getHandle (1), nullptr);
        EXPECT_EQ (canvas.getHandle (0)->isVisible() && canvas.getHandle (1)->isVisible(), mode == 1);
        EXPECT_EQ (canvas.getHandle (1)->getParentComponent() == &canvas, mode == 1);

        // Each step moves the ball and both channels, always inside the ranges.
        auto lastBall = canvas.getBallPosition();
        double lastX = instrument.readChannel ("cx"), lastY = instrument.readChannel ("cy");

        for (int s = 0; s < 6; ++s)
        {
            screen.step();
            screen.step();
            instrument.render (2);
            const double x = instrument.readChannel ("cx"), y = instrument.readChannel ("cy");
            EXPECT_NE (canvas.getBallPosition(), lastBall) << s;
            EXPECT_NE (x, lastX) << s;
            EXPECT_NE (y, lastY) << s;
            EXPECT_TRUE (x >= 0.0 && x <= 200.0 && y >= -50.0 && y <= 50.0) << x << ", " << y;
            EXPECT_FLOAT_EQ (widget.getValueAt (0), (float) x);
            EXPECT_FLOAT_EQ (widget.getValueAt (1), (float) y);
            lastBall = canvas.getBallPosition();
            lastX = x;
            lastY = y;
        }

        // A left press stops the motion and the speed; the ball goes where the press is.
        screen.gesture (canvas, { { 105, 100 } });
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        EXPECT_FALSE (automation->isAutomating());
        EXPECT_EQ (automation->getSpeed(), 0.0f);
        EXPECT_EQ (canvas.getHandle (1), nullptr);
        EXPECT_FLOAT_EQ (instrument.processor->getParameter (0), 100.0f);
        screen.step();
        EXPECT_FLOAT_EQ (instrument.processor->getParameter (0), 100.0f);
    }
}

TEST (XYPad, TheLineFadesOutInModeZeroAndStaysFaintInModeOne)
{
    struct Case
    {
        int mode;
        float lineAlphaAfterFade;
    };

    for (const auto& c : { Case { 0, 0.0f }, Case { 1, 0.4f } })
    {
        SCOPED_TRACE (c.mode);
        Instrument instrument (makeCsd ("form size(300, 300)\n" + padLine));
        OnScreen screen (instrument);
        auto& canvas = screen.pad (0).pad->getCanvas();
        screen.drawLine (screen.pad (0), c.mode);
        EXPECT_FLOAT_EQ (canvas.getLineAlpha(), 1.0f);
        EXPECT_FLOAT_EQ (canvas.getHighlightAlpha(), 0.5f);

        for (int i = 0; i < 30; ++i)
        {
            if (canvas.isTimerRunning (XYCanvas::fadeTimer))
                canvas.timerCallback (XYCanvas::fadeTimer);

            if (canvas.isTimerRunning (XYCanvas::highlightTimer))
                canvas.timerCallback (XYCanvas::highlightTimer);
        }

        EXPECT_FALSE (canvas.isTimerRunning (XYCanvas::fadeTimer));
        EXPECT_FALSE (canvas.isTimerRunning (XYCanvas::highlightTimer));
        EXPECT_NEAR (canvas.getLineAlpha(), c.lineAlphaAfterFade, 1.0e-4f);
        EXPECT_LE (canvas.getHighlightAlpha(), 1.0e-4f); // no cross drawn any more

        // What shows: in mode 1 the line's middle keeps the ball's saturated colour.
        const auto middle = canvas.getLinePath().getPointAlongPath (canvas.getLinePath().getLength() / 2.0f);
        const auto pixel = paintCanvas (canvas).getPixelAt ((int) middle.x, (int) middle.y);
        EXPECT_EQ (pixel.getAlpha() > 0, c.mode == 1) << pixel.toString();
    }
}

TEST (XYPad, HandlesStayInsideTheCanvasAndRedrawTheLine)
{
    Instrument instrument (makeCsd ("form size(300, 300)\n" + padLine));
    OnScreen screen (instrument);
    auto& widget = screen.pad (0);
    auto& canvas = widget.pad->getCanvas();
    screen.drawLine (widget, 1);
    auto* automation = widget.pad->getAutomation();
    auto& end = *canvas.getHandle (1);
    const auto speedBefore = automation->getSpeed();

    // Dragged far past the canvas's corner, the end handle stops at the edge; the ball and the
    // values stay where they are, and the moving ball follows the new line.
    const auto valueX = widget.getValueAt (0);
    const auto centre = end.getLocalBounds().getCentre().toFloat();
    screen.gesture (end, { centre, centre + juce::Point<float> (400, 400) });
    EXPECT_TRUE (canvas.getLocalBounds().contains (end.getBounds())) << end.getBounds().toString();
    EXPECT_EQ (end.getRight(), canvas.getWidth());
    EXPECT_EQ (end.getBottom(), canvas.getHeight());
    EXPECT_TRUE (automation->isAutomating());
    EXPECT_EQ (automation->getSpeed(), speedBefore);
    EXPECT_FLOAT_EQ (widget.getValueAt (0), valueX);

    const auto half = canvas.getBallSize() / 2.0f;
    EXPECT_EQ (automation->getPathEnd(), end.getPosition().toFloat() + juce::Point<float> (half, half));
}

TEST (XYPad, TogglesChooseTheModeOfTheNextMotion)
{
    XYPad pad (nullptr, "t", 0, 100, 0, 100, 2, juce::Colours::red, juce::Colour (0xffa0a0a0), 0, 0);
    pad.setSize (200, 200);
    EXPECT_TRUE (pad.getModeToggle (0).getToggleState());
    EXPECT_FALSE (pad.getModeToggle (1).getToggleState());

    pad.getModeToggle (1).triggerClick();
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_EQ (pad.getSelectedMode(), 1);
    EXPECT_EQ (pad.getCanvas().getAutomationMode(), 1);
    EXPECT_FALSE (pad.getModeToggle (0).getToggleState());

    // A toggle that is on shows its icon in the toggle colour (cornflower blue with a grey font
    // colour); the other in the surface colour.
    auto brightest = [] (XYToggle& toggle)
    {
        const auto image = PaintTestHelpers::paintRoutine (toggle.getWidth(), toggle.getHeight(), [&] (juce::Graphics& g)
                                                           { toggle.paintEntireComponent (g, false); });
        int blue = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                blue = juce::jmax (blue, (int) image.getPixelAt (x, y).getBlue() - (int) image.getPixelAt (x, y).getRed());

        return blue;
    };
    EXPECT_GT (brightest (pad.getModeToggle (1)), 100);
    EXPECT_LT (brightest (pad.getModeToggle (0)), 40);
}

TEST (XYPad, EveryPadDrawsItsOwnBall)
{
    // Two pads of different colours, and two of one colour and different sizes, side by side.
    Instrument instrument (makeCsd ("form size(700, 300)\n"
                                    "xypad bounds(0, 0, 200, 200), channel(\"ax\", \"ay\"), colour(255, 0, 0)\n"
                                    "xypad bounds(210, 0, 200, 200), channel(\"bx\", \"by\"), colour(0, 0, 255)\n"
                                    "xypad bounds(420, 0, 100, 200), channel(\"cx\", \"cy\"), colour(0, 0, 255)\n"));
    auto& panel = *instrument.panel;
    auto canvasOf = [&] (int index) -> XYCanvas&
    { return dynamic_cast<VeltrimXYController&> (*panel.findParameterWidget (index)).pad->getCanvas(); };

    for (auto index : { 0, 2, 4 })
        canvasOf (index).setMouseMode (true);

    EXPECT_TRUE (PaintTestHelpers::near (ballCentreColour (canvasOf (0)), juce::Colours::red));
    EXPECT_TRUE (PaintTestHelpers::near (ballCentreColour (canvasOf (2)), juce::Colour (0, 0, 255)));
    EXPECT_TRUE (PaintTestHelpers::near (ballCentreColour (canvasOf (4)), juce::Colour (0, 0, 255)));

    // The smaller pad's ball is smaller, and so is what it paints.
    auto ballPixels = [] (XYCanvas& canvas)
    {
        const auto image = paintCanvas (canvas);
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt (x, y).getBlue() > 200 ? 1 : 0;

        return count;
    };
    EXPECT_FLOAT_EQ (canvasOf (2).getBallSize(), 18.0f);
    EXPECT_FLOAT_EQ (canvasOf (4).getBallSize(), 10.0f);
    EXPECT_GT (ballPixels (canvasOf (2)), 2 * ballPixels (canvasOf (4)));
}

//==============================================================================
TEST (XYPadFaults, APadIsToldFromItsYEntryByItsAxisNotByItsName)
{
    // Names containing the Y entry's suffix build their pad and write both values.
    for (const auto* name : { "dummy", "myDummyPad", "dummydummy" })
    {
        SCOPED_TRACE (name);
        Instrument instrument (makeCsd ("form size(300, 300)\nxypad bounds(20, 10, 220, 245), channel(\"cx\", \"cy\"), "
                                        "rangex(0, 200, 20), rangey(-50, 50, 10), text(\"t\")" +
                                        juce::String (", name(\"") + name + "\")"));
        auto& panel = *instrument.panel;
        ASSERT_EQ (instrument.processor->getInteractiveDescriptionCount(), 2);
        ASSERT_EQ (panel.getNumParameterWidgets(), 1);
        auto* widget = dynamic_cast<VeltrimXYController*> (panel.findParameterWidget (0));
        ASSERT_NE (widget, nullptr);
        EXPECT_EQ (widget->getParentComponent(), panel.getWidgetPanel());
        EXPECT_TRUE (widget->isVisible());

        auto& queue = instrument.processor->getChannelEventQueue();
        juce::StringArray channels;

        for (int e = 0; e < queue.getEventCount(); ++e)
            channels.addIfNotAlreadyThere (queue.getEvent (e).channel);

        EXPECT_TRUE (channels.contains ("cx") && channels.contains ("cy")) << channels.joinIntoString (" ").toStdString();
        EXPECT_EQ (panel.getLastParameterValues(), (juce::Array<float> { 20.0f, 10.0f }));
    }
}

TEST (XYPadFaults, AfterADeleteOrAReloadEachAutomationDrivesItsOwnPadsChannelsOnly)
{
    // Two pads and a slider after them. The first pad goes (deleted in edit mode, or its line
    // removed in the code editor) while both balls move.
    const juce::String before ("form size(600, 300)\n"
                               "xypad bounds(0, 0, 200, 245), channel(\"ax\", \"ay\"), rangex(0, 100, 0), rangey(0, 100, 0)\n"
                               "xypad bounds(210, 0, 200, 245), channel(\"bx\", \"by\"), rangex(0, 10, 0), rangey(0, 10, 0)\n"
                               "hslider bounds(420, 0, 150, 30), channel(\"level\"), range(0, 1, 0.25)\n");
    const auto csd = makeCsd (before);

    for (const bool throughEditMode : { true, false })
    {
        SCOPED_TRACE (throughEditMode ? "deleted in edit mode" : "reloaded without it");
        Instrument instrument (csd);
        OnScreen screen (instrument);
        auto& processor = *instrument.processor;
        screen.drawLine (screen.pad (0), 0);
        screen.drawLine (screen.pad (2), 1);
        ASSERT_EQ (processor.getXYAutomationCount(), 2);
        auto* kept = screen.pad (2).pad->getAutomation();

        if (throughEditMode)
        {
            processor.setLayoutEditing (true);
            instrument.panel->showLayoutEditor (true);
            instrument.panel->getWidgetPanel()->pressBounds = { 0, 0, 200, 245 };
            instrument.panel->actionListenerCallback (panelMessage + ":Down");
            instrument.panel->actionListenerCallback (panelMessage + ":delete:");
            // What the main window does when told that controls were deleted.
            processor.loadWidgetDescriptions (processor.loadCsdText());
        }
        else
        {
            processor.loadWidgetDescriptions (makeCsd (before.fromFirstOccurrenceOf ("\n", false, false)
                                                           .fromFirstOccurrenceOf ("\n", false, false)
                                                           .replace ("hslider", "form size(600, 300)\nhslider")));
        }

        // The second pad is now parameters 0 and 1, the slider 2; the first pad's motion is gone.
        ASSERT_EQ (processor.getInteractiveDescriptionCount(), 3);
        EXPECT_EQ (processor.getInteractiveDescription (0).getStringAttribute ("channel"), "bx");
        ASSERT_EQ (processor.getXYAutomationCount(), 1);
        EXPECT_EQ (processor.getXYAutomation (0), kept);
        EXPECT_EQ (kept->paramIndex, 0);
        EXPECT_TRUE (kept->isAutomating());

        auto& widget = screen.pad (0);
        EXPECT_EQ (widget.pad->getAutomation(), kept);
        EXPECT_NE (widget.pad->getCanvas().getHandle (1), nullptr); // its line shows again

        // After one step the parameters show where the ball is; ten more move it on.
        const auto level = processor.getParameter (2);
        screen.step();
        const auto x = processor.getParameter (0), y = processor.getParameter (1);

        for (int s = 0; s < 10; ++s)
            screen.step();

        instrument.render (2);
        EXPECT_EQ (processor.getParameter (2), level);
        EXPECT_NEAR (instrument.readChannel ("level"), level, 1.0e-6);
        EXPECT_NE (processor.getParameter (0), x) << "the kept motion moves its pad";
        EXPECT_NE (processor.getParameter (1), y) << "the kept motion moves its pad";
        EXPECT_TRUE (processor.getParameter (0) >= 0.0f && processor.getParameter (0) <= 10.0f);
        EXPECT_TRUE (processor.getParameter (1) >= 0.0f && processor.getParameter (1) <= 10.0f);
        EXPECT_NEAR (instrument.readChannel ("bx"), processor.getParameter (0), 1.0e-4);
        EXPECT_NEAR (instrument.readChannel ("by"), processor.getParameter (1), 1.0e-4);
        EXPECT_FLOAT_EQ (widget.getValueAt (0), processor.getParameter (0));
    }
}

TEST (XYPadFaults, AReloadedPadMapsItsMotionWithItsNewSizeAndRange)
{
    Instrument instrument (makeCsd ("form size(600, 600)\nxypad bounds(0, 0, 200, 245), channel(\"ax\", \"ay\"), rangex(0, 10, 0), rangey(0, 10, 0)"));
    OnScreen screen (instrument);
    auto& processor = *instrument.processor;

    // The code editor's "Update GUI" with a larger pad over a wider range.
    processor.loadWidgetDescriptions (makeCsd ("form size(600, 600)\nxypad bounds(0, 0, 400, 445), channel(\"ax\", \"ay\"), rangex(100, 1000, 100), rangey(-1, 1, 0)"));
    auto& widget = screen.pad (0);
    screen.drawLine (widget, 1);

    // The line runs from 0.3 to 0.8 of the canvas along both axes (upwards), and the ball goes
    // to and fro along it: over both ends within 60 steps, its values cover the same part of
    // both new ranges.
    juce::Range<float> xs, ys;

    for (int s = 0; s < 60; ++s)
    {
        screen.step();
        const auto x = processor.getParameter (0), y = processor.getParameter (1);
        ASSERT_TRUE (x >= 100.0f && x <= 1000.0f && y >= -1.0f && y <= 1.0f) << s << ": " << x << ", " << y;
        xs = s == 0 ? juce::Range<float> (x, x) : xs.getUnionWith (x);
        ys = s == 0 ? juce::Range<float> (y, y) : ys.getUnionWith (y);
    }

    const auto fractionOfX = [] (float x)
    { return (x - 100.0f) / 900.0f; };
    const auto fractionOfY = [] (float y)
    { return (y + 1.0f) / 2.0f; };
    EXPECT_NEAR (fractionOfX (xs.getStart()), 0.3f, 0.05f) << xs.getStart();
    EXPECT_NEAR (fractionOfX (xs.getEnd()), 0.8f, 0.05f) << xs.getEnd();
    EXPECT_NEAR (fractionOfY (ys.getStart()), 0.3f, 0.05f) << ys.getStart();
    EXPECT_NEAR (fractionOfY (ys.getEnd()), 0.8f, 0.05f) << ys.getEnd();
}

TEST (XYPadFaults, EmptyRangesAndCanvasesNoLargerThanTheBallGiveValuesInsideTheRange)
{
    struct Case
    {
        int width, height;
        int minX, maxX, minY, maxY;
    };
    const Case cases[] = {
        { 200, 245, 5, 5, 0, 100 },  // an X range with equal ends
        { 200, 245, 0, 100, 7, 7 },  // a Y range with equal ends
        { 200, 50, 0, 100, 0, 100 }, // a canvas 5 pixels tall under an 18-pixel ball
        { 10, 60, 0, 100, 0, 100 },  // a canvas 0 wide
        { 0, 0, 0, 100, 0, 100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + ", " + juce::String (c.minX) + ".." + juce::String (c.maxX) + ", " + juce::String (c.minY) + ".." + juce::String (c.maxY));
        XYPad pad (nullptr, "t", c.minX, c.maxX, c.minY, c.maxY, 2, juce::Colours::red, juce::Colours::white, 50, 50);
        pad.setSize (c.width, c.height);
        auto& canvas = pad.getCanvas();

        for (const auto point : { juce::Point<float> (-50, -50), juce::Point<float> (3, 2), juce::Point<float> (500, 500) })
        {
            const auto q = canvas.clampToCanvas (point);
            const auto x = pad.xFromPixel (q.x), y = pad.yFromPixel (q.y);
            EXPECT_TRUE (x >= (float) c.minX && x <= (float) c.maxX) << x;
            EXPECT_TRUE (y >= (float) c.minY && y <= (float) c.maxY) << y;

            pad.displayValues (x, y);
            const auto ball = canvas.getBallPosition();
            EXPECT_TRUE (std::isfinite (ball.x) && std::isfinite (ball.y));
            EXPECT_TRUE (ball.x >= 0.0f && ball.y >= 0.0f);
            EXPECT_TRUE (pad.getValueDisplay (0).getValueText().containsOnly ("-0123456789."));
        }

        juce::Image image (juce::Image::ARGB, 8, 8, true);
        juce::Graphics g (image);
        pad.paintEntireComponent (g, false);
    }
}

TEST (XYPadFaults, PadsAndAutomationsNeverReachEachOtherOnceOneIsGone)
{
    const auto csd = makeCsd ("form size(600, 300)\n" + padLine + "\nhslider bounds(250, 0, 150, 30), channel(\"level\"), range(0, 1, 0.25)");

    // The pad goes while its ball moves: rebuilt panels and readings without it. Whatever is
    // left running must not touch it, nor write its old parameters (now the slider's).
    {
        Instrument instrument (csd);
        OnScreen screen (instrument);
        auto& processor = *instrument.processor;
        screen.drawLine (screen.pad (0), 0);
        instrument.panel->buildWidgets();
        screen.step();
        EXPECT_TRUE (screen.pad (0).pad->getAutomation()->isAutomating());

        processor.loadWidgetDescriptions (makeCsd ("form size(600, 300)\nhslider bounds(250, 0, 150, 30), channel(\"level\"), range(0, 1, 0.25)"));
        EXPECT_EQ (processor.getXYAutomationCount(), 0);

        for (int s = 0; s < 5; ++s)
            screen.step();

        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        EXPECT_EQ (processor.getParameter (0), 0.25f);
    }

    // The automations go while the pad lives (edit mode's add menu clears them before the
    // panel is rebuilt): the pad keeps working on screen without one.
    {
        Instrument instrument (csd);
        OnScreen screen (instrument);
        auto& widget = screen.pad (0);
        screen.drawLine (widget, 1);
        instrument.processor->clearXYAutomations();
        EXPECT_EQ (widget.pad->getAutomation(), nullptr);

        auto& canvas = widget.pad->getCanvas();
        screen.drawLine (widget, 0);
        screen.gesture (canvas, { { 105, 100 } });
        widget.setValue (3.0f, juce::sendNotificationSync);
        instrument.panel->showLayoutEditor (false);
        widget.pad->setSize (250, 250);
        screen.step();
        EXPECT_EQ (widget.getValueAt (0), 3.0f);
        EXPECT_EQ (textOf (widget, 0), "3.00");
    }
}
