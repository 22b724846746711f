/*
 * Drives a directory list widget end to end: sound files go into a temporary folder, a small
 * instrument is built with a panel over that folder, files are chosen, and the resulting table
 * lengths are read back from Csound. Data passes from a chosen file to a row of a bank, from the
 * row to an f statement, then through the processor's event queue to Csound as audio is rendered.
 * The message loop therefore has to run before rendering, and rendering before a length is
 * checked. Row r of bank b, both from 0, owns table 50 + 50 * b + r, and the tests lean on that
 * throughout.
 */
#include "PanelTestHelpers.h"
#include "PaintTestHelpers.h"
#include <engine/processor/FunctionTableStatements.h>
#include <panel/widgets/VeltrimDirectoryList.h>
#include <panel/widgets/listBoxItem.h>

#include <iterator>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    /** A mono 16-bit WAV file of the given number of samples (0 for a header alone). */
    juce::File writeWav (const juce::File& file, int numSamples)
    {
        file.getParentDirectory().createDirectory();
        // A FileOutputStream opened on an existing file appends to it, so an old file has to go
        // first or the new header would land behind the old data.
        file.deleteFile();
        auto stream = std::make_unique<juce::FileOutputStream> (file);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 44100.0, 1, 16, {}, 0));

        // Ownership of the stream passes to the writer only when one was made. On this early
        // return the unique_ptr still holds the stream and frees it, and the caller gets an
        // invalid File.
        if (writer == nullptr)
            return {};

        stream.release(); // the writer owns it now
        // The buffer has at least one sample even for an empty file, so the write below has a real
        // channel to point at. The length of the file comes from numSamples alone: with 0 the
        // buffer holds one sample but none is written.
        juce::AudioBuffer<float> samples (1, juce::jmax (1, numSamples));

        for (int i = 0; i < samples.getNumSamples(); ++i)
            samples.setSample (0, i, 0.5f * std::sin (0.05f * (float) i));

        writer->writeFromAudioSampleBuffer (samples, 0, numSamples);
        // The writer goes out of scope here, which completes the WAV header and closes the stream,
        // so the caller gets a finished file.
        return file;
    }

    /** A mono sound file of the given container and encoding, written by libsndfile. */
    juce::File writeSoundFile (const juce::File& file, int format, int numSamples)
    {
        file.getParentDirectory().createDirectory();
        SF_INFO info {};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = format;
        auto* sound = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);

        // A null handle means that libsndfile could not open the file or does not write this
        // format. The invalid File returned then fails the caller's existsAsFile() check.
        if (sound == nullptr)
            return {};

        std::vector<float> samples ((size_t) numSamples);

        for (int i = 0; i < numSamples; ++i)
            samples[(size_t) i] = 0.5f * std::sin (0.05f * (float) i);

        // This call counts frames, not single values; the two are equal here because the file is
        // mono.
        sf_writef_float (sound, samples.data(), numSamples);
        // Closing flushes the encoder and completes the header, so the file must not be read
        // before this.
        sf_close (sound);
        return file;
    }

    // The orchestra plays nothing; instrument 99 would say it was started by an injected line.
    const juce::String quietOrchestra = "instr 1\nendin\ninstr 99\nchnset 1, \"injected\"\nendin\n";

    /** An instrument whose panel holds one directory list over the folder. */
    struct ListedFolder
    {
        // The "f0 3600" score keeps the performance running for an hour without a note, so Csound
        // is still there to take statements sent later. The pattern and folder go into the
        // widget's populate() text, with the pattern first.
        explicit ListedFolder (const juce::File& folder, const juce::String& pattern = "*.wav")
            : instrument (makeCsd ("directorylist bounds(0, 0, 600, 500), populate(\"" + pattern + "\", \"" + folder.getFullPathName() + "\")",
                                   quietOrchestra, "f0 3600"))
        {
            // Stays null if the panel's first layout widget is of another type. contents()
            // dereferences it unchecked, so a test should assert on it first when in doubt.
            widget = dynamic_cast<VeltrimDirectoryList*> (instrument.panel->findLayoutWidget (0));
        }

        DirectoryContentsComponent& contents() { return widget->getContents(); }

        /** Runs the message loop until the scan has listed the folder and the tree shows it. */
        bool waitForScan (int expectedItems)
        {
            // The count takes in the direct children of the folder, subfolders included, and not
            // what lies inside those. Both the end of the scan and the item count are checked, and
            // the null checks cover the time before the tree has a root.
            return Instrument::pumpUntil ([&]
                                          {
                                              auto* tree = contents().getFileTree();
                                              return ! contents().isScanning() && tree != nullptr && tree->getRootItem() != nullptr
                                                     && tree->getRootItem()->getNumSubItems() == expectedItems; });
        }

        /** Presses the "Update Tables" button, as a user would, and renders until Csound has
            had the statements.
        */
        void updateTables()
        {
            // Call this with an empty queue: an event already waiting would end the first wait
            // before the click has been handled. triggerClick() only posts the click, hence the
            // pumping before the render. The ASSERT macros return from this helper alone, so the
            // calling test carries on after a failure here.
            auto& queue = instrument.processor->getChannelEventQueue();
            contents().getUpdateTablesButton().triggerClick();
            ASSERT_TRUE (Instrument::pumpUntil ([&]
                                                { return queue.getEventCount() > 0; }));
            instrument.render (16);
            ASSERT_EQ (queue.getEventCount(), 0);
            instrument.render (2); // the statements' own period
        }

        int tableLength (int table)
        {
            // The callback lock keeps the audio side from running Csound during the query. Csound
            // answers -1 for a table that does not exist, which the tests use to show that nothing
            // was loaded.
            const juce::ScopedLock lock (instrument.processor->getCallbackLock());
            return instrument.processor->getCsoundObject()->TableLength (table);
        }

        juce::StringArray bankNumbersShown (int bank)
        {
            juce::StringArray numbers;
            auto* list = contents().getBankList (bank);

            // A table list has cell components just for the rows on screen, so rows scrolled out
            // of view are missing from the result. Use this with banks short enough to be seen
            // whole.
            for (int row = 0; row < list->getNumRows(); ++row)
                if (auto* item = dynamic_cast<listBoxItem*> (list->getCellComponent (1, row)))
                    numbers.add (item->getNumberText());

            return numbers;
        }

        // Owns the panel that widget points into, so the pointer is valid as long as this member
        // is.
        Instrument instrument;
        VeltrimDirectoryList* widget = nullptr;
    };

    /** The threads of this process that the test's own thread started without naming them
        (the scan thread's name is too long for the system to take, so it keeps its parent's).
    */
    int countUnnamedThreads()
    {
        // A new Linux thread inherits its creator's name, which is what makes the comparison work.
        // The calling thread is counted too, so the number means something only against an earlier
        // count. A thread that ends during the loop reads as an empty name and is not counted.
        const auto ownName = juce::File ("/proc/self/comm").loadFileAsString();
        int count = 0;

        for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
            if (task.getChildFile ("comm").loadFileAsString() == ownName)
                ++count;

        return count;
    }
}

