/*
 * Runs the standalone window's options menu and action messages and checks what their commands do.
 * For the command tests, openCommandFixture leaves one slider in the loaded instrument, two in the
 * file and three in the code editor, and effects() works out from counts and texts which source a
 * command read and what it wrote. For the menu's content, flatten turns the nested menu into rows
 * to compare with a list. Messages go either straight to actionListenerCallback or through the
 * processor's broadcaster, which delivers them only when the message loop runs. Other tests cover
 * edit mode, the console, the folder preferences and the menu paths named in the README.
 */
#include "StandaloneTestSupport.h"

#include "standalone/CsoundMessageConsole.h"
#include "codeeditor/CsoundEditor.h"
#include "codeeditor/VeltrimEditorWindow.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

using namespace standalone_test;

namespace
{
    /** An instrument of one slider and as many more as asked for. */
    juce::String instrumentWithSliders (int count)
    {
        juce::String extra;

        // Starts at 1 because sineInstrument already has the first slider; a count of 1 therefore
        // returns its text unchanged. The added ones are 30 high and 35 apart: y is 45 for i = 1
        // and 80 for i = 2.
        for (int i = 1; i < count; ++i)
            extra << "hslider bounds(10, " << (10 + 35 * i) << ", 200, 30), channel(\"extra" << i << "\"), range(0, 1, 0.5)\n";

        return sineInstrument().replace ("</Veltrim>", extra + "</Veltrim>");
    }

    class OptionsMenuTest : public StandaloneTest
    {
    protected:
        /** A fresh window with the one-slider instrument opened through the chooser and shown in
            the code editor; then the file on disk gets two sliders and the editor's text three,
            so the widget count tells which text a command read, and the texts tell what it wrote.
        */
        void openCommandFixture()
        {
            // A window from the previous case goes before the file is rewritten, since it may
            // still be watching that file.
            window.reset();
            commandFile = writeInstrument ("Commands.csd", instrumentWithSliders (1));
            openWindow();

            chooserAnswer = commandFile;
            window->runOptionsMenuItem (StandaloneFilterWindow::openInstrumentItem);
            // Edit mode refuses to start until an instrument counts as loaded, so the toggle cases
            // depend on this.
            ASSERT_TRUE (window->isInstrumentLoaded());
            // From here on a chooser counts as cancelled: a command that asks for a file leaves
            // its title behind but changes nothing else.
            chooserAnswer = juce::File();
            window->runOptionsMenuItem (StandaloneFilterWindow::viewSourceEditorItem);
            ASSERT_NE (window->getCodeEditorWindow(), nullptr);

            editorText = instrumentWithSliders (3);
            window->getCodeEditorWindow()->getEditor()->getDocument().replaceAllContent (editorText);
            fileText = instrumentWithSliders (2);
            ASSERT_TRUE (commandFile.replaceWithText (fileText));

            // The watch counts the new text as seen: only the command under test may rebuild.
            window->getInstrumentHolder()->markInstrumentFileSeen();
            ASSERT_EQ (window->getProcessor()->getInteractiveDescriptionCount(), 1);

            // Drops what the set-up itself caused, so that effects() reports only the command
            // under test.
            chooserTitles.clear();
            boxes.clear();

            // Reading the widget section again renames the processor but keeps its editor; a
            // rebuild deletes the editor with the processor.
            editorBefore = window->getContentComponent();
            ASSERT_NE (editorBefore, nullptr);
        }

        // The SafePointer turns null when the old editor is deleted. Comparing addresses would be
        // weaker, as a new editor may be placed where the old one was.
        bool wasRebuilt() const { return editorBefore == nullptr; }

