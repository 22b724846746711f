/*
 * Exercises the editor component as a whole: its commands, keys and menus, templates, zoom,
 * editing, help line, manual lookup, colour scheme and layout. Every test gets a fresh editor of
 * 800 by 600, a collector listening to its action messages, and a settings object that also gives
 * the folder for test files. Commands are invoked by id and have run when the call returns, but
 * their action messages arrive through the message loop, so a test has to pump before it reads
 * them. Expected help addresses are built by two small functions further down.
 */
#include <gtest/gtest.h>

#include "EditorTestHelpers.h"
#include "codeeditor/CsoundCodeEditor.h"
#include "codeeditor/CsoundEditor.h"

using namespace EditorTestHelpers;

namespace
{
    class CsoundEditorTest : public ::testing::Test
    {
    protected:
        CsoundEditorTest()
        {
            // Created in the constructor's body, when the settings and the collector, both
            // members, already exist.
            editor = std::make_unique<CsoundEditor>();
            editor->setSize (800, 600);
            editor->addActionListener (&collector);
        }

        ~CsoundEditorTest() override
        {
            // The editor keeps only a pointer to the listener, so the collector is taken off while
            // both are still alive.
            editor->removeActionListener (&collector);
        }

        void setText (const juce::String& text, int caretPosition)
        {
            editor->getDocument().replaceAllContent (text);
            editor->getCodeEditor().moveCaretTo (juce::CodeDocument::Position (editor->getDocument(), caretPosition), false);
            // Closes the undo transaction. Without it an undo could take back the text set here
            // along with what the test typed: after "abc" and a typed "d", one undo must give
            // "abc".
            editor->getDocument().newTransaction();
        }

        bool invoke (juce::CommandID command)
        {
            // The second argument turns off asynchronous invocation, so the command's effect on
            // the text can be checked on the next line. The result tells whether the command was
            // carried out.
            return editor->getCommandManager().invokeDirectly (command, false);
        }

        // Waits for the first message, then returns everything collected so far, joined by "|". A
        // command that sends two messages therefore fails a comparison with one. The collector
        // keeps its messages, so a test that sends again must clear it first, or the wait ends at
        // once on an old message.
        juce::String sentMessage()
        {
            pumpUntil ([this]
                       { return collector.messages.size() > 0; });
            return collector.messages.joinIntoString ("|");
        }

        // Members are destroyed in reverse order: the editor goes first, then the collector, then
        // the settings the editor works with.
        ScopedSettingsAndBoxes settings;
        MessageCollector collector;
        std::unique_ptr<CsoundEditor> editor;
        // This only builds a path. Tests that need the folder on disk create it themselves.
        const juce::File folder { settings.home.getChildFile ("work") };
    };
}