// Takes three files through each stage: chosen in the tree, listed in the bank, written as
// statements, loaded by Csound. The files differ in length, so a table holding the wrong one would
// show.
TEST (DirectoryList, ChosenFilesBecomeTablesOfTheirLengthsInCsound)
{
    VeltrimTest::InstrumentFolder sounds;
    const auto a = writeWav (sounds.folder.getChildFile ("a.wav"), 100);
    const auto b = writeWav (sounds.folder.getChildFile ("b.wav"), 200);
    const auto c = writeWav (sounds.folder.getChildFile ("c.wav"), 300);
    sounds.write ("notes.txt", "not listed");
    // The subfolder itself counts as an item in the tree although it does not match the pattern,
    // while d.wav inside it does not. With the three matching files and without notes.txt that
    // makes four.
    writeWav (sounds.folder.getChildFile ("sub/d.wav"), 10);

    ListedFolder listed (sounds.folder);
    ASSERT_NE (listed.widget, nullptr);
    auto& contents = listed.contents();
    EXPECT_EQ (contents.getRootFolder(), sounds.folder);
    ASSERT_TRUE (listed.waitForScan (4)); // sub, a.wav, b.wav, c.wav

    // The first file chosen with the mouse, as a user picks it in the tree.
    auto& tree = *contents.getFileTree();
    juce::TreeViewItem* itemA = nullptr;

    // The tree's items carry the full path of their file as unique name, so the lookup does not
    // depend on the sort order.
    for (int i = 0; i < tree.getRootItem()->getNumSubItems(); ++i)
        if (tree.getRootItem()->getSubItem (i)->getUniqueName() == a.getFullPathName())
            itemA = tree.getRootItem()->getSubItem (i);

    ASSERT_NE (itemA, nullptr);
    // The mouse events go straight to the component inside the viewport, so the position has to be
    // relative to that content. That is why getItemPosition() gets false, which leaves the scroll
    // offset out.
    auto* content = tree.getViewport()->getViewedComponent();
    const auto at = itemA->getItemPosition (false).getCentre().toFloat();
    const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
                                  1.0f, 0.0f, 0.0f, 0.0f, 0.0f, content, content, juce::Time::getCurrentTime(), at,
                                  juce::Time::getCurrentTime(), 1, false);
    // Press and release at the same point, without a drag, make this a plain click.
    content->mouseDown (click);
    content->mouseUp (click.withNewPosition (at));

    tree.setSelectedFile (b);
    tree.setSelectedFile (c);

    // The message loop has not run since the choices were made, so this also requires that a
    // choice enters the bank at once. Each choice is added below the last because no row of the
    // bank is selected.
    EXPECT_EQ (contents.getBankPaths (0), juce::StringArray (a.getFullPathName(), b.getFullPathName(), c.getFullPathName()));
    EXPECT_EQ (listed.bankNumbersShown (0), juce::StringArray ("50", "51", "52"));
    // The size field after the time is 0, which lets the table take its length from the file. This
    // is why the lengths checked below equal the sample counts of 100, 200 and 300.
    EXPECT_EQ (listed.widget->getFunctionTableStatements(),
               juce::StringArray ("f 50 0 0 1 \"" + a.getFullPathName() + "\" 0 4 1",
                                  "f 51 0 0 1 \"" + b.getFullPathName() + "\" 0 4 1",
                                  "f 52 0 0 1 \"" + c.getFullPathName() + "\" 0 4 1"));

    listed.updateTables();
    EXPECT_EQ (listed.tableLength (50), 100);
    EXPECT_EQ (listed.tableLength (51), 200);
    EXPECT_EQ (listed.tableLength (52), 300);

    // A folder chosen in the tree adds nothing and, with Auto-update on, sends nothing.
    contents.getAutoUpdateButton().setToggleState (true, juce::dontSendNotification);
    tree.setSelectedFile (sounds.folder.getChildFile ("sub"));
    // The message loop gets a turn before the check that nothing was sent; otherwise an update
    // still waiting there would go unnoticed.
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_EQ (contents.getBankPaths (0).size(), 3);
    EXPECT_EQ (listed.instrument.processor->getChannelEventQueue().getEventCount(), 0);

    // With Auto-update on, a chosen file goes to Csound at once.
    tree.setSelectedFile (a);
    ASSERT_TRUE (Instrument::pumpUntil ([&]
                                        { return listed.instrument.processor->getChannelEventQueue().getEventCount() > 0; }));
    listed.instrument.render (18);
    // File a is already in row 0, but choosing it again adds a new row rather than being ignored.
    // It becomes row 3, so table 50 + 3 = 53 has its 100 samples.
    EXPECT_EQ (listed.tableLength (53), 100);
}

