#include "StandaloneTestSupport.h"

#include "standalone/CsoundMessageConsole.h"
#include "plugin/VeltrimPluginAudioProcessor.h"

using namespace standalone_test;

namespace
{
    class OptionsMenuTest : public StandaloneTest
    {
    };

    struct Row
    {
        int id;
        juce::String text;
        bool ticked;

        bool operator== (const Row& other) const
        {
            return id == other.id && text == other.text && ticked == other.ticked;
        }
    };

    std::ostream& operator<< (std::ostream& stream, const Row& row)
    {
        return stream << "(" << row.id << ", \"" << row.text << "\", " << (row.ticked ? "ticked" : "-") << ")";
    }

    /** The menu flattened: submenus as a row with id -1 followed by their items, separators as id 0. */
    std::vector<Row> flatten (const juce::PopupMenu& menu)
    {
        std::vector<Row> rows;

        for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        {
            const auto& item = items.getItem();

            if (item.isSeparator)
            {
                rows.push_back ({0, {}, false});
            }
            else if (item.subMenu != nullptr)
            {
                rows.push_back ({-1, item.text, false});

                for (const auto& subRow : flatten (*item.subMenu))
                    rows.push_back (subRow);
            }
            else
            {
                EXPECT_TRUE (item.isEnabled) << item.text;
                rows.push_back ({item.itemID, item.text, item.isTicked});
            }
        }

        return rows;
    }
} // namespace

TEST_F (OptionsMenuTest, ProductProgramShowsEveryItemWithTicksFromTheSettings)
{
    openWindow();

    const std::vector<Row> expected = {
        {1, "Open Veltrim Instrument | Ctrl+o", false},
        {-1, "New Veltrim...", false},
        {30, "Effect", false},
        {31, "Instrument", false},
        {2, "View Source Editor", false},
        {3, "View Csound output", false},
        {0, {}, false},
        {400, "Audio Enabled | Ctrl+m", true},
        {4, "Audio Settings...", false},
        {0, {}, false},
        {100, "Toggle Edit-mode", false},
        {0, {}, false},
        {-1, "Export...", false},
        {15, "Plugin Synth", false},
        {16, "Plugin Effect", false},
        {-1, "Export As...", false},
        {5, "Plugin Synth", false},
        {6, "Plugin Effect", false},
        {0, {}, false},
        {8, "Rebuild Instrument | Ctrl+b", false},
        {9, "Rebuild GUI | Ctrl+u", false},
        {0, {}, false},
        {-1, "Preferences", false},
        {7, "Always on Top", true},
        {203, "Set Veltrim Plant Directory", false},
        {200, "Set Csound Manual Directory", false},
        {201, "Disable Export Plugin Info", false},
        {299, "Auto-update", false},
        {202, "Disable GUI Edit Mode warning", true},
        {204, "Use Veltrim IO", false},
        {2000, "About", false},
    };

    EXPECT_EQ (flatten (window->createOptionsMenu()), expected);

    // Every toggle item flips its own tick and nothing else.
    struct Toggle
    {
        int id;
        const char* key;
    };
    const Toggle toggles[] = {{400, "AudioEnabled"}, {7, "SetAlwaysOnTop"}, {201, "DisablePluginInfo"}, {299, "AutoUpdate"}, {202, "DisableGUIEditModeWarning"}, {204, "UseVeltrimIO"}};

    for (const auto& toggle : toggles)
    {
        const auto before = readIntSetting (store(), toggle.key);
        window->runOptionsMenuItem (toggle.id);
        EXPECT_EQ (readIntSetting (store(), toggle.key), before != 0 ? 0 : 1) << toggle.key;
    }

    for (const auto& row : flatten (window->createOptionsMenu()))
    {
        if (row.id == 400 || row.id == 7 || row.id == 202)
        {
            EXPECT_FALSE (row.ticked) << row;
        }
        else if (row.id == 201 || row.id == 299 || row.id == 204)
        {
            EXPECT_TRUE (row.ticked) << row;
        }
    }
}

TEST_F (OptionsMenuTest, ExportedProgramShowsOnlyTheAudioItems)
{
    const auto executable = folder.getChildFile ("MySynth");
    ASSERT_TRUE (executable.replaceWithText ("program"));
    writeInstrument ("MySynth.csd", sineInstrument());
    writeIntSetting (store(), "AudioEnabled", 0);

    openWindow (false, executable);
    ASSERT_TRUE (window->isExportedProgram());

    const std::vector<Row> expected = {
        {400, "Audio Enabled | Ctrl+m", false},
        {4, "Audio Settings...", false},
        {0, {}, false},
    };

    EXPECT_EQ (flatten (window->createOptionsMenu()), expected);
    EXPECT_FALSE (window->isAudioRunning());

    // The exported program's file was opened directly, so the panel's edit key does nothing.
    window->actionListenerCallback ("MENU COMMAND: toggle edit");
    EXPECT_FALSE (window->getProcessor()->isLayoutEditing());
}

