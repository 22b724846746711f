/*
 * Leaves the dragging to the base class and acts only on release, so a drag writes the form size
 * once, not at each mouse move.
 */
#include "VeltrimCornerResizer.h"
#include "VeltrimPluginAudioProcessorEditor.h"

VeltrimCornerResizer::VeltrimCornerResizer (VeltrimPluginAudioProcessorEditor& panelToResize,
                                            juce::ComponentBoundsConstrainer* sizeLimits)
    : juce::ResizableCornerComponent (&panelToResize, sizeLimits),
      panel (panelToResize)
{
}

void VeltrimCornerResizer::mouseUp (const juce::MouseEvent&)
{
    panel.writeFormSizeToFile();
}
