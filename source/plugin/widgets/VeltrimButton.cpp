/*
 * Sets up a text button inside an optional caption frame and lays both out from four offsets,
 * which stay 0 without a caption so that the button fills the widget.
 */
#include "VeltrimButton.h"
#include "CaptionFrame.h"

VeltrimButton::VeltrimButton (const juce::String& name, const juce::String& caption,
                              const juce::String& buttonText, const juce::String& colour,
                              const juce::String& fontColour)
{
    setName (name);
    groupbox = makeCaptionFrame (name);
    button = std::make_unique<juce::TextButton> (name);
    addChildComponent (groupbox.get());
    addAndMakeVisible (button.get());

    button->setButtonText (buttonText);

    if (caption.isNotEmpty())
    {
        // Leaves 10 pixels at the left, right and bottom and 35 at the top for the caption: a 100
        // by 80 widget gives an 80 by 35 button at (10, 35).
        offX = 10;
        offY = 35;
        offW = -20;
        offH = -45;
        groupbox->setText (caption);
        groupbox->setVisible (true);
    }

    if (fontColour.isNotEmpty())
        button->getProperties().set ("fontcolour", fontColour);

    if (colour.isNotEmpty())
        button->getProperties().set ("colour", colour);
}

VeltrimButton::~VeltrimButton() = default;

void VeltrimButton::resized()
{
    groupbox->setBounds (0, 0, getWidth(), getHeight());
    button->setBounds (offX, offY, juce::jmax (0, getWidth() + offW), juce::jmax (0, getHeight() + offH));
    setWantsKeyboardFocus (false);
}
