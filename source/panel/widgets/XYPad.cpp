/*
 * Lets the user set an X and a Y value by dragging a ball, and start a motion that moves the ball
 * by itself. The canvas draws, the XYPadAutomation takes the values, and this class converts
 * between pixels and values. A left drag sends values; a right drag also draws a line, and its
 * release begins the motion in the chosen mode. While that runs, showAutomationValues() displays
 * its values, until a press on the canvas stops it. resized() also matches a rebuilt pad with a
 * motion already running.
 */
#include "XYPad.h"
#include "XYPadPictures.h"
#include "gui/VeltrimGuiHelpers.h"

XYPad::XYPad (XYPadAutomation* padAutomation, const juce::String& padTitle, int minimumX, int maximumX,
              int minimumY, int maximumY, int places, juce::Colour ballColour, juce::Colour titleColour,
              float startX, float startY, juce::LookAndFeel* sliderLookAndFeel)
    : title (padTitle),
      colour (ballColour), fontColour (titleColour),
      maxY ((float) maximumY), maxX ((float) maximumX), minY ((float) minimumY), minX ((float) minimumX),
      rangeX (maxX - minX), rangeY (maxY - minY),
      initialX (startX), initialY (startY),
      shownX (startX), shownY (startY),
      // The number comes from the file and feeds a printf format: keep it to what a float shows.
      decimalPlaces (juce::jlimit (0, 10, places))
{
    if (padAutomation == nullptr)
    {
        ownAutomation = std::make_unique<XYPadAutomation>();
        padAutomation = ownAutomation.get();
    }

    automation = padAutomation;
    padAutomation->addPad();

    toggleColour = fontColour != getMidGreyColour() ? fontColour : juce::Colours::cornflowerblue;

    canvas = std::make_unique<XYCanvas> (colour, minX, maxX, minY, maxY);
    // Each rebuilt line goes straight to the motion, whether a right drag or a dragged handle made
    // it.
    canvas->onLineChanged = [this] (const juce::Path& line)
    {
        if (auto* motion = getAutomation())
            motion->setPath (line);
    };
    background = std::make_unique<XYCanvasBackground>();

    for (auto& display : valueDisplays)
    {
        display = std::make_unique<XYValueDisplay> (colour);
        addAndMakeVisible (display.get());
    }

    speedSlider = std::make_unique<juce::Slider> ("Speed");

    for (int mode = 0; mode < 2; ++mode)
    {
        modeToggles[(size_t) mode] = std::make_unique<XYToggle> (mode, toggleColour);
        addAndMakeVisible (modeToggles[(size_t) mode].get());
        modeToggles[(size_t) mode]->addListener (this);
    }

    // With two decimal places the format is "%.2f", which shows 1.5 as 1.50.
    valueFormat = "%." + juce::String (decimalPlaces) + "f";

    // The canvas lies over its background, the speed slider over the canvas's lower edge.
    addAndMakeVisible (background.get());
    addAndMakeVisible (canvas.get());
    // Includes the canvas's children, so events on the line's handles arrive here too; the mouse
    // methods sort them out by eventComponent or pressedInCanvas.
    canvas->addMouseListener (this, true);

    speedSlider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    speedSlider->setSliderStyle (juce::Slider::LinearHorizontal);
    speedSlider->setRange (0.0, 1.0, 0.01);
    speedSlider->setLookAndFeel (sliderLookAndFeel);
    speedSlider->addListener (this);
    speedSlider->addMouseListener (this, false);
    speedSlider->setAlpha (0.1f);
    speedSlider->setEnabled (false);
    addAndMakeVisible (speedSlider.get());
}

XYPad::~XYPad()
{
    canvas->removeMouseListener (this);
    speedSlider->removeMouseListener (this);
    speedSlider->setLookAndFeel (nullptr);
}

