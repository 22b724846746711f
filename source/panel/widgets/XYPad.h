#pragma once

#include "XYCanvas.h"
#include "XYCanvasBackground.h"
#include "XYToggle.h"
#include "XYValueDisplay.h"
#include "engine/processor/XYPadAutomation.h"

/** The body of an XY pad: a canvas on which the left button drags the ball (its horizontal
    place is the X value, its height the Y value, from the pad's minimum to its maximum), while
    the right button draws a line whose release sets the ball moving by itself, bouncing in the
    line's direction (mode 0) or running back and forth along it (mode 1); two toggles choose the
    mode, a slider the speed while it moves, and two read-outs show the values.

    The motion is the XYPadAutomation's, which the processor owns and keeps across rebuilt
    panels; the pad holds it weakly and writes the values it takes from the mouse into it (the
    processor turns them into the pad's host parameters). Without an automation the pad makes
    its own. Message thread.
*/
class XYPad : public juce::Component,
              private juce::Slider::Listener,
              private juce::Button::Listener
{
public:
    /** The ranges are whole numbers; a negative number of decimal places shows none. */
    XYPad (XYPadAutomation* automation, const juce::String& title, int minX, int maxX, int minY, int maxY,
           int decimalPlaces, juce::Colour colour, juce::Colour fontColour, float initialX, float initialY,
           juce::LookAndFeel* sliderLookAndFeel = nullptr);
    ~XYPad() override;

    /** Shows the processor's values while the ball moves by itself; otherwise does nothing
        and returns false.
    */
    bool showAutomationValues (float x, float y);

    /** Writes both values into the read-outs and moves the ball to them. */
    void displayValues (float x, float y);

    /** The values last shown. */
    float getShownX() const noexcept { return shownX; }
    float getShownY() const noexcept { return shownY; }

    /** Shows the values and hands them to the automation, which tells the processor: at once
        with a synchronous notification, from the message loop otherwise.
    */
    void setValues (float x, float y, juce::NotificationType notification);

    /** The value of a point of the canvas, kept within the range. */
    float xFromPixel (float px) const;
    float yFromPixel (float py) const;

    float getBallSize() const noexcept { return ballSize; }
    int getSelectedMode() const noexcept { return selectedMode; }

    /** The automation the pad shows, or nullptr once its owner has deleted it. */
    XYPadAutomation* getAutomation() const noexcept { return automation.get(); }

    XYCanvas& getCanvas() noexcept { return *canvas; }
    XYCanvasBackground& getBackground() noexcept { return *background; }
    juce::Slider& getSpeedSlider() noexcept { return *speedSlider; }
    XYToggle& getModeToggle (int mode) noexcept { return *modeToggles[mode]; }
    XYValueDisplay& getValueDisplay (int axis) noexcept { return *valueDisplays[axis]; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    /** The values of a canvas point, told to the automation and shown. */
    void takeValuesFrom (juce::Point<float> canvasPoint);

    std::unique_ptr<juce::Slider> speedSlider;
    std::unique_ptr<XYPadAutomation> ownAutomation;
    juce::WeakReference<XYPadAutomation> automation;
    std::unique_ptr<XYCanvas> canvas;
    std::unique_ptr<XYCanvasBackground> background;
    float ballSize = 8.0f;
    juce::String title;
    juce::Colour colour, fontColour, toggleColour;
    float maxY, maxX, minY, minX;
    float rangeX, rangeY;
    float initialX, initialY;
    float shownX, shownY;
    int decimalPlaces;
    std::array<std::unique_ptr<XYValueDisplay>, 2> valueDisplays;
    std::array<std::unique_ptr<XYToggle>, 2> modeToggles;
    bool pressedInCanvas = false;
    bool rightPressInCanvas = false;
    int selectedMode = 0;
    juce::String valueFormat;
    juce::Image body;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYPad)
};
