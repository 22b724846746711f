/*
 * Makes writes fail for lack of room and checks that files keep their old bytes, the user is told,
 * and the change can still be saved later. The fixture gives each test its own HOME and plant
 * repository, opens a panel on a large instrument and records alerts and messages to the main
 * window. A test makes its change inside a scope that limits file size, checks the failure, then
 * goes on with room again. This is done for edit-mode changes, snapshot presets and plant files.
 * The last test checks an ordinary save through a symbolic link.
 */
#include "PanelTestHelpers.h"
#include "engine/files/SnapshotFile.h"
#include "engine/VeltrimSettings.h"
#include "common/FileWriteFailures.h"
#include <panel/widgets/VeltrimSnapshot.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;
using VeltrimTest::bytesOf;
using VeltrimTest::namesIn;

namespace
{
    const juce::String panelMessage ("Message sent from VeltrimMainPanel");

    const juce::String section ("form size(400, 300), caption(\"Writes\")\n"
                                "hslider bounds(10, 10, 50, 50), channel(\"gain\"), range(0, 1, 0.5), preset(\"P\")\n"
                                "button bounds(100, 10, 60, 25), channel(\"go\")\n"
                                "snapshot bounds(10, 200, 200, 30), preset(\"P\"), items(\"One\", \"Two\")");

    /** An instrument file of about 12 KB, which a disk that takes 8 KB more cannot hold. */
    juce::String makeLargeCsd()
    {
        // The filler line has 36 characters, so 330 of them make 11880, well above the limit of
        // 8192 that the tests set. It sits outside the section and leaves the widgets alone.
        return makeCsd (section, "instr 1\nendin\n" + juce::String::repeatedString ("; a line that makes the file larger\n", 330));
    }

    /** About 36 KB of another instrument's presets, which a file shared with it holds. */
    juce::String makeSharedSnapshotFile()
    {
        juce::String text ("------------------------ Instrument ID: Other\r\n");

        // The presets are numbered 0 to 399; a test looks for the last one to see that the end of
        // the file survived.
        for (int k = 0; k < 400; ++k)
            text << "-------- Start of Preset: Preset " << k << "\r\nlevel:\t\t\t0.5\r\ncutoff:\t\t\t1200\r\n"
                 << "-------- End of Preset: Preset " << k << "\r\n";

        return text + "------------------------ End of Instrument ID: Other\r\n";
    }

    struct MessageRecorder : public juce::ActionListener
    {
        void actionListenerCallback (const juce::String& message) override { messages.add (message); }
        juce::StringArray messages;
    };

