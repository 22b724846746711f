#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class VeltrimPluginAudioProcessor;

/** One row of the generic parameter editor: the host parameter's name and a horizontal slider
    over the parameter's channel range. The row follows changes that are announced to the
    processor's listeners (an XY automation's, a host's), polling faster after each one and
    slower while nothing happens. Message thread only.
*/
class ProcessorParameterPropertyComp : public juce::PropertyComponent,
                                       private juce::AudioProcessorListener,
                                       private juce::Timer
{
public:
    ProcessorParameterPropertyComp (const juce::String& name, VeltrimPluginAudioProcessor& owner, int index);
    ~ProcessorParameterPropertyComp() override;

    /** Shows the parameter's current value without telling anyone. */
    void refresh() override;

    void paint (juce::Graphics& g) override;

    /** Refreshes after an announced change and polls every 20 ms; otherwise polls 10 ms later
        each time, up to every 250 ms. Public so that tests can drive it without waiting.
    */
    void timerCallback() override;

    /** The polling interval now in use. */
    int getRefreshInterval() const { return getTimerInterval(); }

    /** The row's slider: it writes the parameter when moved and shows the parameter's text. */
    class ParamSlider : public juce::Slider
    {
    public:
        ParamSlider (VeltrimPluginAudioProcessor& owner, int index);

        void valueChanged() override;
        juce::String getTextFromValue (double value) override;

    private:
        VeltrimPluginAudioProcessor& owner;
        const int index;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamSlider)
    };

    ParamSlider slider;

private:
    void audioProcessorParameterChanged (juce::AudioProcessor* processor, int parameterIndex, float value) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    VeltrimPluginAudioProcessor& owner;
    const int index;
    std::atomic<bool> paramHasChanged { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessorParameterPropertyComp)
};