TEST_F (OptionsMenuTest, MessagesAreMatchedInTableOrder)
{
    using Action = StandaloneFilterWindow::MessageAction;

    struct Case
    {
        const char* message;
        Action action;
    };
    const Case cases[] = {
        {"GUI Update", Action::guiUpdate},
        {"gui update", Action::none},
        {"GUI Update ", Action::none},
        {"FileChooserDialog:3", Action::pickerChoice},
        {"xFileChooserDialog:3", Action::pickerChoice},
        {"GUI Updated, controls added", Action::controlsAdded},
        {"GUI Updated, controls deleted", Action::controlsDeleted},
        {"GUI Updated, controls", Action::none},
        {"fileSaved", Action::fileSaved},
        {"FILESAVED", Action::fileSaved},
        {"fileSavedAs", Action::none},
        {"fileSaved ", Action::none},
        {"fileOpen", Action::fileOpen},
        {"a fileOpen request", Action::fileOpen},
        {"fileopen", Action::none},
        {"fileSaveAs", Action::fileSaveAs},
        {"fileExportSynth", Action::exportSynth},
        {"fileExportEffect", Action::exportEffect},
        {"fileUpdateGUI", Action::updateGuiFromEditor},
        {"MENU COMMAND: manual update instrument", Action::manualUpdateInstrument},
        {"MENU COMMAND: open instrument", Action::openInstrument},
        {"MENU COMMAND: manual update GUI", Action::manualUpdateGui},
        {"MENU COMMAND: toggle edit", Action::toggleEdit},
        {"MENU COMMAND: suspend audio", Action::suspendAudio},
        {"menu command: suspend audio", Action::none},
        // Earlier rows win: a picker prefix inside any other text is still the picker.
        {"FileChooserDialog: fileOpen", Action::pickerChoice},
        {"fileOpen MENU COMMAND: toggle edit", Action::fileOpen},
        {"", Action::none},
    };

    for (const auto& c : cases)
        EXPECT_EQ (StandaloneFilterWindow::classifyActionMessage (c.message), c.action) << "\"" << c.message << "\"";
}

TEST_F (OptionsMenuTest, PanelKeyMessagesReachTheWindow)
{
    const auto file = writeInstrument ("Keys.csd", sineInstrument());
    openWindow();
    window->openInstrumentFile (file.getFullPathName());

    markProcessor();
    window->getProcessor()->sendActionMessage ("MENU COMMAND: manual update instrument");
    EXPECT_TRUE (pumpUntil ([this]
                            { return processorWasReplaced(); }));

    // "Audio Enabled" off in the menu, then the panel's key switches sound on again at once.
    window->runOptionsMenuItem (StandaloneFilterWindow::audioEnabledItem);
    EXPECT_FALSE (window->isAudioRunning());
    EXPECT_TRUE (window->getProcessor()->isSuspended());
    window->actionListenerCallback ("MENU COMMAND: suspend audio");
    EXPECT_TRUE (window->isAudioRunning());
    EXPECT_FALSE (window->getProcessor()->isSuspended());
    window->actionListenerCallback ("MENU COMMAND: suspend audio");
    EXPECT_TRUE (window->getProcessor()->isSuspended());

    // The panel's edit-mode messages reload the widgets from the file and keep edit mode on.
    window->actionListenerCallback ("GUI Updated, controls added");
    EXPECT_TRUE (window->getProcessor()->isLayoutEditing());
    EXPECT_EQ (window->getProcessor()->getInteractiveDescriptionCount(), 1);
    window->getProcessor()->setLayoutEditing (false);
    window->actionListenerCallback ("GUI Updated, controls deleted");
    EXPECT_TRUE (window->getProcessor()->isLayoutEditing());

    // The panel's open key and the code editor's open message both ask for a file.
    window->actionListenerCallback ("MENU COMMAND: open instrument");
    window->actionListenerCallback ("fileOpen");
    EXPECT_EQ (chooserTitles, juce::StringArray ({"Open a Veltrim .csd file...", "Open a Veltrim .csd file..."}));
    EXPECT_EQ (window->getInstrumentFile(), file);
}

