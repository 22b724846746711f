#pragma once

#include "VeltrimButton.h"

/** The widget of a "source" line: a plain button showing the description's first item. Its
    clicks reach the panel's click listener by the inner button's name, as an instrument
    button's do. Message thread.
*/
class VeltrimSourceButton : public VeltrimButton
{
public:
    using VeltrimButton::VeltrimButton;

    /** Builds the widget of a "source" line and places it. */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimSourceButton)
};
