#pragma once

#include "PanelWidget.h"
#include "VeltrimPVSTableData.h"
#include <csound.h>

class WidgetDescription;
struct WidgetBuildContext;
class VeltrimPluginAudioProcessor;

/** The spectral view of a "pvsview" line: one frame of a Csound pvs signal as vertical lines
    over 0 to 2000 Hz and amplitudes 0 to 1, with labelled axes. At every panel tick it takes
    the newest frame of its pvs output bus channel (the orchestra's pvsout), whatever analysis
    size the orchestra uses, from the copy the processor's rendering thread keeps of it (so a
    tick never reaches Csound), and repaints the plot when the frame is new. The caption and
    text are not shown. Message thread.
*/
class VeltrimPVSView : public juce::Component,
                       public PanelWidget
{
public:
    VeltrimPVSView (const juce::String& name, const juce::String& caption, const juce::String& text,
                    int windowSize, int fftSize, int overlapSize, PVSDATEXT* record);
    ~VeltrimPVSView() override;

    /** Sets up the processor's spectral record for the line's analysis size, builds the view,
        places it and lets it follow the line's pvs channel.
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getComponent() noexcept override { return *this; }

    /** Reads the channel's newest frame into the plot. */
    void refresh() override;

    /** Follows the pvs output bus channel of the number, as the processor copies it, at every refresh. */
    void followChannel (VeltrimPluginAudioProcessor& processor, int pvsChannel);

    /** Draws the background, the labels and the axis titles into axesImage at the view's size. */
    void renderAxes();

    void resized() override;
    void paint (juce::Graphics& g) override;

    VeltrimPVSTableData& getPlot() noexcept { return *plotData; }

    const int minFrequency = 0;
    const int maxFrequency = 2000;
    const float maxAmplitude = 1.0f;
    juce::Image axesImage;

private:
    std::unique_ptr<VeltrimPVSTableData> plotData;
    VeltrimPluginAudioProcessor* processor = nullptr;
    int channelNumber = 0;
    juce::Array<float> bins;
    juce::uint32 lastFrameCount = 0;
    bool showsFrame = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimPVSView)
};