TEST (DirectoryList, EachBankKeepsToItsOwnRangeOfTables)
{
    VeltrimTest::InstrumentFolder sounds;
    juce::Array<juce::File> files;

    // File i has 10 + i samples, so a table's length tells which file it holds: 10 for the first,
    // 59 for the fiftieth, 60 and 61 for the two that do not fit into the first bank.
    for (int i = 0; i < 52; ++i)
        files.add (writeWav (sounds.folder.getChildFile ("s" + juce::String (i).paddedLeft ('0', 2) + ".wav"), 10 + i));

    ListedFolder listed (sounds.folder);
    auto& contents = listed.contents();

    for (const auto& file : files)
        contents.addSelectedFileToBank (file);

    // Fifty files fill bank 1 (tables 50 to 99); the others are refused, and said.
    ASSERT_EQ (contents.getBankPaths (0).size(), 50);
    const auto console = listed.instrument.processor->getCsoundMessageText();
    EXPECT_TRUE (console.contains (files[50].getFullPathName() + " was not added: Bank 1 is full (it holds 50 sound files, tables 50 to 99)"));
    EXPECT_TRUE (console.contains (files[51].getFullPathName()));
    EXPECT_EQ (listed.widget->getFunctionTableStatements().size(), 50);
    // The last row of the first bank is row 49, and 50 + 49 = 99 is the highest table it may use.
    EXPECT_EQ (FunctionTableStatements::getTableNumberOf (listed.widget->getFunctionTableStatements()[49]), 99);

    // A second bank is current at once and starts at table 100.
    contents.getAddBankButton().triggerClick();
    // The click is handled by the message loop, so the new bank does not exist yet when
    // triggerClick() returns.
    ASSERT_TRUE (Instrument::pumpUntil ([&]
                                        { return contents.getNumBanks() == 2; }));
    EXPECT_EQ (contents.getCurrentBank(), 1);
    EXPECT_EQ (contents.getBankTabs().getTabNames(), juce::StringArray ("Bank 1", "Bank 2"));
    contents.addSelectedFileToBank (files[50]);
    contents.addSelectedFileToBank (files[51]);
    EXPECT_EQ (listed.bankNumbersShown (1), juce::StringArray ("100", "101"));

    // "Update Tables" sends the current bank alone.
    listed.updateTables();
    EXPECT_EQ (listed.tableLength (100), 60);
    EXPECT_EQ (listed.tableLength (101), 61);
    // The first bank has been full since the start but was not current when the button was
    // pressed, so its tables must still be missing.
    EXPECT_EQ (listed.tableLength (50), -1);

    // The current tab decides which bank is sent, so going back to the first tab makes the same
    // button load tables 50 to 99.
    contents.getBankTabs().setCurrentTabIndex (0);
    listed.updateTables();
    EXPECT_EQ (listed.tableLength (50), 10);
    EXPECT_EQ (listed.tableLength (99), 59);
    EXPECT_EQ (listed.tableLength (100), 60) << "bank 1 never reaches bank 2's tables";
}

