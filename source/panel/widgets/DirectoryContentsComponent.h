#pragma once

#include "FunctionTableList.h"
#include "panel/lookandfeel/VeltrimLookAndFeel.h"
#include "panel/lookandfeel/VeltrimLookAndFeelBasic.h"

/** The inside of a directory list: a tree of the folder's sound files, scanned on a thread of
    its own ("audio file preview"), and numbered banks of chosen files, one tab with a list
    each. Choosing a file in the tree puts it into the current bank (in place of the selected
    rows, or after the last); "Update Tables" (or each choice, with "Auto-update") sends the
    listener "updatingTables", whose answer asks getFunctionTableStatements for the current
    bank's GEN01 statements. A bank holds at most 50 files, its own range of tables. Files that
    cannot become tables are refused with a line through onFileSkipped.

    Message thread; the scan thread only lists the folder (JUCE's DirectoryContentsList), the
    tree is built once it is listed, and the thread is stopped after its slice in progress
    before anything it uses goes.
*/
class DirectoryContentsComponent : public juce::Component,
                                   public juce::ActionBroadcaster,
                                   private juce::FileBrowserListener,
                                   private juce::Button::Listener,
                                   private juce::ActionListener,
                                   private juce::ChangeListener
{
public:
    DirectoryContentsComponent (const juce::String& rootFolder, const juce::String& filePattern);
    ~DirectoryContentsComponent() override;

    /** One statement per file of the current bank, in row order: "f N 0 0 1 "PATH" 0 4 1" with N
        the row's table. Files whose names cannot go into a statement are left out.
    */
    juce::StringArray getFunctionTableStatements() const;

    /** Puts the file into the current bank: in place of every selected row, or else after the
        last. A file that cannot become a table (a name a statement cannot carry; an empty,
        unreadable or non-audio file) or that a full bank has no room for is refused, and said.
    */
    void addSelectedFileToBank (const juce::File& file);

    /** Told a line for the user about each refused file. */
    std::function<void (const juce::String& line)> onFileSkipped;

    //==============================================================================
    int getNumBanks() const noexcept { return banks.size(); }
    int getCurrentBank() const;
    const juce::StringArray& getBankPaths (int bank) const { return *banks.getUnchecked (bank); }
    juce::TableListBox* getBankList (int bank) const noexcept { return tableListBoxes[bank]; }
    juce::TabbedComponent& getBankTabs() noexcept { return *bankTabs; }
    /** The tree, once the scan has listed the folder (nullptr before). */
    juce::FileTreeComponent* getFileTree() noexcept { return fileTree.get(); }
    juce::DirectoryContentsList& getDirectoryList() noexcept { return *directoryList; }
    juce::TimeSliceThread& getScanThread() noexcept { return *scanThread; }
    juce::TextButton& getAddBankButton() noexcept { return *addBankButton; }
    juce::TextButton& getUpdateTablesButton() noexcept { return *updateTablesButton; }
    juce::ToggleButton& getAutoUpdateButton() noexcept { return *autoUpdateButton; }
    juce::File getRootFolder() const { return directoryList->getDirectory(); }

    /** True while the scan thread is still listing the folder; the tree shows it afterwards. */
    bool isScanning() const { return directoryList->isStillLoading(); }

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** The time the destructor gives the idle scan thread to end. */
    static constexpr int scanThreadStopTimeoutMs = 10000;

private:
    void selectionChanged() override;
    void fileClicked (const juce::File& file, const juce::MouseEvent& event) override;
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File& newRoot) override;
    void buttonClicked (juce::Button* button) override;
    void actionListenerCallback (const juce::String& message) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void showFileTree();

    /** A bank with its model and list, named "Bank " + its number. */
    void addBank (bool isFirst);
    void refreshBank (int bank);
    void skip (const juce::File& file, const juce::String& why);

    // The look and feels outlive every component that uses them.
    std::unique_ptr<VeltrimLookAndFeel> directoryLookAndFeel;
    std::unique_ptr<VeltrimLookAndFeelBasic> directoryBasicLookAndFeel;

    juce::OwnedArray<FunctionTableList> functionTableLists;
    juce::OwnedArray<juce::TableListBox> tableListBoxes;
    std::unique_ptr<juce::TabbedComponent> bankTabs;
    std::unique_ptr<juce::TextButton> updateTablesButton;
    std::unique_ptr<juce::ToggleButton> autoUpdateButton;
    std::unique_ptr<juce::TextButton> addBankButton;

    // The destructor takes these down in order: the tree, then the list (which leaves the
    // thread), then the thread.
    std::unique_ptr<juce::WildcardFileFilter> fileFilter;
    std::unique_ptr<juce::TimeSliceThread> scanThread;
    std::unique_ptr<juce::DirectoryContentsList> directoryList;
    std::unique_ptr<juce::FileTreeComponent> fileTree;

    juce::OwnedArray<juce::StringArray> banks;
    juce::String fileWildcards, rootDirectory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryContentsComponent)
};