        /** What the command did, as the user could tell. */
        juce::StringArray effects()
        {
            // The entries are added in a fixed order: choosers, boxes, rebuild or widgets, edit
            // mode, audio, editor text, file. The expected lists have to follow it, because they
            // are compared as joined text.
            juce::StringArray seen;

            for (const auto& title : chooserTitles)
                seen.add ("chooser: " + title);

            // Keeps the start of the message as a label: "Warning!! This feature..." becomes "box:
            // Warning". A message without an exclamation mark stays whole.
            for (const auto& box : boxes)
                seen.add ("box: " + box.message.upToFirstOccurrenceOf ("!", false, false));

            auto* processor = window->getProcessor();

            // The widget count is looked at only when the editor survived. A rebuild reads the
            // instrument anew anyway, so the count would say nothing more about the command.
            if (wasRebuilt())
            {
                seen.add ("rebuilt");
            }
            else if (processor->getInteractiveDescriptionCount() != 1)
            {
                // One widget means that nothing was read again, two that the file was read, and
                // any other count is put down to the editor's three.
                seen.add (processor->getInteractiveDescriptionCount() == 2 ? "widgets from the file" : "widgets from the editor");
            }

            if (processor->isLayoutEditing())
                seen.add ("edit mode");

            if (! window->isAudioRunning())
                seen.add ("audio off");

            const auto inEditor = normalised (window->getCodeEditorWindow()->getEditorText());

            // Three outcomes: the text put there by the fixture is no effect, the file's text
            // means the command reloaded the editor, and anything else is reported as a change of
            // its own. The file is judged the same way below.
            if (inEditor != normalised (editorText))
                seen.add (inEditor == normalised (fileText) ? "editor shows the file" : "editor changed");

            const auto onDisk = normalised (commandFile.loadFileAsString());

            if (onDisk != normalised (fileText))
                seen.add (onDisk == normalised (editorText) ? "file holds the editor text" : "file changed");

            return seen;
        }

        // File::replaceWithText writes "\r\n" unless told otherwise, so the same text can differ
        // in its line ends between the disk and the editor. Without this, such a difference would
        // be reported as an effect.
        static juce::String normalised (const juce::String& text) { return text.replace ("\r\n", "\n"); }

        juce::File commandFile;
        juce::String editorText, fileText;
        juce::Component::SafePointer<juce::Component> editorBefore;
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

    // GoogleTest finds this operator next to the type, so a mismatch prints rows such as (7,
    // "Always on Top", ticked) instead of raw bytes.
    std::ostream& operator<< (std::ostream& stream, const Row& row)
    {
        return stream << "(" << row.id << ", \"" << row.text << "\", " << (row.ticked ? "ticked" : "-") << ")";
    }

