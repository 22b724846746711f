#pragma once

#include "CsoundEditor.h"

/** The framed help line below the code editor: a few lines of text in its own colours and font.
    Message thread only.
*/
class CsoundEditor::helpContext : public juce::Component
{
public:
    helpContext() = default;

    void setHelpText (const juce::String& text);
    juce::String getHelpText() const { return helpText; }

    void setHelpFont (const juce::Font& font) { helpFont = font; }
    void setBackgroundColour (juce::Colour colour) { backgroundColour = colour; }
    void setTextColour (juce::Colour colour) { textColour = colour; }
    void setOutlineColour (juce::Colour colour) { outlineColour = colour; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::String helpText;
    juce::Colour backgroundColour, textColour, outlineColour;
    juce::Font helpFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (helpContext)
};
