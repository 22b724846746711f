/*
 * Supplies a table with the rows of one bank: setTable stores the paths, and the table then asks
 * for a component per cell, which refreshComponentForCell reuses or makes. Clicks do not change
 * the paths here; they leave as action messages for the listeners to act on.
 */
#include "FunctionTableList.h"
#include "listBoxItem.h"
#include "gui/VeltrimGuiHelpers.h"
#include "engine/processor/FunctionTableStatements.h"

FunctionTableList::FunctionTableList (juce::LookAndFeel& lookAndFeelForMenu)
    : menuLookAndFeel (lookAndFeelForMenu)
{
}

FunctionTableList::~FunctionTableList() = default;

// Nothing here tells the table: its updateContent has to run afterwards for a new row count to
// take effect. Bank index 2 is kept as number 3 and turned back into 2 where the table numbers are
// worked out.
void FunctionTableList::setTable (int bankIndex, const juce::StringArray& bankPaths)
{
    paths = bankPaths;
    bankNumber = bankIndex + 1;
    numRows = paths.size();
}

void FunctionTableList::paintRowBackground (juce::Graphics& g, int, int, int, bool rowIsSelected)
{
    g.fillAll (getDarkBackgroundColour());
    g.setFont (listFont);
    g.setColour (juce::Colours::white);

    if (rowIsSelected)
        g.fillAll (juce::Colours::cornflowerblue);
}

void FunctionTableList::paintCell (juce::Graphics& g, int, int, int, int, bool)
{
    // Covered by the row's component.
    g.fillAll (juce::Colours::pink);
}

juce::Component* FunctionTableList::refreshComponentForCell (int rowNumber, int columnId, bool,
                                                             juce::Component* existingComponentToUpdate)
{
    if (columnId != 1)
    {
        jassert (existingComponentToUpdate == nullptr);
        return nullptr;
    }

    auto* item = dynamic_cast<listBoxItem*> (existingComponentToUpdate);

    if (item == nullptr)
    {
        // The table hands the old component over for good, so one of another type is deleted
        // before its replacement is made; deleting nullptr does nothing.
        delete existingComponentToUpdate;
        item = new listBoxItem();
    }

    item->setRow (FunctionTableStatements::getTableNumber (bankNumber - 1, rowNumber), paths[rowNumber]);
    return item;
}

void FunctionTableList::cellClicked (int, int, const juce::MouseEvent& event)
{
    if (! event.mods.isPopupMenu())
        return;

    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLookAndFeel);
    menu.addItem (1, "Delete selected");

    // The model may go before the menu answers; the answer then goes nowhere.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (event.eventComponent),
                        [weakSelf = juce::WeakReference<juce::ActionBroadcaster> (this)] (int result)
                        {
                            // A menu dismissed without a choice answers 0 and sends nothing.
                            if (result == 1 && weakSelf != nullptr)
                                weakSelf->sendActionMessage ("delete selected");
                        });
}

void FunctionTableList::backgroundClicked (const juce::MouseEvent&)
{
    sendActionMessage ("deselect");
}
