#include "panel/InstrumentFileText.h"

#include <gtest/gtest.h>
#include <functional>

namespace
{
    using Rect = juce::Rectangle<int>;
    using Rects = juce::Array<Rect>;

    const juce::String header ("<Veltrim>\n");
    // Real orchestra text follows the section end, so an edit that ran past the closing tag would
    // show up in the comparison.
    const juce::String footer ("</Veltrim>\n<CsoundSynthesizer>\n<CsInstruments>\ninstr 1\nendin\n"
                               "</CsInstruments>\n</CsoundSynthesizer>\n");

    const juce::String plantBlock (
        "groupbox bounds(100, 100, 200, 100), text(\"synth\"), plant(\"synth\")\n"
        "; the cutoff knob\n"
        "rslider bounds(10, 10, 50, 50), channel(\"cutoff\"), \\\n"
        "    range(0, 1, 0.5)\n"
        "\n"
        "label bounds(70, 10, 60, 20), text(\"bounds(1, 2, 3, 4)\")\n"
        "filebutton bounds(0, 0, 10, 10), channel(\"file\")\n"
        "}\n");

    const juce::String otherPlant (
        "image bounds(0, 300, 100, 100), plant(\"fx\")\n"
        "hslider bounds(5, 5, 90, 20), channel(\"mix\")\n"
        "}\n");

    // One edit and the section text it should leave. Header and footer are added around both texts
    // when the case runs, so they are expected to come through unchanged.
    struct RewriteCase
    {
        const char* name;
        juce::String section;
        // Changes the lines in place. Its result is compared with expectedResult, so an edit that
        // returns something else, such as the index of an inserted line, is turned into a bool
        // inside the lambda.
        std::function<bool (juce::StringArray&)> edit;
        juce::String expectedSection;
        // True means that the edit found its target, not that the text changed: a widget left in
        // place gives true with identical text, while a line holding just a comment gives false.
        bool expectedResult;
    };

    // Expects text with bare "\n" ends. Text that already had "\r\n" would come out with a doubled
    // carriage return.
    juce::String withLineEnds (const juce::String& text, const char* lineEnd)
    {
        return text.replace ("\n", lineEnd);
    }

    // Carries the line end as the test parameter; the cases themselves need no shared set-up.
    class RewriteTest : public ::testing::TestWithParam<const char*>
    {
    };
}

