#include "ProcessorTestHelpers.h"

using namespace ProcessorTestHelpers;

namespace
{
    // The orchestra copies what it reads with chnget into channels of its own, so the tests see
    // what the orchestra saw in each period, not only what the processor wrote.
    const juce::String copyingOrchestra = "instr 1\n"
                                          "kstep chnget \"seq_step\"\n"
                                          "kkick chnget \"seq_kick\"\n"
                                          "ksnare chnget \"seq_snare\"\n"
                                          "chnset kstep, \"heard_step\"\n"
                                          "chnset kkick, \"heard_kick\"\n"
                                          "chnset ksnare, \"heard_snare\"\n"
                                          "endin\n";

    juce::String makeOrchestra (int sampleRate, int ksmps)
    {
        return "sr = " + juce::String (sampleRate) + "\nksmps = " + juce::String (ksmps) + "\nnchnls = 2\n0dbfs = 1\n" + copyingOrchestra;
    }

    /** A two-row matrix "seq" of the given steps, played by the processor without a panel. */
    struct Sequencer
    {
        Sequencer (int sampleRate, int ksmps, int steps)
            : instrument (makeCsd ("-n -d", makeOrchestra (sampleRate, ksmps), "i1 0 3600")),
              player (instrument.processor->getPatternMatrices()),
              state (player.getState (PatternMatrixState::makeKey ("seq", 0))),
              periodLength (ksmps)
        {
            player.shape (state, "seq", { "kick", " snare" }, steps, 2);
        }

        double heard (const juce::String& channel)
        {
            const juce::ScopedLock lock (instrument.processor->getCallbackLock());
            return instrument.processor->getCsoundObject()->GetChannel (("heard_" + channel).toRawUTF8());
        }

        /** Renders one control period (a block of ksmps frames). */
        void renderPeriod() { instrument.render (1, periodLength); }

        Instrument instrument;
        PatternMatrixPlayer& player;
        PatternMatrixState& state;
        const int periodLength;
    };
} // namespace

TEST (PatternPlayback, StepsReachTheOrchestraAtTheTempoCountedInFrames)
{
    struct Case
    {
        int sampleRate, ksmps;
        float bpm;
        int steps;
    };

    const Case cases[] = {
        { 44100, 32, 300.0f, 8 },  // 8820 frames a step, not a whole number of periods
        { 48000, 64, 97.0f, 3 },   // 29690.72 frames a step: the remainder carries over
        { 44100, 1, 1000.0f, 16 }, // the fastest tempo, steps at single frames
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz, ksmps " + juce::String (c.ksmps) + ", bpm " + juce::String (c.bpm));
        Sequencer sequencer (c.sampleRate, c.ksmps, c.steps);
        ASSERT_EQ (sequencer.instrument.processor->getCompileStatus(), 0);
        auto& player = sequencer.player;
        auto& state = sequencer.state;

        // Kick lit at step 0 with the number 5 and at step 1 without a number; snare at the
        // last step, lit and then darkened (its number stays with the dark cell).
        player.setCell (state, 0, 1, 5);
        player.setCell (state, 1, 1, 0);
        player.setCell (state, c.steps + c.steps - 1, 1, 7);
        player.setCell (state, c.steps + c.steps - 1, 0, 7);
        player.setBpm (state, c.bpm);
        player.setActive (state, true);

        const double framesPerStep = c.sampleRate * 60.0 / c.bpm;
        const int numSteps = 2 * c.steps + 3; // wraps twice
        int period = 0;

        for (int k = 0; k < numSteps; ++k)
        {
            // Step k starts at the first period that begins at or after k steps' worth of frames.
            const auto expectedPeriod = (int) std::ceil (k * framesPerStep / c.ksmps - 1.0e-9);

            for (; period < expectedPeriod; ++period)
            {
                sequencer.renderPeriod();
                ASSERT_EQ (sequencer.heard ("step"), (k - 1) % c.steps + 1) << "before step " << k << " at period " << period;
            }

            sequencer.renderPeriod();
            ++period;

            const int column = k % c.steps;
            ASSERT_EQ (sequencer.heard ("step"), column + 1) << "step " << k;
            EXPECT_EQ (sequencer.heard ("kick"), column == 0 ? 5.0 : (column == 1 ? 1.0 : 0.0)) << "step " << k;
            EXPECT_EQ (sequencer.heard ("snare"), 0.0) << "step " << k;
            EXPECT_EQ (state.currentStep.load(), column);
        }
    }
}

