/*
 * Lets the user pick sound files from a scanned folder into numbered banks. The arrays banks,
 * functionTableLists and tableListBoxes run in step with the tabs: one index means the same bank
 * in all of them, and addBank extends them together. The scan's change messages lead to
 * showFileTree, and from then on a selection goes through addSelectedFileToBank into the current
 * bank. The paths in banks are the master copy, which has to be handed to the bank's model after
 * every change. Listeners hear "updatingTables" and then fetch the statements themselves.
 */
#include "DirectoryContentsComponent.h"
#include "gui/VeltrimGuiHelpers.h"
#include "engine/processor/FunctionTableStatements.h"

namespace
{
    void addFunctionTablesColumn (juce::TableListBox& list, int minimumWidth)
    {
        // Column ids must not be 0 in JUCE, hence 1. The width starts at 400, which is also its
        // maximum, and can shrink to minimumWidth.
        list.getHeader().addColumn ("Function Tables", 1, 400, minimumWidth, 400,
                                    juce::TableHeaderComponent::defaultFlags);

        // The column keeps to the list's width, so that a row's path, cut to fit the row, is
        // seen to its end without scrolling.
        list.getHeader().setStretchToFitActive (true);
    }
}

DirectoryContentsComponent::DirectoryContentsComponent (const juce::String& rootFolder, const juce::String& filePattern)
    : fileWildcards (filePattern),
      rootDirectory (rootFolder)
{
    directoryLookAndFeel = std::make_unique<VeltrimLookAndFeel>();
    directoryBasicLookAndFeel = std::make_unique<VeltrimLookAndFeelBasic>();
    setLookAndFeel (directoryLookAndFeel.get());

    // The second pattern lets every folder through, so that filePattern filters files alone.
    fileFilter = std::make_unique<juce::WildcardFileFilter> (filePattern, "*.*", juce::String());
    scanThread = std::make_unique<juce::TimeSliceThread> ("audio file preview");
    // The list keeps references to the filter and the thread, so both must outlive it.
    directoryList = std::make_unique<juce::DirectoryContentsList> (fileFilter.get(), *scanThread);

    // A root that is not absolute, or is not an existing folder, falls back to the user's home
    // folder.
    const juce::File root (juce::File::isAbsolutePath (rootFolder) ? rootFolder : juce::String());
    directoryList->setDirectory (root.isDirectory() ? root : juce::File::getSpecialLocation (juce::File::userHomeDirectory),
                                 true, true);
    directoryList->addChangeListener (this);

    bankTabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtTop);
    bankTabs->setLookAndFeel (directoryBasicLookAndFeel.get());
    bankTabs->setTabBarDepth (25);
    bankTabs->setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colours::black);
    // Needs bankTabs, to which it adds the tab. From here on there is at least one bank, which
    // getCurrentBank relies on.
    addBank (true);
    bankTabs->setOutline (0);
    addAndMakeVisible (bankTabs.get());

    // Started after the listener is registered, so no scan can finish before
    // changeListenerCallback is able to hear of it.
    scanThread->startThread (juce::Thread::Priority::low);

    // buttonClicked tells the two buttons apart by these names, so the texts here and there must
    // change together.
    addBankButton = std::make_unique<juce::TextButton> ("Add Bank");
    updateTablesButton = std::make_unique<juce::TextButton> ("Update Tables");

    for (auto* button : { addBankButton.get(), updateTablesButton.get() })
    {
        button->addListener (this);
        button->setLookAndFeel (directoryBasicLookAndFeel.get());
        button->setColour (juce::TextButton::buttonColourId, juce::Colours::cornflowerblue.withAlpha (0.4f));
        button->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        button->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    }

    // This button has no listener; selectionChanged reads its state when a file is chosen.
    autoUpdateButton = std::make_unique<juce::ToggleButton> ("Auto-update");
    autoUpdateButton->getProperties().set ("isRect", true);
    autoUpdateButton->getProperties().set ("colour", juce::Colours::lime.toString());
    autoUpdateButton->getProperties().set ("fontcolour", juce::Colours::white.toString());

    addAndMakeVisible (autoUpdateButton.get());
    addAndMakeVisible (updateTablesButton.get());
    addAndMakeVisible (addBankButton.get());
    // Calls resized, which uses the tabs and all three buttons, so it has to follow their
    // creation.
    setSize (600, 500);
}

