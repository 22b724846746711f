#pragma once

#include "VeltrimUtils.h"

/** A drop-down list widget whose parameter is the 1-based number of the chosen item, with an
    optional caption frame. The inner combo box carries the description's name. Message thread.
*/
class VeltrimComboBox : public juce::Component
{
public:
    VeltrimComboBox (const juce::String& name, const juce::String& caption, const juce::String& text,
                     const juce::String& colour, const juce::String& fontColour);
    ~VeltrimComboBox() override;

    void resized() override;

    int offX = 0, offY = 0, offW = 0, offH = 0;
    std::unique_ptr<juce::GroupComponent> groupbox;
    std::unique_ptr<juce::ComboBox> combo;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimComboBox)
};