TEST_F (CsoundEditorTest, RegistersEveryCommandWithItsNameCategoryAndKey)
{
    // The order of the rows matters too: row i is compared with entry i of getAllCommands().
    struct Expected
    {
        // Written as numbers and not as the enum's names, so renumbering a command fails here.
        juce::CommandID id;
        const char* name;
        const char* category;
        // A default KeyPress is invalid and stands for a command without a key.
        juce::KeyPress key;
    };
    // JUCE maps this modifier to Command on macOS and to Ctrl elsewhere.
    const auto ctrl = juce::ModifierKeys::commandModifier;
    const auto ctrlShift = juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;

    // clang-format off
    const Expected expected[] =
    {
        { 0x2000, "New",                  "File", juce::KeyPress ('n', ctrl, 0) },
        { 0x2001, "Open",                 "File", juce::KeyPress ('o', ctrl, 0) },
        { 0x2002, "Save",                 "File", juce::KeyPress ('s', ctrl, 0) },
        { 0x2003, "Save as",              "File", juce::KeyPress ('s', ctrlShift, 0) },
        { 0x2007, "Update GUI",           "File", juce::KeyPress ('u', ctrl, 0) },
        { 0x2005, "Export Plugin Synth",  "File", {} },
        { 0x2006, "Export Plugin Effect", "File", {} },
        { 0x2011, "Undo",                 "Edit", juce::KeyPress ('z', ctrl, 0) },
        { 0x2014, "Copy",                 "Edit", juce::KeyPress ('c', ctrl, 0) },
        { 0x2013, "Cut",                  "Edit", juce::KeyPress ('x', ctrl, 0) },
        { 0x2015, "Paste",                "Edit", juce::KeyPress ('v', ctrl, 0) },
        { 0x2012, "Redo",                 "Edit", juce::KeyPress ('z', ctrlShift, 0) },
        { 0x2016, "Zoom in",              "Edit", juce::KeyPress ('=', ctrl, 0) },
        { 0x2017, "Zoom out",             "Edit", juce::KeyPress ('-', ctrl, 0) },
        { 0x2018, "White background",     "Edit", {} },
        { 0x2019, "Dark background",      "Edit", {} },
        { 0x2020, "View Help F1",         "View", juce::KeyPress (juce::KeyPress::F1Key) }
    };
    // clang-format on

    juce::Array<juce::CommandID> commands;
    editor->getAllCommands (commands);
    // Fatal on purpose: the loop below uses the number of commands to index the expected rows.
    ASSERT_EQ (commands.size(), (int) std::size (expected));

    auto& manager = editor->getCommandManager();

    for (int i = 0; i < commands.size(); ++i)
    {
        SCOPED_TRACE (expected[i].name);
        EXPECT_EQ (commands[i], expected[i].id);

        const auto* info = manager.getCommandForID (expected[i].id);
        ASSERT_NE (info, nullptr);
        EXPECT_EQ (info->shortName, expected[i].name);
        EXPECT_EQ (info->categoryName, expected[i].category);
        // No flag set means that the command is enabled and has no tick.
        EXPECT_EQ (info->flags, 0);

        const auto keys = manager.getKeyMappings()->getKeyPressesAssignedToCommand (expected[i].id);

        // Exactly one key is allowed, so a second shortcut for the same command fails as well.
        if (expected[i].key.isValid())
            EXPECT_TRUE (keys.size() == 1 && keys[0] == expected[i].key);
        else
            EXPECT_TRUE (keys.isEmpty());
    }
}

TEST_F (CsoundEditorTest, FileCommandsSendTheirMessages)
{
    // Saving needs a document that belongs to a file. Without one the save command asks for a name
    // and sends "fileSaveAs", as the test for new documents shows.
    editor->loadDocumentFromFile (folder.getChildFile ("open.csd"));

    struct Case
    {
        juce::CommandID id;
        const char* message;
    };
    // clang-format off
    const Case cases[] =
    {
        { CsoundEditor::fileOpen,         "fileOpen" },
        { CsoundEditor::fileSave,         "fileSaved" },
        { CsoundEditor::fileSaveAs,       "fileSaveAs" },
        { CsoundEditor::fileUpdateGUI,    "fileUpdateGUI" },
        { CsoundEditor::fileExportSynth,  "fileExportSynth" },
        { CsoundEditor::fileExportEffect, "fileExportEffect" }
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        // Otherwise sentMessage() would return the previous case's message without waiting.
        collector.messages.clear();
        EXPECT_TRUE (invoke (c.id));
        EXPECT_EQ (sentMessage(), c.message);
    }
}

TEST_F (CsoundEditorTest, CommandKeysReachTheCommands)
{
    editor->loadDocumentFromFile (folder.getChildFile ("open.csd"));
    auto* keys = editor->getCommandManager().getKeyMappings();

    const auto ctrlShift = juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;
    // Plain Ctrl + S belongs to "Save", so this also shows that Shift is told apart.
    EXPECT_TRUE (keys->keyPressed (juce::KeyPress ('s', ctrlShift, 0), &editor->getCodeEditor()));
    EXPECT_EQ (sentMessage(), "fileSaveAs");

    // Ctrl + Shift + Z redoes.
    setText ("abc", 3);
    editor->getCodeEditor().insertTextAtCaret ("d");
    editor->getCodeEditor().undo();
    // Fatal, because the redo below proves nothing unless the undo has really happened.
    ASSERT_EQ (editor->getDocumentText(), "abc");
    EXPECT_TRUE (keys->keyPressed (juce::KeyPress ('z', ctrlShift, 0), &editor->getCodeEditor()));
    // The key mappings invoke their command asynchronously, unlike invoke(), so the change has to
    // be waited for.
    EXPECT_TRUE (pumpUntil ([this]
                            { return editor->getDocumentText() == "abcd"; }));
}