    /** Makes the next processor one that a plug-in's host made, as JUCE's plug-in wrapper does. */
    struct NextProcessorInPlugin
    {
        // The type applies to the next processor constructed, so it has to be set before the
        // instrument exists.
        NextProcessorInPlugin() { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3); }
    };

    // Base classes are constructed in the order they are listed, so the plug-in type is set before
    // the Instrument base makes its processor. A statement in the constructor body would come too
    // late for that.
    struct InstrumentInPlugin : private NextProcessorInPlugin,
                                public Instrument
    {
        explicit InstrumentInPlugin (const juce::String& csdText)
            : Instrument (csdText)
        {
            // Puts the type back, so that processors made later count as running in the program
            // again.
            juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        }
    };

    /** The panel of a 12 KB instrument, with its own HOME and plant repository; the test
        answers the alerts and records what the panel tells the main window.
    */
    class FailedWrites : public ::testing::Test
    {
    protected:
        // HOME points into the test's folder before the settings store is created, so the store
        // does not touch the user's own settings.
        void SetUp() override
        {
            const char* home = std::getenv ("HOME");
            oldHome = home != nullptr ? juce::String (home) : juce::String();
            files.folder.getChildFile ("home").createDirectory();
            ::setenv ("HOME", files.folder.getChildFile ("home").getFullPathName().toRawUTF8(), 1);
            writeStringSetting (VeltrimSettings::createSettingsStore(), "PlantFileDir", repository.getFullPathName());
            repository.createDirectory();

            // Button 1 is the answer to whatever box appears, and the text is kept so that tests
            // can count and read the alerts.
            setModalBoxHook ([this] (const juce::String&, const juce::String& message, const juce::StringArray&)
                             {
                alerts.add (message);
                return 1; });
        }

        // The instrument may be gone already, since one test releases it itself. Otherwise it is
        // closed while the hook and the settings store are still in place.
        void TearDown() override
        {
            if (instrument != nullptr)
                instrument->processor->removeActionListener (&recorder);

            instrument = nullptr;
            setModalBoxHook (nullptr);
            VeltrimSettings::destroySettingsStore();

            if (oldHome.isNotEmpty())
                ::setenv ("HOME", oldHome.toRawUTF8(), 1);
        }

        // Can be called again in the same test: the new instrument is made first, and the
        // assignment then destroys the previous one.
        void open (bool inPlugin = false)
        {
            instrument = inPlugin ? std::make_unique<InstrumentInPlugin> (makeLargeCsd())
                                  : std::make_unique<Instrument> (makeLargeCsd());
            instrument->processor->setLayoutEditing (true);
            instrument->processor->addActionListener (&recorder);
            ASSERT_TRUE (VeltrimTest::runPostedSentinel());
            // Opening may send messages of its own. They are delivered and dropped here, so the
            // recorder starts with the test's first change.
            recorder.messages.clear();
        }

        VeltrimPluginAudioProcessorEditor& panel() { return *instrument->panel; }
        juce::File csdFile() const { return instrument->file; }

        // The editor handles the message during the call; what it broadcasts in answer is only
        // posted, and the sentinel lets that arrive.
        void send (const juce::String& message)
        {
            panel().actionListenerCallback (message);
            ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        }

        /** A press on the widget at pressed and its release at released, as the edit-mode overlay sends them. */
        void drag (juce::Rectangle<int> pressed, juce::Rectangle<int> released)
        {
            auto* widgetPanel = panel().getWidgetPanel();
            widgetPanel->currentBounds = widgetPanel->pressBounds = pressed;
            send (panelMessage + ":Down");
            widgetPanel->currentBounds = released;
            // With both child lists empty the release counts as a move, even if an earlier gesture
            // left child bounds behind.
            widgetPanel->resizedChildBounds.clear();
            widgetPanel->pressChildBounds.clear();
            send (panelMessage + ":Up");
        }

        VeltrimSnapshot& selector()
        {
            auto* snapshot = dynamic_cast<VeltrimSnapshot*> (panel().findLayoutWidget (1));
            // An EXPECT, because ASSERT cannot be used in a function that returns a value.
            EXPECT_NE (snapshot, nullptr);
            return *snapshot;
        }

        // Chooses the preset by its text and presses the save button, as a user would. A name that
        // the list lacks leaves the choice as it was.
        void saveSnapshot (const juce::String& preset)
        {
            auto& combo = *selector().combo;

            for (int k = 0; k < combo.getNumItems(); ++k)
                if (combo.getItemText (k) == preset)
                    combo.setSelectedItemIndex (k, juce::sendNotificationSync);

            ASSERT_TRUE (VeltrimTest::runPostedSentinel());
            // triggerClick only posts the click. The first sentinel below lets it happen, and the
            // second lets anything arrive that the click itself posted.
            selector().button->triggerClick();
            ASSERT_TRUE (VeltrimTest::runPostedSentinel());
            ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        }

        /** The messages to the main window that make it reload or rebuild from the file. */
        juce::StringArray rebuildMessages() const
        {
            juce::StringArray found;

            for (const auto& message : recorder.messages)
                if (message.startsWith ("GUI Update"))
                    found.add (message);

            return found;
        }

        VeltrimTest::InstrumentFolder files;
        // Built from files, so it has to be declared after it.
        const juce::File repository { files.folder.getChildFile ("plants") };
        juce::String oldHome;
        std::unique_ptr<Instrument> instrument;
        MessageRecorder recorder;
        juce::StringArray alerts;
    };
} // namespace

