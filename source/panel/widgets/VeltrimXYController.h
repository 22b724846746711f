#pragma once

#include "CaptionedWidget.h"
#include "XYPad.h"

class WidgetDescription;
struct WidgetBuildContext;

/** The XY pad widget of the instrument panel: an XYPad filling the widget, and the caption
    frame every widget has, which the pad never shows. It shows two values, the X entry's and
    the Y entry's that the reader makes of one "xypad" line; its values reach Csound through the
    pad's XYPadAutomation, which the processor owns and turns into both host parameters.
    Message thread.
*/
class VeltrimXYController : public CaptionedWidget
{
public:
    VeltrimXYController (XYPadAutomation* automation, const juce::String& name, const juce::String& text,
                         const juce::String& caption, int minX, int maxX, int minY, int maxY, int automationIndex,
                         int decimalPlaces, const juce::String& colour, const juce::String& fontColour,
                         float valueX, float valueY, juce::LookAndFeel* sliderLookAndFeel = nullptr);
    ~VeltrimXYController() override;

    /** Builds the pad of an "xypad" line's X entry, with its automation: the one the processor
        kept for this pad (its host parameter and channels) or a new one that the processor
        owns. Places it and writes both values to their parameters. The Y entry makes no pad: it
        only keeps a hidden stand-in inside a plant, whose container counts a pad's entries.
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getControl() noexcept override { return *pad; }

    int getNumValues() const override { return 2; }
    float getValue() const override { return pad->getShownX(); }
    void setValue (float value, juce::NotificationType notification) override;
    float getValueAt (int k) const override;
    void setValueAt (int k, float value, juce::NotificationType notification) override;

    /** Shows the processor's values while the ball moves by itself. */
    bool followParameters (float* values) override;

    /** The automation's index in the processor's list when the pad was built. */
    const int automationIndex;
    std::unique_ptr<XYPad> pad;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimXYController)
};
