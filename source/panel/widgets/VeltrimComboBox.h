#pragma once

#include "CaptionedWidget.h"
#include "gui/VeltrimGuiHelpers.h"

class WidgetDescription;
struct WidgetBuildContext;

/** A drop-down list widget whose parameter is the 1-based number of the chosen item, with an
    optional caption frame. The inner combo box carries the description's name. It shows the
    item of a new processor value (a recalled preset, a host's automation). Message thread.
*/
class VeltrimComboBox : public CaptionedWidget
{
public:
    VeltrimComboBox (const juce::String& name, const juce::String& caption, const juce::String& text,
                     const juce::String& colour, const juce::String& fontColour);
    ~VeltrimComboBox() override;

    /** Builds the widget of a "combobox" line: places it, fills its list from the items or from
        the files of a folder, and selects the value's item (the selection reaches the change
        listener asynchronously).
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getControl() noexcept override { return *combo; }

    /** The selected item's id (its number), 0 when nothing is selected. */
    float getValue() const override { return (float) combo->getSelectedId(); }
    void setValue (float value, juce::NotificationType notification) override;

    /** Shows the item of the value's whole part without telling the panel (the processor has
        the value already); a number that names no item leaves the box as it is.
    */
    std::optional<float> followParameter (float value) override;

    std::unique_ptr<juce::ComboBox> combo;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimComboBox)
};