TEST (PatternPlayback, AMatrixShapedBeforeTheDeviceRunsAtAnotherRateKeepsItsChannelsAndTempo)
{
    // The panel shapes its matrices before the device starts; a device at another rate than the
    // orchestra's compiles Csound again, and the matrix must then play into the new Csound's
    // channels at the new rate.
    Sequencer sequencer (44100, 32, 4);
    auto& player = sequencer.player;
    auto& state = sequencer.state;
    player.setCell (state, 1, 1, 3);
    player.setBpm (state, 600.0f);
    player.setActive (state, true);

    sequencer.instrument.prepare (48000.0, 32);
    ASSERT_EQ (sequencer.instrument.processor->getCsoundSampleRate(), 48000);

    const int periodsPerStep = 48000 * 60 / 600 / 32; // 150

    for (int p = 0; p < periodsPerStep; ++p)
    {
        sequencer.renderPeriod();
        ASSERT_EQ (sequencer.heard ("step"), 1.0) << "period " << p;
        ASSERT_EQ (sequencer.heard ("kick"), 0.0) << "period " << p;
    }

    sequencer.renderPeriod();
    EXPECT_EQ (sequencer.heard ("step"), 2.0);
    EXPECT_EQ (sequencer.heard ("kick"), 3.0);
}

TEST (PatternPlayback, StoppingReadsZeroAndStartingAgainBeginsAtTheFirstStep)
{
    Sequencer sequencer (44100, 32, 4);
    auto& player = sequencer.player;
    auto& state = sequencer.state;
    player.setBpm (state, 600.0f); // 4410 frames a step
    player.setActive (state, true);

    for (int p = 0; p < 300; ++p) // past two steps
        sequencer.renderPeriod();

    ASSERT_EQ (sequencer.heard ("step"), 3.0);

    player.setActive (state, false);
    sequencer.renderPeriod();
    EXPECT_EQ (sequencer.heard ("step"), 0.0);

    for (int p = 0; p < 300; ++p)
        sequencer.renderPeriod();

    EXPECT_EQ (sequencer.heard ("step"), 0.0) << "a stopped matrix does not step";

    player.setActive (state, true);
    sequencer.renderPeriod();
    EXPECT_EQ (sequencer.heard ("step"), 1.0);

    // Restarting the step's count (the end of a tempo drag) holds the step for a whole step.
    for (int p = 0; p < 100; ++p)
        sequencer.renderPeriod();

    player.restartStepCount (state);

    for (int p = 0; p < 137; ++p) // 137 periods = 4384 frames, just short of a step
        sequencer.renderPeriod();

    EXPECT_EQ (sequencer.heard ("step"), 1.0);
    sequencer.renderPeriod();
    EXPECT_EQ (sequencer.heard ("step"), 2.0);
}

TEST (PatternPlayback, AChangedShapeStartsAnEmptyPatternAndTheSameShapeKeepsIt)
{
    Sequencer sequencer (44100, 32, 8);
    auto& player = sequencer.player;
    auto& state = sequencer.state;
    player.setCell (state, 3, 1, 9);
    player.setCell (state, 12, 1, 0);
    player.setRowControl (state, 1, 4, 64);
    player.setActive (state, true);

    struct Shape
    {
        const char* what;
        juce::StringArray rows;
        int steps, controls;
        bool keepsPattern;
    };

    const Shape shapes[] = {
        { "the same shape, renamed rows", { "bd", "sd" }, 8, 2, true },
        { "more steps", { "bd", "sd" }, 16, 2, false },
        { "back to eight steps", { "bd", "sd" }, 8, 2, false },
        { "a row more", { "bd", "sd", "hh" }, 8, 2, false },
        { "fewer knobs", { "bd", "sd", "hh" }, 8, 1, false },
    };

    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (shape.what);
        const bool hadPattern = state.cells[3].state == 1;
        player.shape (state, "seq", shape.rows, shape.steps, shape.controls);

        ASSERT_EQ (state.cells.size(), shape.rows.size() * shape.steps);
        ASSERT_EQ (state.rowControls.size(), shape.rows.size());
        EXPECT_EQ (state.rowNames, shape.rows);

        const bool kept = hadPattern && shape.keepsPattern;
        EXPECT_EQ (state.cells[3].state, kept ? 1 : 0);
        EXPECT_EQ (state.cells[3].value, kept ? 9 : 0);
        EXPECT_EQ (state.cells[12].state, kept ? 1 : 0);
        EXPECT_EQ (state.rowControls[1][4], kept ? 64 : 0);
        EXPECT_EQ (state.active.load(), kept ? 1 : 0);

        for (int k = 0; k < state.cells.size(); ++k)
        {
            if (k != 3 && k != 12)
            {
                EXPECT_EQ (state.cells[k].state, 0) << k;
            }
        }
    }
}

