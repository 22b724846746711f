/*
 * Exports instruments as plug-ins through the window and compares the written files byte for byte
 * with what the tests work out themselves. Small made-up templates stand in for the plug-in
 * libraries: the export copies one, then writes the instrument's ID and name over the markers in
 * it. The fixture puts the templates in a folder, and openPad opens an instrument, points the
 * window at that folder and empties the list of message boxes, so that a test counts just the
 * boxes its own export shows. Answers to boxes and file choosers are set beforehand, because the
 * export asks for them while it runs.
 */
#include "StandaloneTestSupport.h"

#include "engine/files/PluginExport.h"
#include "common/FileWriteFailures.h"

#include <algorithm>
#include <string>

using namespace standalone_test;
using VeltrimTest::ScopedFileSizeLimit;

namespace
{
    // The texts are repeated here so that a changed message fails a test. Where the program adds a
    // path or a cause after the text, the tests compare just the start or look for the text
    // inside.
    const juce::String missingInstrumentText = "You need to open a Veltrim instrument before you can export one as a plugin!";
    const juce::String missingTemplateText = "Veltrim cannot find the plugin libraries.";
    const juce::String failedCopyText = "Problem moving plugin lib, make sure it's not currently open in your plugin host!";
    const juce::String createdText = "Your plugin has been created. It's called:\n\n";

    /** A small stand-in for a template library: filler, three ID markers, the name marker, and a
        word that tells the synth template from the effect template.
    */
    std::string makeTemplate (const std::string& kind, size_t filler = 64)
    {
        // The literal is split because a hex escape takes in as many hex digits as follow: in one
        // piece, the E of ELF would become part of the escape.
        std::string bytes = "\x7f" + std::string ("ELF");
        // The filler sets the file's size; the test with a full disk asks for 64 KiB, the others
        // make do with 64 bytes.
        bytes += std::string (filler, '\0');
        bytes += kind + "|QXPZ|QXPZ|QXPZ|VeltrimEffectNam|";
        return bytes;
    }

    // Works out the bytes an export should leave: each ID marker replaced by the ID, the name
    // marker by the name. The ID has to be 4 characters long and the name 16, space-padded, so
    // that the length of the binary stays the same.
    std::string patched (const std::string& templateBytes, const std::string& id, const std::string& name)
    {
        auto bytes = templateBytes;

        // The search goes on behind the replaced text. It therefore also ends when the ID is QXPZ
        // itself, as for an instrument without an ID.
        for (auto at = bytes.find ("QXPZ"); at != std::string::npos; at = bytes.find ("QXPZ", at + 4))
            bytes.replace (at, 4, id);

        // The template has to contain the name marker, since std::string::replace throws when it
        // is handed npos as the position.
        return bytes.replace (bytes.find ("VeltrimEffectNam"), 16, name);
    }

    /** Where an export of Pad.csd in the folder puts the plug-in's binary. */
    juce::File exportedPad (const juce::File& folder)
    {
        // The binary lies inside the bundle, as Pad.vst3/Contents/, then the architecture's
        // folder, then Pad.so.
        return folder.getChildFile ("Pad.vst3").getChildFile ("Contents").getChildFile (PluginExport::getArchitectureFolderName()).getChildFile ("Pad.so");
    }

    // Gives an empty string for a file that is missing, unreadable or empty, so a comparison with
    // expected bytes fails instead of stopping the test. The size is passed on because the
    // templates contain zero bytes, at which a plain C string would end.
    std::string readBytes (const juce::File& file)
    {
        juce::MemoryBlock data;

        if (! file.loadFileAsData (data) || data.getSize() == 0)
            return {};

        return std::string (static_cast<const char*> (data.getData()), data.getSize());
    }

    // Creates the parent folders as needed and replaces what is there. GoogleTest's ASSERT returns
    // from the function it stands in, so a failure ends this helper but not the test that called
    // it.
    void writeBytes (const juce::File& file, const std::string& bytes)
    {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
    }

