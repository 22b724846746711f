#pragma once

#include "CaptionedWidget.h"
#include "VeltrimTableViewer.h"

class VeltrimPluginAudioProcessor;
class WidgetDescription;
struct WidgetBuildContext;

/** The widget of a "table" line: Csound function tables drawn as waveforms over each other in
    one scrolling area, each with its scrubber, in an optional caption frame.

    The orchestra drives it through the description's channels, one per table: a negative
    value asks for the table to be read again (the panel asks once when it is built), any other
    value moves that table's scrubber (a fraction of the width). A table that does not exist
    yet is looked for again every half second until it does, and is drawn from then on; the
    console is told once that it is missing. Channels beyond the tables are not read.
    Message thread.
*/
class VeltrimTable : public CaptionedWidget
{
public:
    VeltrimTable (const juce::String& name, const juce::String& groupTitle, const juce::Array<int>& tableSizes,
                  const juce::StringArray& colours);
    ~VeltrimTable() override;

    /** Builds the widget of a "table" line and places it. */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getControl() noexcept override { return *viewer; }

    /** Samples for the table; fewer than two samples are ignored. */
    void setTableData (int tableIndex, const juce::Array<float>& values);

    /** Moves the table's scrubber; positions of 0 or less are ignored. */
    void setScrubberPosition (int tableIndex, float position);

    /** Serves the channels' reload requests and moves the scrubbers. */
    void refresh() override;

    void resized() override;

    int getNumTables() const noexcept { return tableSizes.size(); }
    VeltrimTableViewer& getViewer() noexcept { return *viewer; }

    /** Ticks between two looks for a table that does not exist yet. */
    static constexpr int ticksBetweenLooks = 25;

    const juce::StringArray colours;
    const juce::Array<int> tableSizes;
    std::unique_ptr<VeltrimTableViewer> viewer;

private:
    struct TableSource
    {
        int number = 0;           // the Csound function table
        juce::String channel;     // the channel that drives it
        bool missingSaid = false; // the console was told it does not exist
        int ticksToNextLook = 0;  // while it does not exist
    };

    void serveRequest (int tableIndex);

    VeltrimPluginAudioProcessor* processor = nullptr;
    juce::Array<TableSource> sources;
    juce::Array<float> channelValues; // reused at every tick
    bool tablesAdded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimTable)
};
