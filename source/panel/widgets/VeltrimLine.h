#pragma once

#include "PanelWidget.h"

class WidgetDescription;
struct WidgetBuildContext;

/** The widget of a "line" line: a thin separator whose colour shows only as a one-pixel edge
    along its right and bottom sides, the rest in the dark background colour, at opacity 0.7.
    It carries no channel. Message thread.
*/
class VeltrimLine : public juce::Component,
                    public PanelWidget
{
public:
    explicit VeltrimLine (const juce::String& colour);
    ~VeltrimLine() override;

    /** Builds the widget of a "line" line and places it. */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getComponent() noexcept override { return *this; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    const juce::Colour lineColour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimLine)
};
