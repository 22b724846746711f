#pragma once

#include "PanelWidget.h"

class WidgetDescription;
struct WidgetBuildContext;

/** A row of tabs at its top, each showing one plant container (a group box or image) in the
    area below: the plants its items name whose lines carry tab(1), in the order of the items.
    The containers stay owned by the panel; the tabs only show them, and neither side is left
    pointing at the other when either goes first. Message thread only.
*/
class VeltrimMultiTab : public juce::Component,
                        public PanelWidget
{
public:
    explicit VeltrimMultiTab (const juce::String& name);
    ~VeltrimMultiTab() override;

    /** Builds the widget of a "multitab" line, places it, and gives it a tab for each plant its
        items name that was built before it and carries tab(1).
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    /** Adds a tab named after the plant that shows the container; the first tab added is the
        current one. The container is not deleted by the tabs.
    */
    void addPlant (const juce::String& plantName, juce::Colour tabColour, juce::Component& container);

    juce::TabbedComponent& getTabs() noexcept { return multiTabs; }

    juce::Component& getComponent() noexcept override { return *this; }

    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    juce::TabbedComponent multiTabs { juce::TabbedButtonBar::TabsAtTop };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimMultiTab)
};
