#pragma once

#include "VeltrimUtils.h"

/** A text button widget that toggles its parameter between 0 and 1, with an optional caption
    frame. The inner button carries the description's name. Message thread.
*/
class VeltrimButton : public juce::Component
{
public:
    VeltrimButton (const juce::String& name, const juce::String& caption, const juce::String& buttonText,
                   const juce::String& colour, const juce::String& fontColour);
    ~VeltrimButton() override;

    void resized() override;

    int offX = 0, offY = 0, offW = 0, offH = 0;
    std::unique_ptr<juce::GroupComponent> groupbox;
    std::unique_ptr<juce::TextButton> button;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimButton)
};
