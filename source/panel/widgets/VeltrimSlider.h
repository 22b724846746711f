#pragma once

#include "CaptionedWidget.h"
#include "gui/VeltrimGuiHelpers.h"

class WidgetDescription;
struct WidgetBuildContext;

/** A horizontal, vertical or rotary slider widget of the instrument panel: a juce::Slider and
    an optional caption frame. The inner slider's component name is the description's "text"
    (drawn as its label); the widget's own name is the description's "name". Message thread.
*/
class VeltrimSlider : public CaptionedWidget
{
public:
    VeltrimSlider (const juce::String& name, const juce::String& text, const juce::String& caption,
                   const juce::String& kind, const juce::String& colour, const juce::String& fontColour,
                   int textbox, const juce::String& tracker, int decimalPlaces);
    ~VeltrimSlider() override;

    /** Builds the widget of an "hslider", "vslider" or "rslider" line, places it and sets its
        range and value (the value reaches the slider listener asynchronously).
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    void resized() override;

    juce::Component& getControl() noexcept override { return *slider; }

    float getValue() const override { return (float) slider->getValue(); }
    void setValue (float value, juce::NotificationType notification) override;

    /** Moves the slider with an asynchronous notification: the panel hears the value once. */
    std::optional<float> followParameter (float value) override;
    void followController (float value) override;

    /** Moves the slider without telling the panel. */
    void recallSnapshotValue (float value) override;

    /** Sizes the value text box for the slider's current range; call after changing the range. */
    void updateTextBox();

    juce::String sliderKind, sliderCaption, sliderColour, trackerColour;
    std::unique_ptr<juce::Slider> slider;

private:
    bool hasTextBox = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimSlider)
};
