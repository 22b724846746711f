#pragma once

#include "VeltrimUtils.h"

/** A horizontal, vertical or rotary slider widget of the instrument panel: a juce::Slider and
    an optional caption frame. The inner slider's component name is the description's "text"
    (drawn as its label); the widget's own name is the description's "name". Message thread.
*/
class VeltrimSlider : public juce::Component
{
public:
    VeltrimSlider (const juce::String& name, const juce::String& text, const juce::String& caption,
                   const juce::String& kind, const juce::String& colour, const juce::String& fontColour,
                   int textbox, const juce::String& tracker, int decimalPlaces);
    ~VeltrimSlider() override;

    void resized() override;

    /** Sizes the value text box for the slider's current range; call after changing the range. */
    void updateTextBox();

    int offX = 0, offY = 0;
    juce::String sliderKind, sliderCaption, sliderColour, trackerColour;
    std::unique_ptr<juce::GroupComponent> groupbox;
    std::unique_ptr<juce::Slider> slider;

private:
    bool hasTextBox = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimSlider)
};
