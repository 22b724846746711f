/*
 * Checks that the program's ways of rewriting an instrument file (edit mode, add menu, form size,
 * code editor) change only the edited text and keep the file's line ends. The parameterised
 * fixture copies an LF or a CR LF instrument into the test folder, opens it in a window and keeps
 * its text in LF form as the reference. Each case restores the file, rebuilds, makes one edit and
 * compares the bytes on disk with the reference, edited the same way and converted back. The last
 * test calls InstrumentFileWriting directly, without a window.
 */
#include "StandaloneTestSupport.h"

#include "engine/files/InstrumentFileWriting.h"
#include "codeeditor/VeltrimEditorWindow.h"
#include "panel/VeltrimPluginAudioProcessorEditor.h"

using namespace standalone_test;

namespace
{
    // The common start of the widget panel's messages. The tests append ":Down", ":Up" or
    // ":delete:" and hand them to the editor, as if the mouse or a key had caused them.
    const juce::String panelMessage ("Message sent from VeltrimMainPanel");

    /** The file's bytes as they are on disk, line ends and all. */
    std::string bytesOf (const juce::File& file)
    {
        juce::MemoryBlock data;
        // A file that cannot be read leaves the block empty, so the caller's comparison fails
        // against an empty string.
        file.loadFileAsData (data);
        return data.toString().toStdString();
    }

    // The text must have line feeds only: an existing "\r\n" would turn into "\r\r\n" when
    // converted to CR LF.
    std::string withLineEnd (const juce::String& lfText, const char* lineEnd)
    {
        return lfText.replace ("\n", lineEnd).toStdString();
    }

    struct FixtureFile
    {
        const char* name;
        const char* lineEnd;
    };

    // Names the case in CTest's listing instead of dumping the struct's bytes.
    [[maybe_unused]] void PrintTo (const FixtureFile& fixture, std::ostream* stream)
    {
        *stream << fixture.name;
    }

    /** Each writer of the instrument file, run on a copy of a fixture whose line ends are
        known: every byte but those of the edit stays as it was.
    */
    class LineEndTest : public StandaloneTest,
                        public ::testing::WithParamInterface<FixtureFile>
    {
    protected:
        void SetUp() override
        {
            StandaloneTest::SetUp();
            const auto fixture = juce::File (VELTRIM_TEST_DATA_DIR).getChildFile ("line-ends").getChildFile (GetParam().name);
            ASSERT_TRUE (fixture.existsAsFile());

            original = fixture.loadFileAsString();
            lfOriginal = original.replace ("\r\n", "\n");
            // Going to LF and back must give the same text. A fixture with mixed ends, or one
            // whose ends were converted on checkout, fails here and not in a puzzling way in every
            // case below.
            ASSERT_EQ (withLineEnd (lfOriginal, GetParam().lineEnd), original.toStdString()) << "the fixture's line ends";

            instrument = folder.getChildFile ("LineEnds.csd");
            ASSERT_TRUE (fixture.copyFileTo (instrument));

            openWindow();
            window->openInstrumentFile (instrument.getFullPathName());
        }

        VeltrimPluginAudioProcessorEditor& panel()
        {
            // Looked up on every call, because a rebuild replaces the editor and a kept reference
            // would dangle.
            auto* editor = dynamic_cast<VeltrimPluginAudioProcessorEditor*> (window->getProcessor()->getActiveEditor());
            EXPECT_NE (editor, nullptr);
            return *editor;
        }

        void pressAndRelease (juce::Rectangle<int> pressed, juce::Rectangle<int> released)
        {
            auto* widgetPanel = panel().getWidgetPanel();
            // Both rectangles are equal at the press. Only currentBounds changes before the
            // release, so the difference between them is the move that gets written.
            widgetPanel->currentBounds = pressed;
            widgetPanel->pressBounds = pressed;
            panel().actionListenerCallback (panelMessage + ":Down");
            widgetPanel->currentBounds = released;
            panel().actionListenerCallback (panelMessage + ":Up");
        }

        /** The expected file: the LF original with one piece of text replaced, in the fixture's line ends. */
        std::string expectedWith (const juce::String& from, const juce::String& to) const
        {
            // If the text were missing, the replacement would do nothing and a writer that did
            // nothing would pass. It should also occur only once, since replace changes every
            // occurrence.
            EXPECT_TRUE (lfOriginal.contains (from)) << from;
            return withLineEnd (lfOriginal.replace (from, to), GetParam().lineEnd);
        }

        juce::String original, lfOriginal;
        juce::File instrument;
    };
} // namespace