    /** The menu flattened: submenus as a row with id -1 followed by their items, separators as id 0. */
    std::vector<Row> flatten (const juce::PopupMenu& menu)
    {
        std::vector<Row> rows;

        // next() has to run before the first getItem(), hence its place in the condition. The
        // iterator stays on one level, and the recursion below goes into submenus.
        for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        {
            const auto& item = items.getItem();

            if (item.isSeparator)
            {
                rows.push_back ({ 0, {}, false });
            }
            else if (item.subMenu != nullptr)
            {
                // Only the start of a submenu gets a row. Its end leaves no mark, so the list
                // cannot tell a submenu's last item from the item that follows the submenu.
                rows.push_back ({ -1, item.text, false });

                for (const auto& subRow : flatten (*item.subMenu))
                    rows.push_back (subRow);
            }
            else
            {
                // No row records whether an item is enabled, so a disabled one fails right here.
                EXPECT_TRUE (item.isEnabled) << item.text;
                rows.push_back ({ item.itemID, item.text, item.isTicked });
            }
        }

        return rows;
    }
} // namespace

TEST_F (OptionsMenuTest, ProductProgramShowsEveryItemWithTicksFromTheSettings)
{
    openWindow();

    // clang-format off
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
    // clang-format on

    EXPECT_EQ (flatten (window->createOptionsMenu()), expected);

    // Every toggle item flips its own tick and nothing else.
    struct Toggle
    {
        int id;
        const char* key;
    };
    // Three of these start ticked (400, 7 and 202) and three unticked, so both directions are
    // tried.
    const Toggle toggles[] = { { 400, "AudioEnabled" }, { 7, "SetAlwaysOnTop" }, { 201, "DisablePluginInfo" }, { 299, "AutoUpdate" }, { 202, "DisableGUIEditModeWarning" }, { 204, "UseVeltrimIO" } };

    for (const auto& toggle : toggles)
    {
        // Read just before the command and compared with the opposite: 0 has to become 1, and any
        // other value 0.
        const auto before = readIntSetting (store(), toggle.key);
        window->runOptionsMenuItem (toggle.id);
        EXPECT_EQ (readIntSetting (store(), toggle.key), before != 0 ? 0 : 1) << toggle.key;
    }

    // Each item was run once, so its tick must be the opposite of the one in the list above. Item
    // 202 is ticked while its stored value is 0, so storing 1 clears the tick; for the other items
    // a tick goes with a stored 1.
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

TEST_F (OptionsMenuTest, ExportedProgramShowsOnlyTheConsoleAndAudioItems)
{
    const auto executable = folder.getChildFile ("MySynth");
    ASSERT_TRUE (executable.replaceWithText ("program"));
    writeInstrument ("MySynth.csd", sineInstrument());
    // Written before the window opens, because the setting has to take effect at the start: the
    // audio item is unticked and no audio runs.
    writeIntSetting (store(), "AudioEnabled", 0);

    openWindow (false, executable);
    ASSERT_TRUE (window->isExportedProgram());

    // Without a code editor, the console is where an exported program shows Csound's errors.
    // clang-format off
    const std::vector<Row> expected = {
        {3, "View Csound output", false},
        {0, {}, false},
        {400, "Audio Enabled | Ctrl+m", false},
        {4, "Audio Settings...", false},
        {0, {}, false},
    };
    // clang-format on

    EXPECT_EQ (flatten (window->createOptionsMenu()), expected);
    EXPECT_FALSE (window->isAudioRunning());

    // The exported program's file was opened directly, so the panel's edit key does nothing.
    window->actionListenerCallback ("MENU COMMAND: toggle edit");
    EXPECT_FALSE (window->getProcessor()->isLayoutEditing());
}

TEST_F (OptionsMenuTest, EachMessageRunsTheFirstCommandWhoseTextItMatches)
{
    // The table also pins down how each text is matched. "GUI Update" must be equal, case
    // included. "fileSaved" must be equal too, but in any case, so "FILESAVED" works and
    // "fileSaved " does not. "fileOpen" is found anywhere in the message, so "a fileOpen request"
    // works, but "fileopen" does not.
    struct Case
    {
        const char* message;
        // In the order in which effects() adds them. An empty list means that the message must do
        // nothing.
        juce::StringArray effects;
    };

    const juce::String openChooser ("chooser: Open a Veltrim .csd file...");
    const juce::String saveChooser ("chooser: Save Veltrim file as...");

    // clang-format off
    const Case cases[] = {
        {"GUI Update", {"editor shows the file"}},
        {"gui update", {}},
        {"GUI Update ", {}},
        {"GUI Updated, controls added", {"widgets from the file", "edit mode"}},
        {"GUI Updated, controls deleted", {"widgets from the file", "edit mode", "editor shows the file"}},
        {"GUI Updated, controls", {}},
        {"fileSaved", {"rebuilt", "file holds the editor text"}},
        {"FILESAVED", {"rebuilt", "file holds the editor text"}},
        {"fileSavedAs", {}},
        {"fileSaved ", {}},
        {"fileOpen", {openChooser}},
        {"a fileOpen request", {openChooser}},
        {"fileopen", {}},
        {"fileSaveAs", {saveChooser}},
        {"fileUpdateGUI", {"widgets from the editor", "file holds the editor text"}},
        {"MENU COMMAND: manual update instrument", {"rebuilt"}},
        {"MENU COMMAND: open instrument", {openChooser}},
        {"MENU COMMAND: manual update GUI", {"widgets from the file"}},
        {"MENU COMMAND: toggle edit", {"edit mode"}},
        {"MENU COMMAND: suspend audio", {"audio off"}},
        {"menu command: suspend audio", {}},
        // Earlier rows win: the picker's prefix anywhere makes a picker message (which names
        // no file here), and the editor's open request beats the panel's edit key.
        {"FileChooserDialog: fileOpen", {}},
        {"fileOpen MENU COMMAND: toggle edit", {openChooser}},
        {"fileSaveAs MENU COMMAND: open instrument", {saveChooser}},
        {"", {}},
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("\"" + juce::String (c.message) + "\"");
        // A new fixture for each case, as commands change the texts and the widgets. The macro is
        // needed because a failed ASSERT in a helper only leaves the helper; without it the test
        // would go on with a half-made window.
        ASSERT_NO_FATAL_FAILURE (openCommandFixture());
        window->actionListenerCallback (c.message);
        EXPECT_EQ (effects().joinIntoString (" | "), c.effects.joinIntoString (" | "));
    }
}

TEST_F (OptionsMenuTest, MenuItemAndMessageOfOneCommandDoTheSame)
{
    struct Case
    {
        int item;
        const char* message;
        // True stores 1 in the setting, which makes the command show the warning instead of
        // switching edit mode; 0 lets it switch.
        bool editModeWarning;
    };

    // The message goes the way the panel's keys send it: through the processor's broadcaster.
    // clang-format off
    const Case cases[] = {
        {StandaloneFilterWindow::openInstrumentItem, "MENU COMMAND: open instrument", false},
        {StandaloneFilterWindow::openInstrumentItem, "fileOpen", false},
        {StandaloneFilterWindow::rebuildInstrumentItem, "MENU COMMAND: manual update instrument", false},
        {StandaloneFilterWindow::rebuildGuiItem, "MENU COMMAND: manual update GUI", false},
        {StandaloneFilterWindow::toggleEditModeItem, "MENU COMMAND: toggle edit", false},
        {StandaloneFilterWindow::toggleEditModeItem, "MENU COMMAND: toggle edit", true},
        {StandaloneFilterWindow::exportSynthItem, "fileExportSynth", false},
        {StandaloneFilterWindow::exportEffectItem, "fileExportEffect", false},
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.item) + " and \"" + c.message + "\"" + (c.editModeWarning ? " with the edit-mode warning" : ""));

        ASSERT_NO_FATAL_FAILURE (openCommandFixture());
        writeIntSetting (store(), "DisableGUIEditModeWarning", c.editModeWarning ? 1 : 0);
        window->runOptionsMenuItem (c.item);
        const auto byMenu = effects();

        // Set up again from scratch, so that the message meets the same state as the menu item
        // did.
        ASSERT_NO_FATAL_FAILURE (openCommandFixture());
        writeIntSetting (store(), "DisableGUIEditModeWarning", c.editModeWarning ? 1 : 0);
        window->getProcessor()->sendActionMessage (c.message);
        // sendActionMessage only posts the message. The sentinel is posted after it, so once it
        // has come round the command has run and effects() can be read.
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        const auto byMessage = effects();

        // Compares the two ways with each other, not with a fixed list, so a deliberate change to
        // a command needs no change here.
        EXPECT_EQ (byMenu.joinIntoString (" | "), byMessage.joinIntoString (" | "));

        // Two commands that both did nothing would also be equal. For edit mode the result is
        // therefore checked as well: exactly one effect, either the switch or the warning box.
        if (c.item == StandaloneFilterWindow::toggleEditModeItem)
        {
            EXPECT_EQ (byMenu.contains ("edit mode"), ! c.editModeWarning);
            EXPECT_EQ (byMenu.size(), 1);
        }
    }
}

