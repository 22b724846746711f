#pragma once

#include "PanelWidget.h"

class WidgetDescription;
struct WidgetBuildContext;

/** The widget of a "form" line: the line shapes the panel itself (size, name, colours, author
    line), so the widget is a plain component that is never placed or shown. Message thread.
*/
class VeltrimForm : public juce::Component,
                    public PanelWidget
{
public:
    VeltrimForm() = default;

    /** Applies the form to the panel and returns its widget. */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getComponent() noexcept override { return *this; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimForm)
};
