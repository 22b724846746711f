#pragma once

#include "VeltrimCheckbox.h"
#include "VeltrimNumToggle.h"

class VeltrimPluginAudioProcessor;
class PatternMatrixState;

/** The working part of the pattern matrix: the "Active" check box, the "bpm" bar slider, the
    grid of cells (row by row, cell k named k) and, to the right of each row, as many knobs as
    the state keeps (its controlCount, at most five).
    Everything the user changes goes into the matrix's state in the processor, which plays it
    and outlives the panel; a new matrix shows that state again. While its 15 ms timer runs,
    the lit cells of the step playing are yellow and the other lit cells lime. Message thread.
*/
class PatternMatrix : public juce::Component,
                      private juce::Timer,
                      private juce::Button::Listener,
                      private juce::Slider::Listener,
                      private juce::ActionListener
{
public:
    PatternMatrix (const juce::String& caption, int width, int height, const juce::StringArray& rowNames,
                   int steps, VeltrimPluginAudioProcessor& processor, PatternMatrixState& state);
    ~PatternMatrix() override;

    static constexpr int timerIntervalMs = 15;

    VeltrimCheckbox& getActiveBox() noexcept { return *activeBox; }
    juce::Slider& getBpmSlider() noexcept { return *bpmSlider; }
    int getNumCells() const noexcept { return cells.size(); }
    VeltrimNumToggle* getCell (int index) const noexcept { return cells[index]; }
    int getNumRowKnobs() const noexcept { return rowKnobs.size(); }
    juce::Slider* getRowKnob (int index) const noexcept { return rowKnobs[index]; }
    bool isHighlighting() const { return isTimerRunning(); }

    /** The 15 ms tick: colours the lit cells after the step playing. Public for tests. */
    void timerCallback() override;

    /** A cell's message. Public for tests. */
    void actionListenerCallback (const juce::String& message) override;

private:
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;

    std::unique_ptr<VeltrimCheckbox> activeBox;
    std::unique_ptr<juce::Slider> bpmSlider;
    juce::OwnedArray<juce::Slider> rowKnobs;
    float rows = 0.0f;
    float steps = 0.0f;
    float rCtrls = 0.0f;
    juce::OwnedArray<VeltrimNumToggle> cells;
    VeltrimPluginAudioProcessor& processor;
    PatternMatrixState& patternState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternMatrix)
};
