#pragma once

#include "VeltrimUtils.h"

/** An on/off box widget with a text and an optional caption frame. The inner toggle carries
    the description's name. Message thread.
*/
class VeltrimCheckbox : public juce::Component
{
public:
    VeltrimCheckbox (const juce::String& name, const juce::String& caption, const juce::String& text,
                     const juce::String& colour, const juce::String& fontColour, bool isRect);
    ~VeltrimCheckbox() override;

    void resized() override;

    int offX = 0, offY = 0, offW = 0, offH = 0;
    std::unique_ptr<juce::GroupComponent> groupbox;
    std::unique_ptr<juce::ToggleButton> toggle;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimCheckbox)
};