TEST_P (LineEndTest, EveryWriterKeepsTheFilesLineEnds)
{
    const juce::String slider ("rslider bounds(10, 10, 50, 50)");
    // Ends in the line feed because deleting a widget removes its whole line, not just the text on
    // it.
    const juce::String button ("button bounds(100, 10, 60, 25), channel(\"go\")\n");

    // One change in two forms: edit makes it through the program, while from and to describe it on
    // the LF text.
    struct Rewrite
    {
        const char* name;
        std::function<void()> edit;
        juce::String from, to;
    };

    const Rewrite rewrites[] = {
        { "edit mode moves a widget",
          [this]
          { pressAndRelease ({ 10, 10, 50, 50 }, { 30, 40, 50, 50 }); },
          slider, "rslider bounds(30, 40, 50, 50)" },

        { "edit mode deletes a widget",
          [this]
          {
              auto* widgetPanel = panel().getWidgetPanel();
              widgetPanel->currentBounds = widgetPanel->pressBounds = { 100, 10, 60, 25 };
              panel().actionListenerCallback (panelMessage + ":Down");
              panel().actionListenerCallback (panelMessage + ":delete:");
          },
          button, "" },

        { "the add menu inserts before the section end",
          [this]
          { panel().insertBeforeSectionEnd ("label bounds(1, 2, 50, 15)"); },
          "</Veltrim>", "label bounds(1, 2, 50, 15)\n</Veltrim>" },

        { "the corner handle writes the form size",
          [this]
          {
              panel().setSize (500, 350);
              panel().writeFormSizeToFile();
          },
          "size(400, 300)", "size(500, 350)" },

        { "the code editor saves",
          [this]
          {
              window->runOptionsMenuItem (StandaloneFilterWindow::viewSourceEditorItem);
              auto& document = window->getCodeEditorWindow()->getEditor()->getDocument();
              // Changes only the editor's document. The file follows when the window handles the
              // message below.
              document.replaceAllContent (document.getAllContent().replace ("f0 3600", "f0 60"));
              window->actionListenerCallback ("fileSaved");
          },
          "f0 3600", "f0 60" },

        { "the code editor updates the panel",
          [this]
          {
              window->runOptionsMenuItem (StandaloneFilterWindow::viewSourceEditorItem);
              auto& document = window->getCodeEditorWindow()->getEditor()->getDocument();
              document.replaceAllContent (document.getAllContent().replace ("Line ends", "Kept"));
              window->actionListenerCallback ("fileUpdateGUI");
          },
          "Line ends", "Kept" },
    };

    // Each editor case starts from the file as restored: the editor reloads it.
    boxAnswer = 2;

    for (const auto& rewrite : rewrites)
    {
        SCOPED_TRACE (rewrite.name);
        // The nullptr keeps the line ends as they are in the text. By default JUCE would write
        // "\r\n" and spoil the LF fixture.
        ASSERT_TRUE (instrument.replaceWithText (original, false, false, nullptr));
        // Without the rebuild, the panel would still show the widgets as the previous case left
        // them.
        window->rebuildInstrument();

        rewrite.edit();

        EXPECT_EQ (bytesOf (instrument), expectedWith (rewrite.from, rewrite.to));
    }
}

TEST_P (LineEndTest, ANewFileGetsLineFeeds)
{
    window->runOptionsMenuItem (StandaloneFilterWindow::viewSourceEditorItem);
    const auto target = folder.getChildFile ("New.csd");
    // The target does not exist yet, so there are no line ends to keep: even the text of the CR LF
    // fixture is written with line feeds.
    chooserAnswer = target;

    window->actionListenerCallback ("fileSaveAs");

    EXPECT_EQ (bytesOf (target), lfOriginal.toStdString());
    EXPECT_EQ (bytesOf (instrument), original.toStdString());
}

// The generator supplies the case names, because GoogleTest allows only letters, digits and
// underscores there, which rules out the file names.
INSTANTIATE_TEST_SUITE_P (Files, LineEndTest,
                          ::testing::Values (FixtureFile { "instrument-lf.csd", "\n" },
                                             FixtureFile { "instrument-crlf.csd", "\r\n" }),
                          [] (const ::testing::TestParamInfo<FixtureFile>& fixture)
                          { return std::string (fixture.param.lineEnd[0] == '\r' ? "CrLf" : "Lf"); });

TEST (InstrumentFileWriting, LineEndOfTheFileItReplaces)
{
    VeltrimTest::InstrumentFolder files;

    struct Case
    {
        const char* name;
        const char* onDisk; // nullptr: no file
        const char* lineEnd;
    };

    // Without any line end the answer is a line feed. Each mixed file has two ends of one kind and
    // one of the other, and the kind that comes first and more often is expected.
    const Case cases[] = {
        { "no file", nullptr, "\n" },
        { "empty file", "", "\n" },
        { "one line without an end", "form size(1, 1)", "\n" },
        { "LF", "a\nb\r\nc\n", "\n" },
        { "CR LF", "a\r\nb\nc\r\n", "\r\n" },
    };

    for (const auto& c : cases)
    {
        const auto file = files.folder.getChildFile (juce::String (c.name).replace (" ", "-") + ".csd");

        if (c.onDisk != nullptr)
        {
            ASSERT_TRUE (file.replaceWithText (c.onDisk, false, false, nullptr));
        }

        // Asked before the text is replaced, as the answer depends on what is on disk now. STREQ
        // compares the characters, not the pointers.
        EXPECT_STREQ (InstrumentFileWriting::getLineEnd (file), c.lineEnd) << c.name;

        // Whatever line ends the text brings, the file gets its own ones.
        ASSERT_TRUE (InstrumentFileWriting::replaceText (file, "x\r\ny\rz\n"));
        // The lone "\r" counts as a line end too, so the three different ends all become the
        // file's own: "x\r\ny\r\nz\r\n" for the CR LF case.
        EXPECT_EQ (bytesOf (file), withLineEnd ("x\ny\nz\n", c.lineEnd)) << c.name;
    }
}
