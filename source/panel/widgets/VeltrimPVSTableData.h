#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The plot of a spectral view: the grid, and one vertical line per bin of the frame it was
    given (amplitude 0 to 1 upwards, frequency across between the two limits), in the VU
    meter's colours. Message thread.
*/
class VeltrimPVSTableData : public juce::Component
{
public:
    VeltrimPVSTableData (int minimumFrequency, int maximumFrequency);
    ~VeltrimPVSTableData() override;

    /** Takes a frame of amplitude and frequency pairs (copied) and repaints. */
    void setFrame (const juce::Array<float>& bins);

    /** The frame drawn: amplitude and frequency pairs. */
    const juce::Array<float>& getFrame() const noexcept { return frame; }

    /** Draws the grid into gridImage at the plot's size. */
    void renderGrid();

    void resized() override;
    void paint (juce::Graphics& g) override;

    const int minFrequency, maxFrequency;
    const int frequencyRange;
    juce::ColourGradient plotGradient;
    juce::Image gridImage;

private:
    juce::Array<float> frame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimPVSTableData)
};
