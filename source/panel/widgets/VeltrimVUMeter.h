#pragma once

#include "CaptionedWidget.h"
#include "VUComponent.h"

class VeltrimPluginAudioProcessor;
class WidgetDescription;
struct WidgetBuildContext;

/** The widget of a "vumeter" line: a row of level meters with an optional caption frame.
    Meter k shows the value the orchestra writes into the k-th channel of the description (for
    example chnset rms(aout), "vuL"), read at each tick; a channel without a meter is not
    shown, a meter without a channel shows 0. Message thread.
*/
class VeltrimVUMeter : public CaptionedWidget
{
public:
    VeltrimVUMeter (const juce::String& name, const juce::String& text, const juce::String& caption,
                    const juce::Array<int>& configuration);
    ~VeltrimVUMeter() override;

    /** Builds the widget of a "vumeter" line and places it. The configuration: one mono meter
        for one channel, a stereo pair for two, otherwise the description's config(...) or one
        mono meter per channel.
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getControl() noexcept override { return *vuComponent; }

    /** The number of meters built (configuration entries other than 1 and 2 build none). */
    int getNumMeters() const noexcept { return vuComponent->getNumMeters(); }

    /** Hands every meter the value of its channel. */
    void refresh() override;

    std::unique_ptr<VUComponent> vuComponent;

private:
    VeltrimPluginAudioProcessor* processor = nullptr;
    juce::Array<float> levels; // reused at every tick

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimVUMeter)
};
