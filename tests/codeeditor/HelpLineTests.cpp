/*
 * Tests the help line at three levels: in a whole editor, in makeHelpText alone, and in the
 * embedded opcode reference that supplies the text. The fixture puts a line into the document and
 * moves the caret onto it, then reads what the editor shows. The plain tests need no editor: they
 * pass makeHelpText a small reference of their own, or read the embedded one line by line. A
 * reference line has four quoted fields parted by semicolons: name, category, description and
 * synopsis.
 */
#include <gtest/gtest.h>

#include "EditorTestHelpers.h"
#include "VeltrimResources.h"
#include "codeeditor/CsoundCodeEditor.h"
#include "codeeditor/CsoundEditor.h"

using namespace EditorTestHelpers;

namespace
{
    class HelpLineTest : public ::testing::Test
    {
    protected:
        HelpLineTest()
        {
            editor = std::make_unique<CsoundEditor>();
            editor->setSize (800, 600);
        }

        // The help line after the caret moved onto the line (the caret's own move updates it).
        juce::String helpForLine (const juce::String& line)
        {
            editor->getDocument().replaceAllContent ("instr 1\n" + line + "\nendin\n");
            editor->getCodeEditor().moveCaretTo (juce::CodeDocument::Position (editor->getDocument(), 0, 0), false);
            editor->getCodeEditor().moveCaretTo (juce::CodeDocument::Position (editor->getDocument(), 1, 1), false);
            return editor->getHelpLineText();
        }

        // Declared before the editor, so the temporary HOME and the settings store exist before it
        // is made and are removed only after it is destroyed.
        ScopedSettingsAndBoxes settings;
        std::unique_ptr<CsoundEditor> editor;
    };

    // The size is passed along, so the whole embedded text is read. Dropping empty strings keeps a
    // blank entry after the last line break from being taken for an opcode.
    juce::StringArray referenceLines()
    {
        juce::StringArray lines;
        lines.addLines (juce::String::fromUTF8 (VeltrimResources::opcodeReferenceText, VeltrimResources::opcodeReferenceTextSize));
        lines.removeEmptyStrings();
        return lines;
    }
}

// The start must match exactly up to the line break, while the synopsis is only searched for. A
// row may therefore give just its beginning, as the one for oscili does.
TEST_F (HelpLineTest, ShowsTheManualsPurposeAndSynopsisOfTheOpcodeOnTheCaretLine)
{
    struct Case
    {
        const char* line;
        const char* start;
        const char* syntax;
    };
    // clang-format off
    const Case cases[] =
    {
        { "a1 oscil 0.5, 440, 1", "   oscil- \"A simple oscillator.\"\n",
          "   Syntax: \"ares oscil xamp, xcps [, ifn, iphs] | kres oscil kamp, kcps [, ifn, iphs]\"" },
        // The longer name is its own word: oscili, not oscil.
        { "a1 oscili 0.5, 440, 1", "   oscili- \"A simple oscillator with linear interpolation.\"\n",
          "   Syntax: \"ares oscili xamp, xcps" },
        { "  chnset k1, \"gain\"", "   chnset- \"Writes data to the named software bus.\"\n",
          "   Syntax: \"chnset ival, Sname | chnset kval, Sname" },
        // A widget word in a Csound line: FLbutton is an opcode of its own.
        { "kout, ih FLbutton \"go\", 1, 0, 1, 50, 50, 0, 0, -1", "   FLbutton- \"A FLTK widget opcode that creates a button.\"\n",
          "   Syntax: \"kout, ihandle FLbutton 'label', ion, ioff" },
        // Known to Csound but without a manual page: its synopsis is spelled out from its argument types.
        { "a1, a2 crossfmi a0, a0, 1, 1, 1, 1, 1", "   crossfmi- \"Csound opcode without a page in the installed manual, arguments as Csound lists them.\"\n",
          "   Syntax: \"ares1, ares2 crossfmi xarg1, xarg2, xarg3, xarg4, karg5, iarg6, iarg7 [, iarg8, iarg9]" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line);
        const auto help = helpForLine (c.line);
        EXPECT_TRUE (help.startsWith (c.start)) << help;
        EXPECT_TRUE (help.contains (c.syntax)) << help;
    }
}

TEST_F (HelpLineTest, ShowsTheWidgetHelpForAWidgetLine)
{
    // Compared in full. This text does not come from the opcode reference: makeHelpText also gives
    // button help below, where the reference has no entry for button.
    EXPECT_EQ (helpForLine ("button bounds(10, 10, 80, 40), channel(\"go\"), text(\"on\", \"off\")"),
               "button - \"Veltrim Button\"\nSyntax: button bounds(x, y, widht, height) [, channel(\"channel\"), "
               "text(\"ontext\", \"offtext\"), caption(\"caption\")]");

    // A file button is no button: the help line keeps what it showed before.
    const auto before = helpForLine ("a1 oscil 0.5, 440, 1");
    EXPECT_EQ (helpForLine ("filebutton bounds(10, 10, 80, 40), channel(\"file\")"), before);
}

