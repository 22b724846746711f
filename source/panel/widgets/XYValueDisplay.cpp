/*
 * Draws a read-out's text, cutting it afresh at each paint so that it follows the present width.
 */
#include "XYValueDisplay.h"
#include "gui/VeltrimGuiHelpers.h"

XYValueDisplay::XYValueDisplay (juce::Colour colour)
    : textColour (colour)
{
    // The read-out takes no mouse events, so a press on it goes to what lies behind.
    setInterceptsMouseClicks (false, false);
}

void XYValueDisplay::setValueText (const juce::String& newText)
{
    if (newText == text)
        return;

    text = newText;
    repaint();
}

void XYValueDisplay::paint (juce::Graphics& g)
{
    const auto font = getReadoutFont();
    g.setFont (font);
    g.setColour (textColour.withMultipliedAlpha (0.6f));
    g.drawText (truncateToWidth (text, font, (float) getWidth()), getLocalBounds(), juce::Justification::centred, false);
}
