#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One of an XY pad's two mode buttons, drawn as an icon: mode 0 (the ball bounces off in the
    line's direction) or mode 1 (the ball runs along the line). The icon shows in the toggle
    colour while the toggle is on. Message thread.
*/
class XYToggle : public juce::ToggleButton
{
public:
    XYToggle (int mode, juce::Colour toggleColour);

    int getMode() const noexcept { return mode; }

    void resized() override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Image icon;
    int mode;
    juce::Colour toggleColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYToggle)
};