//==============================================================================
void XYPad::resized()
{
    const int w = juce::jmax (0, getWidth());
    const int h = juce::jmax (0, getHeight());
    auto* motion = getAutomation();

    // Narrow pads shrink the toggles: a width of 100 gives 20 pixels each, placed at x = 5 and x =
    // 30.
    const int toggleWidth = w >= 150 ? 30 : w / 5;

    for (int k = 0; k < 2; ++k)
        modeToggles[(size_t) k]->setBounds (k * (toggleWidth + 5) + 5, h - 18, toggleWidth, 15);

    // The motion's own mode wins over the pad's, so a rebuilt pad shows the mode that was in use.
    if (motion != nullptr)
        selectedMode = juce::jlimit (0, 1, motion->getMode());

    modeToggles[(size_t) selectedMode]->setToggleState (true, juce::dontSendNotification);

    ballSize = juce::jlimit (8.0f, 18.0f, (float) w / 10.0f);
    // Before the canvas gets its bounds, because its resized() makes the ball pictures at this
    // size. A pad 120 wide has a ball of 12; from 180 on it stays at 18.
    canvas->setBallSize (ballSize);

    if (motion != nullptr)
        motion->setBallSize (ballSize);

    const juce::Rectangle<int> canvasArea (5, 5, juce::jmax (0, w - 10), juce::jmax (0, h - 45));
    background->setBounds (canvasArea);
    canvas->setBounds (canvasArea);
    canvas->setAutomationMode (selectedMode);

    const int displayWidth = juce::jmax (0, (int) (w * 0.5 - 6));
    valueDisplays[0]->setBounds (3, h - 38, displayWidth, 12);
    valueDisplays[1]->setBounds ((int) (w * 0.5 + 3), h - 38, displayWidth, 12);

    speedSlider->setBounds ((int) (w * 0.3), canvas->getBottom() - 25, (int) (w * 0.4), 15);

    if (motion != nullptr)
    {
        speedSlider->setValue (motion->getSpeed(), juce::sendNotificationAsync);

        if (motion->isAutomating())
        {
            // A motion that outlived the previous pad: show its line again.
            if (motion->getMode() == 1)
            {
                canvas->setStartHandle (motion->getPathStart());
                canvas->setEndHandle (motion->getPathEnd());
                canvas->startFading();
            }

            canvas->setMouseMode (false);
        }
        else
        {
            // The motion maps canvas pixels to values with this pad's size and ranges; a pad
            // rebuilt with another size or range must not go on with the old ones, which would
            // send values outside the new range.
            motion->setCanvasBounds (canvas->getBounds());
            motion->setRanges (minX, maxX, minY, maxY);
        }
    }

    // After the layout, since the ball's pixel position depends on the canvas's size.
    displayValues (shownX, shownY);
    body = XYPadPictures::getPadBody (w, h, canvas->getRight(), title, fontColour);
}

void XYPad::paint (juce::Graphics& g)
{
    if (body.isValid())
        g.drawImageAt (body, 0, 0);
}

//==============================================================================
float XYPad::xFromPixel (float px) const
{
    // The reverse of XYCanvas::setBallFromValues(), measured at the ball's centre, which can
    // travel the width less one ball. On a canvas 190 wide with a ball of 18, x = 95 gives (95 -
    // 9) / 172 = 0.5, the middle of the range.
    const auto span = (float) canvas->getWidth() - ballSize;
    const auto fraction = span > 0.0f ? juce::jlimit (0.0f, 1.0f, (px - ballSize / 2.0f) / span) : 0.0f;
    return fraction * rangeX + minX;
}

float XYPad::yFromPixel (float py) const
{
    const auto span = (float) canvas->getHeight() - ballSize;
    // Without room to move the fraction is 0, which here means the top and so the maximum, where
    // xFromPixel() gives the minimum.
    const auto fraction = span > 0.0f ? juce::jlimit (0.0f, 1.0f, (py - ballSize / 2.0f) / span) : 0.0f;
    return (1.0f - fraction) * rangeY + minY;
}

// Keeps the stored values, the texts and the ball in step. It does not touch the motion, so values
// that come from there can be shown without being sent back.
void XYPad::displayValues (float x, float y)
{
    shownX = x;
    shownY = y;
    valueDisplays[0]->setValueText (juce::String::formatted (valueFormat, (double) x));
    valueDisplays[1]->setValueText (juce::String::formatted (valueFormat, (double) y));
    canvas->setBallFromValues (x, y);
}

bool XYPad::showAutomationValues (float x, float y)
{
    const auto* motion = getAutomation();

    if (motion == nullptr || ! motion->isAutomating())
        return false;

    displayValues (x, y);
    return true;
}