// Runs each kind of edit-mode change twice, first without room and then with it. The failed
// attempt must leave the bytes, the folder and the main window untouched and give one alert with
// the reason. The second attempt must save and send exactly one rebuild message.
TEST_F (FailedWrites, EditModeLeavesAnInstrumentItCannotWriteAsItWasAndSaysSo)
{
    const auto plantFile = repository.getChildFile ("pad.plant");
    ASSERT_TRUE (plantFile.replaceWithText ("groupbox bounds(0, 0, 100, 50), plant(\"pad\")\r\n"
                                            "rslider bounds(5, 5, 40, 40), channel(\"cut\")\r\n}"));

    // One way to change the instrument, with what the user is told when it fails and how the file
    // shows that it worked.
    struct Case
    {
        const char* what;
        // When changeAgain is empty the second attempt repeats change. Only the moved widget needs
        // its own version, because after the failed save it already stands at its new place and
        // has to be pressed there.
        std::function<void()> change, changeAgain; // changeAgain: once there is room again
        const char* told;                          // how the alert begins
        std::function<bool (const juce::String& written)> saved;
        const char* rebuildMessage;
    };

    const Case cases[] = {
        { "a moved widget",
          [this]
          { drag ({ 10, 10, 50, 50 }, { 30, 40, 50, 50 }); },
          // The widget stays where it was put: a click on it there saves it.
          [this]
          { drag ({ 30, 40, 50, 50 }, { 30, 40, 50, 50 }); },
          "The widget's new place was not saved",
          [] (const juce::String& text)
          { return text.contains ("hslider bounds(30, 40, 50, 50)") && ! text.contains ("bounds(10, 10, 50, 50)"); },
          "GUI Update" },
        { "a deleted widget",
          [this]
          {
              auto* widgetPanel = panel().getWidgetPanel();
              widgetPanel->currentBounds = widgetPanel->pressBounds = { 100, 10, 60, 25 };
              send (panelMessage + ":Down");
              send (panelMessage + ":delete:");
          },
          {},
          "The widget was not deleted",
          [] (const juce::String& text)
          { return ! text.contains ("button bounds"); },
          "GUI Updated, controls deleted" },
        { "a widget from the add menu",
          [this]
          { panel().insertBeforeSectionEnd ("label bounds(1, 2, 50, 15)"); },
          {},
          "Nothing was added to the instrument",
          [] (const juce::String& text)
          { return text.contains ("label bounds(1, 2, 50, 15)\n</Veltrim>"); },
          "GUI Updated, controls added" },
        { "a plant file from the add menu",
          [this, plantFile]
          { panel().insertPlantFile (plantFile, { 200, 100 }); },
          {},
          "Nothing was added to the instrument",
          [] (const juce::String& text)
          { return text.contains ("plant(\"pad"); },
          "GUI Updated, controls added" },
        { "the size from the corner handle",
          [this]
          {
              panel().setSize (500, 350);
              panel().writeFormSizeToFile();
          },
          {},
          "The instrument's new size was not saved",
          [] (const juce::String& text)
          { return text.contains ("form size(500, 350)"); },
          "GUI Update" },
    };

    // A new instrument is opened for each case, so no unsaved change carries over from the one
    // before.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        open();
        const auto bytesBefore = bytesOf (csdFile());
        const auto namesBefore = namesIn (csdFile().getParentDirectory());
        alerts.clear();

        {
            // The limit ends with this block, so the checks and the second attempt run with room
            // again. 8 KB is less than the instrument's 12 KB, so it cannot be written out in
            // full.
            VeltrimTest::ScopedFileSizeLimit full (8 * 1024);
            c.change();
        }

        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        EXPECT_EQ (bytesOf (csdFile()), bytesBefore) << "the instrument keeps its old bytes";
        EXPECT_EQ (namesIn (csdFile().getParentDirectory()), namesBefore) << "no temporary file is left beside it";
        // Exactly one alert: a silent failure and a repeated complaint are both wrong.
        ASSERT_EQ (alerts.size(), 1);
        EXPECT_TRUE (alerts[0].startsWith (c.told)) << alerts[0];
        EXPECT_TRUE (alerts[0].contains (VeltrimTest::describeFileTooLarge (csdFile()))) << alerts[0];
        EXPECT_TRUE (rebuildMessages().isEmpty()) << "nothing may be rebuilt from a file that did not change: "
                                                  << rebuildMessages().joinIntoString (", ");

        // With room again, the same change goes into the file, as it always has.
        alerts.clear();
        (c.changeAgain ? c.changeAgain : c.change)();
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
        EXPECT_TRUE (c.saved (csdFile().loadFileAsString())) << csdFile().loadFileAsString().substring (0, 600);
        // Joining the list makes this a check on the count too: two messages would give a text
        // with a comma in it.
        EXPECT_EQ (rebuildMessages().joinIntoString (", "), c.rebuildMessage);
        EXPECT_EQ (namesIn (csdFile().getParentDirectory()), namesBefore);
    }
}

