/*
 * Shows an XY pad's ball, its automation line and the fading cross, and turns values into ball
 * positions. The pad calls in with values, handle points and modes; the canvas reports back
 * through onLineChanged, which carries the line made by placing the end handle or dragging a
 * handle. The line is derived from the two handles' positions, so those are the state to change.
 * The canvas's own mouse handlers change just the cursor, the cross and the fades, while two
 * timers lower the alphas that paint() reads.
 */
#include "XYCanvas.h"
#include "XYPadPictures.h"

namespace
{
    /** The fraction of the way from the minimum to the maximum, kept within 0 to 1; an empty
        range puts everything at its minimum.
    */
    float fractionOf (float value, float minimum, float range)
    {
        // A non-finite value has to be caught here, because clamping does not remove a NaN. For
        // minimum 50 and range 100, 75 gives 0.25 and 200 is held at 1; a negative range works
        // too, as numerator and range change sign together.
        if (range == 0.0f || ! std::isfinite (value))
            return 0.0f;

        return juce::jlimit (0.0f, 1.0f, (value - minimum) / range);
    }
}

//==============================================================================
XYHandleComponent::XYHandleComponent (XYCanvas& owner)
    : canvas (owner)
{
    // Wholly inside the canvas, whichever way it is dragged.
    constrainer.setMinimumOnscreenAmounts (0xffffff, 0xffffff, 0xffffff, 0xffffff);
}

void XYHandleComponent::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void XYHandleComponent::mouseDown (const juce::MouseEvent& e)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    dragger.startDraggingComponent (this, e);
}

void XYHandleComponent::mouseDrag (const juce::MouseEvent& e)
{
    dragger.dragComponent (this, e, &constrainer);
    // After the move, because the line is read from the handles' positions.
    canvas.rebuildLinePath();
}

void XYHandleComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    g.setColour (juce::Colours::cornflowerblue.withAlpha (0.5f));
    g.fillEllipse (w / 4.0f, h / 4.0f, w / 2.0f, h / 2.0f);
    g.setColour (juce::Colours::cyan.withMultipliedSaturation (0.5f));
    g.fillEllipse (0.4f * w, 0.4f * h, 0.2f * w, 0.2f * h);
}

//==============================================================================
XYCanvas::XYCanvas (juce::Colour ballColour, float minimumX, float maximumX, float minimumY, float maximumY)
    : maxY (maximumY), maxX (maximumX), minY (minimumY), minX (minimumX),
      rangeX (maximumX - minimumX), rangeY (maximumY - minimumY),
      colour (ballColour)
{
}

XYCanvas::~XYCanvas()
{
    stopTimer (fadeTimer);
    stopTimer (highlightTimer);
}

void XYCanvas::setBallSize (float size)
{
    // Only stores the size: the ball pictures are made in resized(), and a handle takes its size
    // when it is made.
    ballSize = handleSize = size;
}

void XYCanvas::resized()
{
    ballImage = XYPadPictures::getBall (false, ballSize, colour);
    ballOutlineImage = XYPadPictures::getBall (true, ballSize, colour);
}

juce::Rectangle<int> XYCanvas::getBallArea() const
{
    // Rounded outwards with a pixel to spare, so a partial repaint also clears the ball's edges at
    // fractional positions.
    return juce::Rectangle<float> (ballX, ballY, ballSize, ballSize).getSmallestIntegerContainer().expanded (1);
}

void XYCanvas::setBallFromValues (float x, float y)
{
    const auto oldArea = getBallArea();
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // A canvas no larger than the ball keeps it at its top-left corner.
    ballX = juce::jmax (0.0f, w - ballSize) * fractionOf (x, minX, rangeX);
    // Y is turned over because pixels count downwards. On a canvas 200 high with a ball of 10 and
    // a range of 0 to 100, a value of 25 puts the ball's top at 190 * 0.75 = 142.5.
    ballY = juce::jmax (0.0f, h - ballSize) * (1.0f - fractionOf (y, minY, rangeY));

    // The cross runs through the ball across the whole canvas; otherwise only the ball's old
    // and new places change.
    if (highlightAlpha > 0.0f)
    {
        repaint();
    }
    else
    {
        repaint (oldArea);
        repaint (getBallArea());
    }
}

juce::Point<float> XYCanvas::clampToCanvas (juce::Point<float> point) const
{
    const auto half = ballSize / 2.0f;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // For a ball of 10 on a canvas 200 wide, x stays within 5 to 195.
    if (point.x < half)
        point.x = half;
    else if (point.x > w - half)
        point.x = w - half;

    if (point.y < half)
        point.y = half;
    else if (point.y > h - half)
        point.y = h - half;

    return point;
}

//==============================================================================
std::unique_ptr<XYHandleComponent> XYCanvas::makeHandle (juce::Point<float> point)
{
    point = clampToCanvas (point);
    auto handle = std::make_unique<XYHandleComponent> (*this);
    // Bounds are set in either mode, even when the handle is not added to the canvas:
    // rebuildLinePath() needs them to place the line's end.
    handle->setBounds ((int) (point.x - handleSize / 2.0f), (int) (point.y - handleSize / 2.0f),
                       (int) handleSize, (int) handleSize);

    // Only a line the ball runs along has ends to drag.
    if (automationMode == 1)
        addAndMakeVisible (handle.get(), -1);

    repaint();
    return handle;
}

void XYCanvas::setStartHandle (juce::Point<float> point)
{
    handles[0] = makeHandle (point);
}

