#pragma once

#include "CaptionedWidget.h"
#include "gui/VeltrimGuiHelpers.h"

class WidgetDescription;
struct WidgetBuildContext;

/** An on/off box widget with a text and an optional caption frame; its value is 0 or 1. The
    inner toggle carries the description's name. Message thread.
*/
class VeltrimCheckbox : public CaptionedWidget
{
public:
    VeltrimCheckbox (const juce::String& name, const juce::String& caption, const juce::String& text,
                     const juce::String& colour, const juce::String& fontColour, bool isRect);
    ~VeltrimCheckbox() override;

    /** Builds the widget of a "checkbox" line, places it and sets its starting state (a box that
        starts on tells the click listener at once).
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getControl() noexcept override { return *toggle; }

    float getValue() const override { return toggle->getToggleState() ? 1.0f : 0.0f; }

    /** On for any value but 0; a notification reaches the click listener (at once, also when an
        asynchronous one is asked for, as toggle buttons only click synchronously).
    */
    void setValue (float value, juce::NotificationType notification) override;

    /** On for a whole part other than 0, without notification; records the whole part. */
    std::optional<float> followParameter (float value) override;

    /** On for any value but 0, without notification. */
    void followController (float value) override;

    /** On for any value but 0, telling the click listener as a click would. */
    void recallSnapshotValue (float value) override;

    /** Inverts the box without notification, then tells the click listener. */
    bool answerKeyBinding (juce::Button::Listener& clickListener) override;

    std::unique_ptr<juce::ToggleButton> toggle;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimCheckbox)
};
