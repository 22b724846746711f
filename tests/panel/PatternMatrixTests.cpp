/*
 * Works the step grid from both ends: made-up mouse events and slider values go in at the widget,
 * and the results are read from the state the processor's player keeps and from Csound channels. A
 * cell's messages arrive through the message loop, so the posted messages are drained before the
 * state is read. The state is looked up by the matrix's name with "#0" after it and can carry a
 * pattern over a reload, while references to the widgets are fetched anew after each one. Blocks
 * are rendered and highlight timers called by hand, which makes the step playing at each check
 * predictable.
 */
#include "PanelTestHelpers.h"
#include <panel/widgets/VeltrimPatternMatrix.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    // Null when the layout widget at this index is of another type; several callers use the result
    // without checking, so their section must hold a matrix there.
    VeltrimPatternMatrix* findMatrix (Instrument& instrument, int layoutIndex = 0)
    {
        return dynamic_cast<VeltrimPatternMatrix*> (instrument.panel->findLayoutWidget (layoutIndex));
    }

    juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> downPosition,
                                 juce::ModifierKeys mods)
    {
        // Event component and originator are the same, so positions are relative to that
        // component. The last argument marks the event as dragged exactly when the position
        // differs from the press point, which is how a click and a drag are told apart here.
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &component, &component, juce::Time::getCurrentTime(), downPosition, juce::Time::getCurrentTime(),
                 1, position != downPosition };
    }

    void leftClick (juce::Component& component)
    {
        const auto centre = component.getLocalBounds().getCentre().toFloat();
        component.mouseDown (mouseEvent (component, centre, centre, juce::ModifierKeys::leftButtonModifier));
        component.mouseUp (mouseEvent (component, centre, centre, {}));
    }

    /** A drag with the right button by the offset, released inside the cell. */
    void rightDrag (juce::Component& component, juce::Point<float> offset)
    {
        const auto start = component.getLocalBounds().getCentre().toFloat();
        const auto right = juce::ModifierKeys::rightButtonModifier;
        component.mouseDown (mouseEvent (component, start, start, right));
        component.mouseDrag (mouseEvent (component, start + offset, start, right));
        // The release carries no button flag, so the cell has to know from the earlier events that
        // this was a right drag.
        component.mouseUp (mouseEvent (component, start + offset, start, {}));
    }

    // The broadcasts come through the message loop, so the list is complete only once the posted
    // messages have run.
    struct MessageLog : public juce::ActionListener
    {
        void actionListenerCallback (const juce::String& message) override { messages.add (message); }
        juce::StringArray messages;
    };

    // The orchestra copies the matrix's channels into channels of its own.
    const juce::String listeningOrchestra = "instr 1\n"
                                            "kstep chnget \"seq_step\"\n"
                                            "kkick chnget \"seq_kick\"\n"
                                            "chnset kstep, \"heard_step\"\n"
                                            "chnset kkick, \"heard_kick\"\n"
                                            "endin\n";
}

TEST (PatternMatrix, LaysOutCellsAndKnobsAfterTheGridSize)
{
    struct Case
    {
        const char* line;
        juce::Rectangle<int> cell11;
        int knobCount;
        int knobLeft; // knob c of row 1 is at (knobLeft + 40 c, 140, 40, 40)
    };

    // With eight steps cell 11 is row 1, step 3. The grid starts at x 60 and has 400 - 60 = 340
    // pixels, 42.5 a step: 60 + 3 * 42.5 = 187.5, cut to 187. Two knobs of 40 take 80 pixels away,
    // leaving 32.5 a step and 157.5, cut to 157; the knobs then begin at 60 + 260 = 320.
    const Case cases[] = {
        { "patmatrix bounds(10, 10, 400, 240), items(\"a\", \"b\"), steps(8)", { 187, 140, 42, 90 }, 0, 0 },
        { "patmatrix bounds(10, 10, 400, 240), items(\"a\", \"b\"), steps(8), rctrls(2)", { 157, 140, 32, 90 }, 4, 320 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line);
        Instrument instrument (makeCsd (c.line));
        auto* widget = findMatrix (instrument);
        ASSERT_NE (widget, nullptr);
        auto& matrix = widget->getMatrix();

        ASSERT_EQ (matrix.getNumCells(), 16);
        EXPECT_EQ (matrix.getCell (11)->getName(), "11");
        EXPECT_EQ (matrix.getCell (11)->getBounds(), c.cell11);
        ASSERT_EQ (matrix.getNumRowKnobs(), c.knobCount);

        for (int k = 0; k < c.knobCount; ++k)
        {
            // Knobs are numbered row by row. The fixed 2 fits the one case that has knobs, where
            // knob 3 is row 1, control 1; the other case never enters the loop.
            const int row = k / 2, control = k % 2;
            auto* knob = matrix.getRowKnob (k);

            if (row == 1)
            {
                EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (c.knobLeft + 40 * control, 140, 40, 40));
            }

            // The property names the knob's row and control, so it also checks the knobs of row 0,
            // whose bounds are not in the table.
            EXPECT_EQ (knob->getProperties()["data"].toString(), "row:" + juce::String (row) + "|ctrl:" + juce::String (control));
        }

        // Painted as a whole, the frame and the cells show.
        juce::Image image (juce::Image::ARGB, 400, 240, true);
        juce::Graphics g (image);
        widget->paintEntireComponent (g, false);
        EXPECT_EQ (image.getPixelAt (30, 30), juce::Colours::white);
    }
}