TEST (DirectoryList, ChoosingReplacesTheSelectedRowsAndDeletingClosesTheGaps)
{
    VeltrimTest::InstrumentFolder sounds;
    juce::StringArray paths;

    for (int i = 0; i < 7; ++i)
        paths.add (writeWav (sounds.folder.getChildFile ("r" + juce::String (i) + ".wav"), 10).getFullPathName());

    const auto replacement = writeWav (sounds.folder.getChildFile ("new.wav"), 20);
    ListedFolder listed (sounds.folder);
    auto& contents = listed.contents();

    for (const auto& path : paths)
        contents.addSelectedFileToBank (juce::File (path));

    auto* list = contents.getBankList (0);
    list->selectRow (1);
    // The last argument keeps the rows already selected, so rows 1 and 3 are selected together.
    list->selectRow (3, false, false);
    // With rows selected, a chosen file takes the place of each of them and nothing is appended.
    // The bank keeps seven rows: r0, new, r2, new, r4, r5, r6.
    contents.addSelectedFileToBank (replacement);

    auto expected = paths;
    expected.set (1, replacement.getFullPathName());
    expected.set (3, replacement.getFullPathName());
    EXPECT_EQ (contents.getBankPaths (0), expected);

    // Rows 2 and 5 go; the rest close up and take the tables from 50 on.
    list->deselectAllRows();
    list->selectRow (2);
    list->selectRow (5, false, false);
    auto* model = dynamic_cast<FunctionTableList*> (list->getModel());
    ASSERT_NE (model, nullptr);
    // Action messages are delivered through the message loop, so the bank is unchanged until the
    // loop has run.
    model->sendActionMessage ("delete selected");
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());

    // Removing rows 2 and 5 of the seven leaves r0, new, new, r4 and r6. The old row 3 moves up to
    // row 2 and so goes from table 53 to 52.
    EXPECT_EQ (contents.getBankPaths (0), juce::StringArray (expected[0], expected[1], expected[3], expected[4], expected[6]));
    EXPECT_EQ (listed.bankNumbersShown (0), juce::StringArray ("50", "51", "52", "53", "54"));
    // A selection left behind would make the next chosen file replace a row instead of adding one.
    EXPECT_EQ (list->getNumSelectedRows(), 0);

    // A click beside the rows deselects them.
    list->selectRow (0);
    model->sendActionMessage ("deselect");
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_EQ (list->getNumSelectedRows(), 0);
}

