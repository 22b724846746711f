#pragma once

#include "Table.h"

class VeltrimTableViewer;

/** What a table display's viewer scrolls: every table of the display laid over each other, the
    newest in front, with one value range that every new set of samples widens (it always holds
    0 and never narrows). A left click zooms in, a right click zooms out, the clicked point
    staying under the mouse. Message thread.
*/
class VeltrimTableManager : public juce::Component
{
public:
    explicit VeltrimTableManager (VeltrimTableViewer& owner);
    ~VeltrimTableManager() override;

    void addTable (const juce::String& name, int tableSize, juce::Colour colour);

    /** Gives the table its samples; an index without a table is ignored. */
    void fillTable (int tableIndex, const juce::Array<float>& values);

    void bringTableToFront (int tableIndex);

    /** The viewer moved or resized: the tables draw what it now shows. */
    void viewChanged (int viewX, int viewWidth);

    /** The viewer's width at zoom 1: the manager is zoom times as wide. */
    void setUnzoomedWidth (int width);

    int getNumTables() const noexcept { return tables.size(); }
    Table* getTable (int tableIndex) const noexcept { return tables[tableIndex]; }
    int getZoom() const noexcept { return zoom; }
    int getMaxZoom() const noexcept { return maxZoom; }
    float getMinimum() const noexcept { return minimum; }
    float getMaximum() const noexcept { return maximum; }

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void updateMaxZoom (int tableSize);

    juce::OwnedArray<Table> tables;
    VeltrimTableViewer& viewer;
    int unzoomedWidth = 0;
    int zoom = 1, maxZoom = 1;
    float maximum = 0.0f, minimum = 0.0f, range = 0.0f;
    float largestSizeTimes50 = 1.0f;
    int frontIndex = 0;
    float bandTop = 0.0f, bandBottom = 0.0f, bandHeight = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimTableManager)
};