// A move that could not be saved stays pending in the panel and goes out with the next change that
// can be. It is given up when the file has been changed from outside in the meantime, because the
// newer text on disk then counts.
TEST_F (FailedWrites, AMoveTheFileCouldNotTakeIsWrittenWithTheNextChange)
{
    open();

    {
        VeltrimTest::ScopedFileSizeLimit full (8 * 1024);
        drag ({ 10, 10, 50, 50 }, { 30, 40, 50, 50 });
    }

    ASSERT_EQ (alerts.size(), 1);
    EXPECT_TRUE (alerts[0].contains ("your next change in edit mode saves it too")) << alerts[0];

    // Another widget moves, and the file then holds both moves.
    drag ({ 100, 10, 60, 25 }, { 120, 10, 60, 25 });
    const auto text = csdFile().loadFileAsString();
    EXPECT_TRUE (text.contains ("hslider bounds(30, 40, 50, 50)"));
    EXPECT_TRUE (text.contains ("button bounds(120, 10, 60, 25)"));
    // Both moves went out in one write, so there is one message.
    EXPECT_EQ (rebuildMessages().joinIntoString (", "), "GUI Update");

    // The file changed behind the panel (the code editor saved it): the panel works on that text.
    {
        VeltrimTest::ScopedFileSizeLimit full (8 * 1024);
        drag ({ 30, 40, 50, 50 }, { 60, 70, 50, 50 });
    }

    // The button is now at 150 in the file, a place the panel never put it, while the slider's
    // move to (60, 70) is still unsaved.
    ASSERT_TRUE (csdFile().replaceWithText (text.replace ("button bounds(120, 10, 60, 25)", "button bounds(150, 10, 60, 25)")));
    // The press at 150 matches only the text just written from outside, which shows that the panel
    // has read it. The slider stays at (30, 40), so its pending move is gone, and the button ends
    // at 160.
    drag ({ 150, 10, 60, 25 }, { 160, 10, 60, 25 });
    EXPECT_TRUE (csdFile().loadFileAsString().contains ("hslider bounds(30, 40, 50, 50)"));
    EXPECT_TRUE (csdFile().loadFileAsString().contains ("button bounds(160, 10, 60, 25)"));
}

// The snapshot file also holds another instrument's presets, so a write that broke off halfway
// would lose data that does not belong to this one. The failure is shown in a box in the program
// but in the console inside a plug-in.
TEST_F (FailedWrites, APresetTheSnapshotFileCannotTakeStaysInTheSelector)
{
    const auto shared = makeSharedSnapshotFile();

    for (const auto inPlugin : { false, true })
    {
        SCOPED_TRACE (inPlugin ? "inside a plug-in" : "in the program");
        open (inPlugin);
        const auto snapshotFile = csdFile().withFileExtension ("snaps");
        // A null line ending makes JUCE write the text as it is, with its own line ends.
        ASSERT_TRUE (snapshotFile.replaceWithText (shared, false, false, nullptr));
        const auto bytesBefore = bytesOf (snapshotFile);
        // Guards the test itself: the file has to be more than four times the 8 KB allowed below,
        // or the write might not fail.
        ASSERT_GT (bytesBefore.size(), 32u * 1024u);
        const auto namesBefore = namesIn (snapshotFile.getParentDirectory());
        alerts.clear();

        {
            VeltrimTest::ScopedFileSizeLimit full (8 * 1024);
            saveSnapshot ("One");
        }

        EXPECT_EQ (bytesOf (snapshotFile), bytesBefore) << "the other instrument's presets are all kept";
        EXPECT_EQ (namesIn (snapshotFile.getParentDirectory()), namesBefore);
        // The choice stays on the preset, so pressing the button again can save it.
        EXPECT_EQ (selector().combo->getText(), "One");

        const auto told = "The preset One was not saved: " + VeltrimTest::describeFileTooLarge (snapshotFile) + ".";

        if (inPlugin)
        {
            // The host owns the screen: the line goes into the instrument's console.
            EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
            EXPECT_TRUE (instrument->processor->getCsoundMessageText().contains (told)) << instrument->processor->getCsoundMessageText();
        }
        else
        {
            ASSERT_EQ (alerts.size(), 1);
            EXPECT_EQ (alerts[0], told);
        }

        // With room again, the same button saves the same preset beside the other instrument's.
        alerts.clear();
        saveSnapshot ("One");
        EXPECT_TRUE (alerts.isEmpty());
        const auto reading = SnapshotFile::read (snapshotFile.loadFileAsString());
        ASSERT_NE (reading.findPreset ("P", "One"), nullptr);
        // The last of the shared presets; finding it shows that the file was not cut short when
        // the new one was added.
        EXPECT_NE (reading.findPreset ("Other", "Preset 399"), nullptr);
        EXPECT_EQ (namesIn (snapshotFile.getParentDirectory()), namesBefore);
        // The recorder is detached before the processor goes. Releasing the instrument here means
        // that the one inside the plug-in is made when the first no longer exists.
        instrument->processor->removeActionListener (&recorder);
        instrument = nullptr;
    }
}

