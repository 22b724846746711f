/*
 * Takes the standalone window through the life of an instrument: starting under different
 * executable names, opening by path, picker or chooser, watching the file, rebuilding, and saving
 * state at exit. The tests write instrument files into the fixture's folder, open a window and
 * call its entry points directly, timerCallback among them, so a watch tick needs no waiting.
 * markProcessor and processorWasReplaced go around a step to tell whether it rebuilt the
 * instrument. window.reset() stands for the program's exit, which is when the state is written to
 * the settings.
 */
#include "StandaloneTestSupport.h"

#include "standalone/CsoundMessageConsole.h"
#include "standalone/StandaloneFileDialogue.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

using namespace standalone_test;

namespace
{
    // Adds nothing to the fixture. TEST_F uses the class name as the suite name, so deriving gives
    // these tests a suite of their own.
    class LifecycleTest : public StandaloneTest
    {
    };
} // namespace

TEST_F (LifecycleTest, ExportedProgramRuleFollowsTheExecutableName)
{
    struct Case
    {
        const char* executable;
        // Whether a .csd with the executable's base name lies beside it. Other.csd is there in
        // every case.
        bool siblingInstrument;
        bool exported;
    };

    // Only the exact product name runs the full program; any other name opens its own .csd
    // when there is one and otherwise offers the .csd files beside it.
    const Case cases[] = {
        { "Veltrim", false, false },
        { "Veltrim", true, false },
        { "veltrim", false, true },
        { "MySynth", true, true },
        { "MySynth", false, true },
        { "Pad.bin", true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.executable) + (c.siblingInstrument ? " with" : " without") + " a sibling .csd");

        // Every case gets an unused folder name. In a shared folder the MySynth.csd of the fourth
        // case would still lie there in the fifth, which expects no sibling and exactly one file
        // to offer.
        auto programFolder = folder.getNonexistentChildFile ("program", "", false);
        ASSERT_TRUE (programFolder.createDirectory());
        const auto executable = programFolder.getChildFile (c.executable);
        ASSERT_TRUE (executable.replaceWithText ("not a real program"));

        // The extension is replaced, not appended: "Pad.bin" looks for Pad.csd, and "MySynth",
        // which has none, for MySynth.csd.
        const auto sibling = executable.withFileExtension (".csd");
        const auto other = programFolder.getChildFile ("Other.csd");
        ASSERT_TRUE (other.replaceWithText (sineInstrument()));

        if (c.siblingInstrument)
        {
            ASSERT_TRUE (sibling.replaceWithText (sineInstrument()));
        }

        openWindow (false, executable);

        EXPECT_EQ (window->isExportedProgram(), c.exported);
        EXPECT_EQ (window->isAlwaysOnTop(), ! c.exported) << "only the full program applies \"SetAlwaysOnTop\"";
        // The static check sees only the file name, so it has to agree with what the window
        // decided for itself.
        EXPECT_EQ (StandaloneFilterWindow::isExportedProgramName (executable), c.exported);

        if (! c.exported)
        {
            // Holds for the second case too: the full program ignores a Veltrim.csd lying beside
            // it.
            EXPECT_EQ (window->getInstrumentFile(), juce::File());
            EXPECT_EQ (window->getInstrumentPicker(), nullptr);
        }
        else if (c.siblingInstrument)
        {
            EXPECT_EQ (window->getInstrumentFile(), sibling);
            // The title is not taken from the file name, which is MySynth.csd or Pad.csd here.
            EXPECT_EQ (window->getName(), "Test Sine");
            EXPECT_EQ (window->getInstrumentPicker(), nullptr);
        }
        else
        {
            EXPECT_EQ (window->getInstrumentFile(), juce::File());
            // Stops the test on null, because the next lines dereference the picker.
            ASSERT_NE (window->getInstrumentPicker(), nullptr);
            EXPECT_TRUE (window->getInstrumentPicker()->isVisible());
            ASSERT_EQ (window->getInstrumentFiles().size(), 1);
            EXPECT_EQ (window->getInstrumentFiles()[0], other);
        }

        window.reset();
    }
}

