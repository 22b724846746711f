#pragma once

#include "panel/widgets/PanelWidget.h"
#include "panel/widgets/WidgetBuildContext.h"

class WidgetDescription;

/** The widget types the instrument panel builds: one row per type word, with the function that
    makes (and places) the widget of a description of that type. A type word without a row gets
    no widget. Constant data; the builders run on the message thread.
*/
class WidgetRegistry
{
public:
    using Builder = std::unique_ptr<PanelWidget> (*) (const WidgetDescription&, WidgetBuildContext&);

    struct Row
    {
        const char* typeWord;
        Builder build;
    };

    static const std::vector<Row>& getRows();

    /** The builder of the type word compared exactly (case-sensitive), or nullptr. */
    static Builder findBuilder (const juce::String& typeWord);
};