TEST_F (OptionsMenuTest, PanelKeyMessagesReachTheWindow)
{
    const auto file = writeInstrument ("Keys.csd", sineInstrument());
    openWindow();
    window->openInstrumentFile (file.getFullPathName());

    markProcessor();
    window->getProcessor()->sendActionMessage ("MENU COMMAND: manual update instrument");
    // The message was sent through the broadcaster, so the rebuild comes only once the loop runs.
    // The direct calls further down take effect before they return.
    EXPECT_TRUE (pumpUntil ([this]
                            { return processorWasReplaced(); }));

    // "Audio Enabled" off in the menu, then the panel's key switches sound on again at once.
    window->runOptionsMenuItem (StandaloneFilterWindow::audioEnabledItem);
    EXPECT_FALSE (window->isAudioRunning());
    // Switching audio off shows in two places, the window's state and the processor's suspended
    // flag, and both have to move together.
    EXPECT_TRUE (window->getProcessor()->isSuspended());
    window->actionListenerCallback ("MENU COMMAND: suspend audio");
    EXPECT_TRUE (window->isAudioRunning());
    EXPECT_FALSE (window->getProcessor()->isSuspended());
    // The message flips the current state rather than setting one, so the same text now turns the
    // sound off again.
    window->actionListenerCallback ("MENU COMMAND: suspend audio");
    EXPECT_TRUE (window->getProcessor()->isSuspended());

    // The panel's edit-mode messages reload the widgets from the file and keep edit mode on.
    window->actionListenerCallback ("GUI Updated, controls added");
    EXPECT_TRUE (window->getProcessor()->isLayoutEditing());
    // Still one: reading the widget section again replaces the descriptions instead of adding to
    // them.
    EXPECT_EQ (window->getProcessor()->getInteractiveDescriptionCount(), 1);
    // Switched off in between, because otherwise the flag left by the first message would hide a
    // second one that does nothing.
    window->getProcessor()->setLayoutEditing (false);
    window->actionListenerCallback ("GUI Updated, controls deleted");
    EXPECT_TRUE (window->getProcessor()->isLayoutEditing());

    // The panel's open key and the code editor's open message both ask for a file.
    window->actionListenerCallback ("MENU COMMAND: open instrument");
    window->actionListenerCallback ("fileOpen");
    EXPECT_EQ (chooserTitles, juce::StringArray ({ "Open a Veltrim .csd file...", "Open a Veltrim .csd file..." }));
    // No chooser answer is set in this test, so both requests end as cancelled and the instrument
    // stays.
    EXPECT_EQ (window->getInstrumentFile(), file);
}

