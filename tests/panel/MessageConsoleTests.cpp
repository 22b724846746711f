/*
 * Checks what the message console shows and where it sits. Each test builds an instrument from csd
 * text, fetches the console with consoleOf and looks at its text editor. Csound's text gets there
 * in two stages: render runs the orchestra, then a tick of the panel's timerCallback copies what
 * is new, but not on every tick, so the first test calls tickUntilUpdated after rendering. The
 * trimming test skips that path and calls appendText directly, and the last two tests look only at
 * bounds, frames and parents.
 */
#include "PanelTestHelpers.h"
#include <panel/widgets/VeltrimMessageConsole.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    /** Ticks until the console has looked for new text again. */
    void tickUntilUpdated (Instrument& instrument)
    {
        // A run of this many ticks holds an update wherever in the cycle it starts, so callers
        // need not know how many ticks came before.
        for (int k = 0; k < VeltrimMessageConsole::ticksBetweenUpdates; ++k)
            instrument.panel->timerCallback();
    }

    VeltrimMessageConsole& consoleOf (Instrument& instrument, int layoutIndex = 0)
    {
        auto* console = dynamic_cast<VeltrimMessageConsole*> (instrument.panel->getLayoutWidget (layoutIndex));
        EXPECT_NE (console, nullptr);
        return *console;
    }
}

TEST (MessageConsole, ShowsCsoundsTextAndTheProgramsLinesAsTheyCome)
{
    // The two notes start 0.1 s apart so that a program message can be put between them, and "f0
    // 3600" keeps the score running after both have ended.
    Instrument instrument (makeCsd ("csoundoutput bounds(10, 10, 400, 200), text(\"Output\")",
                                    "instr 1\n prints \"hello from the orchestra\\n\"\nendin\n"
                                    "instr 2\n prints \"second note\\n\"\nendin\n",
                                    "i1 0 0.01\ni2 0.1 0.01\nf0 3600"));
    auto& console = consoleOf (instrument);
    auto& editor = *console.textEditor;

    // What Csound said while compiling is there at the first tick.
    instrument.panel->timerCallback();
    EXPECT_TRUE (editor.getText().contains ("Csound version")) << editor.getText();
    EXPECT_FALSE (editor.getText().contains ("hello from the orchestra"));

    instrument.render (4);
    instrument.panel->timerCallback();
    EXPECT_FALSE (editor.getText().contains ("hello from the orchestra")) << "text comes in batches";
    tickUntilUpdated (instrument);
    EXPECT_TRUE (editor.getText().contains ("hello from the orchestra\n"));
    EXPECT_EQ (editor.getCaretPosition(), editor.getTotalNumChars()) << "the caret follows the end";

    // Added before the render that reaches the second note, which is what fixes the expected
    // order. The second wait after it gives the console one more update with nothing new, where
    // text copied twice would show.
    instrument.processor->addConsoleMessage ("A line of the program's own");
    instrument.render (10);
    tickUntilUpdated (instrument);
    tickUntilUpdated (instrument);

    // Each line once, in the order it came, however many ticks passed.
    const auto text = editor.getText();
    // Equal first and last positions mean one occurrence. Both would be -1 for missing text, so
    // this relies on the contains check further up.
    EXPECT_EQ (text.indexOf ("hello from the orchestra"), text.lastIndexOf ("hello from the orchestra"));
    EXPECT_LT (text.indexOf ("hello from the orchestra"), text.indexOf ("A line of the program's own"));
    EXPECT_LT (text.indexOf ("A line of the program's own"), text.indexOf ("second note"));
    EXPECT_TRUE (text.endsWith (instrument.processor->getCsoundMessageText().fromLastOccurrenceOf ("second note", true, false)));

    // Green on black, and nobody types into it.
    EXPECT_TRUE (editor.isReadOnly());
    EXPECT_EQ (editor.findColour (juce::TextEditor::textColourId), juce::Colours::green);
    EXPECT_EQ (editor.findColour (juce::TextEditor::backgroundColourId), juce::Colours::black);
}