TEST_P (RewriteTest, EachEditChangesExactlyItsLines)
{
    // For a plant, rewriteBounds takes the children's new bounds first and their old bounds
    // second, both in child order rather than file order. In the resize case the plant doubles
    // from 200 x 100 to 400 x 200, so the label goes from (70, 10, 60, 20) to (140, 20, 120, 40).
    // Its entry comes first although its line is below the knob's. The file button has no entry in
    // either list, and its line stays as written.
    const RewriteCase cases[] = {
        { "move a widget",
          "form size(400, 300)\nrslider bounds(10, 10, 50, 50), channel(\"gain\")\nbutton bounds(70, 10, 60, 25)\n",
          [] (juce::StringArray& l)
          { return InstrumentFileText::rewriteBounds (l, 2, { 30, 40, 50, 50 }, {}, {}); },
          "form size(400, 300)\nrslider bounds(30, 40, 50, 50), channel(\"gain\")\nbutton bounds(70, 10, 60, 25)\n", true },

        { "only the real bounds clause, not one inside quotes",
          "hslider channel(\"bounds(1, 2, 3, 4)\"), Bounds(10, 10, 100, 20), caption(\"x bounds(5)\")\n",
          [] (juce::StringArray& l)
          { return InstrumentFileText::rewriteBounds (l, 1, { 1, 2, 300, 40 }, {}, {}); },
          "hslider channel(\"bounds(1, 2, 3, 4)\"), bounds(1, 2, 300, 40), caption(\"x bounds(5)\")\n", true },

        { "a widget left in place keeps its text",
          "rslider bounds(10.5,10,50,50)\n",
          [] (juce::StringArray& l)
          { return InstrumentFileText::rewriteBounds (l, 1, { 10, 10, 50, 50 }, {}, {}); },
          "rslider bounds(10.5,10,50,50)\n", true },

        { "resize a plant: comments, blank lines, continuations and placeholders are skipped",
          plantBlock,
          [] (juce::StringArray& l)
          {
              // Child order on screen: the label (layout), then the knob (interactive).
              return InstrumentFileText::rewriteBounds (l, 1, { 100, 100, 400, 200 },
                                                        Rects { Rect (140, 20, 120, 40), Rect (20, 20, 100, 100) },
                                                        Rects { Rect (70, 10, 60, 20), Rect (10, 10, 50, 50) });
          },
          "groupbox bounds(100, 100, 400, 200), text(\"synth\"), plant(\"synth\")\n"
          "; the cutoff knob\n"
          "rslider bounds(20, 20, 100, 100), channel(\"cutoff\"), \\\n"
          "    range(0, 1, 0.5)\n"
          "\n"
          "label bounds(140, 20, 120, 40), text(\"bounds(1, 2, 3, 4)\")\n"
          "filebutton bounds(0, 0, 10, 10), channel(\"file\")\n"
          "}\n",
          true },

        { "a press on a plant without resizing leaves its children as written",
          plantBlock,
          [] (juce::StringArray& l)
          {
              // Equal old and new lists mean that no child moved, so even the spacing of the child
              // lines has to stay.
              const Rects same { Rect (70, 10, 60, 20), Rect (10, 10, 50, 50) };
              return InstrumentFileText::rewriteBounds (l, 1, { 100, 100, 200, 100 }, same, same);
          },
          plantBlock, true },

        { "a stale line that holds no widget is not touched",
          "; rslider bounds(10, 10, 50, 50)\nrslider bounds(10, 10, 50, 50)\n",
          [] (juce::StringArray& l)
          { return InstrumentFileText::rewriteBounds (l, 1, { 0, 0, 5, 5 }, {}, {}); },
          "; rslider bounds(10, 10, 50, 50)\nrslider bounds(10, 10, 50, 50)\n", false },

        { "delete a widget with its continuation line",
          "rslider bounds(10, 10, 50, 50), \\\n  channel(\"a\")\nbutton bounds(70, 10, 60, 25)\n",
          [] (juce::StringArray& l)
          { return InstrumentFileText::deleteWidget (l, 1); },
          "button bounds(70, 10, 60, 25)\n", true },

        { "delete a plant removes its own block only",
          otherPlant + plantBlock + "button bounds(5, 5, 60, 25)\n",
          [] (juce::StringArray& l)
          { return InstrumentFileText::deleteWidget (l, 4); },
          otherPlant + "button bounds(5, 5, 60, 25)\n", true },

        { "delete on a line without a widget does nothing",
          "\nbutton bounds(5, 5, 60, 25)\n",
          [] (juce::StringArray& l)
          { return InstrumentFileText::deleteWidget (l, 1); },
          "\nbutton bounds(5, 5, 60, 25)\n", false },

        { "insert before the section end",
          "form size(400, 300)\n",
          [] (juce::StringArray& l)
          { return InstrumentFileText::insertBeforeSectionEnd (l, "label bounds(1, 2, 50, 15)") == 2; },
          "form size(400, 300)\nlabel bounds(1, 2, 50, 15)\n", true },

        { "form size: only the form line's own size clause",
          "form size(400, 300), caption(\"formant\")\npvsview bounds(0, 0, 10, 10), fftsize(1024)\n"
          "hslider channel(\"formant\"), bounds(0, 0, 10, 10)\n",
          [] (juce::StringArray& l)
          { return InstrumentFileText::writeFormSize (l, 640, 480); },
          "form size(640, 480), caption(\"formant\")\npvsview bounds(0, 0, 10, 10), fftsize(1024)\n"
          "hslider channel(\"formant\"), bounds(0, 0, 10, 10)\n",
          true },

        { "a form line without a size clause stays as it is",
          "form caption(\"size(1, 2)\")\n",
          [] (juce::StringArray& l)
          { return InstrumentFileText::writeFormSize (l, 640, 480); },
          "form caption(\"size(1, 2)\")\n", false },
    };

    const auto* lineEnd = GetParam();

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Split afresh for each case, because the edit changes the lines in place and must not
        // affect the next case.
        auto lines = InstrumentSection::splitLines (withLineEnds (header + c.section + footer, lineEnd));

        EXPECT_EQ (c.edit (lines), c.expectedResult);
        // The expected text has plain "\n" ends even when the input had "\r\n": splitting drops
        // the carriage returns and joining does not put them back. Whoever writes the file has to
        // choose its line ends.
        EXPECT_EQ (InstrumentFileText::joinLines (lines), header + c.expectedSection + footer);
    }
}