DirectoryContentsComponent::~DirectoryContentsComponent()
{
    // Whatever order the members would go in, nothing may touch the scan thread once it has
    // gone, and the thread must not be killed in the middle of a slice (JUCE kills a thread
    // that outlasts its stop time-out): the tree goes first, then the list, which leaves the
    // thread after its slice in progress; then every other client leaves the same way, and the
    // idle thread is stopped.
    fileTree = nullptr;
    directoryList->removeChangeListener (this);
    directoryList = nullptr;
    scanThread->removeAllClients();
    scanThread->stopThread (scanThreadStopTimeoutMs);
    scanThread = nullptr;

    // Components let go of their look and feel before it is deleted; JUCE asserts when one is
    // destroyed while still in use.
    for (auto* component : { static_cast<juce::Component*> (bankTabs.get()), static_cast<juce::Component*> (addBankButton.get()),
                             static_cast<juce::Component*> (updateTablesButton.get()) })
        component->setLookAndFeel (nullptr);

    for (auto* list : tableListBoxes)
        list->setLookAndFeel (nullptr);

    // The tabs point to the list boxes without owning them, so they go while the boxes still
    // exist.
    bankTabs = nullptr;
    setLookAndFeel (nullptr);
}

void DirectoryContentsComponent::addBank (bool isFirst)
{
    // Taken before the arrays grow, so it is the index of the new bank.
    const int index = banks.size();
    banks.add (new juce::StringArray());

    auto* model = functionTableLists.add (new FunctionTableList (*directoryLookAndFeel));
    model->addActionListener (this);
    model->setTable (index, {});

    auto* list = tableListBoxes.add (new juce::TableListBox ("list", model));
    list->setLookAndFeel (directoryLookAndFeel.get());
    list->setMultipleSelectionEnabled (true);
    list->setColour (juce::ListBox::backgroundColourId, juce::Colours::black);

    if (isFirst)
    {
        list->setColour (juce::ListBox::outlineColourId, juce::Colours::black);
        list->setOutlineThickness (1);
        addFunctionTablesColumn (*list, 35);
        list->setHeaderHeight (25);
    }
    else
    {
        list->setColour (juce::ListBox::textColourId, juce::Colours::white);
        addFunctionTablesColumn (*list, 50);
    }

    // The last argument leaves the list box to tableListBoxes; if the tab deleted it too, it would
    // be freed twice.
    bankTabs->addTab ("Bank " + juce::String (bankTabs->getNumTabs() + 1), juce::Colours::white, list, false);

    // A bank added by the user comes to the front, so the files chosen next go into it.
    if (! isFirst)
        bankTabs->setCurrentTabIndex (bankTabs->getNumTabs() - 1, true);
}

int DirectoryContentsComponent::getCurrentBank() const
{
    // The tab index is -1 when no tab is current, which becomes bank 0.
    return juce::jlimit (0, banks.size() - 1, bankTabs->getCurrentTabIndex());
}

//==============================================================================
juce::StringArray DirectoryContentsComponent::getFunctionTableStatements() const
{
    juce::StringArray statements;
    const int b = getCurrentBank();
    const auto& paths = *banks.getUnchecked (b);

    // The table number follows the row, not the count of statements: if row 1 is left out, row 2
    // still keeps its own table number.
    for (int i = 0; i < paths.size() && i < FunctionTableStatements::maxRowsPerBank; ++i)
        if (FunctionTableStatements::canGoIntoScore (paths[i]))
            statements.add (FunctionTableStatements::makeStatement (FunctionTableStatements::getTableNumber (b, i), paths[i]));

    return statements;
}

void DirectoryContentsComponent::skip (const juce::File& file, const juce::String& why)
{
    if (onFileSkipped != nullptr)
        onFileSkipped ("Directory list: " + FunctionTableStatements::makePrintable (file.getFullPathName()) + " " + why);
}

void DirectoryContentsComponent::addSelectedFileToBank (const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (! FunctionTableStatements::canGoIntoScore (path))
    {
        skip (file, "was skipped: a double quote, a backslash or a line break in its name would change the score statement that loads it.");
        return;
    }

    // An empty answer means the file is acceptable; otherwise the text completes the sentence "it
    // is ...".
    if (const auto why = FunctionTableStatements::findWhyNotASoundFile (file); why.isNotEmpty())
    {
        skip (file, "was skipped: it is " + why + ".");
        return;
    }

    const int b = getCurrentBank();
    auto& paths = *banks.getUnchecked (b);
    auto* list = tableListBoxes.getUnchecked (b);
    const auto selected = list->getSelectedRows();

    // Replacing does not lengthen the bank, so this comes before the check for a full one. With
    // rows 1 and 3 selected, both get the same path.
    if (selected.size() > 0)
    {
        for (int r = 0; r < selected.size(); ++r)
        {
            const int row = selected[r];

            if (! juce::isPositiveAndBelow (row, paths.size()))
                continue;

            paths.set (row, path);
            functionTableLists.getUnchecked (b)->setTable (b, paths);
            list->repaintRow (row);
        }

        list->updateContent();
        list->repaint();
        return;
    }

    if (paths.size() >= FunctionTableStatements::maxRowsPerBank)
    {
        skip (file, "was not added: Bank " + juce::String (b + 1) + " is full (it holds " + juce::String (FunctionTableStatements::maxRowsPerBank) + " sound files, tables " + juce::String (FunctionTableStatements::getTableNumber (b, 0)) + " to " + juce::String (FunctionTableStatements::getTableNumber (b, FunctionTableStatements::maxRowsPerBank - 1)) + "); add a bank for more.");
        return;
    }

    // Duplicates are allowed: a file chosen twice gets two rows, each with its own table.
    paths.add (path);
    refreshBank (b);
}