TEST (PatternPlayback, MatricesKeepStatesOfTheirOwnAndRowKnobsReachTheirChannels)
{
    const auto section = "patmatrix name(\"a\"), items(\"x\")\n"
                         "patmatrix name(\"b\"), items(\"x\")\n"
                         "patmatrix name(\"a\"), items(\"x\")";
    Instrument instrument (makeCsd ("-n -d", "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
                                             "instr 1\nkc chnget \"b_x_ctrl2\"\nchnset kc, \"heard\"\nendin\n",
                                    "i1 0 3600", section));
    auto& processor = *instrument.processor;
    auto& player = processor.getPatternMatrices();
    ASSERT_EQ (processor.getLayoutDescriptionCount(), 3);

    // A matrix's key is its name, and which of the matrices of that name it is.
    EXPECT_EQ (player.getKey (processor.getLayoutDescription (0)), "a#0");
    EXPECT_EQ (player.getKey (processor.getLayoutDescription (1)), "b#0");
    EXPECT_EQ (player.getKey (processor.getLayoutDescription (2)), "a#1");

    auto& first = player.getState (processor.getLayoutDescription (0));
    auto& second = player.getState (processor.getLayoutDescription (1));
    auto& third = player.getState (processor.getLayoutDescription (2));
    EXPECT_NE (&first, &second);
    EXPECT_NE (&first, &third);
    EXPECT_EQ (&player.getState (processor.getLayoutDescription (0)), &first);

    for (auto* state : { &first, &second, &third })
        player.shape (*state, "x", { "x" }, 4, 3);

    player.setCell (first, 0, 1, 2);
    EXPECT_EQ (first.cells[0].state, 1);
    EXPECT_EQ (second.cells[0].state, 0);
    EXPECT_EQ (third.cells[0].state, 0);

    // Knob 2 of row "x" of matrix b, as the orchestra hears it after an exchange.
    player.shape (second, "b", { "x" }, 4, 3);
    player.setRowControl (second, 0, 2, 77);
    instrument.render (16, 32);
    const juce::ScopedLock lock (processor.getCallbackLock());
    EXPECT_EQ (processor.getCsoundObject()->GetChannel ("heard"), 77.0);
}

TEST (PatternPlayback, AMatrixDeletedFromTheSectionStopsPlaying)
{
    const auto orchestra = "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\ninstr 1\nendin\n";
    const juce::String withMatrix = makeCsd ("-n -d", orchestra, "i1 0 3600", "patmatrix name(\"m\"), items(\"r\")");
    Instrument instrument (withMatrix);
    auto& processor = *instrument.processor;
    auto& player = processor.getPatternMatrices();
    auto& state = player.getState (processor.getLayoutDescription (0));
    player.shape (state, "m", { "r" }, 4, 0);
    player.setActive (state, true);
    instrument.render (2, 32);

    processor.loadWidgetDescriptions (makeCsd ("-n -d", orchestra, "i1 0 3600", "label bounds(0, 0, 10, 10)"));
    EXPECT_EQ (state.active.load(), 0);
    instrument.render (2, 32);

    const juce::ScopedLock lock (processor.getCallbackLock());
    EXPECT_EQ (processor.getCsoundObject()->GetChannel ("m_step"), 0.0);
}