TEST_F (CsoundEditorTest, MenusOfferTheCommandsWithTheirKeys)
{
    EXPECT_EQ (editor->getMenuBarNames(), juce::StringArray ({ "File", "Edit", "Help" }));

    const auto describe = [] (const juce::PopupMenu& menu)
    {
        juce::StringArray items;

        // The second argument makes the iterator enter submenus: a submenu's title is listed
        // first, followed by its items, all in one flat row.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        {
            const auto& item = it.getItem();
            items.add (item.isSeparator ? juce::String ("-") : item.text);
        }

        return items.joinIntoString ("|");
    };

    EXPECT_EQ (describe (editor->getMenuForIndex (0, "File")),
               "New|Open|Save|Save as|-|Update GUI|Export Plugin Synth|Export Plugin Effect");
    EXPECT_EQ (describe (editor->getMenuForIndex (1, "Edit")),
               "Undo|Redo|Cut|Copy|Paste|-|Font Size|Zoom in|Zoom out|Change editor theme|White background|Dark background");
    EXPECT_EQ (describe (editor->getMenuForIndex (2, "Help")), "View Help F1");

    // Kept in a variable because the iterator points into the menu and doesn't copy it; a
    // temporary would be gone by the next line.
    const auto help = editor->getMenuForIndex (2, "Help");
    juce::PopupMenu::MenuItemIterator it (help);
    ASSERT_TRUE (it.next());
    // An item that carries the command manager invokes its command through it when chosen, so the
    // id alone would not be enough.
    EXPECT_EQ (it.getItem().commandManager, &editor->getCommandManager());
    EXPECT_EQ (it.getItem().itemID, CsoundEditor::viewHelp);
}

TEST_F (CsoundEditorTest, TemplatesAreTheTwoBuiltInInstruments)
{
    const auto effect = juce::StringArray::fromLines (CsoundEditor::getTemplateText ("effect"));
    const auto instrument = juce::StringArray::fromLines (CsoundEditor::getTemplateText ("instrument"));

    // The counts are checked first, since the checks below go by line index and one added line
    // would shift them all.
    ASSERT_EQ (effect.size(), 28);
    ASSERT_EQ (instrument.size(), 26);
    EXPECT_FALSE (CsoundEditor::getTemplateText ("effect").containsChar ('\r'));
    EXPECT_FALSE (CsoundEditor::getTemplateText ("effect").endsWithChar ('\n'));
    EXPECT_EQ (effect[1], "form size(400, 300), caption(\"Untitled\"), pluginID(\"plu1\")");
    EXPECT_EQ (effect[6], "-n -d");
    EXPECT_EQ (effect[15], "a1 inch 1");
    // The two blanks at the end belong to the template and are compared too.
    EXPECT_EQ (effect[22], "</CsInstruments>  ");
    EXPECT_EQ (effect[27], "</CsoundSynthesizer>");
    EXPECT_EQ (instrument[2], "keyboard bounds(10, 200, 360, 100)");
    EXPECT_EQ (instrument[7], "-n -d -+rtmidi=NULL -M0 --midi-key-cps=4 --midi-velocity-amp=5");
    EXPECT_EQ (instrument[16], "a1 oscili p5, p4, 1");
    EXPECT_EQ (instrument[23], "f0 3600");
    // Template names are case-sensitive, and an unknown name gives an empty text.
    EXPECT_TRUE (CsoundEditor::getTemplateText ("Effect").isEmpty());
}

TEST_F (CsoundEditorTest, NewDocumentBelongsToNoFileSoSavingAsksForAName)
{
    const auto instrumentFile = folder.getChildFile ("mine.csd");
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (instrumentFile.replaceWithText ("my instrument"));

    editor->loadDocumentFromFile (instrumentFile);
    EXPECT_EQ (editor->getDocumentText(), "my instrument");
    // The editor's component name carries the full path of the open file.
    EXPECT_EQ (editor->getName(), instrumentFile.getFullPathName());

    EXPECT_TRUE (invoke (CsoundEditor::fileNew));
    // A new document is announced with this message, although nothing has been written to disk.
    EXPECT_EQ (sentMessage(), "fileSavedAs");
    EXPECT_EQ (editor->getDocumentText(), CsoundEditor::getTemplateText ("effect"));
    // A default File stands for "no file", which is what makes the next save ask for a name.
    EXPECT_EQ (editor->getOpenedFile(), juce::File());

    // Saving the template must not go to the instrument that was open before.
    collector.messages.clear();
    EXPECT_TRUE (invoke (CsoundEditor::fileSave));
    EXPECT_EQ (sentMessage(), "fileSaveAs");

    // An unknown template name still replaces the document, leaving it empty.
    editor->newDocumentFromTemplate ("something else");
    EXPECT_TRUE (editor->getDocumentText().isEmpty());
}