void DirectoryContentsComponent::refreshBank (int bank)
{
    // The model gets the paths first, since updateContent asks it for the number of rows. The
    // repaint covers rows whose text changed while the count stayed the same.
    functionTableLists.getUnchecked (bank)->setTable (bank, *banks.getUnchecked (bank));
    auto* list = tableListBoxes.getUnchecked (bank);
    list->updateContent();
    list->repaint();
}

//==============================================================================
void DirectoryContentsComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Messages also arrive while the scan is running, and again if the list changes later; the
    // tree is built once, at the first message that finds the scan finished.
    if (fileTree == nullptr && ! directoryList->isStillLoading())
        showFileTree();
}

void DirectoryContentsComponent::showFileTree()
{
    // Built over the finished list, the tree reads each file's details once. While the list
    // is still being scanned, its thread holds the list's lock through every sorted insertion,
    // and a tree rebuilt at each slice would wait for it on the message thread, file by file.
    fileTree = std::make_unique<juce::FileTreeComponent> (*directoryList);
    fileTree->addListener (this);
    fileTree->setColour (juce::TreeView::linesColourId, juce::Colours::green);
    fileTree->setColour (juce::DirectoryContentsDisplayComponent::textColourId, juce::Colours::white);
    fileTree->setColour (juce::ListBox::outlineColourId, juce::Colours::red);
    addAndMakeVisible (fileTree.get(), 1);
    // The new tree has no bounds yet; resized skipped it while it was null.
    resized();
}

void DirectoryContentsComponent::selectionChanged()
{
    const auto file = fileTree->getSelectedFile();

    // Folders and an emptied selection end here.
    if (! file.existsAsFile())
        return;

    addSelectedFileToBank (file);

    if (autoUpdateButton->getToggleState())
        sendActionMessage ("updatingTables");
}

// FileBrowserListener demands this method; choosing a file is handled in selectionChanged.
void DirectoryContentsComponent::fileClicked (const juce::File&, const juce::MouseEvent&)
{
}

void DirectoryContentsComponent::fileDoubleClicked (const juce::File&)
{
    juce::Logger::writeToLog ("file double clicked");
}

void DirectoryContentsComponent::browserRootChanged (const juce::File&)
{
    juce::Logger::writeToLog ("root changed");
}

void DirectoryContentsComponent::buttonClicked (juce::Button* button)
{
    const auto name = button->getName();

    if (name == "Add Bank")
        addBank (false);
    else if (name == "Update Tables")
        sendActionMessage ("updatingTables");
}

void DirectoryContentsComponent::actionListenerCallback (const juce::String& message)
{
    // The message does not say which model sent it, so it is applied to the bank whose tab is
    // current.
    const int b = getCurrentBank();
    auto* list = tableListBoxes.getUnchecked (b);

    if (message == "delete selected")
    {
        const auto selected = list->getSelectedRows();

        if (selected.size() == 0)
            return;

        auto& paths = *banks.getUnchecked (b);

        // Runs from the last selected row to the first, because a removal shifts the rows after
        // it. With rows 1 and 3 selected, removing 1 first would move row 3 to 2 and the wrong
        // path would go.
        for (int r = selected.size(); --r >= 0;)
            if (juce::isPositiveAndBelow (selected[r], paths.size()))
                paths.remove (selected[r]);

        // The selection holds row numbers, not files. Left in place, it would mark the rows that
        // moved up, and the next file chosen would replace them.
        list->deselectAllRows();
        refreshBank (b);
    }
    else if (message == "deselect")
    {
        list->deselectAllRows();
    }
}

//==============================================================================
void DirectoryContentsComponent::resized()
{
    const int w = getWidth(), h = getHeight();

    // The tree is missing until the scan is done, including during the call from the constructor.
    if (fileTree != nullptr)
        fileTree->setBounds (5, 5, w / 2 - 5, h - 45);

    // At 600 x 500 the tree spans 5 to 300 and the tabs 305 to 595, both 455 high, with the
    // buttons below from y = 465 to 490.
    bankTabs->setBounds (w / 2 + 5, 5, w / 2 - 10, h - 45);
    addBankButton->setBounds (5, h - 35, 90, 25);
    updateTablesButton->setBounds (100, h - 35, 110, 25);
    autoUpdateButton->setBounds (220, h - 35, 150, 25);
}

void DirectoryContentsComponent::paint (juce::Graphics& g)
{
    g.setColour (getDarkBackgroundColour());
    // The corners outside the radius of 7 are left unpainted, so whatever lies behind shows there.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) getWidth(), (float) getHeight(), 7.0f);
}