// The message goes straight to the editor, so the overlay's question about overwriting does not
// come up. A failed write must keep the old plant, leave nothing beside it and explain itself in
// one alert.
TEST_F (FailedWrites, APlantFileThatCannotBeWrittenKeepsItsOldBytes)
{
    open();
    const auto plantFile = repository.getChildFile ("slider.plant");
    const std::string oldPlant = "hslider bounds(0, 0, 1, 1), channel(\"old\")";
    // Written as raw bytes, so the comparison after the failure is exact.
    ASSERT_TRUE (plantFile.replaceWithData (oldPlant.data(), oldPlant.size()));
    const auto namesBefore = namesIn (repository);

    auto* widgetPanel = panel().getWidgetPanel();
    widgetPanel->currentBounds = widgetPanel->pressBounds = { 10, 10, 50, 50 };
    send (panelMessage + ":Down");

    {
        // The plant's one line is longer than the disk's room.
        VeltrimTest::ScopedFileSizeLimit full (16);
        send (panelMessage + ":AddingPlant:slider");
    }

    EXPECT_EQ (bytesOf (plantFile), oldPlant);
    EXPECT_EQ (namesIn (repository), namesBefore);
    ASSERT_EQ (alerts.size(), 1);
    EXPECT_EQ (alerts[0], "The plant file " + plantFile.getFullPathName() + " cannot be written: " + VeltrimTest::describeFileTooLarge (plantFile) + ". Nothing written to repository.");

    // The widget can go into the repository once there is room.
    alerts.clear();
    // No new press comes before this, so the widget must have stayed selected through the failed
    // attempt.
    send (panelMessage + ":AddingPlant:slider");
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
    // The plant is the widget's line from the section, without a line end after it.
    EXPECT_EQ (bytesOf (plantFile), "hslider bounds(10, 10, 50, 50), channel(\"gain\"), range(0, 1, 0.5), preset(\"P\")");
}

// Saving must change the file behind the link. Replacing the opened path with a new file would
// turn the link into a separate copy and leave the real instrument old, and a new file could also
// lose the permissions.
TEST_F (FailedWrites, AnInstrumentOpenedThroughALinkStaysALinkWithItsPermissions)
{
    open();

    // The instrument lives elsewhere; the file the program opened is a link to it.
    const auto real = csdFile().getSiblingFile ("real").getChildFile ("instrument.csd");
    ASSERT_TRUE (real.getParentDirectory().createDirectory());
    ASSERT_TRUE (csdFile().moveFileTo (real));
    // The target is relative, so it is looked up from the folder that holds the link. The same
    // text is expected back after the save.
    ASSERT_EQ (::symlink ("real/instrument.csd", csdFile().getFullPathName().toRawUTF8()), 0);
    // 0640 differs from the 0644 that a new file gets under the common umask of 022, so a file
    // made anew without copying the mode would show.
    ASSERT_EQ (::chmod (real.getFullPathName().toRawUTF8(), 0640), 0);

    drag ({ 10, 10, 50, 50 }, { 30, 40, 50, 50 });

    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
    EXPECT_TRUE (csdFile().isSymbolicLink());
    EXPECT_EQ (csdFile().getNativeLinkedTarget(), "real/instrument.csd");
    EXPECT_TRUE (real.loadFileAsString().contains ("hslider bounds(30, 40, 50, 50)"));

    // The word struct is needed because stat is also the name of the function called below.
    struct stat info;
    ASSERT_EQ (::stat (real.getFullPathName().toRawUTF8(), &info), 0);
    // The mask drops the file type and keeps the permission bits together with the set-id and
    // sticky bits.
    EXPECT_EQ (info.st_mode & 07777, 0640u);
    // Any temporary file used for the save must be gone from the real file's folder as well.
    EXPECT_EQ (namesIn (real.getParentDirectory()), juce::StringArray ("instrument.csd"));
}
