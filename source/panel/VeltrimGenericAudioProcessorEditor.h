#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "panel/lookandfeel/VeltrimLookAndFeelBasic.h"

class VeltrimPluginAudioProcessor;

/** The editor of instruments that ask for a plain one (a "native" line): a list of the host
    parameters, one row each with the parameter's name and a slider over its channel range,
    drawn in the basic look and feel. Shown by the main window like the instrument panel.
    Message thread only.
*/
class VeltrimGenericAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit VeltrimGenericAudioProcessorEditor (VeltrimPluginAudioProcessor& ownerProcessor);
    ~VeltrimGenericAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::PropertyPanel& getPropertyPanel() noexcept { return panel; }

private:
    VeltrimPluginAudioProcessor& owner;

    // Declared before the panel, so that it outlives the rows drawn with it.
    VeltrimLookAndFeelBasic lookAndFeel;
    juce::PropertyPanel panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimGenericAudioProcessorEditor)
};
