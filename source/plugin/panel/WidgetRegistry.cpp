/*
 * Maps the type word of a widget to the function that builds it. One constant table holds the
 * pairs, and the lookup walks it in order and returns the builder without calling it. A further
 * type therefore needs its header and a row here.
 */
#include "WidgetRegistry.h"

#include "plugin/widgets/VeltrimButton.h"
#include "plugin/widgets/VeltrimCheckbox.h"
#include "plugin/widgets/VeltrimComboBox.h"
#include "plugin/widgets/VeltrimDirectoryList.h"
#include "plugin/widgets/VeltrimForm.h"
#include "plugin/widgets/VeltrimGroupbox.h"
#include "plugin/widgets/VeltrimImage.h"
#include "plugin/widgets/VeltrimInfoButton.h"
#include "plugin/widgets/VeltrimKeyboard.h"
#include "plugin/widgets/VeltrimLabel.h"
#include "plugin/widgets/VeltrimLine.h"
#include "plugin/widgets/VeltrimMessageConsole.h"
#include "plugin/widgets/VeltrimMultiTab.h"
#include "plugin/widgets/VeltrimPatternMatrix.h"
#include "plugin/widgets/VeltrimPVSView.h"
#include "plugin/widgets/VeltrimSlider.h"
#include "plugin/widgets/VeltrimSnapshot.h"
#include "plugin/widgets/VeltrimSoundfiler.h"
#include "plugin/widgets/VeltrimSourceButton.h"
#include "plugin/widgets/VeltrimTable.h"
#include "plugin/widgets/VeltrimTransportControl.h"
#include "plugin/widgets/VeltrimVUMeter.h"
#include "plugin/widgets/VeltrimXYController.h"

const std::vector<WidgetRegistry::Row>& WidgetRegistry::getRows()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until static objects are destroyed at exit. C++ makes this initialisation thread-safe, and
    // the rows are constant afterwards.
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

// Compares the whole word, case included: "hslider" finds the slider builder, "HSlider" finds
// none. The three slider words give the same builder, so the result does not tell which of them
// matched.
WidgetRegistry::Builder WidgetRegistry::findBuilder (const juce::String& typeWord)
{
    for (const auto& row : getRows())
        if (typeWord == row.typeWord)
            return row.build;

    // An unknown word is an ordinary outcome, so the result has to be tested before it is called.
    return nullptr;
}
