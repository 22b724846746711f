#pragma once

#include "CaptionedWidget.h"
#include "gui/VeltrimGuiHelpers.h"

class WidgetDescription;
struct WidgetBuildContext;

/** A text button widget that toggles its parameter between 0 and 1 and shows the item of the
    value, with an optional caption frame. The inner button carries the description's name; the
    panel's click listener turns a click into the parameter change. Message thread.
*/
class VeltrimButton : public CaptionedWidget
{
public:
    VeltrimButton (const juce::String& name, const juce::String& caption, const juce::String& buttonText,
                   const juce::String& colour, const juce::String& fontColour);
    ~VeltrimButton() override;

    /** Builds the widget of a "button" line and places it. */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getControl() noexcept override { return *button; }

    /** The item number shown. */
    float getValue() const override { return shownValue; }

    /** Shows the item of the value's whole part (the empty text past the items). The button
        only tells its listeners of clicks, so the notification is not used.
    */
    void setValue (float value, juce::NotificationType notification) override;

    std::optional<float> followParameter (float value) override;
    void followController (float value) override;
    bool answerKeyBinding (juce::Button::Listener& clickListener) override;

    std::unique_ptr<juce::TextButton> button;

private:
    juce::StringArray items;
    float shownValue = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimButton)
};