// Each case puts a file in the folder that must not enter the bank, and the reason must appear in
// the console. The bank stays empty through all of them, so the good file at the end gets row 0
// and table 50.
TEST (DirectoryList, FilesThatCannotBecomeTablesAreSkippedAndSaid)
{
    VeltrimTest::InstrumentFolder sounds;
    const auto good = writeWav (sounds.folder.getChildFile ("good.wav"), 123);

    struct Case
    {
        juce::String name;
        std::function<void (const juce::File&)> make;
        const char* said;
    };

    // Writes a proper sound file, so in the cases that use it the name is the sole reason for the
    // refusal.
    const auto wav = [] (const juce::File& file)
    { writeWav (file, 64); };
    std::vector<Case> cases = {
        // Names a score statement cannot carry: the quote and line break would start a note.
        { "evil\" 0 4 1\ni 99 0 1\nf 1 0 8 10 1 \"x.wav", wav, "a double quote, a backslash or a line break" },
        { "back\\slash.wav", wav, "a double quote, a backslash or a line break" },
        { "return\r.wav", wav, "a double quote, a backslash or a line break" },
        { "empty.wav", [] (const juce::File& file)
          { file.create(); },
          "it is empty" },
        { "text.wav", [] (const juce::File& file)
          { file.replaceWithText ("no sound in here"); },
          "it is not a sound file" },
        // Csound tells a sound file by its content: text is no sound, whatever its extension.
        { "headerless.au", [] (const juce::File& file)
          { file.replaceWithText ("no sound in here either, however long the text may be"); },
          "it is not a sound file" },
        { "silent.wav", [] (const juce::File& file)
          { writeWav (file, 0); },
          "it is a sound file without samples" },
        // A named pipe is never opened: reading it would wait for a writer forever.
        { "pipe.wav", [] (const juce::File& file)
          { ::mkfifo (file.getFullPathName().toRawUTF8(), 0600); },
          "it is empty" },
    };

    // The superuser reads every file; anyone else is refused one without read permission.
    if (::geteuid() != 0)
        cases.push_back ({ "locked.wav", [] (const juce::File& file)
                           { writeWav (file, 64); file.setReadOnly (true); ::chmod (file.getFullPathName().toRawUTF8(), 0); },
                           "it is unreadable" });

    ListedFolder listed (sounds.folder);
    auto& contents = listed.contents();

    for (const auto& c : cases)
    {
        // Some of these names contain line breaks and are made printable for the trace; the
        // console check below expects the path in the same form.
        SCOPED_TRACE (FunctionTableStatements::makePrintable (c.name));
        const auto file = sounds.folder.getChildFile (c.name);
        // The file is created after the panel was built and is handed over directly, so the test
        // does not wait for a scan to find it.
        c.make (file);
        contents.addSelectedFileToBank (file);

        EXPECT_TRUE (contents.getBankPaths (0).isEmpty());
        const auto console = listed.instrument.processor->getCsoundMessageText();
        EXPECT_TRUE (console.contains ("Directory list: " + FunctionTableStatements::makePrintable (file.getFullPathName()) + " was skipped: "))
            << console;
        // The console text grows from case to case. Looking only behind the last "Directory list:"
        // keeps the reason given for an earlier file from satisfying this one.
        EXPECT_TRUE (console.fromLastOccurrenceOf ("Directory list:", false, false).contains (c.said));
    }

    // Only the good file reaches Csound, and nothing else starts.
    contents.addSelectedFileToBank (good);
    listed.updateTables();
    EXPECT_EQ (listed.tableLength (50), 123);
    // Pasted into a statement, the first case's name would close the quote early and leave two
    // score lines of its own. "i 99 0 1" would set this channel to 1, and "f 1 0 8 10 1" would
    // create table 1, so a zero here and a missing table 1 below show that neither line ran.
    EXPECT_EQ (listed.instrument.readChannel ("injected"), 0.0);
    EXPECT_EQ (listed.tableLength (1), -1);
}

