#pragma once

#include "VeltrimTableManager.h"

/** The horizontally scrolling view of a table display's tables. Message thread. */
class VeltrimTableViewer : public juce::Viewport
{
public:
    VeltrimTableViewer();
    ~VeltrimTableViewer() override;

    void addTable (const juce::String& name, int tableSize, juce::Colour colour);
    void fillTable (int tableIndex, const juce::Array<float>& values);

    /** Moves the table's scrubber; an index without a table is ignored. */
    void setScrubberPosition (int tableIndex, float position);

    VeltrimTableManager& getManager() noexcept { return *manager; }

    void resized() override;
    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;

private:
    std::unique_ptr<VeltrimTableManager> manager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimTableViewer)
};