TEST_F (CsoundEditorTest, ZoomStaysWithinTheFontLimits)
{
    EXPECT_EQ (editor->getFontSize(), 15);

    // Repeated zooming out must come to rest at the minimum, not go below it to a size that can't
    // be drawn.
    for (int i = 0; i < 30; ++i)
        invoke (CsoundEditor::editZoomOut);

    EXPECT_EQ (editor->getFontSize(), CsoundEditor::minimumFontSize);

    // The editor still paints at the smallest size.
    setText ("instr 1\nendin", 0);
    EXPECT_TRUE (editor->getCodeEditor().createComponentSnapshot (editor->getCodeEditor().getLocalBounds()).isValid());

    // Starts from the minimum, so the range is crossed from end to end and the upper limit has to
    // hold as well.
    for (int i = 0; i < 100; ++i)
        invoke (CsoundEditor::editZoomIn);

    EXPECT_EQ (editor->getFontSize(), CsoundEditor::maximumFontSize);
}

TEST_F (CsoundEditorTest, EditCommandsActOnTheText)
{
    setText ("abc", 3);
    editor->getCodeEditor().insertTextAtCaret ("d");
    // Takes back only the "d", because setText() has closed its own transaction.
    invoke (CsoundEditor::editUndo);
    EXPECT_EQ (editor->getDocumentText(), "abc");
    invoke (CsoundEditor::editRedo);
    EXPECT_EQ (editor->getDocumentText(), "abcd");

    // Cut works on the selection, so "bc" is selected first: "abcd" becomes "ad", and pasting at
    // the end gives "adbc". The paste also shows that the cut reached the clipboard.
    editor->highlightText ("bc");
    invoke (CsoundEditor::editCut);
    EXPECT_EQ (editor->getDocumentText(), "ad");
    editor->getCodeEditor().moveCaretToEnd (false);
    invoke (CsoundEditor::editPaste);
    EXPECT_EQ (editor->getDocumentText(), "adbc");
}

TEST_F (CsoundEditorTest, HighlightSelectsTheFirstOccurrence)
{
    setText ("oscil one\noscil two", 0);
    editor->highlightText ("oscil");
    EXPECT_EQ (editor->getCodeEditor().getHighlightedRegion(), juce::Range<int> (0, 5));

    editor->highlightText ("two");
    // The first line with its line end takes 10 characters and "oscil " six more, so "two" starts
    // at 16. The end of the range, 19, is exclusive.
    EXPECT_EQ (editor->getCodeEditor().getHighlightedRegion(), juce::Range<int> (16, 19));

    // Text that does not occur leaves the selection alone.
    editor->highlightText ("missing");
    EXPECT_EQ (editor->getCodeEditor().getHighlightedRegion(), juce::Range<int> (16, 19));
}

TEST_F (CsoundEditorTest, TextBeyondLatin1IsEditedAndPainted)
{
    // Painting tokenises every visible line; a token that consumed nothing would never return.
    const auto text = juce::String::fromUTF8 ("instr 1 ; \xc4\x80\n\xc4\x80\xe4\xb8\xad a1 oscil 1\n\"\xf0\x9f\x8e\xb5\"\nendin");
    setText (text, 0);
    EXPECT_EQ (editor->getDocumentText(), text);

    // The code editor tokenises the changed lines on a message of its own.
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());

    auto& codeEditor = editor->getCodeEditor();
    const auto image = codeEditor.createComponentSnapshot (codeEditor.getLocalBounds());
    const auto background = codeEditor.findColour (juce::CodeEditorComponent::backgroundColourId);

    // Every line is drawn: its row holds pixels other than the background.
    for (int line = 0; line < 4; ++line)
    {
        // The bounds of the first character give the row's top, height and left edge.
        const auto row = codeEditor.getCharacterBounds ({ editor->getDocument(), line, 0 });
        int drawn = 0;

        // Looks at no more than 120 pixels from the left edge, cut off at the image's width. Every
        // line has text there, so a line left out of the painting shows as zero.
        for (int y = row.getY(); y < row.getBottom(); ++y)
            for (int x = row.getX(); x < juce::jmin (image.getWidth(), row.getX() + 120); ++x)
                if (image.getPixelAt (x, y) != background)
                    ++drawn;

        EXPECT_GT (drawn, 0) << "line " << line;
    }

    // Typing after the wide characters keeps them.
    codeEditor.moveCaretTo ({ editor->getDocument(), 1, 2 }, false);
    codeEditor.insertTextAtCaret ("x");
    EXPECT_EQ (editor->getDocumentText(),
               juce::String::fromUTF8 ("instr 1 ; \xc4\x80\n\xc4\x80\xe4\xb8\xadx a1 oscil 1\n\"\xf0\x9f\x8e\xb5\"\nendin"));
}

