/*
 * Wraps a toggle button whose on/off state is itself the value, so no separate number has to be
 * kept in step. The build step places the box, attaches the panel's click listener and then
 * applies the starting state. Afterwards the entry points differ in two ways: how they turn a
 * number into on or off, and whether the click listener hears of it.
 */
#include "VeltrimCheckbox.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"

VeltrimCheckbox::VeltrimCheckbox (const juce::String& name, const juce::String& caption,
                                  const juce::String& text, const juce::String& colour,
                                  const juce::String& fontColour, bool isRect)
    : CaptionedWidget (name)
{
    toggle = std::make_unique<juce::ToggleButton> (name);
    addChildComponent (groupbox.get());
    addAndMakeVisible (toggle.get());

    // One colour text serves the frame's outline, its title and the toggle's text; the font colour
    // is passed on only as a property.
    const auto boxColour = juce::Colour::fromString (colour);
    groupbox->setColour (juce::GroupComponent::outlineColourId, boxColour);
    groupbox->setColour (juce::GroupComponent::textColourId, boxColour);

    toggle->setButtonText (text);

    if (caption.isNotEmpty())
        showCaption (caption, 10, 20, -20, -30);

    toggle->getProperties().set ("isRect", isRect);
    toggle->getProperties().set ("colour", colour);
    toggle->getProperties().set ("fontcolour", fontColour);
    toggle->setColour (juce::ToggleButton::textColourId, boxColour);
}

VeltrimCheckbox::~VeltrimCheckbox() = default;

std::unique_ptr<PanelWidget> VeltrimCheckbox::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    const bool isRect = description.getStringAttribute ("shape").equalsIgnoreCase ("square");

    auto widget = std::make_unique<VeltrimCheckbox> (description.getStringAttribute ("name"),
                                                     description.getStringAttribute ("caption"),
                                                     description.getItem (0),
                                                     description.getColourAttribute ("colour"),
                                                     description.getColourAttribute ("fontcolour"),
                                                     isRect);
    context.place (*widget, {});

    // Must come before the starting state is set: toggle buttons notify synchronously, so a
    // listener attached later would miss a box that starts on. Only exactly 1 starts it on, and a
    // box that starts off sends nothing, as its state does not change.
    widget->toggle->addListener (&context.buttonListener);

    if (description.getNumItems() > 0)
        widget->toggle->setButtonText (description.getItem (0));

    // A box that starts on tells the processor at once, through the click listener.
    widget->toggle->setToggleState (description.getNumberAttribute ("value") == 1.0f, juce::sendNotification);
    widget->toggle->setWantsKeyboardFocus (true);
    return widget;
}

void VeltrimCheckbox::setValue (float value, juce::NotificationType notification)
{
    // JUCE's buttons assert on an asynchronous click notification, so that one case is swapped;
    // the other kinds pass through unchanged.
    toggle->setToggleState (value != 0.0f, notification == juce::sendNotificationAsync ? juce::sendNotification
                                                                                       : notification);
}

std::optional<float> VeltrimCheckbox::followParameter (float value)
{
    // Truncation comes before the test: 0.6 becomes 0, which shows the box off and returns 0,
    // while 1.8 shows it on and returns 1.
    const int state = (int) value;
    toggle->setToggleState (state != 0, juce::dontSendNotification);
    return (float) state;
}

void VeltrimCheckbox::followController (float value)
{
    // Compares the value untruncated, so 0.6 turns the box on here.
    toggle->setToggleState (value != 0.0f, juce::dontSendNotification);
}

void VeltrimCheckbox::recallSnapshotValue (float value)
{
    // The listener is called before this returns, but only on a change: a box already in the
    // recalled state stays silent.
    toggle->setToggleState (value != 0.0f, juce::sendNotification);
}

bool VeltrimCheckbox::answerKeyBinding (juce::Button::Listener& clickListener)
{
    // The state is inverted first so that the listener finds the new one when it reads the toggle.
    // Inverting silently keeps it from being told twice, as the next line calls it directly.
    toggle->setToggleState (! toggle->getToggleState(), juce::dontSendNotification);
    clickListener.buttonClicked (toggle.get());
    return true;
}
