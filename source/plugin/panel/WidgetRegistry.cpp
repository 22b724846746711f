#include "WidgetRegistry.h"

#include "plugin/widgets/VeltrimButton.h"
#include "plugin/widgets/VeltrimCheckbox.h"
#include "plugin/widgets/VeltrimComboBox.h"
#include "plugin/widgets/VeltrimForm.h"
#include "plugin/widgets/VeltrimInfoButton.h"
#include "plugin/widgets/VeltrimKeyboard.h"
#include "plugin/widgets/VeltrimLabel.h"
#include "plugin/widgets/VeltrimLine.h"
#include "plugin/widgets/VeltrimMessageConsole.h"
#include "plugin/widgets/VeltrimSlider.h"
#include "plugin/widgets/VeltrimSourceButton.h"
#include "plugin/widgets/VeltrimTable.h"
#include "plugin/widgets/VeltrimTransportControl.h"
#include "plugin/widgets/VeltrimVUMeter.h"

const std::vector<WidgetRegistry::Row>& WidgetRegistry::getRows()
{
    static const std::vector<Row> rows {
        { "form", &VeltrimForm::build },
        { "keyboard", &VeltrimKeyboard::build },
        { "label", &VeltrimLabel::build },
        { "csoundoutput", &VeltrimMessageConsole::build },
        { "vumeter", &VeltrimVUMeter::build },
        { "source", &VeltrimSourceButton::build },
        { "infobutton", &VeltrimInfoButton::build },
        { "transport", &VeltrimTransportControl::build },
        { "line", &VeltrimLine::build },
        { "table", &VeltrimTable::build },
        { "hslider", &VeltrimSlider::build },
        { "vslider", &VeltrimSlider::build },
        { "rslider", &VeltrimSlider::build },
        { "button", &VeltrimButton::build },
        { "checkbox", &VeltrimCheckbox::build },
        { "combobox", &VeltrimComboBox::build },
    };

    return rows;
}

WidgetRegistry::Builder WidgetRegistry::findBuilder (const juce::String& typeWord)
{
    for (const auto& row : getRows())
        if (typeWord == row.typeWord)
            return row.build;

    return nullptr;
}