TEST_F (OptionsMenuTest, EditModeNeedsAFileAndLetsTheWatchRunAgain)
{
    const auto file = writeInstrument ("Edit.csd", sineInstrument());
    openWindow();

    // No instrument is open yet, so the command has to explain itself in a box instead of
    // switching.
    window->runOptionsMenuItem (StandaloneFilterWindow::toggleEditModeItem);
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0].title, "Veltrim Message");
    EXPECT_EQ (boxes[0].message, "Open or create a file first");

    chooserAnswer = file;
    window->runOptionsMenuItem (StandaloneFilterWindow::openInstrumentItem);
    ASSERT_TRUE (window->isInstrumentLoaded());

    window->runOptionsMenuItem (StandaloneFilterWindow::autoUpdateItem);
    // Auto-update speeds the watch up from the 200 ms that follow a rebuild to 100 ms.
    EXPECT_EQ (window->getTimerInterval(), 100);

    window->runOptionsMenuItem (StandaloneFilterWindow::toggleEditModeItem);
    EXPECT_TRUE (window->getProcessor()->isLayoutEditing());
    // Edit mode stops the watch and also stores Auto-update as off. That is why leaving it below
    // brings the timer back at 200 ms and not at the 100 ms it ran with before.
    EXPECT_FALSE (window->isTimerRunning());
    EXPECT_EQ (readIntSetting (store(), "AutoUpdate"), 0);

    window->actionListenerCallback ("MENU COMMAND: toggle edit");
    EXPECT_FALSE (window->getProcessor()->isLayoutEditing());
    EXPECT_TRUE (window->isTimerRunning()) << "the file watch and console must run again after edit mode";
    EXPECT_EQ (window->getTimerInterval(), 200);

    // With the warning preference set, neither the item nor the key switches.
    window->runOptionsMenuItem (StandaloneFilterWindow::disableEditModeWarningItem);
    // Drops the "Open or create a file first" box from the start of the test, so that the count
    // below covers just the item and the key.
    boxes.clear();
    window->runOptionsMenuItem (StandaloneFilterWindow::toggleEditModeItem);
    window->actionListenerCallback ("MENU COMMAND: toggle edit");
    EXPECT_FALSE (window->getProcessor()->isLayoutEditing());
    ASSERT_EQ (boxes.size(), 2u);
    // The two ways differ in the title only: the menu item's box has none, the key's has "Veltrim
    // Message". The text is the same.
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
    // The console's top left corner lies on the window's bottom left corner.
    EXPECT_EQ (console->getPosition(), juce::Point<int> (window->getX(), window->getY() + window->getHeight()));
    ASSERT_NE (console->getContentComponent(), nullptr);
    EXPECT_EQ (console->getContentComponent()->getWidth(), 700);

    // Csound's own performance thread may print more at any moment: the console holds the
    // processor's text as it was when it was handed over.
    EXPECT_TRUE (window->getProcessor()->getCsoundMessageText().startsWith (console->getOutputText()));
    // Needed beside the check above, because every text starts with an empty one: a console that
    // received nothing would pass there.
    EXPECT_TRUE (console->getOutputText().isNotEmpty());

    // Everything printed before a tick that follows a change message is on the console after
    // it; closing only hides the console.
    window->getProcessor()->sendChangeMessage();
    // sendChangeMessage is delivered later by the message loop, so it has to arrive before the
    // tick that is meant to follow it.
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    // Taken before the tick as a lower bound. Csound may print during or after it, so equality
    // cannot be asked for: the console must start with this text, and the processor's later text
    // must start with the console's.
    const auto printedBeforeTick = window->getProcessor()->getCsoundMessageText();
    window->timerCallback();
    EXPECT_TRUE (console->getOutputText().startsWith (printedBeforeTick));
    EXPECT_TRUE (window->getProcessor()->getCsoundMessageText().startsWith (console->getOutputText()));

    console->closeButtonPressed();
    EXPECT_FALSE (console->isVisible());
    // Here the texts can be compared for equality, since no timer tick runs between the two
    // readings. The same object has to come back as well, as a new console would have lost the
    // text.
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
    // One answer serves both choosers, so the stored folders are equal and only the titles show
    // that each command asked its own question.
    EXPECT_EQ (chooserTitles, juce::StringArray ({ "Please select the Csound manual directory...",
                                                   "Please select your Plant file directory..." }));

    // A cancelled chooser keeps the folder.
    chooserAnswer = juce::File();
    // The setting still holds the folder from before, so a cancelled chooser that stored its empty
    // result would be noticed.
    window->runOptionsMenuItem (StandaloneFilterWindow::plantDirectoryItem);
    EXPECT_EQ (readStringSetting (store(), "PlantFileDir"), manuals.getFullPathName());
}

