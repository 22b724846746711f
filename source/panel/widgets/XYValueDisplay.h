#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One of an XY pad's two value read-outs: a short text, centred, cut to fit with "..".
    Message thread.
*/
class XYValueDisplay : public juce::Component
{
public:
    explicit XYValueDisplay (juce::Colour textColour);

    /** Shows the text; repaints only when it changed. */
    void setValueText (const juce::String& newText);
    const juce::String& getValueText() const noexcept { return text; }

    void paint (juce::Graphics& g) override;

private:
    juce::Colour textColour;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYValueDisplay)
};
