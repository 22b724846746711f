/*
 * Drives the code editor's colour selector without a dialog on screen. The fixture installs a
 * runner that stands in for the colour box and either picks the preset colour or leaves the
 * palette alone, as a cancelled box would. Tests put the caret at a "|" marker, run the popup menu
 * action, then compare the document, the selection, the boxes counted and the messages recorded.
 * The runner is static, so it has to be set and taken back around every test. The last two tests
 * look at the menu and at a palette rendered into an image.
 */
#include <gtest/gtest.h>
#include <set>

#include "EditorTestHelpers.h"
#include "codeeditor/CsoundCodeEditor.h"
#include "codeeditor/CsoundEditor.h"

#include <optional>

using namespace EditorTestHelpers;

namespace
{
    class ColourSelectorTest : public ::testing::Test
    {
    protected:
        ColourSelectorTest()
        {
            editor.setSize (800, 600);

            CsoundEditor::CsoundCodeEditor::setColourBoxRunner (
                [this] (CsoundEditor::CsoundCodeEditor::colourPallete& palette, juce::Point<int>)
                {
                    ++boxesShown;

                    // With no colour set the palette stays untouched, which stands for closing the
                    // box without a choice.
                    if (colourToPick.has_value())
                    {
                        palette.setCurrentColour (*colourToPick);
                        // A change broadcaster posts its message for later. Delivering it here
                        // makes the listeners hear the colour before the runner returns.
                        palette.dispatchPendingMessages();
                    }
                });
        }

        ~ColourSelectorTest() override
        {
            // The runner captures this fixture, so leaving it installed would let a later call
            // reach a destroyed object.
            CsoundEditor::CsoundCodeEditor::setColourBoxRunner (nullptr);
        }

        // The caret goes where the text holds "|"; the marker itself is removed.
        void setTextWithCaret (const juce::String& textWithMarker)
        {
            // Everything before the marker stays in place, so its index is also the caret offset
            // in the cleaned text: "ab|c" gives 2. The text must hold a marker, and because all
            // "|" characters are removed it can't contain one of its own.
            const auto caret = textWithMarker.indexOfChar ('|');
            editor.getDocument().replaceAllContent (textWithMarker.removeCharacters ("|"));
            codeEditor().moveCaretTo (juce::CodeDocument::Position (editor.getDocument(), caret), false);
        }

        CsoundEditor::CsoundCodeEditor& codeEditor() { return editor.getCodeEditor(); }

        juce::String selectedText()
        {
            const auto range = codeEditor().getHighlightedRegion();
            // The region's offsets are applied to the text as getDocumentText() returns it, so
            // both must count characters alike, also after a line that came in with CR LF.
            return editor.getDocumentText().substring (range.getStart(), range.getEnd());
        }

        // Declared before the editor, so it is set up first and destroyed last.
        ScopedSettingsAndBoxes settings;
        CsoundEditor editor;
        std::optional<juce::Colour> colourToPick;
        int boxesShown = 0;
    };

    // Compared as a whole with the recorded box message, so a change of wording in the editor has
    // to be made here too.
    const char* const invalidIdentifier =
        "No valid colur identifier found? Please use a valid identifer and try again. "
        "(See any of the colour entries in the Veltrim help file for details on using the colour selector)";
}

