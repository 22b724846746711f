/*
 * Drives the standalone window's save, save-as and close actions and checks the files written, the
 * questions asked and the instrument that is open afterwards. Each test opens Source.csd with the
 * code editor, sets chooserAnswer and boxAnswer ahead of the action that will need them, and then
 * reads boxes, the files and the window's state. boxAnswer counts the buttons from 1 in the order
 * shown, and 0 is a box dismissed without a choice.
 */
#include "StandaloneTestSupport.h"

#include "codeeditor/VeltrimEditorWindow.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

using namespace standalone_test;

namespace
{
    class FileSavingTest : public StandaloneTest
    {
    protected:
        /** A window with an instrument open and the code editor showing it. */
        void openWithEditor()
        {
            source = writeInstrument ("Source.csd", sineInstrument());
            openWindow();
            window->openInstrumentFile (source.getFullPathName());
            window->runOptionsMenuItem (StandaloneFilterWindow::viewSourceEditorItem);
            ASSERT_NE (window->getCodeEditorWindow(), nullptr);
            boxes.clear();
        }

        // Makes line endings alike, so that a comparison between the editor's text and a file
        // fails only on real differences.
        static juce::String normalised (const juce::String& text) { return text.replace ("\r\n", "\n"); }

        juce::File source;
    };
} // namespace

TEST_F (FileSavingTest, SaveAsAlwaysWritesACsdFile)
{
    openWithEditor();
    // Taken once, before the loop: the saves follow each other in one window, and none of them may
    // alter the text.
    const auto editorText = normalised (window->getCodeEditorWindow()->getEditorText());

    struct Case
    {
        const char* chosen;
        const char* written;
    };
    // "Plain" gains the extension, "Other.txt" has its own replaced and does not become
    // "Other.txt.csd", and "Named.csd" stays as it is.
    const Case cases[] = { { "Plain", "Plain.csd" }, { "Other.txt", "Other.csd" }, { "Named.csd", "Named.csd" } };

    for (const auto& c : cases)
    {
        chooserAnswer = folder.getChildFile (c.chosen);
        window->actionListenerCallback ("fileSaveAs");

        const auto written = folder.getChildFile (c.written);
        EXPECT_TRUE (written.existsAsFile()) << c.chosen;
        EXPECT_EQ (normalised (written.loadFileAsString()), editorText) << c.chosen;
        EXPECT_EQ (window->getInstrumentFile(), written) << c.chosen;
        EXPECT_EQ (window->getProcessor()->getCsdFile(), written) << c.chosen;

        // Where the two names are equal, the chosen file is the one written and must exist. The
        // juce::String makes this a comparison of text, as two plain char pointers would compare
        // addresses.
        if (juce::String (c.chosen) != c.written)
        {
            EXPECT_FALSE (folder.getChildFile (c.chosen).exists()) << c.chosen;
        }
    }

    EXPECT_EQ (chooserTitles[0], "Save Veltrim file as...");
    EXPECT_EQ (chooserPatterns[0], "*.csd");
    // None of the targets existed beforehand, so there was nothing to ask about.
    EXPECT_TRUE (boxes.empty());
}

TEST_F (FileSavingTest, SaveAsAsksAboutTheCsdThatWouldBeReplaced)
{
    openWithEditor();
    const auto existing = writeInstrument ("Existing.csd", "keep me");

    // The user picks "Existing" without extension: the file at stake is Existing.csd.
    chooserAnswer = folder.getChildFile ("Existing");
    // The second button, Cancel: the file keeps its text and the open instrument stays the same.
    boxAnswer = 2;
    window->actionListenerCallback ("fileSaveAs");
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_TRUE (boxes[0].message.contains (existing.getFullPathName()));
    EXPECT_EQ (boxes[0].buttons, juce::StringArray ({ "Replace", "Cancel" }));
    EXPECT_EQ (existing.loadFileAsString(), "keep me");
    EXPECT_EQ (window->getInstrumentFile(), source);

    boxAnswer = 0;
    window->actionListenerCallback ("fileSaveAs");
    EXPECT_EQ (existing.loadFileAsString(), "keep me") << "a dismissed question must not replace the file";

    boxAnswer = 1;
    window->actionListenerCallback ("fileSaveAs");
    // The editor's text was not changed since Source.csd was opened, so that file serves as the
    // expected content.
    EXPECT_EQ (normalised (existing.loadFileAsString()), normalised (source.loadFileAsString()));
    EXPECT_EQ (window->getInstrumentFile(), existing);
}

TEST_F (FileSavingTest, FailedWritesAreReported)
{
    openWithEditor();

    // The parent folder does not exist, so the write fails whatever the file is called.
    chooserAnswer = folder.getChildFile ("no-such-folder").getChildFile ("Lost");
    window->actionListenerCallback ("fileSaveAs");
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0].title, "Veltrim Message");
    EXPECT_TRUE (boxes[0].message.contains ("could not write"));
    EXPECT_EQ (window->getInstrumentFile(), source) << "a file that was not written must not become the open one";

    // The open file's folder goes away: saving says so instead of passing over it.
    boxes.clear();
    const auto moved = folder.getChildFile ("Moved.csd");
    ASSERT_TRUE (source.moveFileTo (moved));
    // Creating a file below Source.csd's old path turns that path into a folder, which cannot be
    // written as a file.
    ASSERT_TRUE (source.getChildFile ("in the way").create());
    window->actionListenerCallback ("fileSaved");
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_TRUE (boxes[0].message.contains (source.getFullPathName()));
    ASSERT_NE (window->getProcessor(), nullptr);
}

TEST_F (FileSavingTest, SavedFromTheEditorTheInstrumentIsRebuiltAgainByTheWatch)
{
    openWithEditor();

    // Marks the present processor, so that processorWasReplaced() can tell whether the next step
    // built another. It is repeated before each step to be judged alone.
    markProcessor();
    window->actionListenerCallback ("FileSaved");
    EXPECT_TRUE (processorWasReplaced());
    EXPECT_TRUE (boxes.empty());

    // The save changed the file after it was opened, so the watch rebuilds once more.
    markProcessor();
    // Calling the timer's function directly runs one check of the watch without waiting. The
    // second call must find nothing new, or the instrument would be rebuilt at every tick.
    window->timerCallback();
    EXPECT_TRUE (processorWasReplaced());
    markProcessor();
    window->timerCallback();
    EXPECT_FALSE (processorWasReplaced());
}

TEST_F (FileSavingTest, ClosingWithUnsavedEditorTextOffersToSave)
{
    openWithEditor();
    const auto editorText = window->getCodeEditorWindow()->getEditorText();
    // The editor is left alone and the file is changed instead: a difference between the two is
    // enough to bring up the question.
    ASSERT_TRUE (source.replaceWithText ("changed behind the editor"));

    // The third button, Cancel, must leave the file alone. The next round answers 1, Save, and the
    // editor's text replaces what was written behind it.
    boxAnswer = 3;
    window->closeButtonPressed();
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0].buttons, juce::StringArray ({ "Save", "Discard", "Cancel" }));
    EXPECT_EQ (source.loadFileAsString(), "changed behind the editor");

    boxAnswer = 1;
    window->closeButtonPressed();
    EXPECT_EQ (normalised (source.loadFileAsString()), normalised (editorText));

    // Nothing unsaved: no question.
    boxes.clear();
    window->closeButtonPressed();
    EXPECT_TRUE (boxes.empty());
}
