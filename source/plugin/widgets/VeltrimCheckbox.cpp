/*
 * Sets up a toggle inside an optional caption frame, hands its drawing options over as component
 * properties, and places it by offsets that the constructor fixes.
 */
#include "VeltrimCheckbox.h"
#include "CaptionFrame.h"

VeltrimCheckbox::VeltrimCheckbox (const juce::String& name, const juce::String& caption,
                                  const juce::String& text, const juce::String& colour,
                                  const juce::String& fontColour, bool isRect)
{
    setName (name);
    groupbox = makeCaptionFrame (name);
    toggle = std::make_unique<juce::ToggleButton> (name);
    addChildComponent (groupbox.get());
    addAndMakeVisible (toggle.get());

    const auto boxColour = juce::Colour::fromString (colour);
    // The box colour also serves as the frame's outline and caption colour and, further down, as
    // the toggle's text colour; fontColour travels only as a property.
    groupbox->setColour (juce::GroupComponent::outlineColourId, boxColour);
    groupbox->setColour (juce::GroupComponent::textColourId, boxColour);

    toggle->setButtonText (text);

    if (caption.isNotEmpty())
    {
        // Leaves 20 pixels above and 10 on the other sides: a 120 by 60 widget gives a 100 by 30
        // toggle at (10, 20).
        offX = 10;
        offY = 20;
        offW = -20;
        offH = -30;
        groupbox->setText (caption);
        groupbox->setVisible (true);
    }

    toggle->getProperties().set ("isRect", isRect);
    toggle->getProperties().set ("colour", colour);
    toggle->getProperties().set ("fontcolour", fontColour);
    toggle->setColour (juce::ToggleButton::textColourId, boxColour);
}

VeltrimCheckbox::~VeltrimCheckbox() = default;

void VeltrimCheckbox::resized()
{
    groupbox->setBounds (0, 0, getWidth(), getHeight());
    toggle->setBounds (offX, offY, juce::jmax (0, getWidth() + offW), juce::jmax (0, getHeight() + offH));
    setWantsKeyboardFocus (false);
}