void XYCanvas::setEndHandle (juce::Point<float> point)
{
    handles[1] = makeHandle (point);
    // Full strength again on each call, so a drag keeps the line bright even if an earlier fade is
    // still running.
    lineAlpha = 1.0f;
    lineThickness = 2.0f;
    rebuildLinePath();
}

void XYCanvas::removeEndHandle()
{
    handles[1] = nullptr;
    rebuildLinePath();
}

void XYCanvas::rebuildLinePath()
{
    linePath.clear();

    if (handles[0] != nullptr && handles[1] != nullptr)
    {
        const auto half = handleSize / 2.0f;
        // A position is a handle's top-left corner; half the size moves it to the centre.
        linePath.startNewSubPath (handles[0]->getPosition().toFloat() + juce::Point<float> (half, half));
        linePath.lineTo (handles[1]->getPosition().toFloat() + juce::Point<float> (half, half));

        if (onLineChanged != nullptr)
            onLineChanged (linePath);
    }

    repaint();
}

void XYCanvas::setAutomationMode (int mode)
{
    // Handles already made stay shown or hidden as they were; for them the mode counts only when
    // the next one is made.
    automationMode = mode;
}

void XYCanvas::setMouseMode (bool isDraggingBall)
{
    if (mouseMode != isDraggingBall)
    {
        mouseMode = isDraggingBall;
        repaint (getBallArea());
    }
}

void XYCanvas::startFading()
{
    startTimer (fadeTimer, 150);
}

//==============================================================================
void XYCanvas::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
}

void XYCanvas::mouseDown (const juce::MouseEvent&)
{
    // The ball is the cursor while the button is down.
    setMouseCursor (juce::MouseCursor::NoCursor);
    highlightAlpha = 0.5f;
    repaint();
}

void XYCanvas::mouseDrag (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NoCursor);
}

void XYCanvas::mouseUp (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
    startTimer (fadeTimer, 150);
    startTimer (highlightTimer, 250);
}

void XYCanvas::repaintLine()
{
    if (! linePath.isEmpty())
        repaint (linePath.getBounds().expanded (juce::jmax (2.0f, lineThickness + 2.0f)).getSmallestIntegerContainer());
}

void XYCanvas::timerCallback (int timerID)
{
    if (timerID == fadeTimer)
    {
        // From 1.0 a line is gone after about ten ticks, 1.5 s; in mode 1 the fade ends near 0.4,
        // after about 0.9 s, with the thickness down from 2 to about 1.4.
        lineAlpha -= 0.1f;
        lineThickness -= 0.1f;

        // A line the ball runs along stays faintly visible.
        if (lineAlpha <= (automationMode == 1 ? 0.4f : 0.0f))
            stopTimer (fadeTimer);

        // Only the ball's places are repainted as it moves, so the line shows its fade itself.
        repaintLine();
    }
    else if (timerID == highlightTimer)
    {
        highlightAlpha -= 0.1f;

        if (highlightAlpha <= 0.0f)
            stopTimer (highlightTimer);

        // The whole canvas, since the cross spans it; the last tick wipes it away.
        repaint();
    }
}

void XYCanvas::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto saturated = colour.withMultipliedSaturation (5.0f);

    if (linePath.getLength() > 0.0f && lineAlpha > 0.0f)
    {
        if (automationMode == 1)
        {
            g.setColour (saturated);
        }
        else
        {
            // Faint where the drag began, strong where it ended.
            const auto start = linePath.getPointAlongPath (0.0f);
            const auto end = linePath.getPointAlongPath (linePath.getLength());
            g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, start, saturated, end, false));
        }

        // Set after the colour or gradient, as choosing a new fill replaces the opacity too.
        g.setOpacity (juce::jmin (1.0f, lineAlpha));
        g.strokePath (linePath, juce::PathStrokeType (juce::jmax (0.0f, lineThickness)));
    }

    if (highlightAlpha > 0.0f && w > 0.0f && h > 0.0f)
    {
        const auto cx = ballX + ballSize / 2.0f;
        const auto cy = ballY + ballSize / 2.0f;

        juce::ColourGradient vertical (juce::Colours::transparentBlack, 0.0f, 0.0f, juce::Colours::transparentBlack, 0.0f, h, false);
        // The colour peaks at the ball and fades towards both ends: with cy = 50 on a height of
        // 200 the stop lies at 0.25.
        vertical.addColour (juce::jlimit (0.0, 1.0, (double) (cy / h)), colour);
        g.setGradientFill (vertical);
        g.setOpacity (1.0f);
        // highlightAlpha is the line's thickness here, so the cross fades by growing thinner, from
        // 0.5 pixels to nothing.
        g.drawLine (cx, 0.0f, cx, h, highlightAlpha);

        juce::ColourGradient horizontal (juce::Colours::transparentBlack, 0.0f, 0.0f, juce::Colours::transparentBlack, w, 0.0f, false);
        horizontal.addColour (juce::jlimit (0.0, 1.0, (double) (cx / w)), colour);
        g.setGradientFill (horizontal);
        g.drawLine (0.0f, cy, w, cy, highlightAlpha);
    }

    const auto& ball = mouseMode ? ballImage : ballOutlineImage;

    if (ball.isValid())
    {
        g.setOpacity (1.0f);
        g.drawImage (ball, (int) ballX, (int) ballY, (int) ballSize, (int) ballSize,
                     0, 0, ball.getWidth(), ball.getHeight(), false);
    }
}