// Every format gets its own sample count, so a length can match only if the right file was decoded
// completely into the right table.
TEST (DirectoryList, EverySoundFileCsoundReadsBecomesATable)
{
    struct Case
    {
        const char* name;
        int format;
        int samples;
    };

    // Among them formats beyond WAV and AIFF that Csound reads through libsndfile, and a file
    // whose extension says otherwise than its content.
    const Case cases[] = {
        { "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 101 },
        { "b.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 202 },
        { "c.w64", SF_FORMAT_W64 | SF_FORMAT_PCM_24, 303 },
        { "d.au", SF_FORMAT_AU | SF_FORMAT_PCM_16, 404 },
        { "e.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1152 },
        { "f.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 606 },
        { "g.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 707 },
        { "caf inside.wav", SF_FORMAT_CAF | SF_FORMAT_FLOAT, 808 },
    };

    VeltrimTest::InstrumentFolder sounds;
    // The wide pattern is needed because the files have many extensions.
    ListedFolder listed (sounds.folder, "*.*");
    auto& contents = listed.contents();

    for (int row = 0; row < (int) std::size (cases); ++row)
    {
        SCOPED_TRACE (cases[row].name);
        const auto file = writeSoundFile (sounds.folder.getChildFile (cases[row].name), cases[row].format, cases[row].samples);
        // Tells a format that libsndfile cannot write on this system from a file that the widget
        // refuses.
        ASSERT_TRUE (file.existsAsFile()) << "libsndfile writes no such file";
        contents.addSelectedFileToBank (file);
        // The index must equal the loop's row: a refused file gives -1, and the console's last
        // message is printed to say why.
        EXPECT_EQ (contents.getBankPaths (0).indexOf (file.getFullPathName()), row)
            << listed.instrument.processor->getCsoundMessageText().fromLastOccurrenceOf ("Directory list:", true, false);
    }

    listed.updateTables();

    // For example "caf inside.wav" is row 7, so table 57 must have 808 samples.
    for (int row = 0; row < (int) std::size (cases); ++row)
        EXPECT_EQ (listed.tableLength (FunctionTableStatements::getTableNumber (0, row)), cases[row].samples) << cases[row].name;
}

// Requests that come faster than the exchange takes them (quick choices with Auto-update, or
// presses of "Update Tables" while the audio is stopped) all reach Csound, and a statement
// counts as Csound's only once Csound has it.
TEST (DirectoryList, EveryRequestReachesCsoundHoweverManyComeBeforeAnExchange)
{
    struct Case
    {
        const char* name;
        bool audioStopped;
    };

    const Case cases[] = {
        { "two quick choices with Auto-update", false },
        { "Update Tables twice while the audio is stopped", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VeltrimTest::InstrumentFolder sounds;
        const auto a = writeWav (sounds.folder.getChildFile ("a.wav"), 100);
        const auto b = writeWav (sounds.folder.getChildFile ("b.wav"), 200);
        const auto other = writeWav (sounds.folder.getChildFile ("c.wav"), 300);
        ListedFolder listed (sounds.folder);
        auto& contents = listed.contents();
        auto& processor = *listed.instrument.processor;
        auto& queue = processor.getChannelEventQueue();
        // Counts one type of event, because the queue is shared by the processor's channel events
        // and may hold others.
        auto countRequests = [&queue]
        {
            int requests = 0;

            for (int k = 0; k < queue.getEventCount(); ++k)
                requests += queue.getEvent (k).type == "directoryList" ? 1 : 0;

            return requests;
        };

        if (c.audioStopped)
        {
            // While processing is suspended nothing empties the queue, so the requests pile up in
            // it.
            processor.suspendProcessing (true);

            for (const auto& file : { a, b })
            {
                // The second press has to be told from the first, whose request is still queued.
                // Waiting for more than the earlier count does that; waiting for any request would
                // end at once.
                const int before = countRequests();
                contents.addSelectedFileToBank (file);
                contents.getUpdateTablesButton().triggerClick();
                ASSERT_TRUE (Instrument::pumpUntil ([&]
                                                    { return countRequests() > before; }));
            }

            listed.instrument.render (16);
            EXPECT_EQ (listed.tableLength (50), -1) << "a stopped Csound takes nothing";
            processor.suspendProcessing (false);
        }
        else
        {
            ASSERT_TRUE (listed.waitForScan (3));
            contents.getAutoUpdateButton().setToggleState (true, juce::dontSendNotification);
            contents.getFileTree()->setSelectedFile (a);
            // The second choice follows before the message loop runs again. Two requests must then
            // be queued, so neither may replace the other or be lost.
            contents.getFileTree()->setSelectedFile (b);
            ASSERT_TRUE (Instrument::pumpUntil ([&]
                                                { return countRequests() == 2; }));
        }

        listed.instrument.render (18);
        EXPECT_EQ (listed.tableLength (50), 100);
        EXPECT_EQ (listed.tableLength (51), 200);

        // Later requests send what Csound does not have: the row given another file.
        contents.getBankList (0)->selectRow (0);
        // Row 0 is selected, so the new file replaces a.wav there and b.wav stays in row 1. Table
        // 50 goes from 100 to 300 samples and table 51 keeps its 200.
        contents.addSelectedFileToBank (other);
        listed.updateTables();
        EXPECT_EQ (listed.tableLength (50), 300);
        EXPECT_EQ (listed.tableLength (51), 200);

        // A Csound compiled again at the device's new rate holds none of the tables: the next
        // request sends them all again.
        listed.instrument.prepare (48000.0, 512, 2, 2);
        ASSERT_EQ (processor.getCompileStatus(), 0);
        // Confirms that the new Csound starts without the tables; otherwise the lengths below
        // could be left over from the old one.
        EXPECT_EQ (listed.tableLength (50), -1);
        listed.updateTables();
        EXPECT_EQ (listed.tableLength (50), 300);
        // Row 1 has not changed since it was first sent, so its table returns only if the record
        // of what Csound holds was dropped with the old instance. Lengths are in samples and do
        // not change with the new rate.
        EXPECT_EQ (listed.tableLength (51), 200);
    }
}

// Checks the path rule and the table numbering as plain functions, without a panel or Csound.
// Characters with a meaning in a score, such as the semicolon, are fine inside the quotes; quotes,
// backslashes, control characters and an empty path are not.
TEST (DirectoryList, StatementsLeaveOutPathsTheScoreCannotCarry)
{
    struct Case
    {
        const char* path;
        bool canGo;
    };

    const Case cases[] = {
        { "/sounds/plain.wav", true },
        { "/sounds/with space and ünïcode.wav", true },
        { "/sounds/semi;colon $dollar {brace} #hash.wav", true },
        { "/sounds/quote\".wav", false },
        { "/sounds/back\\slash.wav", false },
        { "/sounds/line\nbreak.wav", false },
        { "/sounds/tab\t.wav", false },
        { "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        // One path has letters beyond ASCII, so the text has to be decoded as UTF-8 explicitly.
        EXPECT_EQ (FunctionTableStatements::canGoIntoScore (juce::String::fromUTF8 (c.path)), c.canGo);
    }

    EXPECT_EQ (FunctionTableStatements::makeStatement (57, "/a b/c.wav"), "f 57 0 0 1 \"/a b/c.wav\" 0 4 1");
    // Reads the number back out of a statement, the reverse of makeStatement().
    EXPECT_EQ (FunctionTableStatements::getTableNumberOf ("f 57 0 0 1 \"/a b/c.wav\" 0 4 1"), 57);
    EXPECT_EQ (FunctionTableStatements::getTableNumber (0, 0), 50);
    // Third bank, last row: 50 + 2 * 50 + 49 = 199.
    EXPECT_EQ (FunctionTableStatements::getTableNumber (2, 49), 199);
}

// What counts is the file a table holds now, not whether its statement was ever sent. The third
// request repeats the first one's statement word for word; if it were left out as already
// delivered, table 50 would stay at 222 samples instead of returning to 111.
TEST (DirectoryList, ARowGivenAnotherFileAndThenItsFirstFileLoadsTheFirstAgain)
{
    VeltrimTest::InstrumentFolder sounds;
    const auto first = writeWav (sounds.folder.getChildFile ("first.wav"), 111);
    const auto second = writeWav (sounds.folder.getChildFile ("second.wav"), 222);
    ListedFolder listed (sounds.folder);
    auto& contents = listed.contents();
    auto* list = contents.getBankList (0);

    contents.addSelectedFileToBank (first);
    listed.updateTables();
    EXPECT_EQ (listed.tableLength (50), 111);

    for (const auto& [file, length] : { std::pair<juce::File, int> (second, 222), std::pair<juce::File, int> (first, 111) })
    {
        // Selecting the row makes the choice replace its file, so table 50 is reused instead of
        // table 51 being added.
        list->selectRow (0);
        contents.addSelectedFileToBank (file);
        listed.updateTables();
        EXPECT_EQ (listed.tableLength (50), length);
    }
}

TEST (DirectoryList, GoesWithoutLeavingItsScanThreadOrCuttingItsSlice)
{
    VeltrimTest::InstrumentFolder sounds;

    // The files can be empty because they are only listed, never loaded. Their number gives the
    // scan some work to be interrupted in.
    for (int i = 0; i < 1000; ++i)
        sounds.folder.getChildFile ("f" + juce::String (i) + ".wav").create();

    // The baseline already includes the test's own thread, so exactly one more means the scan
    // thread.
    const int before = countUnnamedThreads();

    // Gone while it scans, and gone once the scan is over.
    for (const bool waitForScan : { false, true })
    {
        SCOPED_TRACE (waitForScan ? "after the scan" : "while it scans");
        auto contents = std::make_unique<DirectoryContentsComponent> (sounds.folder.getFullPathName(), "*.wav");
        EXPECT_TRUE (Instrument::pumpUntil ([&]
                                            { return countUnnamedThreads() == before + 1; }));

        if (waitForScan)
        {
            ASSERT_TRUE (VeltrimTest::pumpUntil ([&]
                                                 { return ! contents->isScanning(); },
                                                 20000));
            EXPECT_EQ (contents->getDirectoryList().getNumFiles(), 1000);
        }

        contents = nullptr;
        // Polled rather than checked once, since the system can list a thread for a moment after
        // it has finished its work.
        EXPECT_TRUE (Instrument::pumpUntil ([&]
                                            { return countUnnamedThreads() == before; }));
    }

    // A slice that takes longer than any stop time-out runs to its end before the thread stops.
    struct SlowSlice : public juce::TimeSliceClient
    {
        int useTimeSlice() override
        {
            // Signalled before the slow part, so the test destroys the component while the slice
            // is still running.
            started.signal();
            juce::WaitableEvent slowWork;
            // Nothing signals this event, so the wait lasts its full time.
            slowWork.wait (200); // work that takes 200 ms, such as reading a slow disk
            finished = true;
            // Asks to be called again in 1000 ms.
            return 1000;
        }

        juce::WaitableEvent started;
        // Set on the scan thread and read on the test's thread, hence atomic.
        std::atomic<bool> finished { false };
    };

    // The slice is never removed from the scan thread, so it must outlive it. The component is
    // therefore destroyed explicitly below while the slice still exists.
    SlowSlice slice;
    auto contents = std::make_unique<DirectoryContentsComponent> (sounds.folder.getFullPathName(), "*.wav");
    contents->getScanThread().addTimeSliceClient (&slice);
    ASSERT_TRUE (slice.started.wait (5000));
    contents = nullptr;
    // Would still be false if the destructor had returned, or ended the thread, before the slice
    // was done.
    EXPECT_TRUE (slice.finished);
    EXPECT_TRUE (Instrument::pumpUntil ([&]
                                        { return countUnnamedThreads() == before; }));
}

TEST (DirectoryList, RowsShowTheEndOfTheirPathsWithTheFileNameWhole)
{
    VeltrimTest::InstrumentFolder sounds;
    const auto folder = sounds.folder.getChildFile ("a folder with a rather long name for this instrument's drum sounds")
                            .getChildFile ("recorded on the second day of the sessions");
    // The first two files share a long folder path and differ only in their names, so cutting the
    // path on the right would make their rows look the same. The third has a much shorter path.
    const juce::File files[] = { writeWav (folder.getChildFile ("kick deep.wav"), 10),
                                 writeWav (folder.getChildFile ("kick tight.wav"), 10),
                                 writeWav (sounds.folder.getChildFile ("a.wav"), 10) };

    ListedFolder listed (sounds.folder);
    auto& contents = listed.contents();

    for (const auto& file : files)
        contents.addSelectedFileToBank (file);

    auto* list = contents.getBankList (0);
    ASSERT_EQ (list->getNumRows(), 3);

    juce::Array<juce::Image> pictures;

    for (int row = 0; row < 3; ++row)
    {
        SCOPED_TRACE (row);
        auto* item = dynamic_cast<listBoxItem*> (list->getCellComponent (1, row));
        ASSERT_NE (item, nullptr);
        ASSERT_GT (item->getWidth(), 100);

        // The row is seen whole, without scrolling the list sideways.
        EXPECT_LE (item->getWidth(), list->getViewport()->getMaximumVisibleWidth());

        const auto path = files[row].getFullPathName();
        const auto shown = item->getShownPath();
        const auto room = (float) (item->getWidth() - 59); // right of the table number
        // The default font has to be the one the row draws with, or the widths measured here say
        // nothing about what fits.
        const juce::Font font;

        // Which branch runs depends on the row's width and on the length of the temporary folder's
        // path, so both outcomes are checked.
        if (font.getStringWidthFloat (path) <= room)
        {
            EXPECT_EQ (shown, path);
        }
        else
        {
            // Cut from the left: the end of the path, the file name whole, in the row's width.
            EXPECT_TRUE (shown.startsWith ("...")) << shown;
            EXPECT_TRUE (path.endsWith (shown.substring (3))) << shown;
            EXPECT_TRUE (shown.endsWith ("/" + files[row].getFileName())) << shown;
            EXPECT_LE (font.getStringWidthFloat (shown), room) << shown;
            // The shown text must fill the room to within the width of two W's. This catches a cut
            // that keeps the file name but drops more of the folder than it has to.
            EXPECT_GT (font.getStringWidthFloat (shown), room - 2.0f * font.getStringWidthFloat ("W")) << "cut more than needed: " << shown;
        }

        pictures.add (PaintTestHelpers::paint (*item));
    }

    // Two files of one folder no longer read the same.
    ASSERT_EQ (pictures[0].getBounds(), pictures[1].getBounds());
    bool differ = false;

    for (int y = 0; y < pictures[0].getHeight() && ! differ; ++y)
        for (int x = 0; x < pictures[0].getWidth() && ! differ; ++x)
            differ = pictures[0].getPixelAt (x, y) != pictures[1].getPixelAt (x, y);

    EXPECT_TRUE (differ) << "both rows look alike";
}