TEST_F (ColourSelectorTest, RewritesTheClauseAtTheCaret)
{
    struct Case
    {
        const char* name;
        juce::String text;
        juce::String expected;
        juce::String selection;
    };

    // Each case replaces one whole clause, from the word to its closing bracket. The blank in
    // "outline (0, 0, 0)" goes with it, and an unclosed clause gains a bracket while the next line
    // stays. Red is opaque, hence the fourth component 255.
    const Case cases[] = {
        { "three components become four",
          "rslider bounds(1, 1, 50, 50), fontco|lour(255, 255, 255)",
          "rslider bounds(1, 1, 50, 50), fontcolour(255, 0, 0, 255)", "fontcolour(255, 0, 0, 255)" },
        { "the clause at the caret, not the first one containing the word",
          "rslider fontcolour(9, 9, 9), col|our(1, 2, 3), tracker(4, 4, 4)",
          "rslider fontcolour(9, 9, 9), colour(255, 0, 0, 255), tracker(4, 4, 4)", "colour(255, 0, 0, 255)" },
        { "the second clause of the same name",
          "groupbox colour(1, 1, 1) plant(\"p\") colour|(2, 2, 2)",
          "groupbox colour(1, 1, 1) plant(\"p\") colour(255, 0, 0, 255)", "colour(255, 0, 0, 255)" },
        { "caret at the start of the word",
          "label |outline (0, 0, 0)",
          "label outline(255, 0, 0, 255)", "outline(255, 0, 0, 255)" },
        { "a line further down, with CR LF line ends",
          "<Veltrim>\r\nform size(10, 10)\r\nrslider tracker|(0, 0, 0)\r\n</Veltrim>",
          "<Veltrim>\nform size(10, 10)\nrslider tracker(255, 0, 0, 255)\n</Veltrim>", "tracker(255, 0, 0, 255)" },
        { "a clause without its closing bracket runs to the end of the line",
          "rslider colour|(1, 2\nnext",
          "rslider colour(255, 0, 0, 255)\nnext", "colour(255, 0, 0, 255)" },
    };

    colourToPick = juce::Colours::red;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setTextWithCaret (c.text);
        codeEditor().performPopupMenuAction (CsoundEditor::CsoundCodeEditor::colourSelectorItem);
        EXPECT_EQ (editor.getDocumentText(), c.expected);
        // The rewritten clause is left selected, and the expected text shows which of several
        // clauses was taken.
        EXPECT_EQ (selectedText(), c.selection);
    }

    EXPECT_TRUE (settings.boxMessages.isEmpty());
}

TEST_F (ColourSelectorTest, LeavesTheTextAloneWhereNoColourClauseIsAtTheCaret)
{
    // In turn: another word at the caret, a colour word inside quotes, the caret behind a closing
    // bracket, a longer word ending in "colour", no bracket after the word, and a capital letter.
    const char* const texts[] = {
        "rslider bou|nds(1, 1, 50, 50), colour(1, 2, 3)",
        "rslider channel(\"col|our\"), colour(1, 2, 3)",
        "rslider bounds(1, 1, 1, 1)|, colour(1, 2, 3)",
        "rslider textcol|our(1, 2, 3)",
        "a1 oscil 1, 440 ; colour|",
        "Colo|ur(1, 2, 3)",
    };

    // A colour is ready to be picked, so a box opened by mistake would change the text.
    colourToPick = juce::Colours::red;

    for (const auto* text : texts)
    {
        SCOPED_TRACE (text);
        settings.boxMessages.clear();
        setTextWithCaret (text);
        const auto before = editor.getDocumentText();

        codeEditor().performPopupMenuAction (CsoundEditor::CsoundCodeEditor::colourSelectorItem);

        EXPECT_EQ (editor.getDocumentText(), before);
        EXPECT_EQ (settings.boxMessages, juce::StringArray (invalidIdentifier));
    }

    // The refusal comes before the box is opened, not after a colour was chosen.
    EXPECT_EQ (boxesShown, 0);
}