void XYPad::setValues (float x, float y, juce::NotificationType notification)
{
    // The display changes whatever the notification; with dontSendNotification the motion is left
    // as it was.
    displayValues (x, y);

    if (auto* motion = getAutomation(); motion != nullptr && notification != juce::dontSendNotification)
    {
        motion->setXValue (x);
        motion->setYValue (y);

        if (notification == juce::sendNotificationSync)
            motion->dispatchPendingMessages();
    }
}

void XYPad::takeValuesFrom (juce::Point<float> canvasPoint)
{
    const auto x = xFromPixel (canvasPoint.x);
    const auto y = yFromPixel (canvasPoint.y);

    if (auto* motion = getAutomation())
    {
        motion->setXValue (x);
        motion->setYValue (y);
    }

    displayValues (x, y);
}

//==============================================================================
void XYPad::mouseEnter (const juce::MouseEvent& e)
{
    // The speed only means something while the ball moves by itself.
    const auto* motion = getAutomation();
    // Also called for the pad and the canvas, so moving from the slider onto either dims and
    // disables it again.
    const bool speedApplies = e.eventComponent == speedSlider.get() && motion != nullptr && motion->isAutomating();
    speedSlider->setEnabled (speedApplies);
    speedSlider->setAlpha (speedApplies ? 1.0f : 0.1f);
}

void XYPad::mouseDown (const juce::MouseEvent& e)
{
    // Presses on the handles, the slider and the pad's own edges are theirs.
    if (e.eventComponent != canvas.get())
        return;

    auto* motion = getAutomation();

    if (motion != nullptr && motion->isAutomating())
    {
        // The motion ends before the press sets values. A mode chosen while it ran takes effect
        // here, and must do so before setStartHandle(), which shows a handle or not by the
        // canvas's mode.
        motion->stopAutomation();
        canvas->setAutomationMode (selectedMode);
        canvas->removeEndHandle();
    }

    const auto point = canvas->clampToCanvas (e.position);
    rightPressInCanvas = e.mods.isRightButtonDown();

    if (rightPressInCanvas)
    {
        canvas->setStartHandle (point);
        canvas->setMouseMode (false);
    }
    else
    {
        canvas->setMouseMode (true);
        speedSlider->setValue (0.0, juce::sendNotificationAsync);
    }

    takeValuesFrom (point);
    pressedInCanvas = true;
}

void XYPad::mouseDrag (const juce::MouseEvent& e)
{
    // A drag that began on a handle arrives here too, but must not move the ball or replace the
    // line's end.
    if (! juce::Component::isMouseButtonDownAnywhere() || ! pressedInCanvas)
        return;

    const auto point = canvas->clampToCanvas (e.position);
    takeValuesFrom (point);

    // The start stays where the press was; every move replaces the end and gives the motion the
    // new line, so the motion has it before the button is released.
    if (e.mods.isRightButtonDown())
        canvas->setEndHandle (point);
}

void XYPad::mouseUp (const juce::MouseEvent& e)
{
    // Worked out before the flags are cleared. The modifiers of a mouse-up still name the button
    // that was released.
    const bool endsLine = pressedInCanvas && rightPressInCanvas && e.mods.isRightButtonDown();
    pressedInCanvas = false;
    rightPressInCanvas = false;

    if (! endsLine)
        return;

    if (auto* motion = getAutomation())
    {
        motion->beginAutomation (selectedMode);
        // The speed comes from the motion, so the slider shows it without a notification.
        speedSlider->setValue (motion->getSpeed(), juce::dontSendNotification);
    }
}

//==============================================================================
void XYPad::sliderValueChanged (juce::Slider* slider)
{
    if (slider == speedSlider.get())
        if (auto* motion = getAutomation())
            motion->setSpeed ((float) slider->getValue());
}

void XYPad::buttonClicked (juce::Button* button)
{
    // Clicking toggle 1 gives other = 0 and so mode 1; -1 stands for a button that is not a mode
    // toggle.
    const int other = button == modeToggles[0].get() ? 1 : button == modeToggles[1].get() ? 0
                                                                                          : -1;

    if (other < 0)
        return;

    modeToggles[(size_t) other]->setToggleState (false, juce::dontSendNotification);
    selectedMode = 1 - other;

    // A running motion keeps its mode until the next press stops it.
    if (const auto* motion = getAutomation(); motion == nullptr || ! motion->isAutomating())
        canvas->setAutomationMode (selectedMode);
}
