#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

/** The self-moving ball of one XY pad: bounces inside the pad's ranges in the direction of a
    drawn line (mode 0) or travels back and forth along the line (mode 1). Positions are in
    range units; every 50 ms while running it sends a change message, which the processor turns
    into the pad's two host parameters. Message thread only.
*/
class XYPadAutomation : public juce::Timer,
                        public juce::ChangeBroadcaster
{
public:
    XYPadAutomation();
    ~XYPadAutomation() override;

    /** The pad's Csound channels and the host parameter of its X entry (Y is the next one). */
    juce::String xChannel, yChannel;
    int paramIndex = 0;

    void addPad() { ++padCount; }
    int getPadCount() const { return padCount; }

    void setBallSize (float pixels) { ballSize = pixels; }

    /** Stores the canvas size less the ball size; only width and height are used. */
    void setCanvasBounds (juce::Rectangle<int> bounds);

    /** Stores the ranges and puts the position at (minX, minY). */
    void setRanges (float newMinX, float newMaxX, float newMinY, float newMaxY);
    float getMinX() const { return minX; }
    float getMinY() const { return minY; }

    /** The drawn line in canvas pixels; stored shifted by minus half the ball size. */
    void setPath (const juce::Path& line);
    juce::Point<float> getPathStart() const;
    juce::Point<float> getPathEnd() const;

    void setSpeed (float newSpeed) { speed = newSpeed; }
    float getSpeed() const { return speed; }
    int getMode() const { return mode; }
    bool isAutomating() const { return automating; }

    /** Starts the motion in the given mode from the end of the line. */
    void beginAutomation (int newMode);

    /** Stops the motion, keeping the last position. */
    void stopAutomation();

    /** One motion step; called by the 20 ms timers of the processor and the panel. */
    void update();

    float getXValue() const { return x; }
    float getYValue() const { return y; }

    /** Sets a coordinate (while the user drags the ball) and sends a change message. */
    void setXValue (float newX);
    void setYValue (float newY);

    /** Every 50 ms while automating: sends a change message. */
    void timerCallback() override;

private:
    void computeSpeedFromPath();
    bool hasCanvas() const;
    juce::Point<float> pixelToRange (juce::Point<float> pixel) const;

    int padCount = 0;
    bool automating = false;
    float x = 0.0f, y = 0.0f;
    int intervalMs = 50;
    float velocityX = 0.0f, velocityY = 0.0f;
    float speed = 0.0f;
    juce::Rectangle<int> canvasBounds;
    float ballSize = 0.0f;
    float minX = 0.0f, minY = 0.0f, maxX = 1.0f, maxY = 1.0f;
    float xRange = 1.0f, yRange = 1.0f;
    int mode = 0;
    juce::Path path;
    float pathPosition = 0.0f;
    float direction = 1.0f;

    // The pads hold it weakly: the processor may delete it while a pad still shows it.
    JUCE_DECLARE_WEAK_REFERENCEABLE (XYPadAutomation)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYPadAutomation)
};