TEST_F (LifecycleTest, PickerListsNamesAndOpensTheChosenEntry)
{
    const auto executable = folder.getChildFile ("Exported");
    ASSERT_TRUE (executable.replaceWithText ("program"));
    writeInstrument ("One.csd", sineInstrument());
    writeInstrument ("Two.csd", sineInstrument());
    writeInstrument ("Three.csd", sineInstrument());

    // "Exported" is not the product name and no Exported.csd exists, so this start has to end in
    // the picker with the three files.
    openWindow (false, executable);
    auto* picker = window->getInstrumentPicker();
    ASSERT_NE (picker, nullptr);

    auto& box = picker->getMainComponent().getFileBox();
    const auto& files = window->getInstrumentFiles();
    ASSERT_EQ (box.getNumItems(), 3);

    for (int i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ (box.getItemText (i), files[i].getFileName());
        // Ids are the index plus one, since a JUCE ComboBox keeps 0 for "nothing selected". Id 3
        // below therefore means files[2].
        EXPECT_EQ (box.getItemId (i), i + 1);
    }

    // The box's own text change reports id 0 once the loop runs: nothing opens.
    pumpUntil ([&]
               { return ! picker->isAlwaysOnTop(); },
               2000);
    // The result of pumpUntil was dropped above, so the condition is checked again here, where a
    // timeout shows up as a failure.
    EXPECT_FALSE (picker->isAlwaysOnTop());
    EXPECT_EQ (window->getInstrumentFile(), juce::File());

    box.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_TRUE (pumpUntil ([&]
                            { return window->getInstrumentFile() == files[2]; }));

    // Numbers that name no entry open nothing.
    for (const auto* message : { "FileChooserDialog:0", "FileChooserDialog:4", "FileChooserDialog:-1" })
    {
        // With three files the valid numbers are 1 to 3, so the messages try the id for no
        // selection, one past the end and a negative number. Marking anew in each round ties a
        // failure to its message.
        markProcessor();
        window->actionListenerCallback (message);
        EXPECT_FALSE (processorWasReplaced()) << message;
    }
}

TEST_F (LifecycleTest, FileWatchRebuildsOncePerChange)
{
    const auto file = writeInstrument ("Watched.csd", sineInstrument());
    // The test sets the time stamp itself instead of relying on the clock, so that every step
    // below is later or older by a known amount. This one is 0.1 s past the full second.
    setModificationTime (file, 1700000000, 100000000);

    openWindow();
    window->openInstrumentFile (file.getFullPathName());
    EXPECT_EQ (window->getName(), "Test Sine");
    EXPECT_EQ (window->findColour (juce::DocumentWindow::textColourId), juce::Colours::red);
    // Opening an instrument is a rebuild, and after a rebuild the watch ticks every 200 ms.
    EXPECT_EQ (window->getTimerInterval(), 200);

    markProcessor();
    window->timerCallback();
    EXPECT_FALSE (processorWasReplaced()) << "an unchanged file must not rebuild";

    struct Step
    {
        const char* what;
        juce::int64 seconds;
        long nanoseconds;
        bool appendText;
        bool rebuilds;
    };

    // Each step starts from what the one before left. The second moves 0.4 s within one second,
    // which a comparison of whole seconds would miss. The third keeps the stamp and changes only
    // the size. The fourth goes back 4.4 s at the same size, which does not count as a change.
    const Step steps[] = {
        { "a later second", 1700000005, 0, false, true },
        { "the same second, later within it", 1700000005, 400000000, false, true },
        { "the same time stamp and another size", 1700000005, 400000000, true, true },
        { "an older time stamp", 1700000001, 0, false, false },
    };

    for (const auto& step : steps)
    {
        if (step.appendText)
        {
            ASSERT_TRUE (file.appendText ("\n; one more line\n"));
        }

        // Comes after the append, because writing moves the time stamp. The other way round, the
        // third step would test a new time instead of a new size.
        setModificationTime (file, step.seconds, step.nanoseconds);
        markProcessor();
        window->timerCallback();
        EXPECT_EQ (processorWasReplaced(), step.rebuilds) << step.what;

        markProcessor();
        window->timerCallback();
        EXPECT_FALSE (processorWasReplaced()) << step.what << ": the second tick must not rebuild again";
    }

    ASSERT_TRUE (file.deleteFile());
    markProcessor();
    window->timerCallback();
    EXPECT_FALSE (processorWasReplaced()) << "a deleted file must not rebuild";
}