TEST (PatternMatrix, CellsSendTheirStateAndNumberIntoTheMatrixState)
{
    Instrument instrument (makeCsd ("patmatrix bounds(10, 10, 400, 240), name(\"seq\"), items(\"kick\", \"snare\"), steps(8)"));
    auto& matrix = findMatrix (instrument)->getMatrix();
    auto& state = *instrument.processor->getPatternMatrices().findState ("seq#0");
    // With eight steps cell 5 lies in the first row, "kick", at step 5.
    auto& cell = *matrix.getCell (5);
    MessageLog log;
    cell.addActionListener (&log);

    // A failed ASSERT_TRUE returns from the function it stands in, so inside this lambda it ends
    // the delivery and not the test.
    auto deliver = []
    { ASSERT_TRUE (VeltrimTest::runPostedSentinel()); };

    // A left click on the dark cell lights it, without a number.
    leftClick (cell);
    deliver();
    // A cell that never had a number sends an empty value, which the state holds as 0.
    ASSERT_EQ (log.messages, juce::StringArray ("button:5|state:1|value:"));
    EXPECT_EQ (state.cells[5].state, 1);
    EXPECT_EQ (state.cells[5].value, 0);

    // Right drags: half a unit per pixel, up adds; a drag that leaves the cell keeps its number
    // as the start of the next one, a drag that ends inside does not.
    rightDrag (cell, { 0.0f, -20.0f });
    EXPECT_EQ (cell.getNumberText(), "10");
    // Leaving the cell fixes the 10 as the start of the drags that follow. The 9 pixels of the
    // next two are 4.5 units and land on 14 going up and on 6 going down, both measured from that
    // 10 because neither drag leaves the cell.
    cell.mouseExit (mouseEvent (cell, { -5.0f, 0.0f }, {}, juce::ModifierKeys::rightButtonModifier));
    rightDrag (cell, { 0.0f, -9.0f });
    EXPECT_EQ (cell.getNumberText(), "14");
    rightDrag (cell, { 0.0f, 9.0f });
    EXPECT_EQ (cell.getNumberText(), "6");
    rightDrag (cell, { 12.0f, 0.0f }); // sideways counts, as down
    // Still counted from the kept 10 and not from the 6 last shown: 10 - 12 / 2 = 4.
    EXPECT_EQ (cell.getNumberText(), "4");
    deliver();
    EXPECT_EQ (log.messages[log.messages.size() - 1], "button:5|state:1|value:4");
    EXPECT_EQ (state.cells[5].value, 4);

    // Dark again: only the state changes, the number stays with the cell.
    leftClick (cell);
    deliver();
    EXPECT_EQ (log.messages[log.messages.size() - 1], "button:5|state:0|value:4");
    EXPECT_EQ (state.cells[5].state, 0);
    EXPECT_EQ (state.cells[5].value, 4);

    // On a dark cell, or with the left button, a drag does nothing.
    const int sent = log.messages.size();
    rightDrag (cell, { 0.0f, -30.0f });
    const auto start = cell.getLocalBounds().getCentre().toFloat();
    cell.mouseDrag (mouseEvent (cell, start + juce::Point<float> (0.0f, -30.0f), start, juce::ModifierKeys::leftButtonModifier));
    deliver();
    // Compared after the delivery, since a message sent by mistake would otherwise still be
    // waiting.
    EXPECT_EQ (log.messages.size(), sent);
    EXPECT_EQ (cell.getNumberText(), "4");

    // Messages the matrix cannot place change nothing.
    matrix.actionListenerCallback ("button:99|state:1|value:3");
    // Calling the matrix directly takes effect at once, so nothing has to be delivered. Cell 99 in
    // the message above lies past the 16 cells of two rows by eight, and the array must not grow
    // to make room for it.
    matrix.actionListenerCallback ("nonsense");
    EXPECT_EQ (state.cells.size(), 16);
    // The log is declared after the instrument and is destroyed before it, so the cell must let go
    // of its pointer first.
    cell.removeActionListener (&log);
}

