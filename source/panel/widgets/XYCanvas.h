#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

class XYCanvas;

/** A draggable end of an XY pad's automation line: a small glowing dot, kept wholly inside its
    canvas while dragged, that redraws the line as it moves. Message thread.
*/
class XYHandleComponent : public juce::Component
{
public:
    explicit XYHandleComponent (XYCanvas& owner);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    XYCanvas& canvas;
    juce::ComponentDragger dragger;
    juce::ComponentBoundsConstrainer constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYHandleComponent)
};

//==============================================================================
/** The area of an XY pad in which the ball moves and the automation line is drawn: the ball
    (filled while dragged, outlined while a line is drawn or the ball moves by itself), the line
    from the start handle to the end handle, and a cross through the ball that fades after each
    release. Positions map to the pad's ranges with the maximum Y at the top; the ball always
    lies wholly inside the canvas. The pad does the mouse's work on values; the canvas shows it.
    Message thread.
*/
class XYCanvas : public juce::Component,
                 public juce::MultiTimer
{
public:
    XYCanvas (juce::Colour colour, float minX, float maxX, float minY, float maxY);
    ~XYCanvas() override;

    /** Sizes the ball, the handles and the line's ends; call before setting the bounds. */
    void setBallSize (float size);
    float getBallSize() const noexcept { return ballSize; }

    /** Moves the ball so that its position shows the values (clamped into the ranges). */
    void setBallFromValues (float x, float y);

    /** The ball's top-left corner in canvas pixels. */
    juce::Point<float> getBallPosition() const noexcept { return { ballX, ballY }; }

    /** The point moved so that a ball centred on it lies wholly inside the canvas. */
    juce::Point<float> clampToCanvas (juce::Point<float> point) const;

    /** Replaces the start handle (the line is not redrawn). */
    void setStartHandle (juce::Point<float> point);
    /** Replaces the end handle and draws the line afresh at full strength. */
    void setEndHandle (juce::Point<float> point);
    void removeEndHandle();
    XYHandleComponent* getHandle (int slot) const { return handles[(size_t) slot].get(); }

    /** Draws the line between the handles' centres and hands it to onLineChanged; with fewer
        than two handles the line is cleared and nobody is told.
    */
    void rebuildLinePath();
    const juce::Path& getLinePath() const noexcept { return linePath; }

    /** 0 bounces (the line fades out, handles stay hidden), 1 runs along the line (handles
        shown, the line stays faintly visible).
    */
    void setAutomationMode (int mode);
    int getAutomationMode() const noexcept { return automationMode; }

    /** True shows the filled ball (dragging), false the outlined one. */
    void setMouseMode (bool isDraggingBall);
    bool getMouseMode() const noexcept { return mouseMode; }

    /** Starts fading the line. */
    void startFading();

    float getLineAlpha() const noexcept { return lineAlpha; }
    float getLineThickness() const noexcept { return lineThickness; }
    float getHighlightAlpha() const noexcept { return highlightAlpha; }

    /** Told of every new line (in canvas pixels, through the ball's centre). */
    std::function<void (const juce::Path& line)> onLineChanged;

    static constexpr int fadeTimer = 1, highlightTimer = 2;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The line's fade (fadeTimer, every 150 ms) and the cross's (highlightTimer, 250 ms). */
    void timerCallback (int timerID) override;

private:
    std::unique_ptr<XYHandleComponent> makeHandle (juce::Point<float> point);
    juce::Rectangle<int> getBallArea() const;
    void repaintLine();

    juce::Image ballImage, ballOutlineImage;
    float ballX = 0.0f, ballY = 0.0f;
    float ballSize = 8.0f, handleSize = 8.0f;
    float maxY, maxX, minY, minX;
    float rangeX, rangeY;
    juce::Colour colour;
    juce::Path linePath;
    float lineAlpha = 0.0f, lineThickness = 0.0f, highlightAlpha = 0.0f;
    int automationMode = 0;
    bool mouseMode = true;
    std::array<std::unique_ptr<XYHandleComponent>, 2> handles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYCanvas)
};
