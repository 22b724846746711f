#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VeltrimPluginAudioProcessorEditor;

/** The handle in the panel's bottom-right corner: dragging it resizes the panel within its
    constrainer, and releasing it writes the new size into the instrument's form line.
    Message thread only.
*/
class VeltrimCornerResizer : public juce::ResizableCornerComponent
{
public:
    VeltrimCornerResizer (VeltrimPluginAudioProcessorEditor& panelToResize,
                          juce::ComponentBoundsConstrainer* sizeLimits);

    void mouseUp (const juce::MouseEvent& event) override;

private:
    VeltrimPluginAudioProcessorEditor& panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimCornerResizer)
};
