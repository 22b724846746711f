/*
 * Maps a type word to the function that builds its widget. getRows holds the table, and
 * findBuilder walks it from the top and hands back the function pointer without calling it. The
 * two share nothing but that table, so a new widget type needs its include and one more row, and
 * no change to the lookup.
 */
#include "WidgetRegistry.h"

#include "panel/widgets/VeltrimButton.h"
#include "panel/widgets/VeltrimCheckbox.h"
#include "panel/widgets/VeltrimComboBox.h"
#include "panel/widgets/VeltrimDirectoryList.h"
#include "panel/widgets/VeltrimForm.h"
#include "panel/widgets/VeltrimGroupbox.h"
#include "panel/widgets/VeltrimImage.h"
#include "panel/widgets/VeltrimInfoButton.h"
#include "panel/widgets/VeltrimKeyboard.h"
#include "panel/widgets/VeltrimLabel.h"
#include "panel/widgets/VeltrimLine.h"
#include "panel/widgets/VeltrimMessageConsole.h"
#include "panel/widgets/VeltrimMultiTab.h"
#include "panel/widgets/VeltrimPatternMatrix.h"
#include "panel/widgets/VeltrimPVSView.h"
#include "panel/widgets/VeltrimSlider.h"
#include "panel/widgets/VeltrimSnapshot.h"
#include "panel/widgets/VeltrimSoundfiler.h"
#include "panel/widgets/VeltrimSourceButton.h"
#include "panel/widgets/VeltrimTable.h"
#include "panel/widgets/VeltrimTransportControl.h"
#include "panel/widgets/VeltrimVUMeter.h"
#include "panel/widgets/VeltrimXYController.h"

const std::vector<WidgetRegistry::Row>& WidgetRegistry::getRows()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The words hslider, vslider and rslider share one builder, which is not told the row
    // it was found through: anything that differs between them has to come from the description or
    // the context.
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
    // The first matching row wins, so a second row with the same word would never be reached.
    for (const auto& row : getRows())
        if (typeWord == row.typeWord)
            return row.build;

    // Callers have to test for nullptr before they call the result.
    return nullptr;
}
