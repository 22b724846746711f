#pragma once

#include "PanelWidget.h"
#include "PatternMatrix.h"

class WidgetDescription;
struct WidgetBuildContext;

/** The step grid of a "patmatrix" line: a white frame with the caption, the row names and the
    labels of the "Active" box and the "bpm" bar, over the PatternMatrix that does the work.
    One row per item of the line, "noSteps" steps, and as many knobs a row as the matrix's state
    keeps (the line's "rCtrls", limited by the player). The processor keeps the matrix's pattern
    (by the matrix's name) and plays it into Csound's channels; see PatternMatrixPlayer.
    Message thread.
*/
class VeltrimPatternMatrix : public juce::Component,
                             public PanelWidget
{
public:
    /** The knobs a row are the state's (controlCount), as the player shaped it. */
    VeltrimPatternMatrix (VeltrimPluginAudioProcessor& processor, PatternMatrixState& state, const juce::String& name,
                          int width, int height, const juce::String& caption, const juce::StringArray& rowNames,
                          int steps);
    ~VeltrimPatternMatrix() override;

    /** Finds (or makes) the matrix's state in the processor, gives it the line's shape, then
        builds and places the widget.
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getComponent() noexcept override { return *this; }

    PatternMatrix& getMatrix() noexcept { return *matrix; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    const int width, height;
    const int rCtrls;
    const juce::String caption;
    const juce::StringArray rowNames;

private:
    std::unique_ptr<PatternMatrix> matrix;
    VeltrimPluginAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimPatternMatrix)
};
