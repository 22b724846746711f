/*
 * Sets up a drop-down list inside an optional caption frame; the constructor adds no items, and
 * the offsets it chooses place the list in resized().
 */
#include "VeltrimComboBox.h"
#include "CaptionFrame.h"

VeltrimComboBox::VeltrimComboBox (const juce::String& name, const juce::String& caption,
                                  const juce::String& text, const juce::String& colour,
                                  const juce::String& fontColour)
{
    setName (name);
    groupbox = makeCaptionFrame (name);
    combo = std::make_unique<juce::ComboBox> (name);
    addChildComponent (groupbox.get());
    addAndMakeVisible (combo.get());

    combo->getProperties().set ("colour", colour);
    combo->getProperties().set ("fontcolour", fontColour);

    const auto boxColour = juce::Colour::fromString (colour);
    groupbox->setColour (juce::GroupComponent::outlineColourId, boxColour);
    groupbox->setColour (juce::GroupComponent::textColourId, boxColour);

    if (caption.isNotEmpty())
    {
        // Leaves 35 pixels above for the caption and 10 on the other sides, so a 150 by 75 widget
        // gives a 130 by 30 list at (10, 35).
        offX = 10;
        offY = 35;
        offW = -20;
        offH = -45;
        groupbox->setText (caption);
        groupbox->setVisible (true);
    }

    combo->setEditableText (false);
    combo->setJustificationType (juce::Justification::centredLeft);
    // This text is a placeholder and not an item: while it shows, the selected index is -1.
    combo->setTextWhenNothingSelected (text);
}

VeltrimComboBox::~VeltrimComboBox() = default;

void VeltrimComboBox::resized()
{
    groupbox->setBounds (0, 0, getWidth(), getHeight());
    combo->setBounds (offX, offY, juce::jmax (0, getWidth() + offW), juce::jmax (0, getHeight() + offH));
    setWantsKeyboardFocus (false);
}
