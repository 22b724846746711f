/*
 * Shows one text out of a list on a push button and swaps that text when the value changes. The
 * build step hands over the list and the starting value, places the widget and attaches the
 * panel's click listener. Later values from the parameter or a controller all go through setValue,
 * which keeps the stored number and the text in step; a click changes neither here and goes to the
 * listener.
 */
#include "VeltrimButton.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"

VeltrimButton::VeltrimButton (const juce::String& name, const juce::String& caption,
                              const juce::String& buttonText, const juce::String& colour,
                              const juce::String& fontColour)
    : CaptionedWidget (name)
{
    button = std::make_unique<juce::TextButton> (name);
    // The frame goes in without being made visible, and before the button, so the button lies in
    // front of it.
    addChildComponent (groupbox.get());
    addAndMakeVisible (button.get());

    button->setButtonText (buttonText);

    if (caption.isNotEmpty())
        showCaption (caption, 10, 35, -20, -45);

    if (fontColour.isNotEmpty())
        button->getProperties().set ("fontcolour", fontColour);

    if (colour.isNotEmpty())
        button->getProperties().set ("colour", colour);
}

VeltrimButton::~VeltrimButton() = default;

std::unique_ptr<PanelWidget> VeltrimButton::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    const float value = description.getNumberAttribute ("value");

    auto widget = std::make_unique<VeltrimButton> (description.getStringAttribute ("name"),
                                                   description.getStringAttribute ("caption"),
                                                   description.getItem ((int) value),
                                                   description.getColourAttribute ("colour"),
                                                   description.getColourAttribute ("fontcolour"));
    // The constructor received only the starting text; setValue needs the whole list to look up
    // later ones.
    widget->items = description.getItems();
    // Keeps the index that picked the starting text: a value of 1.6 shows item 1 and is stored as
    // 1.
    widget->shownValue = (float) (int) value;
    context.place (*widget, {});

    widget->button->addListener (&context.buttonListener);
    widget->button->setWantsKeyboardFocus (true);
    return widget;
}

void VeltrimButton::setValue (float value, juce::NotificationType)
{
    shownValue = (float) (int) value;
    button->setButtonText (items[(int) value]);
}

std::optional<float> VeltrimButton::followParameter (float value)
{
    setValue (value, juce::dontSendNotification);
    // Returns the whole part rather than the value received: 1.7 shows item 1 and gives 1.
    return shownValue;
}

void VeltrimButton::followController (float value)
{
    setValue (value, juce::dontSendNotification);
}

bool VeltrimButton::answerKeyBinding (juce::Button::Listener& clickListener)
{
    // Calls the given listener directly, so the button's own listener list is not run through.
    clickListener.buttonClicked (button.get());
    return true;
}