TEST (HelpLine, MatchesWholeWordsOnly)
{
    // One name is the beginning of another, so a search by prefix would confuse oscil with oscili.
    // The empty last entry must be passed over without a match.
    const juce::StringArray reference ({ "\"oscil\";\"Signal:Basic\";\"Plain.\";\"ares oscil xamp, xcps\"",
                                         "\"oscili\";\"Signal:Basic\";\"Interpolating.\";\"ares oscili xamp, xcps\"",
                                         "\"FLbutton\";\"FLTK:Other\";\"FLTK button.\";\"kout, ih FLbutton x\"",
                                         "" });
    // The expected text takes the name, description and synopsis, the last two still in their
    // quotes; the category is left out.
    const juce::String oscil ("   oscil- \"Plain.\"\n   Syntax: \"ares oscil xamp, xcps\"");
    const juce::String oscili ("   oscili- \"Interpolating.\"\n   Syntax: \"ares oscili xamp, xcps\"");
    const juce::String flButton ("   FLbutton- \"FLTK button.\"\n   Syntax: \"kout, ih FLbutton x\"");

    // A blank or tab before the name and a blank, colon or line end after it bound the word; a
    // letter or underscore does not. At the very start of a line the name gives nothing, though
    // leading blanks are enough for a match, as the chnset row above shows. An empty expected
    // string means no help text.
    struct Case
    {
        const char* line;
        juce::String expected;
    };
    // clang-format off
    const Case cases[] =
    {
        { "a1 oscil 1, 440",                oscil },
        { "a1 oscili 1, 440",               oscili },
        { "a1\toscil 1, 440",               oscil },
        { "a1 oscil:a 1, 440",              oscil },
        { "a1 oscil",                       oscil },
        { "a1 oscilx 1, 440",               {} },
        { "a1 oscil_2 1, 440",              {} },
        { "a1 myoscil 1, 440",              {} },
        { "oscil at the start",             {} },
        { "kout, ih FLbutton \"go\"",       flButton },
        { "filebutton bounds(1, 1, 1, 1)",  {} },
        { "k1 = 1 ; mybutton",              {} },
        { "button_1 = 1",                   {} },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line);
        EXPECT_EQ (CsoundEditor::makeHelpText (reference, c.line), c.expected);
    }

    // Only the start of the text is tested here, as the fixture test above compares the whole of
    // it. The word button counts at the start of a line, after blanks and after an opening brace,
    // but not as part of a longer word.
    struct WidgetCase
    {
        const char* line;
        bool showsButtonHelp;
    };
    // clang-format off
    const WidgetCase widgetCases[] =
    {
        { "button bounds(1, 1, 1, 1)",              true },
        { "  button bounds(1, 1, 1, 1)",            true },
        { "groupbox plant(\"p\") { button bounds(1, 1, 1, 1)", true },
        { "filebutton bounds(1, 1, 1, 1)",          false },
        { "kout, ih FLbutton \"go\"",               false },
        { "infobutton bounds(1, 1, 1, 1)",          false },
        { "buttons = 1",                            false },
    };

    for (const auto& c : widgetCases)
    {
        SCOPED_TRACE (c.line);
        EXPECT_EQ (CsoundEditor::makeHelpText (reference, c.line).startsWith ("button - "), c.showsButtonHelp);
    }
}
// clang-format on

TEST (HelpLine, ReferenceDescribesEveryNameWithAReadableSynopsis)
{
    const auto lines = referenceLines();
    // A lower bound, so the reference can grow without a change here; the count of manual entries
    // at the end works the same way.
    ASSERT_GT (lines.size(), 1500);

    auto fromTheManual = 0;

    for (const auto& line : lines)
    {
        juce::StringArray fields;
        fields.addTokens (line, ";", {});
        // The split ignores quotes, so a semicolon inside a description or synopsis would make a
        // fifth field and fail here. The fields are read by position below, hence the fatal check.
        ASSERT_EQ (fields.size(), 4) << line;

        const auto name = fields[0].unquoted();
        EXPECT_TRUE (name.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_")) << line;
        const auto description = fields[2].unquoted();
        const auto syntax = fields[3].unquoted();

        // The comma matters: the accepted wording for opcodes without a manual page starts with
        // "Csound opcode without" and passes.
        EXPECT_TRUE (description.isNotEmpty() && ! description.startsWith ("Csound opcode,")) << line;
        EXPECT_TRUE (syntax.isNotEmpty()) << line;

        // Csound's own type strings ("a oscil kkjo", "(null)") never reach the synopsis.
        EXPECT_FALSE (syntax.contains ("(null)")) << line;
        // For oscil this refuses a synopsis starting with "a oscil", whereas "ares oscil" passes.
        EXPECT_FALSE (syntax.startsWith ("a " + name) || syntax.startsWith ("k " + name) || syntax.startsWith ("i " + name)) << line;

        // Entries without a manual page are recognised by this phrase in their description, so
        // rewording it there would change the count.
        if (! description.contains ("without a page"))
            ++fromTheManual;
    }

    EXPECT_GT (fromTheManual, 1300);
}