TEST_F (CsoundEditorTest, OutputPaneShowsTheTextWithTheCaretAtTheEnd)
{
    juce::TextEditor* pane = nullptr;

    // The pane is found by its component name among the direct children, so renaming it breaks
    // this test.
    for (auto* child : editor->getChildren())
        if (child->getName() == "output")
            pane = dynamic_cast<juce::TextEditor*> (child);

    ASSERT_NE (pane, nullptr);

    // Texts shorter and longer than the pane, each set while the caret is at the top.
    juce::String text;

    for (int line = 1; line <= 200; ++line)
        text << "Csound says line " << line << "\n";

    text << "the last line";

    // The order matters: the last text is short again and follows one of 201 lines, so what the
    // long text left behind, such as its scroll position, is still there.
    for (const auto& shown : { juce::String ("Csound compiled\nline two"), text, juce::String ("short again") })
    {
        SCOPED_TRACE (shown.substring (0, 20).toStdString());
        // With the caret at the top, only setOutputText() can have brought it to the end.
        pane->moveCaretToTop (false);
        editor->setOutputText (shown);
        EXPECT_EQ (editor->getOutputText(), shown);
        EXPECT_EQ (pane->getCaretPosition(), shown.length());
    }
}

//==============================================================================
TEST_F (CsoundEditorTest, HelpLineShowsWidgetHelpBeforeAnyOpcode)
{
    // Each entry holds four quoted fields parted by semicolons: name, category, description and
    // syntax. The help text uses the name without its quotes and the last two fields with them.
    // The empty entry at the end must do no harm to the search.
    const juce::StringArray reference ({ "\"oscil\";\"Signal:Basic\";\"A simple oscillator.\";\"ares oscil xamp, xcps\"",
                                         "\"osc\";\"Signal:Basic\";\"Prefix.\";\"osc x\"",
                                         "\"outs\";\"Output:Simple\";\"Stereo output.\";\"outs a1, a2\"",
                                         "\"abcdefghijklmnopqrs\";\"Long:Name\";\"Too long.\";\"x\"",
                                         "" });

    struct Case
    {
        const char* line;
        juce::String expected;
    };
    // clang-format off
    const Case cases[] =
    {
        { "rslider bounds(10, 10, 50, 50) oscil",
          "rslider - \"Veltrim Rotary Slider\"\nSyntax: rslider bounds(x, y, widht, height) [, channel(\"channel\"), "
          "range(min, max, value), caption(\"caption\"), colour(\"colour\"), midiCtrl(channel, control)]" },
        { "combobox bounds(1, 1, 1, 1)",
          "combobox - \"Veltrim Combo Box\"\nSyntax: combobox bounds(x, y, widht, height) [, channel(\"channel\"), "
          "text(\"item1\", \"item2\", \"item3\", etc), caption(\"caption\")]" },
        { "a1 outs a1", "   outs- \"Stereo output.\"\n   Syntax: \"outs a1, a2\"" },
        // "osc" stands later in the list, but only as a whole word would it win.
        { "a1 oscil 1, 440", "   oscil- \"A simple oscillator.\"\n   Syntax: \"ares oscil xamp, xcps\"" },
        { "a1 osc 1, 440", "   osc- \"Prefix.\"\n   Syntax: \"osc x\"" },
        { "oscil at the start", "" },
        { "x abcdefghijklmnopqrs", "" },
        { "nothing here", "" }
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line);
        EXPECT_EQ (CsoundEditor::makeHelpText (reference, c.line), c.expected);
    }
}

