/*
 * Steps an XYPadAutomation by hand through update() and compares the reported values with worked
 * positions. Each test sets ball size, ranges, canvas and path as it needs them, starts mode 0
 * (bouncing within the ranges) or mode 1 (running back and forth along the line), and calls
 * update() once per step, so no real timer is involved. The last test calls the timer callback
 * directly and counts the change messages that result.
 */
#include <engine/processor/XYPadAutomation.h>
#include <gtest/gtest.h>

namespace
{
    // Returns its argument so that a call can be chained onto it. With the default canvas of 200
    // and ranges of 0 to 200, one pixel equals one unit, and a ball of size 0 shifts nothing.
    XYPadAutomation& setUp (XYPadAutomation& automation, juce::Point<float> from, juce::Point<float> to,
                            int canvas = 200)
    {
        automation.setBallSize (0.0f);
        automation.setRanges (0, 200, 0, 200);
        automation.setCanvasBounds ({ 0, 0, canvas, canvas });
        juce::Path line;
        line.startNewSubPath (from);
        line.lineTo (to);
        automation.setPath (line);
        return automation;
    }
} // namespace

TEST (XYPadAutomation, BouncesInsideTheRangesInTheLinesDirection)
{
    XYPadAutomation automation;
    setUp (automation, { 50, 100 }, { 150, 100 }).setSpeed (5.0f);
    automation.beginAutomation (0);

    EXPECT_TRUE (automation.isAutomating());
    // The line is 100 long, so the speed is 100 / 282, about 0.3546. Each step below moves x by
    // ten times that, 3.546.
    EXPECT_NEAR (automation.getSpeed(), 100.0f / 282.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (automation.getXValue(), 150.0f);
    EXPECT_FLOAT_EQ (automation.getYValue(), 100.0f);

    automation.update();
    EXPECT_NEAR (automation.getXValue(), 150.0f + 3.546f, 1.0e-3f);
    EXPECT_FLOAT_EQ (automation.getYValue(), 100.0f);

    // Together with the first update this makes 15 steps. After 14 the value is about 199.65; the
    // fifteenth would reach 203.19 and is held at 200.
    for (int i = 0; i < 14; ++i)
        automation.update();

    EXPECT_FLOAT_EQ (automation.getXValue(), 200.0f); // stopped at the edge...
    automation.update();
    EXPECT_LT (automation.getXValue(), 200.0f); // ...and turned back

    automation.stopAutomation();
    // Compared exactly, because an update after stopping must not move the value at all.
    const auto kept = automation.getXValue();
    automation.update();
    EXPECT_EQ (automation.getXValue(), kept);
    EXPECT_FALSE (automation.isAutomating());
}

TEST (XYPadAutomation, UpwardLinesRaiseYAndModeOneRunsBackAlongTheLine)
{
    XYPadAutomation upward;
    setUp (upward, { 100, 150 }, { 100, 50 }).beginAutomation (0);
    // Pixel y grows downwards and the value upwards: the line ends at pixel 50, which reads as 200
    // - 50 = 150.
    const auto startY = upward.getYValue();
    upward.update();
    EXPECT_GT (upward.getYValue(), startY);

    XYPadAutomation along;
    setUp (along, { 50, 100 }, { 150, 100 }).beginAutomation (1);
    along.update();
    EXPECT_FLOAT_EQ (along.getXValue(), 150.0f); // the first step reports the end itself,
    along.update();                              // the second too (it turns at the end),
    EXPECT_FLOAT_EQ (along.getXValue(), 150.0f);
    along.update(); // then it runs back
    EXPECT_LT (along.getXValue(), 150.0f);

    // Enough steps to show that the ball stays between the line's ends; the small margin allows
    // for float rounding.
    for (int i = 0; i < 40; ++i)
        along.update();

    EXPECT_GE (along.getXValue(), 50.0f - 1.0e-3f);
    EXPECT_LE (along.getXValue(), 150.0f + 1.0e-3f);
}

TEST (XYPadAutomation, DegenerateLinesAndCanvasesNeverYieldNaN)
{
    struct Case
    {
        juce::Point<float> from, to;
        int canvas;
    };
    const Case cases[] = {
        { { 80, 80 }, { 80, 80 }, 200 }, // a line of length 0
        { { 10, 10 }, { 90, 30 }, 0 },   // a canvas not laid out yet
        { { 10, 10 }, { 90, 30 }, 10 },  // a canvas no larger than the ball
    };

    for (const auto& c : cases)
    {
        XYPadAutomation automation;
        setUp (automation, c.from, c.to, c.canvas);
        // The ball of 20 is larger than the canvas of 10 in the last case. setUp has already set a
        // ball of 0, so the canvas is given again after the new size.
        automation.setBallSize (c.canvas == 10 ? 20.0f : 0.0f);
        automation.setCanvasBounds ({ 0, 0, c.canvas, c.canvas });

        // Both modes run on the same object, so mode 1 starts while mode 0 is still active.
        for (const int mode : { 0, 1 })
        {
            automation.beginAutomation (mode);

            for (int i = 0; i < 5; ++i)
            {
                automation.update();
                ASSERT_TRUE (std::isfinite (automation.getXValue())) << c.canvas << " mode " << mode;
                ASSERT_TRUE (std::isfinite (automation.getYValue())) << c.canvas << " mode " << mode;
            }

            EXPECT_EQ (automation.getSpeed(), 0.0f);
        }
    }
}

TEST (XYPadAutomation, TheTimerSendsChangeMessagesAndTheBallSizeShiftsThePath)
{
    // The line is drawn through the ball's centre, but positions map from the ball's corner
    // onto a canvas one ball smaller than the pad: the ball starts at the line's end moved up
    // and left by half the ball, while the line's ends read back as drawn.
    struct Case
    {
        float ballSize;
        float startX, startY;
    };
    const Case cases[] = { { 0.0f, 60.0f, 70.0f }, { 10.0f, 55.0f, 75.0f }, { 20.0f, 50.0f, 80.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.ballSize);
        XYPadAutomation shifted;
        shifted.setBallSize (c.ballSize);
        shifted.setRanges (0, 100, 0, 100);
        // The pad grows with the ball, which leaves a mapped canvas of 100 by 100 in each case.
        // For a ball of 10, x is 60 - 5 = 55 and y is 100 - (30 - 5) = 75.
        shifted.setCanvasBounds ({ 0, 0, 100 + (int) c.ballSize, 100 + (int) c.ballSize });
        juce::Path drawn;
        drawn.startNewSubPath (20, 30);
        drawn.lineTo (60, 30);
        shifted.setPath (drawn);

        EXPECT_EQ (shifted.getPathStart(), juce::Point<float> (20, 30));
        EXPECT_EQ (shifted.getPathEnd(), juce::Point<float> (60, 30));

        shifted.beginAutomation (1);
        EXPECT_NEAR (shifted.getXValue(), c.startX, 1.0e-4f);
        EXPECT_NEAR (shifted.getYValue(), c.startY, 1.0e-4f);
        // In mode 1 the first step reports the line's end again, so the values have not changed
        // yet.
        shifted.update();
        EXPECT_NEAR (shifted.getXValue(), c.startX, 1.0e-4f);
        EXPECT_NEAR (shifted.getYValue(), c.startY, 1.0e-4f);
        shifted.stopAutomation();
    }

    XYPadAutomation automation;
    automation.setBallSize (10.0f);
    juce::Path line;
    line.startNewSubPath (20, 30);
    line.lineTo (60, 30);
    automation.setPath (line);

    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;

    automation.addChangeListener (&counter);
    automation.timerCallback();
    // Pending change messages are merged into one, so each is delivered before the next is caused;
    // otherwise the count would be 1.
    automation.dispatchPendingMessages();
    automation.setXValue (3.0f);
    automation.dispatchPendingMessages();
    EXPECT_EQ (counter.count, 2);
    EXPECT_EQ (automation.getXValue(), 3.0f);
    // The broadcaster keeps a plain pointer, and the counter is destroyed before the automation,
    // so it has to be taken out first.
    automation.removeChangeListener (&counter);
}