TEST_F (OptionsMenuTest, EditModeNeedsAFileAndLetsTheWatchRunAgain)
{
    const auto file = writeInstrument ("Edit.csd", sineInstrument());
    openWindow();

    window->runOptionsMenuItem (StandaloneFilterWindow::toggleEditModeItem);
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0].title, "Veltrim Message");
    EXPECT_EQ (boxes[0].message, "Open or create a file first");

    chooserAnswer = file;
    window->runOptionsMenuItem (StandaloneFilterWindow::openInstrumentItem);
    ASSERT_TRUE (window->isInstrumentLoaded());

    window->runOptionsMenuItem (StandaloneFilterWindow::autoUpdateItem);
    EXPECT_EQ (window->getTimerInterval(), 100);

    window->runOptionsMenuItem (StandaloneFilterWindow::toggleEditModeItem);
    EXPECT_TRUE (window->getProcessor()->isLayoutEditing());
    EXPECT_FALSE (window->isTimerRunning());
    EXPECT_EQ (readIntSetting (store(), "AutoUpdate"), 0);

    window->actionListenerCallback ("MENU COMMAND: toggle edit");
    EXPECT_FALSE (window->getProcessor()->isLayoutEditing());
    EXPECT_TRUE (window->isTimerRunning()) << "the file watch and console must run again after edit mode";
    EXPECT_EQ (window->getTimerInterval(), 200);

    // With the warning preference set, neither the item nor the key switches.
    window->runOptionsMenuItem (StandaloneFilterWindow::disableEditModeWarningItem);
    boxes.clear();
    window->runOptionsMenuItem (StandaloneFilterWindow::toggleEditModeItem);
    window->actionListenerCallback ("MENU COMMAND: toggle edit");
    EXPECT_FALSE (window->getProcessor()->isLayoutEditing());
    ASSERT_EQ (boxes.size(), 2u);
    EXPECT_EQ (boxes[0].title, "");
    EXPECT_EQ (boxes[1].title, "Veltrim Message");
    EXPECT_TRUE (boxes[0].message.startsWith ("Warning!! This feature is bleeding edge!"));
    EXPECT_EQ (boxes[0].message, boxes[1].message);
}

TEST_F (OptionsMenuTest, ConsoleOpensBelowTheWindowAndKeepsItsText)
{
    const auto file = writeInstrument ("Console.csd", sineInstrument());
    openWindow();
    window->openInstrumentFile (file.getFullPathName());

    window->runOptionsMenuItem (StandaloneFilterWindow::viewCsoundOutputItem);
    auto* console = window->getOutputConsole();
    ASSERT_NE (console, nullptr);
    EXPECT_TRUE (console->isVisible());
    EXPECT_TRUE (console->isAlwaysOnTop());
    EXPECT_EQ (console->getName(), "Csound Output Message");
    EXPECT_EQ (console->getPosition(), juce::Point<int> (window->getX(), window->getY() + window->getHeight()));
    ASSERT_NE (console->getContentComponent(), nullptr);
    EXPECT_EQ (console->getContentComponent()->getWidth(), 700);
    EXPECT_EQ (console->getOutputText(), window->getProcessor()->getCsoundMessageText());

    // New output reaches the console at the next tick; closing only hides it.
    window->getProcessor()->addCsoundMessageLine ("a line");
    window->getProcessor()->sendChangeMessage();
    pumpUntil ([]
               { return false; },
               20);
    window->timerCallback();
    EXPECT_EQ (console->getOutputText(), window->getProcessor()->getCsoundMessageText());

    console->closeButtonPressed();
    EXPECT_FALSE (console->isVisible());
    const auto text = console->getOutputText();
    window->runOptionsMenuItem (StandaloneFilterWindow::viewCsoundOutputItem);
    EXPECT_EQ (window->getOutputConsole(), console);
    EXPECT_TRUE (console->isVisible());
    EXPECT_EQ (console->getOutputText(), text);
}

TEST_F (OptionsMenuTest, FolderPreferencesAreChosenAndStored)
{
    openWindow();
    const auto manuals = folder.getChildFile ("manual");
    ASSERT_TRUE (manuals.createDirectory());

    chooserAnswer = manuals;
    window->runOptionsMenuItem (StandaloneFilterWindow::csoundManualDirectoryItem);
    EXPECT_EQ (readStringSetting (store(), "CsoundHelpDir"), manuals.getFullPathName());

    window->runOptionsMenuItem (StandaloneFilterWindow::plantDirectoryItem);
    EXPECT_EQ (readStringSetting (store(), "PlantFileDir"), manuals.getFullPathName());
    EXPECT_EQ (chooserTitles, juce::StringArray ({"Please select the Csound manual directory...",
                                                  "Please select your Plant file directory..."}));

    // A cancelled chooser keeps the folder.
    chooserAnswer = juce::File();
    window->runOptionsMenuItem (StandaloneFilterWindow::plantDirectoryItem);
    EXPECT_EQ (readStringSetting (store(), "PlantFileDir"), manuals.getFullPathName());
}