namespace
{
    /** Whether the menu holds the path: each text an item's (its shortcut, " | Ctrl+o", aside),
        each but the last a submenu holding the rest.
    */
    bool hasPath (const juce::PopupMenu& menu, const juce::StringArray& path)
    {
        for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        {
            const auto& item = items.getItem();

            if (item.text.upToFirstOccurrenceOf (" | ", false, false) != path[0])
                continue;

            // The last text may name a plain item or a submenu's heading; either one ends the
            // path.
            if (path.size() == 1)
                return true;

            // Never empty, as a path of one text has returned above. The recursive call relies on
            // that when it reads path[0].
            juce::StringArray rest (path);
            rest.remove (0);

            // A miss goes on to the next item instead of returning false, so another item with the
            // same text can still match.
            if (item.subMenu != nullptr && hasPath (*item.subMenu, rest))
                return true;
        }

        return false;
    }

    /** The menu paths a text names: quoted item texts joined by " > ", and a quoted text alone
        right after "options menu's" or "options menu,". Code (between backticks) names none.
    */
    std::vector<juce::StringArray> findMenuPaths (juce::String text)
    {
        // Joins what stands before the first fence to what follows the second, and so removes one
        // block in each round. If the closing fence is missing, the rest of the text is dropped.
        // Fences have to go before the single backticks, whose pairs are counted below.
        while (text.contains ("```"))
            text = text.upToFirstOccurrenceOf ("```", false, false) + text.fromFirstOccurrenceOf ("```", false, false).fromFirstOccurrenceOf ("```", false, false);

        // Between backticks is code: every second piece.
        const auto pieces = juce::StringArray::fromTokens (text, "`", {});
        juce::String prose;

        // The text "use `a` here" splits into "use ", "a" and " here", and pieces 0 and 2 are
        // prose. The added space keeps the words on either side of the code from running together.
        for (int k = 0; k < pieces.size(); k += 2)
            prose << pieces[k] << " ";

        // Paths run across line ends: whitespace counts as one space.
        prose = juce::StringArray::fromTokens (prose, " \t\r\n", {}).joinIntoString (" ");

        std::vector<juce::StringArray> paths;
        int position = 0;

        // Each round starts at an opening quote and takes the whole path that begins there, so the
        // later texts of a path are not read again as paths of their own.
        while ((position = prose.indexOfChar (position, '"')) >= 0)
        {
            const auto before = prose.substring (0, position);
            juce::StringArray path;
            // Stands on an opening quote when the inner loop begins a text, and just after the
            // closing quote once the text is read.
            int end = position;

            for (;;)
            {
                const auto close = prose.indexOfChar (end + 1, '"');

                // A quote without a partner ends the path with what has been collected. No further
                // quote follows it, so the outer loop ends too.
                if (close < 0)
                    break;

                path.add (prose.substring (end + 1, close));
                end = close + 1;

                if (! prose.substring (end).startsWith (" > \""))
                    break;

                // Skips the space, the arrow and the space, to stand on the next opening quote. In
                // "A" > "B", counted from the first quote, end goes from 0 to 3, then to 6, where
                // B's quote is, and at last to 9.
                end += 3;
            }

            // Two or more joined texts are a path wherever they stand. A single one needs the
            // lead-in before it, or any quotation in the README would count as a menu item.
            if (path.size() > 1 || before.endsWith ("options menu's ") || before.endsWith ("options menu, "))
                paths.push_back (path);

            position = end + 1;
        }

        return paths;
    }
}