TEST (PatternMatrix, ActiveStepsThroughCsoundAndHighlightsTheStepPlaying)
{
    Instrument instrument (makeCsd ("patmatrix bounds(10, 10, 400, 240), name(\"seq\"), items(\"kick\", \"snare\"), steps(4)",
                                    listeningOrchestra, "i1 0 3600"));
    auto& matrix = findMatrix (instrument)->getMatrix();
    auto& state = *instrument.processor->getPatternMatrices().findState ("seq#0");

    leftClick (*matrix.getCell (0)); // kick, step 0
    leftClick (*matrix.getCell (5)); // snare, step 1
    rightDrag (*matrix.getCell (0), { 0.0f, -6.0f });
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());

    // The tempo follows the bar, however it moved: 600 steps a minute, 4410 frames a step.
    matrix.getBpmSlider().setValue (600.0, juce::sendNotificationSync);
    EXPECT_EQ (state.bpm, 600.0f);

    auto& active = *matrix.getActiveBox().toggle;
    // triggerClick posts the click instead of performing it, so the test pumps messages until the
    // state has changed, and does the same for the second click below.
    active.triggerClick();
    ASSERT_TRUE (Instrument::pumpUntil ([&]
                                        { return state.active.load() == 1; }));
    EXPECT_TRUE (matrix.isHighlighting());

    instrument.render (1);
    // The step channel counts from 1 and the state's currentStep from 0; a channel value of 0 is
    // left to mean stopped, as the end of this test shows. The kick channel carries the cell's
    // number: 6 pixels up at half a unit each give 3.
    EXPECT_EQ (instrument.readChannel ("heard_step"), 1.0);
    EXPECT_EQ (instrument.readChannel ("heard_kick"), 3.0);

    // Called by hand so that the colours follow the step just rendered. A lit cell turns yellow
    // while its step plays and is lime otherwise.
    matrix.timerCallback();
    EXPECT_EQ (matrix.getCell (0)->getCellColour(), juce::Colours::yellow);
    EXPECT_EQ (matrix.getCell (5)->getCellColour(), juce::Colours::lime);

    // With the block rendered before, 10 * 512 = 5120 frames have passed: more than the 4410 of
    // the first step and fewer than the 8820 at which the third begins.
    instrument.render (9); // 4608 frames: the second step
    ASSERT_EQ (state.currentStep.load(), 1);
    EXPECT_EQ (instrument.readChannel ("heard_step"), 2.0);
    // The kick row has no lit cell at step 1, so its channel falls back to 0; the cell lit there
    // belongs to the snare.
    EXPECT_EQ (instrument.readChannel ("heard_kick"), 0.0);

    matrix.timerCallback();
    EXPECT_EQ (matrix.getCell (0)->getCellColour(), juce::Colours::lime);
    EXPECT_EQ (matrix.getCell (5)->getCellColour(), juce::Colours::yellow);

    active.triggerClick();
    ASSERT_TRUE (Instrument::pumpUntil ([&]
                                        { return state.active.load() == 0; }));
    EXPECT_FALSE (matrix.isHighlighting());
    // The orchestra copies the channels while it renders, so it takes one more block before
    // "heard_step" can show the stop.
    instrument.render (1);
    EXPECT_EQ (instrument.readChannel ("heard_step"), 0.0);
}