TEST (MessageConsole, KeepsTheNewestWholeLinesOfALongOutput)
{
    Instrument instrument (makeCsd ("csoundoutput bounds(10, 10, 400, 200)"));
    auto& console = consoleOf (instrument);
    instrument.panel->timerCallback();

    // Ten times what it keeps, in pieces of 100 lines of 14 characters.
    const int lines = 100 * (10 * VeltrimMessageConsole::maxShownLength / 1400 + 1);

    // Each line is 5 + 8 + 1 = 14 characters, so a chunk is 1400. The + 1 in the count makes up
    // for the integer division and keeps the total above ten times the limit.
    for (int n = 0; n < lines; n += 100)
    {
        juce::String chunk;

        for (int k = n; k < n + 100; ++k)
            chunk << "line " << juce::String (k).paddedLeft ('0', 8) << "\n";

        console.appendText (chunk);
    }

    const auto text = console.textEditor->getText();
    EXPECT_LE (text.length(), VeltrimMessageConsole::maxShownLength);
    // The lower bound catches a trim that throws away far more than it must.
    EXPECT_GE (text.length(), VeltrimMessageConsole::maxShownLength / 2);
    EXPECT_TRUE (text.startsWith ("line ")) << "only whole lines are kept";
    EXPECT_TRUE (text.endsWith ("line " + juce::String (lines - 1).paddedLeft ('0', 8) + "\n"));

    // One piece longer than all it keeps.
    console.appendText (juce::String::repeatedString ("0123456789abcde\n", VeltrimMessageConsole::maxShownLength / 8));
    // 16 characters repeated maxShownLength / 8 times is about twice the limit, so the cut falls
    // inside the new piece itself and must still land on the start of a line.
    EXPECT_LE (console.textEditor->getText().length(), VeltrimMessageConsole::maxShownLength);
    EXPECT_TRUE (console.textEditor->getText().startsWith ("0123456789abcde\n"));
}

TEST (MessageConsole, TextSitsBelowTheTitleAndInsideItsCaptionFrame)
{
    Instrument instrument (makeCsd ("csoundoutput bounds(10, 10, 300, 200), text(\"Output\")\n"
                                    "csoundoutput bounds(10, 220, 300, 200), text(\"Output\"), caption(\"Csound\")"));
    auto& plain = consoleOf (instrument, 0);
    auto& captioned = consoleOf (instrument, 1);

    // Of 300 x 200 the plain console leaves 5 pixels at each side, 20 above and 25 below; with a
    // caption it is 15, 35 and 35.
    EXPECT_EQ (plain.textEditor->getBounds(), juce::Rectangle<int> (5, 20, 290, 155));
    EXPECT_FALSE (plain.groupbox->isVisible());
    EXPECT_EQ (captioned.textEditor->getBounds(), juce::Rectangle<int> (15, 35, 270, 130));
    EXPECT_TRUE (captioned.groupbox->isVisible());
    EXPECT_EQ (captioned.groupbox->getText(), "Csound");
    EXPECT_EQ (plain.getName(), "csoundoutput");
}

TEST (MessageConsole, InsideAPlantItsNumbersArePixelsScaledWithTheContainer)
{
    // Even numbers of at most 1, which place other widgets in fractions of the container, are
    // pixels here, scaled by an image's scale clause (400 / 200 across, 50 / 100 down).
    Instrument instrument (makeCsd ("form size(600, 400)\n"
                                    "image bounds(10, 10, 200, 100), plant(\"i\"), scale(400, 50)\n"
                                    "csoundoutput bounds(10, 20, 150, 60)\n"
                                    "csoundoutput bounds(0.5, 0.5, 1, 1)\n"
                                    "}\n"
                                    "groupbox bounds(250, 10, 200, 100), plant(\"g\")\n"
                                    "csoundoutput bounds(10, 20, 150, 60)\n"
                                    "}"));
    auto& panel = *instrument.panel;

    const struct
    {
        // Both indexes count layout lines from the form at 0. A closing brace takes no index, so
        // the group box is 4 and its console 5.
        int layoutIndex;
        int containerIndex;
        juce::Rectangle<int> bounds;
    } cases[] = {
        { 2, 1, { 20, 10, 300, 30 } },
        { 3, 1, { 1, 0, 2, 0 } },
        { 5, 4, { 10, 20, 150, 60 } },
    };

    for (const auto& c : cases)
    {
        auto& console = consoleOf (instrument, c.layoutIndex);
        EXPECT_EQ (console.getParentComponent(), panel.getLayoutWidget (c.containerIndex)) << c.layoutIndex;
        // With factors 2 and 0.5, (10, 20, 150, 60) becomes (20, 10, 300, 30). For (0.5, 0.5, 1,
        // 1) the results are 1, 0.25, 2 and 0.5, and the two below 1 end as 0.
        EXPECT_EQ (console.getBounds(), c.bounds) << c.layoutIndex;
    }
}
