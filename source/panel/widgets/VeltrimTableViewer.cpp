/*
 * Scrolls a VeltrimTableManager sideways and passes calls on to it, telling it the view's width
 * and visible part when they change.
 */
#include "VeltrimTableViewer.h"

VeltrimTableViewer::VeltrimTableViewer()
    : juce::Viewport (juce::String())
{
    setScrollBarsShown (false, true);
    manager = std::make_unique<VeltrimTableManager> (*this);
    // The false leaves ownership with the unique_ptr, so the viewport does not delete the manager
    // as well.
    setViewedComponent (manager.get(), false);
}

VeltrimTableViewer::~VeltrimTableViewer()
{
    // Detached while the manager still exists, as members are destroyed before the Viewport base.
    setViewedComponent (nullptr, false);
}

void VeltrimTableViewer::addTable (const juce::String& name, int tableSize, juce::Colour colour)
{
    manager->addTable (name, tableSize, colour);
}

void VeltrimTableViewer::fillTable (int tableIndex, const juce::Array<float>& values)
{
    manager->fillTable (tableIndex, values);
}

void VeltrimTableViewer::setScrubberPosition (int tableIndex, float position)
{
    if (auto* table = manager->getTable (tableIndex))
        table->setScrubberPosition (position);
}

void VeltrimTableViewer::resized()
{
    juce::Viewport::resized();
    manager->setUnzoomedWidth (getWidth());
}

void VeltrimTableViewer::visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea)
{
    manager->viewChanged (newVisibleArea.getX(), newVisibleArea.getWidth());
}
