#include "VeltrimSlider.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "panel/lookandfeel/VeltrimLookAndFeel.h"

VeltrimSlider::VeltrimSlider (const juce::String& name, const juce::String& text, const juce::String& caption,
                              const juce::String& kind, const juce::String& colour, const juce::String& fontColour,
                              int textbox, const juce::String& tracker, int decimalPlaces)
    : CaptionedWidget (name),
      sliderKind (kind), sliderCaption (caption), sliderColour (colour), trackerColour (tracker)
{
    slider = std::make_unique<juce::Slider> (text);
    addAndMakeVisible (slider.get());
    addChildComponent (groupbox.get());

    if (trackerColour.isNotEmpty())
        slider->getProperties().set ("tracker", trackerColour);

    // A number of digits from the file feeds a printf format: keep it to what a double shows.
    const auto digits = juce::jlimit (0, 10, decimalPlaces);
    slider->getProperties().set ("decimalPlaces", digits);
    slider->getProperties().set ("fontcolour", fontColour);
    slider->setNumDecimalPlacesToDisplay (digits);

    // The knob dims its pointer and shows its read-out while the mouse is over it.
    slider->setRepaintsOnMouseActivity (true);

    hasTextBox = textbox >= 1;

    if (! hasTextBox)
        slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    setWantsKeyboardFocus (false);
}

VeltrimSlider::~VeltrimSlider() = default;

std::unique_ptr<PanelWidget> VeltrimSlider::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto widget = std::make_unique<VeltrimSlider> (description.getStringAttribute ("name"),
                                                   description.getStringAttribute ("text"),
                                                   description.getStringAttribute ("caption"),
                                                   description.getStringAttribute ("kind"),
                                                   description.getColourAttribute ("colour"),
                                                   description.getColourAttribute ("fontcolour"),
                                                   (int) description.getNumberAttribute ("textbox"),
                                                   description.getColourAttribute ("tracker"),
                                                   (int) description.getNumberAttribute ("decimalPlaces"));

    // Inside a plant a rotary slider stays square.
    context.place (*widget, description.getStringAttribute ("type"));

    // The range comes from the file: a slider needs a rising range, a non-negative step and a
    // positive skew, or its value mapping divides by zero.
    const double minimum = description.getNumberAttribute ("min");
    double maximum = description.getNumberAttribute ("max");
    const double interval = juce::jmax (0.0, (double) description.getNumberAttribute ("sliderIncr"));
    double skew = description.getNumberAttribute ("sliderSkew");

    if (! (maximum > minimum))
        maximum = minimum + 1.0;

    if (! (skew > 0.0))
        skew = 1.0;

    auto& slider = *widget->slider;
    slider.setSkewFactor (skew);
    slider.setRange (minimum, maximum, interval);
    slider.setValue (description.getNumberAttribute ("value"), juce::sendNotificationAsync);
    widget->updateTextBox();

    slider.addListener (&context.sliderListener);
    return widget;
}

void VeltrimSlider::setValue (float value, juce::NotificationType notification)
{
    slider->setValue (value, notification);
}

std::optional<float> VeltrimSlider::followParameter (float value)
{
    slider->setValue (value, juce::sendNotificationAsync);
    return value;
}

void VeltrimSlider::followController (float value)
{
    slider->setValue (value, juce::dontSendNotification);
}

void VeltrimSlider::recallSnapshotValue (float value)
{
    slider->setValue (value, juce::dontSendNotification);
}

void VeltrimSlider::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    if (sliderKind.contains ("rotary"))
    {
        if (sliderColour.isNotEmpty())
            slider->setColour (juce::Slider::backgroundColourId, juce::Colour::fromString (sliderColour));

        // A knob stops at its ends: without stopAtEnd, JUCE wraps a drag (or a wheel turn) past
        // the maximum round to the minimum, and past the minimum round to the maximum.
        slider->setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider->setRotaryParameters (1.2f * juce::MathConstants<float>::pi,
                                     2.8f * juce::MathConstants<float>::pi, true);

        if (sliderCaption.isNotEmpty())
        {
            groupbox->setBounds (0, 0, w, h);
            offY = 25;
            const int side = h - 30;
            offX = w / 2 - side / 2;
            slider->setBounds (offX, 25, juce::jmax (0, side), juce::jmax (0, side));
            groupbox->setText (sliderCaption);
            groupbox->setVisible (true);
            slider->toFront (false);
        }
        else
        {
            slider->setBounds (0, 0, w, h);
        }
    }
    else
    {
        const bool vertical = sliderKind.contains ("vertical");
        slider->setSliderStyle (vertical ? juce::Slider::LinearVertical : juce::Slider::LinearHorizontal);

        if (sliderColour.isNotEmpty())
            slider->setColour (juce::Slider::thumbColourId, juce::Colour::fromString (sliderColour));

        juce::Rectangle<int> area (0, 0, w, h);

        if (sliderCaption.isNotEmpty())
        {
            groupbox->setBounds (0, 0, w, h);
            offY = 25;
            const int sw = w - 20;
            const int sh = h - 30;
            offX = w / 2 - sw / 2;
            area = { offX, 25, juce::jmax (0, sw), juce::jmax (0, sh) };
            groupbox->setText (sliderCaption);
            groupbox->setVisible (true);
        }

        // The track is drawn for a slider at most half as thick as it is long.
        if (! vertical && area.getWidth() * 0.5 < area.getHeight())
            area.setHeight ((int) (area.getWidth() * 0.5));
        else if (vertical && area.getHeight() * 0.5 < area.getWidth())
            area.setWidth ((int) (area.getHeight() * 0.5));

        slider->setBounds (area);

        if (sliderCaption.isNotEmpty())
            slider->toFront (false);
    }

    updateTextBox();
    setWantsKeyboardFocus (false);
}

void VeltrimSlider::updateTextBox()
{
    if (! hasTextBox)
        return;

    // The box is as wide as the widest value the range can show, so that the layout (and the
    // track the mouse follows) does not shift while the value changes.
    const auto font = getReadoutFont();
    const auto digits = (int) slider->getProperties().getWithDefault ("decimalPlaces", 0);
    int textWidth = 0;

    for (auto v : { slider->getMinimum(), slider->getMaximum() })
        textWidth = juce::jmax (textWidth, font.getStringWidth (juce::String::formatted ("%." + juce::String (digits) + "f", v)));

    textWidth += 8;

    if (sliderKind.contains ("rotary"))
        slider->setTextBoxStyle (juce::Slider::TextBoxBelow, true, textWidth, 15);
    else if (sliderKind.contains ("vertical"))
        slider->setTextBoxStyle (juce::Slider::TextBoxBelow, false, textWidth, 15);
    else
        slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, textWidth, 15);
}