TEST_F (OptionsMenuTest, EveryMenuPathTheReadmeNamesIsInTheProgram)
{
    // Used here for the code editor it opens, whose menus are searched along with the options
    // menu.
    ASSERT_NO_FATAL_FAILURE (openCommandFixture());
    auto* codeEditor = window->getCodeEditorWindow()->getEditor();
    const auto optionsMenu = window->createOptionsMenu();
    const auto editorMenus = codeEditor->getMenuBarNames();

    // Read from the source tree, two folders above the test data. If the file is not there, the
    // text is empty, no path is found and the minimum count below fails.
    const auto readme = juce::File (VELTRIM_TEST_DATA_DIR).getParentDirectory().getParentDirectory().getChildFile ("README.md");
    const auto paths = findMenuPaths (readme.loadFileAsString());

    // The options menu's paths and the code editor's (whose first text names one of its menus).
    EXPECT_GE (paths.size(), 6u);

    for (const auto& path : paths)
    {
        SCOPED_TRACE (path.joinIntoString (" > "));
        // Gives -1 when the first text is not the name of a menu in the editor's bar.
        const auto editorMenu = editorMenus.indexOf (path[0]);
        juce::StringArray rest (path);
        rest.remove (0);

        // A path may belong to either program part. The options menu is searched for the whole
        // path. In the code editor the first text is a name in the menu bar and not an item, so
        // only the rest is looked for in that menu, and the rest must not be empty because hasPath
        // reads its first text.
        EXPECT_TRUE (hasPath (optionsMenu, path) || (editorMenu >= 0 && ! rest.isEmpty() && hasPath (codeEditor->getMenuForIndex (editorMenu, path[0]), rest)))
            << "the README names a menu path the program does not have";
    }
}
