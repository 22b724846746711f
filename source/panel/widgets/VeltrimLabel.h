#pragma once

#include "PanelWidget.h"

class WidgetDescription;
struct WidgetBuildContext;

/** The widget of a "label" line: one line of text, left-aligned, in a font as high as the
    label and never squeezed. It carries no channel. Message thread.
*/
class VeltrimLabel : public juce::Component,
                     public PanelWidget
{
public:
    VeltrimLabel (const juce::String& text, const juce::String& colour);
    ~VeltrimLabel() override;

    /** Builds the widget of a "label" line and places it. */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getComponent() noexcept override { return *this; }

    void paint (juce::Graphics& g) override;

    const juce::String labelText;
    const juce::String labelColour; // ARGB hexadecimal text

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimLabel)
};
