#pragma once

#include "PanelWidget.h"

class WidgetDescription;
struct WidgetBuildContext;

/** The widget of a "transport" line: three picture buttons on a light grey strip, skip to
    start, play and skip to end. The play button toggles between play and pause; the buttons
    change only their own look and carry no channel. Message thread.
*/
class VeltrimTransportControl : public juce::Component,
                                public PanelWidget
{
public:
    VeltrimTransportControl();
    ~VeltrimTransportControl() override;

    /** Builds the widget of a "transport" line and places it. */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getComponent() noexcept override { return *this; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<juce::ImageButton> playButton, skipToStartButton, skipToEndButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimTransportControl)
};
