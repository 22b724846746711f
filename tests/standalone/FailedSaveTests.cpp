/*
 * Runs editor saves, a plug-in export, a binary patch and a settings save under a
 * ScopedFileSizeLimit that makes the larger writes fail, and checks that the files already on disk
 * keep their bytes. The tests share one pattern: prepare the files, note their bytes or the
 * folder's names, act inside the limit's scope, and compare once that scope has closed. The
 * fixture's chooserAnswer supplies the file the user picks, and boxes collects the messages shown.
 * Each test ends by repeating the action with room, which shows that the failure does not block a
 * later save.
 */
#include "StandaloneTestSupport.h"

#include "engine/files/PluginExport.h"
#include "common/FileWriteFailures.h"
#include "codeeditor/VeltrimEditorWindow.h"

using namespace standalone_test;
using VeltrimTest::bytesOf;
using VeltrimTest::describeFileTooLarge;
using VeltrimTest::namesIn;
using VeltrimTest::ScopedFileSizeLimit;

namespace
{
    /** The test instrument grown to about 12 KB with comments: a disk that takes 8 KB more cannot hold it. */
    juce::String largeInstrument()
    {
        // One comment line is 36 bytes with its newline, so 330 of them add 11,880 bytes. The tag
        // must stand in the text with its newline directly after it, or replace() finds nothing
        // and the instrument stays small.
        return sineInstrument().replace ("<CsInstruments>\n", "<CsInstruments>\n" + juce::String::repeatedString ("; a line that makes the file larger\n", 330));
    }

    /** A stand-in for a plug-in binary: the ELF mark, then the bytes given. */
    std::string binaryOf (const std::string& rest)
    {
        // The mark is split in two because a hex escape takes in every hex digit that follows: in
        // one literal, the E of ELF would become part of the escape.
        return "\x7f" + std::string ("ELF") + rest;
    }

    class FailedSaveTest : public StandaloneTest
    {
    protected:
        /** A window with the large instrument open and the code editor showing it, changed by the user. */
        void openWithChangedEditor()
        {
            source = writeInstrument ("Source.csd", largeInstrument());
            openWindow();
            window->openInstrumentFile (source.getFullPathName());
            window->runOptionsMenuItem (StandaloneFilterWindow::viewSourceEditorItem);
            ASSERT_NE (window->getCodeEditorWindow(), nullptr);
            // The edit makes the document differ from its save point, and the shorter score line
            // lets a test tell saved text from the old file. "f0 60" is not a part of "f0 3600",
            // so finding it on disk proves the new text arrived.
            document().replaceAllContent (document().getAllContent().replace ("f0 3600", "f0 60"));
            editedText = document().getAllContent();
            boxes.clear();
        }

        // Needs an open code editor window, since the pointers are followed without a check. The
        // reference belongs to the present window, so it is fetched anew at each use and not kept
        // across window.reset().
        juce::CodeDocument& document() { return window->getCodeEditorWindow()->getEditor()->getDocument(); }

        int countBoxesContaining (const juce::String& text) const
        {
            return (int) std::count_if (boxes.begin(), boxes.end(), [&] (const ShownBox& box)
                                        { return box.message.contains (text); });
        }

        juce::File source;
        // The document's whole text after the change, compared with the editor after a failed
        // save.
        juce::String editedText;
    };
} // namespace

