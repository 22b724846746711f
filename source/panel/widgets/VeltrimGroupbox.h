#pragma once

#include "PanelWidget.h"

class WidgetDescription;
struct WidgetBuildContext;

/** A framed panel with a title that decorates the instrument and holds the widgets of a plant
    (the lines between its plant line and the plant's closing "}"), which are placed relative to
    it. The look and feel draws it from its "colour", "fontcolour" and "groupLine" properties;
    its "plant" property names the plant it holds. Message thread only.
*/
class VeltrimGroupbox : public juce::GroupComponent,
                        public PanelWidget
{
public:
    /** The caption is accepted and not shown: the title is the line's text. A line thickness of 0
        draws no line under the title.
    */
    VeltrimGroupbox (const juce::String& name, const juce::String& caption, const juce::String& title,
                     const juce::String& colour, const juce::String& fontColour, int line);
    ~VeltrimGroupbox() override;

    /** Builds the widget of a "groupbox" line and places it: on the panel, in its own plant,
        or in a plant window behind a 100 x 30 launch button for a popup plant.
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getComponent() noexcept override { return *this; }
    bool holdsPlant() const override { return true; }

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimGroupbox)
};