TEST_F (CsoundEditorTest, HelpLineFollowsTheCaretThroughTheOpcodeReference)
{
    EXPECT_EQ (editor->getHelpLineText(), "Veltrim Csound Editor");

    // Offset 10 lies just behind "a1" in the second line, as "instr 1" and its line end take 8
    // characters. The help goes by the caret's whole line, so "vco2" is found without the caret
    // touching it.
    setText ("instr 1\na1 vco2 0.5, 440\nendin", 10);
    EXPECT_TRUE (editor->getHelpLineText().startsWith ("   vco2- \"Implementation of a band-limited oscillator"));
    EXPECT_TRUE (editor->getHelpLineText().contains ("\n   Syntax: \"ares vco2 kamp, kcps"));

    // A line naming nothing keeps the last help.
    setText ("instr 1\na1 vco2 0.5, 440\nendin", 2);
    EXPECT_TRUE (editor->getHelpLineText().startsWith ("   vco2- "));
}

//==============================================================================
TEST_F (CsoundEditorTest, ColourSchemeFollowsTheSetting)
{
    // A first start has no setting: the fallback chooses the dark scheme.
    EXPECT_TRUE (editor->isDarkSchemeShown());
    EXPECT_EQ (editor->getCodeEditor().findColour (juce::CodeEditorComponent::backgroundColourId), juce::Colour (20, 20, 20));
    // The same entry of the token colours is compared in both schemes: white on the dark
    // background, black on the white one.
    EXPECT_EQ (editor->getCodeEditor().getColourScheme().types[3].colour, juce::Colours::white);

    invoke (CsoundEditor::editWhiteScheme);
    EXPECT_FALSE (editor->isDarkSchemeShown());
    EXPECT_EQ (editor->getCodeEditor().findColour (juce::CodeEditorComponent::backgroundColourId), juce::Colours::white);
    EXPECT_EQ (editor->getCodeEditor().getColourScheme().types[3].colour, juce::Colours::black);
    // The key itself must exist once white is chosen, because a missing key means a first start,
    // and that opens dark.
    EXPECT_TRUE (settings.store().getUserSettings()->containsKey ("EditorColourScheme"));
    EXPECT_EQ (settings.store().getUserSettings()->getValue ("EditorColourScheme"), "");

    // A new editor (the next start) opens white.
    EXPECT_FALSE (CsoundEditor().isDarkSchemeShown());

    invoke (CsoundEditor::editDarkScheme);
    EXPECT_TRUE (editor->isDarkSchemeShown());
    // Dark is stored as 1, and the temporary editor below reads it from the same settings.
    EXPECT_EQ (readIntSetting (settings.store(), "EditorColourScheme"), 1);
    EXPECT_TRUE (CsoundEditor().isDarkSchemeShown());
}

//==============================================================================
namespace
{
    juce::String fileUrl (const juce::File& file)
    {
        // The argument leaves out any query parameters. Building the expected address with JUCE's
        // own class gives it the same escaping, for example of the blank in "manual dir" below.
        return juce::URL (file).toString (false);
    }

    juce::File ownHelpPage()
    {
        // The page is looked for beside the running program, which here is the test program.
        // Nothing checks that the file exists, as only addresses are compared.
        return juce::File::getSpecialLocation (juce::File::currentApplicationFile)
            .getParentDirectory()
            .getChildFile ("Docs")
            .getChildFile ("veltrim.html");
    }
}

TEST_F (CsoundEditorTest, HelpKeyWithoutManualFolderAsksForIt)
{
    setText ("a1 oscil 1, 440", 5);
    const auto startPage = editor->getHelpPageUrl();
    EXPECT_EQ (startPage, fileUrl (ownHelpPage()));

    // The setting has a value, but not one that leads to a manual folder, so the key must ask for
    // it and leave page and tab as they were.
    writeStringSetting (settings.store(), "CsoundHelpDir", "x");
    invoke (CsoundEditor::viewHelp);

    EXPECT_EQ (settings.boxMessages, juce::StringArray ("Please set the Csound manual directory in the Preference menu"));
    EXPECT_EQ (editor->getHelpPageUrl(), startPage);
    EXPECT_EQ (editor->getTabs().getCurrentTabIndex(), 0);
}