    class ExportTest : public StandaloneTest
    {
    protected:
        void SetUp() override
        {
            // Comes first, because the lines after it write into the folder that the base class
            // provides.
            StandaloneTest::SetUp();
            applicationFolder = folder.getChildFile ("app");
            writeBytes (applicationFolder.getChildFile ("VeltrimPluginSynth.dat"), synthTemplate);
            writeBytes (applicationFolder.getChildFile ("VeltrimPluginEffect.dat"), effectTemplate);
        }

        /** A window with the instrument "Pad.csd" open, its lines ending as asked. */
        void openPad (const char* lineEnd = "\n", const juce::String& formLine = "form size(300, 120), pluginID(\"Vt01\")")
        {
            // The form line has to match the one in sineInstrument exactly; JUCE's replace returns
            // the text unchanged when it finds nothing.
            const auto text = sineInstrument().replace ("form size(300, 120), caption(\"Test Sine\")", formLine);
            instrument = folder.getChildFile ("Pad.csd");
            ASSERT_TRUE (instrument.replaceWithText (text, false, false, lineEnd));
            // Read back from the disk and not taken from the string, so the line ends asked for
            // are part of the later comparisons.
            instrumentBytes = readBytes (instrument);

            openWindow();
            window->setPluginTemplateFolder (applicationFolder);
            window->openInstrumentFile (instrument.getFullPathName());
            ASSERT_EQ (window->getInstrumentFile(), instrument);
            // Drops what opening the instrument may have shown; the tests count boxes from here
            // on.
            boxes.clear();
        }

        int countBoxesContaining (const juce::String& text) const
        {
            return (int) std::count_if (boxes.begin(), boxes.end(), [&] (const ShownBox& box)
                                        { return box.message.contains (text); });
        }

        const std::string synthTemplate = makeTemplate ("synth");
        const std::string effectTemplate = makeTemplate ("effect");
        // 3 letters and 13 spaces fill the 16 characters of the name marker.
        const std::string padName = std::string ("Pad") + std::string (13, ' ');
        juce::File applicationFolder, instrument;
        std::string instrumentBytes;
    };
} // namespace

//==============================================================================
TEST_F (ExportTest, WithoutAnInstrumentOrATemplateNothingIsWritten)
{
    openWindow();
    window->setPluginTemplateFolder (applicationFolder);
    window->runOptionsMenuItem (StandaloneFilterWindow::exportSynthItem);
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0].title, "Veltrim Message");
    EXPECT_EQ (boxes[0].message, missingInstrumentText);
    EXPECT_TRUE (chooserTitles.isEmpty());
    window.reset();

    openPad();
    // This folder is never created, so neither template can be found in it.
    window->setPluginTemplateFolder (folder.getChildFile ("empty"));

    // One item exports under the instrument's own name and the other asks for a target, so the
    // missing template has to be noticed on both paths.
    for (const auto item : { StandaloneFilterWindow::exportSynthItem, StandaloneFilterWindow::exportAsEffectItem })
    {
        boxes.clear();
        window->runOptionsMenuItem (item);
        ASSERT_EQ (boxes.size(), 1u) << item;
        EXPECT_TRUE (boxes[0].message.startsWith (missingTemplateText)) << item;
        EXPECT_TRUE (chooserTitles.isEmpty()) << "the templates are looked for before the target is asked for";
    }

    EXPECT_FALSE (folder.getChildFile ("Pad.vst3").exists());
    EXPECT_EQ (readBytes (instrument), instrumentBytes);
}