TEST_F (ColourSelectorTest, ClosingThePickerWithoutAColourChangesNothing)
{
    colourToPick.reset();
    setTextWithCaret ("rslider col|our(1, 2, 3)\r\nnext");
    // Read back from the editor, because the text was given with CR LF and comes back with LF
    // only.
    const auto before = editor.getDocumentText();

    codeEditor().performPopupMenuAction (CsoundEditor::CsoundCodeEditor::colourSelectorItem);

    EXPECT_EQ (boxesShown, 1);
    EXPECT_EQ (editor.getDocumentText(), before);
    EXPECT_TRUE (settings.boxMessages.isEmpty());

    // A colour picked earlier is not written by a later cancel either.
    colourToPick = juce::Colours::blue;
    // The caret isn't placed again, so this also needs the cancelled call to have left it in the
    // clause.
    codeEditor().performPopupMenuAction (CsoundEditor::CsoundCodeEditor::colourSelectorItem);
    EXPECT_EQ (editor.getDocumentText(), "rslider colour(0, 0, 255, 255)\nnext");

    colourToPick.reset();
    setTextWithCaret ("rslider col|our(1, 2, 3)");
    codeEditor().performPopupMenuAction (CsoundEditor::CsoundCodeEditor::colourSelectorItem);
    EXPECT_EQ (editor.getDocumentText(), "rslider colour(1, 2, 3)");
}

TEST_F (ColourSelectorTest, PopupMenuOffersTheEditingItemsAndTheSelector)
{
    juce::PopupMenu menu;
    codeEditor().addPopupMenuItems (menu, nullptr);

    juce::StringArray items;
    int selectorId = 0;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        items.add (item.isSeparator ? juce::String ("-") : item.text);
        EXPECT_TRUE (item.isSeparator || item.isEnabled);

        if (item.text == "Colour selector")
            selectorId = item.itemID;
    }

    EXPECT_EQ (items.joinIntoString ("|"), "Cut|Copy|Paste|Select All|-|Undo|Redo|Colour selector");
    // The tests above pass this id straight to performPopupMenuAction(), so the menu item must
    // carry the same one.
    EXPECT_EQ (selectorId, CsoundEditor::CsoundCodeEditor::colourSelectorItem);

    // The editing items do what they say.
    setTextWithCaret ("one| two");
    codeEditor().performPopupMenuAction (juce::StandardApplicationCommandIDs::selectAll);
    EXPECT_EQ (selectedText(), "one two");
}

TEST_F (ColourSelectorTest, PaletteShowsAlphaSwatchSlidersAndColourSpace)
{
    CsoundEditor::CsoundCodeEditor::colourPallete palette;
    palette.setBounds (0, 0, 300, 400);
    // Grey has no saturation, so the swatch adds nothing to the hues counted below.
    palette.setCurrentColour (juce::Colours::grey);

    // Alpha among the sliders: four of them.
    int sliders = 0;

    for (auto* child : palette.getChildren())
        if (dynamic_cast<juce::Slider*> (child) != nullptr && child->isVisible())
            ++sliders;

    EXPECT_EQ (sliders, 4);

    // The colour space comes with its hue strip: every hue is on show.
    const auto image = palette.createComponentSnapshot (palette.getLocalBounds());
    std::set<int> hues;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            // Only strong, bright pixels count. Their hue, from 0 to 1, falls into one of twelve
            // bins: 0.5 gives 6, and the remainder folds a hue of 1 back into bin 0.
            if (pixel.getAlpha() > 200 && pixel.getSaturation() > 0.6f && pixel.getBrightness() > 0.6f)
                hues.insert ((int) (pixel.getHue() * 12.0f) % 12);
        }
    }

    EXPECT_EQ (hues.size(), 12u);

    // The colour shown at the top is a swatch with its text, not a field to type into.
    int shownTexts = 0;

    for (auto* child : palette.getChildren())
    {
        // A slider's value box is a label as well and would be counted as shown text.
        if (dynamic_cast<juce::Slider*> (child) != nullptr)
            continue;

        for (auto* grandChild : child->getChildren())
        {
            if (auto* label = dynamic_cast<juce::Label*> (grandChild))
            {
                ++shownTexts;
                EXPECT_FALSE (label->isEditable()) << label->getText();
            }
        }
    }

    EXPECT_EQ (shownTexts, 1);
}
