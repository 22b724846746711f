#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Sits on a component in place of a cached image and writes down every area that the
    component or any of its children asks to have repainted, in the component's coordinates,
    before the repaint travels on as usual. The component owns it once it is installed with
    setCachedComponentImage (installing it repaints the component). Message thread.
*/
struct RepaintRecorder : public juce::CachedComponentImage
{
    explicit RepaintRecorder (juce::Component& componentToWatch)
        : component (componentToWatch) {}

    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }

    bool invalidateAll() override
    {
        areas.add (component.getLocalBounds());
        return true;
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }

    void releaseResources() override {}

    juce::Component& component;
    juce::RectangleList<int> areas;
};