TEST_F (ExportTest, UnderTheInstrumentsOwnNameTheOpenFileStaysAsItIs)
{
    struct Case
    {
        const char* what;
        const char* lineEnd;
        bool fromMenu; // the options item, or the code editor's message
        bool synth;
    };

    // The cases pair both line ends with both ways of starting an export, and use each template
    // once per way.
    const Case cases[] = { { "LF, synth from the menu", "\n", true, true },
                           { "CR LF, effect from the menu", "\r\n", true, false },
                           { "LF, synth by message", "\n", false, true },
                           { "CR LF, effect by message", "\r\n", false, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The old window goes before its files are replaced, and the bundle is deleted so that no
        // question about overwriting adds a box.
        window.reset();
        folder.getChildFile ("Pad.vst3").deleteRecursively();
        openPad (c.lineEnd);
        // Writing the same bytes again would not show in the contents, but it would move this old
        // date.
        ASSERT_TRUE (instrument.setLastModificationTime (juce::Time (2001, 1, 1, 0, 0)));

        if (c.fromMenu)
            window->runOptionsMenuItem (c.synth ? StandaloneFilterWindow::exportSynthItem : StandaloneFilterWindow::exportEffectItem);
        else
            window->actionListenerCallback (c.synth ? "fileExportSynth" : "fileExportEffect");

        const auto plugin = exportedPad (folder);
        EXPECT_EQ (readBytes (plugin), patched (c.synth ? synthTemplate : effectTemplate, "Vt01", padName));
        EXPECT_EQ (readBytes (instrument), instrumentBytes);
        EXPECT_EQ (instrument.getLastModificationTime(), juce::Time (2001, 1, 1, 0, 0)) << "the open file is not rewritten";
        EXPECT_TRUE (chooserTitles.isEmpty());

        ASSERT_EQ (boxes.size(), 1u) << "no question about the open file, only the notice";
        // Cuts the notice off before its installation advice, leaving the text and the bundle's
        // path to compare.
        EXPECT_EQ (boxes[0].message.upToFirstOccurrenceOf ("\n\nIn order", false, false),
                   createdText + folder.getChildFile ("Pad.vst3").getFullPathName());
        EXPECT_TRUE (boxes[0].message.endsWith ("To turn off this notice visit 'Preferences' in the main 'options' menu"));
    }
}

TEST_F (ExportTest, TheNoticeFollowsTheSetting)
{
    openPad();

    // 1 hides the notice and 0 shows it. Both run in one window, so the setting has to be read at
    // each export.
    for (const auto disabled : { 1, 0 })
    {
        writeIntSetting (store(), "DisablePluginInfo", disabled);
        // An existing bundle would bring up the question about overwriting and spoil the count of
        // boxes.
        folder.getChildFile ("Pad.vst3").deleteRecursively();
        boxes.clear();
        window->runOptionsMenuItem (StandaloneFilterWindow::exportSynthItem);
        EXPECT_EQ (countBoxesContaining (createdText), disabled == 0 ? 1 : 0) << disabled;
        EXPECT_EQ (boxes.size(), disabled == 0 ? 1u : 0u) << disabled;
        // The setting affects the notice alone; the plug-in is written either way.
        EXPECT_EQ (readBytes (exportedPad (folder)), patched (synthTemplate, "Vt01", padName));
    }
}

TEST_F (ExportTest, ExistingFilesAreReplacedOnlyWhenTheUserSaysSo)
{
    openPad();
    // The target names three places for one export: the bundle, the binary inside it and the copy
    // of the instrument beside it. Here the binary and the copy exist beforehand.
    const auto target = PluginExport::targetFor (folder.getChildFile ("out").getChildFile ("Lead"));
    writeBytes (target.plugin, "an older plugin");
    writeBytes (target.instrumentCopy, "another instrument\r\n");

    // Cancel, and a box closed without an answer, leave both files as they were.
    for (const auto answer : { 2, 0 })
    {
        boxes.clear();
        chooserTitles.clear();
        // Answers follow the order of the buttons: 1 is Overwrite, 2 is Cancel, and 0 is a box
        // closed without a choice.
        boxAnswer = answer;
        chooserAnswer = folder.getChildFile ("out").getChildFile ("Lead.vst3");
        window->runOptionsMenuItem (StandaloneFilterWindow::exportAsEffectItem);

        ASSERT_EQ (chooserTitles.size(), 1) << answer;
        EXPECT_EQ (chooserTitles[0], "Save plugin as...");
        // The list of patterns is not emptied between the two rounds, so the last entry belongs to
        // this export.
        EXPECT_EQ (chooserPatterns[chooserPatterns.size() - 1], "*.vst3");
        ASSERT_EQ (boxes.size(), 1u) << "one question for both files";
        EXPECT_EQ (boxes[0].buttons, juce::StringArray ({ "Overwrite", "Cancel" }));
        EXPECT_TRUE (boxes[0].message.contains (target.bundle.getFullPathName()));
        EXPECT_TRUE (boxes[0].message.contains (target.instrumentCopy.getFullPathName()));
        EXPECT_EQ (readBytes (target.plugin), "an older plugin");
        EXPECT_EQ (readBytes (target.instrumentCopy), "another instrument\r\n");
    }

    boxes.clear();
    // The chooser's answer from the loop still holds, so this export goes to the same target.
    boxAnswer = 1;
    window->runOptionsMenuItem (StandaloneFilterWindow::exportAsEffectItem);
    EXPECT_EQ (readBytes (target.plugin), patched (effectTemplate, "Vt01", std::string ("Lead") + std::string (12, ' ')));
    EXPECT_EQ (readBytes (target.instrumentCopy), instrumentBytes) << "the copy is the instrument's text with its line ends";
    EXPECT_EQ (countBoxesContaining (createdText), 1);
    EXPECT_EQ (readBytes (instrument), instrumentBytes);

    // A cancelled chooser does nothing at all.
    boxes.clear();
    // An empty File is what a chooser gives when the user cancels it.
    chooserAnswer = juce::File();
    window->runOptionsMenuItem (StandaloneFilterWindow::exportAsSynthItem);
    EXPECT_TRUE (boxes.empty());
    // The cancelled export was for a synth, so finding the effect template still in place shows
    // that nothing was copied.
    EXPECT_EQ (readBytes (target.plugin), patched (effectTemplate, "Vt01", std::string ("Lead") + std::string (12, ' ')));
}

TEST_F (ExportTest, AFailedCopyStopsTheExport)
{
    openPad();

    // The folder the bundle should go in is a regular file.
    const auto inTheWay = folder.getChildFile ("in the way");
    // No folder can be created below a regular file, so the copy fails before a binary exists.
    ASSERT_TRUE (inTheWay.replaceWithText ("a file"));
    chooserAnswer = inTheWay.getChildFile ("Lead");
    window->runOptionsMenuItem (StandaloneFilterWindow::exportAsSynthItem);
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_TRUE (boxes[0].message.startsWith (failedCopyText + "\n\n" + inTheWay.getFullPathName())) << boxes[0].message;
    EXPECT_EQ (inTheWay.loadFileAsString(), "a file");

    // A plug-in already sits at the target, and the disk refuses the new copy: the old one must
    // be neither replaced nor patched, and no .csd is written beside it.
    auto bigSynth = makeTemplate ("synth", 64 * 1024);
    // Its 64 KiB of filler alone exceed the 16 KiB limit set below, so the copy breaks off
    // partway. The template has to be written before the limit applies.
    writeBytes (applicationFolder.getChildFile ("VeltrimPluginSynth.dat"), bigSynth);
    const auto target = PluginExport::targetFor (folder.getChildFile ("Lead"));
    // The old plug-in carries the same markers, so patching it by mistake would change its bytes
    // and be seen.
    const auto oldPlugin = makeTemplate ("old");
    writeBytes (target.plugin, oldPlugin);

    boxes.clear();
    chooserAnswer = folder.getChildFile ("Lead");
    {
        // The inner scope lifts the limit again before the results are read.
        ScopedFileSizeLimit full (16 * 1024);
        window->runOptionsMenuItem (StandaloneFilterWindow::exportAsSynthItem);
    }

    ASSERT_EQ (boxes.size(), 2u) << "the question about the bundle, then the copy message";
    EXPECT_EQ (boxes[0].buttons, juce::StringArray ({ "Overwrite", "Cancel" }));
    EXPECT_EQ (boxes[1].message, failedCopyText + "\n\n" + VeltrimTest::describeFileTooLarge (target.plugin));
    EXPECT_EQ (countBoxesContaining (createdText), 0);
    EXPECT_EQ (readBytes (target.plugin), oldPlugin);
    EXPECT_FALSE (target.instrumentCopy.exists());
    // The old binary is the one entry in its folder, so the broken copy has left no partial or
    // temporary file there.
    EXPECT_EQ (target.plugin.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (ExportTest, AnInstrumentWithoutAnIdIsToldWhatThePluginUses)
{
    struct Case
    {
        const char* what;
        juce::String formLine;
        const char* told; // what the message says, beside the notice
        bool namePatched;
    };

    // Without a form line or a pluginID the name is still written and the ID stays at the marker.
    // With an ID of the wrong length neither is written, and the plug-in remains a plain copy of
    // the template.
    const Case cases[] = {
        { "no form line", "image bounds(0, 0, 10, 10)", "has no form line", true },
        { "no pluginID", "form size(300, 120)", "has no pluginID", true },
        { "an ID of 3 characters", "form size(300, 120), pluginID(\"Vt1\")", "Your plugin ID is not the right size. It MUST be 4 characters long.", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        window.reset();
        folder.getChildFile ("Pad.vst3").deleteRecursively();
        openPad ("\n", c.formLine);
        window->runOptionsMenuItem (StandaloneFilterWindow::exportSynthItem);

        // The message about the ID comes first and the notice second; the export goes through in
        // all three cases.
        ASSERT_EQ (boxes.size(), 2u);
        EXPECT_TRUE (boxes[0].message.contains (c.told)) << boxes[0].message;

        if (c.namePatched)
        {
            EXPECT_TRUE (boxes[0].message.contains ("\"QXPZ\"")) << "the user learns which ID the plugin has";
        }

        EXPECT_TRUE (boxes[1].message.startsWith (createdText));
        const auto plugin = exportedPad (folder);
        // Patching with QXPZ puts the marker back over itself, so the expected bytes differ from
        // the template in the name alone.
        EXPECT_EQ (readBytes (plugin), c.namePatched ? patched (synthTemplate, "QXPZ", padName) : synthTemplate);
    }
}

TEST_F (ExportTest, PatchingTellsWhatItCouldNotDo)
{
    openPad();
    const auto plugin = folder.getChildFile ("bin").getChildFile ("Pad.so");

    struct Case
    {
        const char* what;
        std::string binary; // empty: no file
        juce::String formLine;
        int expectedResult;
        const char* told; // nullptr: nothing to tell
    };

    // The result is 0 just for an ID of the wrong length, here the 5 characters of Vt012. A
    // missing file or marker still gives 1, so those cases can be told apart only by their
    // message.
    const Case cases[] = {
        { "all patched", synthTemplate, "form pluginID(\"Vt01\")", 1, nullptr },
        { "ID too long", synthTemplate, "form pluginID(\"Vt012\")", 0, "Your plugin ID is not the right size." },
        { "no file", {}, "form pluginID(\"Vt01\")", 1, "File could not be opened" },
        { "no name marker", "QXPZ only", "form pluginID(\"Vt01\")", 1, "Plugin name could not be set?!?" },
        { "no ID marker", "VeltrimEffectNam only", "form pluginID(\"Vt01\")", 1, "found no place for the plugin ID" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        boxes.clear();
        // Removes the binary of the previous case, so that the case without a file really has
        // none.
        plugin.deleteFile();

        if (! c.binary.empty())
            writeBytes (plugin, c.binary);

        const auto copy = writeInstrument ("Copy.csd", sineInstrument().replace ("form size(300, 120), caption(\"Test Sine\")", c.formLine));
        // The ID comes from the instrument passed as the second argument, not from the one open in
        // the window.
        EXPECT_EQ (window->patchPluginBinary (plugin, copy), c.expectedResult);

        if (c.told == nullptr)
        {
            EXPECT_TRUE (boxes.empty());
        }
        else
        {
            ASSERT_EQ (boxes.size(), 1u);
            EXPECT_TRUE (boxes[0].message.contains (c.told)) << boxes[0].message;
        }

        // Patching must neither create a missing binary nor remove one that it could not fully
        // patch.
        EXPECT_EQ (plugin.exists(), ! c.binary.empty());
    }
}
