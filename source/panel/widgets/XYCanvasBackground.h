#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The dark area behind an XY pad's canvas, with a cross through its centre that fades towards
    the edges. Message thread.
*/
class XYCanvasBackground : public juce::Component
{
public:
    XYCanvasBackground();

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYCanvasBackground)
};