TEST (PatternMatrix, ARebuiltPanelShowsWhatEachMatrixPlays)
{
    const auto twoMatrices = [] (int steps)
    {
        return "patmatrix bounds(0, 0, 400, 240), name(\"a\"), items(\"kick\", \"snare\"), steps(" + juce::String (steps) + "), rctrls(3)\n"
                                                                                                                            "patmatrix bounds(0, 250, 400, 240), name(\"b\"), items(\"hat\"), steps(4)";
    };

    // A knob's channel is made of the matrix's name, the row's item and the knob's number counted
    // from 0. "a_snare_ctrl2" is thus the third knob of the second row, index 1 * 3 + 2 = 5.
    const auto orchestra = "instr 1\nkc chnget \"a_snare_ctrl2\"\nchnset kc, \"heard_knob\"\nendin\n";
    Instrument instrument (makeCsd (twoMatrices (8), orchestra, "i1 0 3600"));
    auto& player = instrument.processor->getPatternMatrices();

    {
        // These references end with the block, because the reload below rebuilds the panel and
        // they must not be used after it.
        auto& a = findMatrix (instrument, 0)->getMatrix();
        auto& b = findMatrix (instrument, 1)->getMatrix();
        leftClick (*a.getCell (3));
        rightDrag (*a.getCell (3), { 0.0f, -14.0f });
        leftClick (*b.getCell (2));
        a.getRowKnob (1 * 3 + 2)->setValue (64.0, juce::sendNotificationSync);

        // A drag on the tempo bar ends at 90.
        auto& bpm = a.getBpmSlider();
        // The pointer ends at 90 - 5.4 = 84.6. What matters is that this differs from the press
        // point, so that the release counts as the end of a drag.
        const juce::Point<float> from (90.0f, 7.0f), to (90.0f - 180.0f * 30.0f / 1000.0f, 7.0f);
        bpm.mouseDown (mouseEvent (bpm, from, from, juce::ModifierKeys::leftButtonModifier));
        // The value is set directly between press and release, in place of drag events, so the
        // tempo is exactly 90 whatever the bar makes of positions.
        bpm.setValue (90.0, juce::sendNotificationSync);
        bpm.mouseUp (mouseEvent (bpm, to, from, {}));

        a.getActiveBox().toggle->setToggleState (true, juce::sendNotification);
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    }

    instrument.render (16);
    EXPECT_EQ (instrument.readChannel ("heard_knob"), 64.0);

    // The same section read again: each matrix finds its own pattern, numbers, knobs, tempo
    // and "Active" box.
    instrument.processor->loadWidgetDescriptions (instrument.file.loadFileAsString());
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());

    {
        auto& a = findMatrix (instrument, 0)->getMatrix();
        auto& b = findMatrix (instrument, 1)->getMatrix();

        for (int k = 0; k < a.getNumCells(); ++k)
            EXPECT_EQ (a.getCell (k)->getState(), k == 3) << k;

        for (int k = 0; k < b.getNumCells(); ++k)
            EXPECT_EQ (b.getCell (k)->getState(), k == 2) << k;

        // The drag of 14 pixels gave 7. Cell 2 of the second matrix was lit without a number and
        // must come back without one.
        EXPECT_EQ (a.getCell (3)->getNumberText(), "7");
        EXPECT_EQ (b.getCell (2)->getNumberText(), "");
        EXPECT_EQ (a.getRowKnob (1 * 3 + 2)->getValue(), 64.0);
        EXPECT_EQ (a.getBpmSlider().getValue(), 90.0);
        // Bar and player are checked apart, as a rebuilt bar could show 90 while the player had
        // gone back to another tempo.
        EXPECT_EQ (player.findState ("a#0")->bpm, 90.0f);
        EXPECT_TRUE (a.getActiveBox().toggle->getToggleState());
        EXPECT_TRUE (a.isHighlighting());
        EXPECT_FALSE (b.getActiveBox().toggle->getToggleState());
    }

    // More steps for the first matrix: its old cells would land in other places, so it starts
    // empty and stopped; the second keeps its pattern.
    instrument.file.replaceWithText (makeCsd (twoMatrices (16), orchestra, "i1 0 3600"));
    instrument.processor->loadWidgetDescriptions (instrument.file.loadFileAsString());
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());

    auto& a = findMatrix (instrument, 0)->getMatrix();
    auto& b = findMatrix (instrument, 1)->getMatrix();
    // Two rows of 16. Cell 8 was the snare's first step with eight steps a row and would be the
    // kick's ninth with sixteen, which is why numbers cannot be carried over.
    ASSERT_EQ (a.getNumCells(), 32);

    for (int k = 0; k < a.getNumCells(); ++k)
        EXPECT_FALSE (a.getCell (k)->getState()) << k;

    EXPECT_FALSE (a.getActiveBox().toggle->getToggleState());
    // Looked up again by name after the reload. An unchecked box alone would not prove that the
    // player has stopped.
    EXPECT_EQ (player.findState ("a#0")->active.load(), 0);
    EXPECT_TRUE (b.getCell (2)->getState());
}

