/*
 * Keeps the help text and requests a repaint when it or the size changes; paint draws everything
 * afresh.
 */
#include "HelpContext.h"

void CsoundEditor::helpContext::setHelpText (const juce::String& text)
{
    helpText = text;
    repaint();
}

void CsoundEditor::helpContext::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    g.setColour (outlineColour);
    g.drawRect (1, 1, getWidth() - 2, getHeight() - 2, 1);

    g.setColour (textColour);
    g.setFont (helpFont);
    // Wraps to five lines at most, squeezing glyphs before truncating.
    g.drawFittedText (helpText, 10, 10, getWidth() - 10, getHeight() - 25,
                      juce::Justification::topLeft, 5, 0.2f);
}

void CsoundEditor::helpContext::resized()
{
    repaint();
}