TEST_F (CsoundEditorTest, HelpKeyOpensTheManualPageOfTheWordAtTheCaret)
{
    const auto manual = folder.getChildFile ("manual dir");
    ASSERT_TRUE (manual.createDirectory());
    ASSERT_TRUE (manual.getChildFile ("oscil.html").replaceWithText ("<html><body>oscil</body></html>"));
    writeStringSetting (settings.store(), "CsoundHelpDir", manual.getFullPathName());

    // Three outcomes are covered. A word with a page in the manual opens that page, a word without
    // one opens the program's own help at "#_" and the word, and a widget's name opens that help
    // at the widget's own anchor.
    struct Case
    {
        const char* text;
        // The word "oscil" covers offsets 3 to 8, so 3 and 8 are its two edges and 5 lies inside.
        int caret;
        juce::String url;
    };
    // clang-format off
    const Case cases[] =
    {
        { "a1 oscil 1, 440", 5,  fileUrl (manual.getChildFile ("oscil.html")) },
        { "a1 oscil 1, 440", 3,  fileUrl (manual.getChildFile ("oscil.html")) },   // at the word's start
        { "a1 oscil 1, 440", 8,  fileUrl (manual.getChildFile ("oscil.html")) },   // at its end
        { "a1 vco2 1, 440", 4,   fileUrl (ownHelpPage()) + "#_vco2" },             // no such page
        { "hslider bounds(1)", 2, fileUrl (ownHelpPage()) + "#x35" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        setText (c.text, c.caret);
        // Every case starts on the text tab, or the check for tab 1 would pass on the switch made
        // by the case before.
        editor->getTabs().setCurrentTabIndex (0);
        invoke (CsoundEditor::viewHelp);
        EXPECT_EQ (editor->getHelpPageUrl(), c.url);
        EXPECT_EQ (editor->getTabs().getCurrentTabIndex(), 1);
    }

    EXPECT_TRUE (settings.boxMessages.isEmpty());
}

TEST_F (CsoundEditorTest, HelpKeyRejectsWhatIsNotAnIdentifier)
{
    const auto manual = folder.getChildFile ("manual");
    ASSERT_TRUE (manual.getChildFile ("sub").createDirectory());
    // This page really exists below the manual folder, so a lookup that took "sub/x" as a path
    // would find it.
    ASSERT_TRUE (manual.getChildFile ("sub").getChildFile ("x.html").replaceWithText ("x"));
    writeStringSetting (settings.store(), "CsoundHelpDir", manual.getFullPathName());
    const auto startPage = editor->getHelpPageUrl();

    // A path or a URL piece under the caret never reaches the file system or the browser.
    for (const auto* text : { "../../etc/passwd", "\"#x\" ?q=1", "  ", "" })
    {
        SCOPED_TRACE (text);
        settings.boxMessages.clear();
        // At offset 0 these texts have a dot, a quote, a blank or nothing at all. An identifier
        // further along the line, such as "etc", must not be used instead.
        setText (text, 0);
        invoke (CsoundEditor::viewHelp);
        EXPECT_EQ (settings.boxMessages.size(), 1);
        EXPECT_EQ (editor->getHelpPageUrl(), startPage);
    }

    setText ("sub/x", 0);
    invoke (CsoundEditor::viewHelp);
    // The word ends at the slash, leaving "sub". The manual has no sub.html, so the program's own
    // help opens.
    EXPECT_EQ (editor->getHelpPageUrl(), fileUrl (ownHelpPage()) + "#_sub");
}

TEST_F (CsoundEditorTest, StacksTabsBarHelpLineAndOutputAndPaintsThem)
{
    editor->setBounds (0, 0, 800, 600);
    const auto& children = editor->getChildren();
    // Fatal, because the children are read by index below.
    ASSERT_EQ (children.size(), 4);

    // Holds the bottom of the child before. Every child must start exactly there, which rules out
    // gaps and overlaps, and the last one must end at the editor's full height of 600.
    int top = 0;

    for (auto* child : children)
    {
        EXPECT_EQ (child->getY(), top);
        EXPECT_EQ (child->getWidth(), 800);
        top = child->getBottom();
    }

    EXPECT_EQ (top, 600);
    EXPECT_EQ (children[1]->getHeight(), 15);
    EXPECT_TRUE (children[2]->getHeight() >= 35 && children[2]->getHeight() <= 45);
    EXPECT_TRUE (editor->createComponentSnapshot (editor->getLocalBounds()).isValid());
}