INSTANTIATE_TEST_SUITE_P (LineEnds, RewriteTest, ::testing::Values ("\n", "\r\n"));

TEST (InstrumentFileText, FileWithoutSectionEndTakesNoInsertion)
{
    // Without a closing tag there is no place to insert, so the result is -1 instead of a line
    // index, and the text must come back whole, final line end included.
    auto lines = InstrumentSection::splitLines ("<Veltrim>\nform size(400, 300)\n");
    EXPECT_EQ (InstrumentFileText::insertBeforeSectionEnd (lines, "button bounds(0, 0, 5, 5)"), -1);
    EXPECT_EQ (InstrumentFileText::joinLines (lines), "<Veltrim>\nform size(400, 300)\n");
}

TEST (InstrumentFileText, PressedWidgetIsFoundByTheReadersLines)
{
    const juce::String text = header + "/*\nbutton bounds(5, 5, 60, 25)\n*/\n"                                                   // commented out: not a widget
                              + "button bounds(5, 5, 60, 25), text(\"first\")\n"                                                 // line 4
                              + "image bounds(0, 0, 300, 300), plant(\"p\")\n" + "button bounds(5, 5, 60, 25)\n"                 // a plant child, relative bounds
                              + "}\n" + "checkbox bounds(90, 5, 80, 20)\n" + "checkbox bounds(90, 5, 80, 20), text(\"later\")\n" // line 9: equal bounds, the later wins
                              + footer + "button bounds(200, 200, 1, 1)\n";                                                      // after the section end

    const auto lines = InstrumentSection::splitLines (text);

    EXPECT_EQ (InstrumentFileText::findWidgetLine (lines, { 5, 5, 60, 25 }), 4);
    EXPECT_EQ (InstrumentFileText::findWidgetLine (lines, { 90, 5, 80, 20 }), 9);
    // The plant itself can be found by its own bounds, although its children cannot.
    EXPECT_EQ (InstrumentFileText::findWidgetLine (lines, { 0, 0, 300, 300 }), 5);
    EXPECT_EQ (InstrumentFileText::findWidgetLine (lines, { 200, 200, 1, 1 }), -1);
    EXPECT_TRUE (InstrumentFileText::isPlantLine (lines, 5));
    EXPECT_FALSE (InstrumentFileText::isPlantLine (lines, 4));
}

TEST (InstrumentFileText, APressNeverSelectsAHostInformationLine)
{
    // A host-information line has no widget; its default bounds are those of an empty widget.
    const juce::String text = header + "label bounds(0, 0, 0, 0), text(\"empty\")\n" // line 1
                              + "hostbpm channel(\"bpm\")\n" + "HOSTTIME channel(\"time\")\n" + footer;
    const auto lines = InstrumentSection::splitLines (text);

    // The host lines come after the label, so if they counted as widgets with empty bounds, the
    // later one would win and the result would be 3.
    EXPECT_EQ (InstrumentFileText::findWidgetLine (lines, { 0, 0, 0, 0 }), 1);
}

