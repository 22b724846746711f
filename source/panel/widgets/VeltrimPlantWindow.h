#pragma once

#include "PanelWidget.h"

class WidgetDescription;
struct WidgetBuildContext;

/** The window of a popup plant: shows a plant container (a group box or image with its plant's
    widgets) apart from the instrument, opened by the container's launch button on the panel.
    It has only a close button, which hides it; the panel keeps it until it rebuilds. The window
    does not own its container. Message thread only.
*/
class VeltrimPlantWindow : public juce::DocumentWindow
{
public:
    VeltrimPlantWindow (const juce::String& title, juce::Colour background);
    ~VeltrimPlantWindow() override;

    /** Hides the window and takes its always-on-top state away. */
    void closeButtonPressed() override;

    /** No frame around the content: the window is exactly the container and its title bar. */
    juce::BorderSize<int> getBorderThickness() override { return {}; }

    static constexpr int titleBarHeight = 18;

    /** Places a plant container by its description: into its own plant when it is in one, else
        on the panel, or, when its popup identifier asks for it, into a window of its own that
        a launch button of the given height on the panel opens. An image that a multi-tab shows
        (tab(1) and more) gets its bounds but no parent on the panel.
    */
    static void placeContainer (PanelWidget& container, const WidgetDescription& description,
                                WidgetBuildContext& context, int launchButtonHeight, bool showOnPanel);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimPlantWindow)
};