TEST_F (FailedSaveTest, TheCodeEditorsSavesLeaveTheFileAsItWasAndKeepTheText)
{
    struct Case
    {
        const char* what;
        const char* target; // the file the save writes, beside the instrument
        // Also the state expected after the failed save: "New.csd" must still be missing then.
        bool targetExists;
        std::function<void()> save;
    };

    const Case cases[] = {
        { "save", "Source.csd", true, [this]
          { window->actionListenerCallback ("fileSaved"); } },
        { "update the panel from the editor", "Source.csd", true, [this]
          { window->actionListenerCallback ("fileUpdateGUI"); } },
        { "save as over another file", "Other.csd", true, [this]
          { window->actionListenerCallback ("fileSaveAs"); } },
        { "save as a new file", "New.csd", false, [this]
          { window->actionListenerCallback ("fileSaveAs"); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts with a new window and a rewritten Source.csd, because the successful
        // save at the end of the case before may have left "f0 60" in it.
        window.reset();
        openWithChangedEditor();
        const auto target = folder.getChildFile (c.target);

        // When the target is the instrument itself, openWithChangedEditor() has already written
        // it, and the short text here would overwrite it.
        if (c.targetExists && target != source)
            writeInstrument (c.target, "the other file");

        const auto bytesBefore = bytesOf (target);
        const auto namesBefore = namesIn (folder);
        chooserAnswer = target;

        {
            // The limit covers the save alone. The text is about 12 KB, so 8 KB stops it partway,
            // which is where a direct overwrite would have damaged the old file.
            ScopedFileSizeLimit full (8 * 1024);
            c.save();
        }

        EXPECT_EQ (bytesOf (target), bytesBefore) << "the file keeps its old bytes";
        EXPECT_EQ (target.exists(), c.targetExists);
        EXPECT_EQ (namesIn (folder), namesBefore) << "no temporary file is left beside it";
        // Exactly one box: the failure must be reported, and not a second time by another step of
        // the same save.
        EXPECT_EQ (countBoxesContaining ("Veltrim could not write the file\n\n" + describeFileTooLarge (target)), 1);
        EXPECT_EQ (window->getInstrumentFile(), source) << "a file that was not written does not become the open one";

        // What was being saved is still in the editor, unsaved, to be saved once there is room.
        EXPECT_EQ (document().getAllContent(), editedText);
        EXPECT_TRUE (document().hasChangedSinceSavePoint());

        // Clearing the boxes drops the failure's message, so the count of 0 below speaks for the
        // second attempt only.
        boxes.clear();
        c.save();
        EXPECT_EQ (countBoxesContaining ("could not write"), 0);
        EXPECT_TRUE (target.loadFileAsString().contains ("f0 60"));
    }
}

TEST_F (FailedSaveTest, ANewInstrumentThatCannotBeSavedStaysInTheEditor)
{
    openWindow();
    const auto target = folder.getChildFile ("New.csd");
    chooserAnswer = target;
    const auto namesBefore = namesIn (folder);

    {
        // The limit is far lower than in the other tests because the new instrument's template
        // text is not enlarged here.
        ScopedFileSizeLimit full (64);
        window->runOptionsMenuItem (StandaloneFilterWindow::newInstrumentItem);
    }

    EXPECT_FALSE (target.exists());
    EXPECT_EQ (namesIn (folder), namesBefore);
    EXPECT_EQ (countBoxesContaining ("Veltrim could not write the file\n\n" + describeFileTooLarge (target)), 1);
    ASSERT_NE (window->getCodeEditorWindow(), nullptr);
    const auto templateText = CsoundEditor::getTemplateText ("instrument");
    EXPECT_EQ (document().getAllContent(), templateText);

    // chooserAnswer still names New.csd, so this writes the text kept in the editor to the file
    // that failed before, and only now does it become the open instrument.
    window->actionListenerCallback ("fileSaveAs");
    EXPECT_EQ (target.loadFileAsString(), templateText);
    EXPECT_EQ (window->getInstrumentFile(), target);
}

TEST_F (FailedSaveTest, ExportLeavesFilesItCannotWriteAsTheyWere)
{
    // Swapping the caption for a plug-in ID gives the patch a known ID, "Vt01", to write. No
    // caption is left, and the name expected at the end of the test is "Pad".
    source = writeInstrument ("Pad.csd", largeInstrument().replace ("caption(\"Test Sine\")", "pluginID(\"Vt01\")"));
    const auto applicationFolder = folder.getChildFile ("app");
    // A few dozen bytes, well under the limit, so that the export fails at the instrument's copy
    // and not at the binary.
    const auto smallTemplate = binaryOf ("|QXPZ|VeltrimEffectNam|");
    applicationFolder.createDirectory();
    ASSERT_TRUE (applicationFolder.getChildFile ("VeltrimPluginSynth.dat").replaceWithData (smallTemplate.data(), smallTemplate.size()));
    openWindow();
    window->setPluginTemplateFolder (applicationFolder);
    window->openInstrumentFile (source.getFullPathName());

    // The instrument's copy beside an earlier export: the template fits on the disk, the copy not.
    const auto target = PluginExport::targetFor (folder.getChildFile ("Lead"));
    const auto oldCopy = writeInstrument ("Lead.csd", "the earlier export's instrument");
    const auto oldCopyBytes = bytesOf (oldCopy);
    boxes.clear();
    chooserAnswer = folder.getChildFile ("Lead");

    {
        ScopedFileSizeLimit full (8 * 1024);
        window->runOptionsMenuItem (StandaloneFilterWindow::exportAsSynthItem);
    }

    EXPECT_EQ (bytesOf (oldCopy), oldCopyBytes);
    // Lead.vst3 is there because the template was written before the copy failed. The exact list
    // also rules out a leftover temporary file.
    EXPECT_EQ (namesIn (folder), juce::StringArray ({ "Lead.csd", "Lead.vst3", "Pad.csd", "app", "home" }));
    EXPECT_EQ (countBoxesContaining ("Veltrim could not write the file\n\n" + describeFileTooLarge (oldCopy)), 1);
    EXPECT_EQ (countBoxesContaining ("Your plugin has been created"), 0);

    // Patching the binary: the ID markers lie within the disk's room, the name marker beyond it.
    // Half a patch would give a plug-in the new ID and the library's name.
    const auto plugin = folder.getChildFile ("bin").getChildFile ("Pad.so");
    // The mark and the ID markers take 15 bytes, so with 16,384 zero bytes after them the name
    // marker starts at offset 16,399, past the limit of 8,192.
    const auto binary = binaryOf ("|QXPZ|QXPZ|" + std::string (16 * 1024, '\0') + "VeltrimEffectNam|");
    plugin.getParentDirectory().createDirectory();
    ASSERT_TRUE (plugin.replaceWithData (binary.data(), binary.size()));
    boxes.clear();

    {
        ScopedFileSizeLimit full (8 * 1024);
        window->patchPluginBinary (plugin, source);
    }

    EXPECT_EQ (bytesOf (plugin), binary);
    EXPECT_EQ (namesIn (plugin.getParentDirectory()), juce::StringArray ("Pad.so"));
    EXPECT_EQ (countBoxesContaining ("Veltrim could not write the plugin's name and ID into\n\n" + describeFileTooLarge (plugin)), 1);

    window->patchPluginBinary (plugin, source);
    // Both ID markers are replaced, and "Pad" is filled with 13 spaces to the 16 characters of the
    // name marker, so the binary keeps its length and nothing after the name moves.
    EXPECT_EQ (bytesOf (plugin), binaryOf ("|Vt01|Vt01|" + std::string (16 * 1024, '\0') + "Pad             |"));
}

TEST_F (FailedSaveTest, SettingsThatCannotBeSavedKeepTheFileAndAreSavedLater)
{
    // Settings of about 12 KB, saved once.
    const auto padding = juce::String::repeatedString ("QUJDRA", 2000);
    writeStringSetting (store(), "testPadding", padding);
    openWindow();
    const auto settingsFile = store().getUserSettings()->getFile();
    // The window goes first, then the store, so that the bytes noted next are those of a file
    // nothing is still about to write.
    window.reset();
    VeltrimSettings::destroySettingsStore();
    const auto bytesBefore = bytesOf (settingsFile);
    // Guards the test itself: a settings file smaller than the limit would be saved without
    // trouble and prove nothing.
    ASSERT_GT (bytesBefore.size(), 10u * 1024u);
    const auto namesBefore = namesIn (settingsFile.getParentDirectory());

    // A preference changed in the menu is saved a few seconds later, on a full disk.
    openWindow();
    boxes.clear();

    {
        ScopedFileSizeLimit full (8 * 1024);
        window->runOptionsMenuItem (StandaloneFilterWindow::disablePluginInfoItem);
        // Waits for either outcome. If the file were changed after all, the wait would end at once
        // and the comparison below would show it.
        EXPECT_TRUE (pumpUntil ([&]
                                { return ! boxes.empty() || bytesOf (settingsFile) != bytesBefore; }));
    }

    EXPECT_EQ (bytesOf (settingsFile), bytesBefore);
    EXPECT_EQ (namesIn (settingsFile.getParentDirectory()), namesBefore);
    EXPECT_EQ (countBoxesContaining ("Veltrim could not save its settings: " + describeFileTooLarge (settingsFile)), 1);

    // At exit the disk is still full: the file stays as it was, and the caller learns why.
    window.reset();

    {
        ScopedFileSizeLimit full (8 * 1024);
        // Destroying the store makes a last attempt to save the pending change and returns its
        // result, here the same reason the box gave.
        const auto saved = VeltrimSettings::destroySettingsStore();
        EXPECT_EQ (saved.getErrorMessage(), describeFileTooLarge (settingsFile));
    }

    EXPECT_EQ (bytesOf (settingsFile), bytesBefore);
    EXPECT_EQ (namesIn (settingsFile.getParentDirectory()), namesBefore);

    // With room, the change is saved beside everything the file held.
    openWindow();
    // The item is chosen again because the first change never reached the file and went with the
    // old store.
    window->runOptionsMenuItem (StandaloneFilterWindow::disablePluginInfoItem);
    window.reset();
    ASSERT_TRUE (VeltrimSettings::destroySettingsStore().wasOk());
    // The store was destroyed just before, so these values come from the file and not from memory.
    EXPECT_EQ (readIntSetting (store(), "DisablePluginInfo"), 1);
    EXPECT_EQ (readStringSetting (store(), "testPadding"), padding);
    EXPECT_EQ (namesIn (settingsFile.getParentDirectory()), namesBefore);
}