TEST (PatternMatrix, AnInstrumentThatDidNotCompileKeepsThePatternAndPlaysNothing)
{
    Instrument instrument (makeCsd ("patmatrix bounds(0, 0, 400, 240), name(\"seq\"), items(\"kick\"), steps(4)", "instr 1\nnot an opcode\nendin\n"));
    // Makes sure of the premise: if this orchestra compiled, the rest would test nothing special.
    ASSERT_NE (instrument.processor->getCompileStatus(), 0);
    auto& matrix = findMatrix (instrument)->getMatrix();
    leftClick (*matrix.getCell (1));
    matrix.getActiveBox().toggle->setToggleState (true, juce::sendNotification);
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    instrument.render (4);

    auto& state = *instrument.processor->getPatternMatrices().findState ("seq#0");
    // The click reaches the pattern through widget and messages alone, without a running
    // orchestra; the step stays at 0 although the box was switched on and blocks were rendered.
    EXPECT_EQ (state.cells[1].state, 1);
    EXPECT_EQ (state.currentStep.load(), 0);
}

TEST (PatternMatrix, WidgetAndPlayerShareOneKnobCount)
{
    struct Case
    {
        const char* count;
        int knobsPerRow; // at most five, and none for a count that is not a positive number
    };

    const Case cases[] = { { "8", 5 }, { "5", 5 }, { "-2", 0 }, { "nan", 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("rctrls(") + c.count + ")");
        const auto line = juce::String ("patmatrix bounds(0, 0, 400, 240), name(\"seq\"), items(\"kick\", \"snare\"), steps(8), rctrls(") + c.count + ")";
        Instrument instrument (makeCsd (line));
        // Used again after the rebuild, so the test relies on a reload of the same section leaving
        // this state object in place.
        auto& state = *instrument.processor->getPatternMatrices().findState ("seq#0");
        // The room left between the 60 pixels before the grid and the knobs of 40 each: 400 - 200
        // - 60 = 140 with five knobs, 340 with none.
        const int gridWidth = 400 - 40 * c.knobsPerRow - 60;

        // Built, then rebuilt with the pattern's knobs set: each time the grid leaves room for
        // the knobs the player keeps, and every knob sits inside the matrix.
        for (int build = 0; build < 2; ++build)
        {
            SCOPED_TRACE (build == 0 ? "built" : "rebuilt");

            if (build == 1)
            {
                instrument.processor->loadWidgetDescriptions (instrument.file.loadFileAsString());
                ASSERT_TRUE (VeltrimTest::runPostedSentinel());
            }

            auto& matrix = findMatrix (instrument)->getMatrix();
            EXPECT_EQ (state.controlCount, c.knobsPerRow);
            ASSERT_EQ (matrix.getNumRowKnobs(), 2 * c.knobsPerRow);
            ASSERT_EQ (matrix.getNumCells(), 16);
            // Cell 15 ends the second row of eight, so its right edge is the grid's. Steps of 140
            // / 8 = 17.5 pixels lose fractions to whole pixels, and the check below allows up to 8
            // for that, one for each step.
            const int gridRight = matrix.getCell (15)->getBounds().getRight();
            EXPECT_LE (gridRight, 60 + gridWidth);
            EXPECT_GE (gridRight, 60 + gridWidth - 8);

            for (int k = 0; k < matrix.getNumRowKnobs(); ++k)
            {
                auto& knob = *matrix.getRowKnob (k);
                EXPECT_LE (knob.getRight(), 400) << k;
                // The first pass finds 0 and then sets knob k to k + 1, so each knob has a value
                // of its own and two knobs mixed up by the rebuild would show in the second pass.
                EXPECT_EQ (knob.getValue(), build == 0 ? 0.0 : (double) (k + 1)) << k;

                if (build == 0)
                    knob.setValue ((double) (k + 1), juce::sendNotificationSync);
            }
        }

        // The player keeps the values by row and knob: with five a row, knob 5 is the first of row
        // 1 and holds 1 * 5 + 0 + 1 = 6. With no knobs there is nothing to compare.
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < c.knobsPerRow; ++k)
                EXPECT_EQ (state.rowControls[r][(size_t) k], r * c.knobsPerRow + k + 1);
    }
}
