/*
 * Moves a point over an X/Y value range along a drawn path, either bouncing off the range's edges
 * (mode 0) or running back and forth on the path (mode 1). Canvas size, ranges and path have to be
 * set before beginAutomation, which derives the speed and starting position from them. From then
 * on update moves the point, while the timer only tells the change listeners, so the two run
 * independently.
 */
#include "XYPadAutomation.h"

XYPadAutomation::XYPadAutomation() = default;

XYPadAutomation::~XYPadAutomation()
{
    stopTimer();
}

void XYPadAutomation::setCanvasBounds (juce::Rectangle<int> bounds)
{
    // Less the ball's size, because pixel positions here are the ball's top-left corner: this is
    // the area that corner can travel.
    canvasBounds.setSize ((int) ((float) bounds.getWidth() - ballSize),
                          (int) ((float) bounds.getHeight() - ballSize));
}

void XYPadAutomation::setRanges (float newMinX, float newMaxX, float newMinY, float newMaxY)
{
    minX = newMinX;
    maxX = newMaxX;
    minY = newMinY;
    maxY = newMaxY;
    xRange = maxX - minX;
    yRange = maxY - minY;
    x = minX;
    y = minY;
}

void XYPadAutomation::setPath (const juce::Path& line)
{
    path = line;
    // Shifted from the ball's centre to its corner; getPathStart and getPathEnd shift back.
    path.applyTransform (juce::AffineTransform::translation (-ballSize / 2.0f, -ballSize / 2.0f));
}

juce::Point<float> XYPadAutomation::getPathStart() const
{
    return path.getPointAlongPath (0.0f).translated (ballSize / 2.0f, ballSize / 2.0f);
}

juce::Point<float> XYPadAutomation::getPathEnd() const
{
    return path.getPointAlongPath (path.getLength()).translated (ballSize / 2.0f, ballSize / 2.0f);
}

bool XYPadAutomation::hasCanvas() const
{
    // A canvas no larger than the ball (a pad not laid out yet) has no pixel-to-range mapping:
    // dividing by its size would send NaN or infinity to Csound.
    return canvasBounds.getWidth() > 0 && canvasBounds.getHeight() > 0;
}

juce::Point<float> XYPadAutomation::pixelToRange (juce::Point<float> pixel) const
{
    const auto w = (float) canvasBounds.getWidth();
    const auto h = (float) canvasBounds.getHeight();
    // Pixels grow downwards and values upwards, so y is flipped: with a height of 200 and a range
    // of 0 to 10, pixel 50 gives 7.5.
    return { pixel.x / w * xRange + minX, (1.0f - pixel.y / h) * yRange + minY };
}

void XYPadAutomation::computeSpeedFromPath()
{
    const auto w = (double) canvasBounds.getWidth();
    const auto h = (double) canvasBounds.getHeight();
    const int diagonal = (int) std::sqrt (w * w + h * h);
    // Longer lines move faster: a 250 pixel path on a 300 by 400 canvas (diagonal 500) gives 0.5,
    // which update turns into 5 pixels a step.
    speed = hasCanvas() && diagonal > 0 ? path.getLength() / (float) diagonal : 0.0f;
}

void XYPadAutomation::beginAutomation (int newMode)
{
    mode = newMode;
    pathPosition = path.getLength();
    computeSpeedFromPath();

    if (hasCanvas())
    {
        const auto p0 = path.getPointAlongPath (0.0f);
        const auto p1 = path.getPointAlongPath (1.0f);
        const auto pEnd = path.getPointAlongPath (path.getLength());
        const auto w = (float) canvasBounds.getWidth();
        const auto h = (float) canvasBounds.getHeight();

        if (mode == 0)
        {
            // The direction comes from the path's first pixel of length, in range units per pixel.
            velocityX = (p1.x - p0.x) / w * xRange;
            velocityY = -((p1.y - p0.y) / h * yRange);
        }

        const auto position = pixelToRange (pEnd);
        x = position.x;
        y = position.y;
    }
    else
    {
        velocityX = velocityY = 0.0f;
    }

    startTimer (intervalMs);
    automating = true;
}

void XYPadAutomation::stopAutomation()
{
    stopTimer();
    automating = false;
    velocityX = velocityY = 0.0f;
}

void XYPadAutomation::update()
{
    if (! automating)
        return;

    if (mode == 0)
    {
        // Past an edge the value is clamped before the velocity turns: in a range of 0 to 1, 0.95
        // plus 0.1 becomes 1, and the next step gives 0.9.
        x += speed * 10.0f * velocityX;
        y += speed * 10.0f * velocityY;

        if (x <= minX)
        {
            x = minX;
            velocityX = -velocityX;
        }
        else if (x >= maxX)
        {
            x = maxX;
            velocityX = -velocityX;
        }

        if (y <= minY)
        {
            y = minY;
            velocityY = -velocityY;
        }
        else if (y >= maxY)
        {
            y = maxY;
            velocityY = -velocityY;
        }
    }
    else if (mode == 1)
    {
        if (hasCanvas())
        {
            const auto position = pixelToRange (path.getPointAlongPath (pathPosition));
            x = position.x;
            y = position.y;
        }

        const auto length = path.getLength();
        // The direction survives a restart: if it still points forward, the first step overshoots
        // the end, is clamped and turns back.
        pathPosition += speed * 10.0f * direction;

        if (pathPosition > length)
        {
            pathPosition = length;
            direction = -direction;
        }
        else if (pathPosition < 0)
        {
            pathPosition = 0.0f;
            direction = -direction;
        }
    }
}

void XYPadAutomation::setXValue (float newX)
{
    x = newX;
    sendChangeMessage();
}

void XYPadAutomation::setYValue (float newY)
{
    y = newY;
    sendChangeMessage();
}

void XYPadAutomation::timerCallback()
{
    sendChangeMessage();
}