TEST_F (LifecycleTest, WatchBeforeTheFirstRebuildRestsWhileQuietAndWakesForOutput)
{
    using Window = StandaloneFilterWindow;
    openWindow();
    EXPECT_EQ (window->getTimerInterval(), Window::firstBuildWatchInterval);

    window->runOptionsMenuItem (Window::viewCsoundOutputItem);
    auto* console = window->getOutputConsole();
    ASSERT_NE (console, nullptr);

    // Whatever was pending is forwarded; a tick that finds nothing slows the watch down.
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    window->timerCallback();
    window->timerCallback();
    EXPECT_EQ (window->getTimerInterval(), Window::quietFirstBuildWatchInterval);

    // New output wakes the watch at once, its next tick hands the text over, and the tick after
    // that, finding nothing, lets it rest again. Twice, so that the rest is not a one-off.
    for (const auto* line : { "first line of output\n", "second line of output\n" })
    {
        SCOPED_TRACE (line);
        window->getProcessor()->getCsoundObject()->Message ("%s", line);
        // The synchronous variant calls the listeners before it returns, so the new interval can
        // be checked at once without running the message loop.
        window->getProcessor()->sendSynchronousChangeMessage();
        EXPECT_EQ (window->getTimerInterval(), Window::firstBuildWatchInterval);

        window->timerCallback();
        EXPECT_TRUE (console->getOutputText().contains (line));
        EXPECT_EQ (window->getTimerInterval(), Window::firstBuildWatchInterval) << "a tick that forwarded output keeps the pace";

        window->timerCallback();
        EXPECT_EQ (window->getTimerInterval(), Window::quietFirstBuildWatchInterval);
    }

    // Output never changes a watch that the user stopped, nor the pace after a rebuild.
    window->runOptionsMenuItem (Window::autoUpdateItem);
    // The item is a toggle: the first run switches Auto-update on, this one switches it off again,
    // and that stops the timer.
    window->runOptionsMenuItem (Window::autoUpdateItem);
    ASSERT_FALSE (window->isTimerRunning());
    window->getProcessor()->sendSynchronousChangeMessage();
    EXPECT_FALSE (window->isTimerRunning()) << "Auto-update turned off stops the watch until the next rebuild";

    const auto file = writeInstrument ("Quiet.csd", sineInstrument());
    window->openInstrumentFile (file.getFullPathName());
    window->timerCallback();
    window->getProcessor()->sendSynchronousChangeMessage();
    EXPECT_EQ (window->getTimerInterval(), 200);
    window->timerCallback();
    EXPECT_EQ (window->getTimerInterval(), 200);
}

TEST_F (LifecycleTest, RebuildReplacesProcessorAndEditorAndClearsSavedState)
{
    const auto file = writeInstrument ("Rebuilt.csd", sineInstrument());
    // Stored before the window exists: without an old state in the settings, its absence at the
    // end would prove nothing.
    store().getUserSettings()->setValue ("filterState", juce::MemoryBlock ("xyz", 3).toBase64Encoding());

    openWindow();
    window->openInstrumentFile (file.getFullPathName());

    auto* processor = window->getProcessor();
    ASSERT_NE (processor, nullptr);
    EXPECT_EQ (processor->getCsdFile(), file);
    EXPECT_EQ (processor->getCompileStatus(), 0);
    EXPECT_EQ (processor->getInteractiveDescriptionCount(), 1);
    // An editor belongs to one processor, so the content has to be the new processor's editor and
    // not one left over from the replaced processor.
    EXPECT_EQ (window->getContentComponent(), processor->getActiveEditor());
    EXPECT_FALSE (store().getUserSettings()->containsKey ("filterState"));

    // A file that does not compile still gives a processor and an editor.
    window->openInstrumentFile (folder.getChildFile ("Missing.csd").getFullPathName());
    ASSERT_NE (window->getProcessor(), nullptr);
    EXPECT_NE (window->getProcessor()->getCompileStatus(), 0);
    EXPECT_EQ (window->getContentComponent(), window->getProcessor()->getActiveEditor());
}

TEST_F (LifecycleTest, SavedStateGoesBackToTheInstrumentItCameFrom)
{
    const auto file = writeInstrument ("Stateful.csd", sineInstrument());

    openWindow();
    window->openInstrumentFile (file.getFullPathName());
    window.reset();

    // The state written at exit names its instrument, so a later start can give it back.
    auto* settings = store().getUserSettings();
    EXPECT_TRUE (settings->containsKey ("filterState"));
    EXPECT_EQ (settings->getValue ("filterStateFile"), file.getFullPathName());

    // An exit without any instrument keeps the state of the last one instead of dropping it.
    const auto block = juce::MemoryBlock ("state", 5).toBase64Encoding();
    settings->setValue ("filterState", block);
    openWindow (true);
    window.reset();
    EXPECT_EQ (settings->getValue ("filterState"), block);
    EXPECT_EQ (settings->getValue ("filterStateFile"), file.getFullPathName());
}

TEST_F (LifecycleTest, OpenChooserSetsTheInstrumentAndCancelChangesNothing)
{
    const auto file = writeInstrument ("Chosen.csd", sineInstrument());
    openWindow();

    // Paths shorter than five characters ask instead of opening.
    window->openInstrumentFile ("C:\\a");
    ASSERT_EQ (chooserTitles.size(), 1);
    EXPECT_EQ (chooserTitles[0], "Open a Veltrim .csd file...");
    EXPECT_EQ (chooserPatterns[0], "*.csd");
    EXPECT_EQ (window->getInstrumentFile(), juce::File());
    EXPECT_FALSE (window->isInstrumentLoaded());
    EXPECT_TRUE (window->isAlwaysOnTop());

    chooserAnswer = file;
    window->runOptionsMenuItem (StandaloneFilterWindow::openInstrumentItem);
    EXPECT_EQ (window->getInstrumentFile(), file);
    EXPECT_TRUE (window->isInstrumentLoaded());
    EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), oldWorkingDirectory); // the process's, shared by every instrument
    EXPECT_TRUE (window->isAlwaysOnTop());
}
