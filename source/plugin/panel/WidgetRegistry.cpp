#include "WidgetRegistry.h"

#include "plugin/widgets/VeltrimButton.h"
#include "plugin/widgets/VeltrimCheckbox.h"
#include "plugin/widgets/VeltrimComboBox.h"
#include "plugin/widgets/VeltrimDirectoryList.h"
#include "plugin/widgets/VeltrimForm.h"
#include "plugin/widgets/VeltrimGroupbox.h"
#include "plugin/widgets/VeltrimImage.h"
#include "plugin/widgets/VeltrimKeyboard.h"
#include "plugin/widgets/VeltrimMultiTab.h"
#include "plugin/widgets/VeltrimPVSView.h"
#include "plugin/widgets/VeltrimPatternMatrix.h"
#include "plugin/widgets/VeltrimSlider.h"
#include "plugin/widgets/VeltrimSnapshot.h"
#include "plugin/widgets/VeltrimSoundfiler.h"
#include "plugin/widgets/VeltrimXYController.h"

const std::vector<WidgetRegistry::Row>& WidgetRegistry::getRows()
{
    static const std::vector<Row> rows {
        { "form", &VeltrimForm::build },
        { "keyboard", &VeltrimKeyboard::build },
        { "hslider", &VeltrimSlider::build },
        { "vslider", &VeltrimSlider::build },
        { "rslider", &VeltrimSlider::build },
        { "button", &VeltrimButton::build },
        { "checkbox", &VeltrimCheckbox::build },
        { "combobox", &VeltrimComboBox::build },
        { "groupbox", &VeltrimGroupbox::build },
        { "image", &VeltrimImage::build },
        { "snapshot", &VeltrimSnapshot::build },
        { "xypad", &VeltrimXYController::build },
        { "directorylist", &VeltrimDirectoryList::build },
        { "pvsview", &VeltrimPVSView::build },
        { "patmatrix", &VeltrimPatternMatrix::build },
        { "soundfiler", &VeltrimSoundfiler::build },
        { "multitab", &VeltrimMultiTab::build },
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