TEST (InstrumentFileText, PlantChildrenFollowTheContainersChildOrder)
{
    // Images go to the back of their container as they are built; an XY pad makes two
    // children (its visible pad and a hidden one).
    const auto lines = InstrumentSection::splitLines (header + "groupbox bounds(0, 0, 400, 400), plant(\"p\")\n" // 1
                                                      + "xypad bounds(0, 0, 100, 100), channel(\"x\", \"y\")\n"  // 2
                                                      + "image bounds(0, 0, 10, 10)\n"                           // 3
                                                      + "label bounds(0, 0, 10, 10)\n"                           // 4
                                                      + "hostbpm channel(\"bpm\")\n"                             // 5
                                                      + "image bounds(20, 0, 10, 10)\n"                          // 6
                                                      + "hslider bounds(0, 0, 10, 10)\n"                         // 7
                                                      + "}\n"                                                    // 8
                                                      + footer);

    const auto block = InstrumentFileText::findPlantBlock (lines, 1);

    EXPECT_EQ (block.firstLine, 1);
    // The last line is the closing bracket itself, so the range from first to last line covers the
    // whole block.
    EXPECT_EQ (block.lastLine, 8);
    EXPECT_TRUE (block.hasClosingLine);
    EXPECT_EQ (block.childLines, (juce::Array<int> { 6, 3, 4, 2, 2, 7 }));
}

TEST (InstrumentFileText, FindsClausesOutsideQuotesAndComments)
{
    struct ClauseCase
    {
        const char* line;
        // Includes the opening bracket, and has to match a whole word: "size(" also occurs inside
        // "fftsize(" at position 11, but the clause starts at 23.
        const char* identifier;
        // Zero-based index of the clause's first character, or -1 when there is none outside
        // quotes and comments. In the quoted case the text at 17 is passed over and the real
        // clause is at 28.
        int position;
    };

    // clang-format off
    const ClauseCase cases[] = {
        { "rslider bounds(1, 2, 3, 4)", "bounds(", 8 },
        { "rslider BOUNDS(1, 2, 3, 4)", "bounds(", 8 },
        { "rslider channel(\"bounds(\"), bounds(1, 2, 3, 4)", "bounds(", 28 },
        { "rslider channel(\"x\") ; bounds(1, 2, 3, 4)", "bounds(", -1 },
        { "pvsview fftsize(1024), size(10, 10)", "size(", 23 },
        { "pvsview fftsize(1024)", "size(", -1 },
        { "label text(\"open", "bounds(", -1 },
    };
    // clang-format on

    for (auto& c : cases)
        EXPECT_EQ (InstrumentFileText::findClause (c.line, c.identifier), c.position) << c.line;

    // A clause without its closing bracket is left alone rather than swallowing the line.
    EXPECT_EQ (InstrumentFileText::replaceClause ("rslider bounds(1, 2", "bounds(", "bounds(0, 0, 1, 1)"),
               "rslider bounds(1, 2");
    EXPECT_EQ (InstrumentFileText::makeBoundsText ({ -3, 4, 50, 60 }), "bounds(-3, 4, 50, 60)");
}

TEST (InstrumentFileText, RewrittenFileKeepsItsOtherBytes)
{
    // A Windows file goes through split, edit and the file writer without gaining or losing
    // line ends: only the moved widget's line differs.
    const auto folder = juce::File::createTempFile ("edit");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("instrument.csd");

    // The nullptr line end writes the text exactly as given, so the "\r\n" ends made here reach
    // the disk unchanged.
    const juce::String original = withLineEnds (header + "form size(400, 300)\nbutton bounds(5, 5, 60, 25)\n" + footer, "\r\n");
    ASSERT_TRUE (file.replaceWithText (original, false, false, nullptr));

    auto lines = InstrumentSection::splitLines (file.loadFileAsString());
    ASSERT_TRUE (InstrumentFileText::rewriteBounds (lines, 2, { 6, 7, 60, 25 }, {}, {}));
    // The joined text has plain "\n" ends; replaceWithText's default line end, "\r\n", restores
    // the Windows ends. Passing nullptr here as above would write the file with "\n" and the
    // comparison below would fail.
    ASSERT_TRUE (file.replaceWithText (InstrumentFileText::joinLines (lines), false, false));

    // The old bounds text occurs once in the original, so this replacement describes a file that
    // differs in that one clause.
    EXPECT_EQ (file.loadFileAsString(), original.replace ("bounds(5, 5, 60, 25)", "bounds(6, 7, 60, 25)"));
    folder.deleteRecursively();
}
