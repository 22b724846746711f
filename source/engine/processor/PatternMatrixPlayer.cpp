/*
 * Keeps one state per pattern matrix and passes the message thread's edits to the sequence that
 * the audio thread plays. A caller finds a state by its key, then shape gives it its size, play
 * values and channel slots; until then advance plays nothing from it. Cell values, the tempo and
 * on or off reach the audio thread through atomics, while the slots, the play sizes and the list
 * of states change only between two periods. Slots belong to one compile, so csoundRecompiled has
 * to bind them again before the next period plays.
 */
#include "PatternMatrixPlayer.h"
#include "VeltrimPluginAudioProcessor.h"

namespace
{
    /** The slot of a control channel the orchestra reads, made when it is missing; nullptr for
        an instrument that did not compile (it has no channels, and never plays).
    */
    MYFLT* bindInputChannel (CSOUND* instance, bool compiled, const juce::String& channel)
    {
        MYFLT* slot = nullptr;
        constexpr int type = CSOUND_CONTROL_CHANNEL | CSOUND_INPUT_CHANNEL;

        if (! compiled || channel.isEmpty() || csoundGetChannelPtr (instance, &slot, channel.toRawUTF8(), type) != CSOUND_SUCCESS)
            return nullptr;

        return slot;
    }
}

PatternMatrixPlayer::PatternMatrixPlayer (VeltrimPluginAudioProcessor& owner)
    : processor (owner)
{
}

PatternMatrixPlayer::~PatternMatrixPlayer() = default;

bool PatternMatrixPlayer::isMatrix (const WidgetDescription& description)
{
    return description.getStringAttribute ("type") == "patmatrix";
}

juce::String PatternMatrixPlayer::rowChannel (const PatternMatrixState& state, int row)
{
    return state.channelPrefix + "_" + state.rowNames[row].trim();
}

juce::String PatternMatrixPlayer::getKey (const WidgetDescription& description)
{
    const auto name = description.getStringAttribute ("name");
    int occurrence = 0;

    for (int j = 0; j < processor.getLayoutDescriptionCount(); ++j)
    {
        const auto& other = processor.getLayoutDescription (j);

        // Compared by address, so the description must be the processor's own element: a copy
        // would never match, and every matrix of the name would be counted. Of two matrices named
        // "seq", the first gets occurrence 0 and the second 1.
        if (&other == &description)
            break;

        if (isMatrix (other) && other.getStringAttribute ("name") == name)
            ++occurrence;
    }

    return PatternMatrixState::makeKey (name, occurrence);
}

PatternMatrixState& PatternMatrixPlayer::getState (const WidgetDescription& description)
{
    return getState (getKey (description));
}

PatternMatrixState& PatternMatrixPlayer::getState (const juce::String& key)
{
    if (auto* existing = findState (key))
        return *existing;

    auto state = std::make_unique<PatternMatrixState> (key);
    // Taken before release empties the pointer. The list holds pointers, so the reference stays
    // good when the list grows.
    auto& made = *state;

    // Between two periods, whichever thread plays them.
    processor.callCsound ([this, &state] (Csound&)
                          { states.add (state.release()); });
    return made;
}

PatternMatrixState* PatternMatrixPlayer::findState (const juce::String& key) const
{
    for (auto* state : states)
        if (state->key == key)
            return state;

    return nullptr;
}

void PatternMatrixPlayer::shape (PatternMatrixState& state, const juce::String& name, const juce::StringArray& rowNames,
                                 int steps, double requestedControls)
{
    steps = juce::jmax (0, steps);
    const int controls = PatternMatrixState::limitControls (requestedControls);
    const int rows = rowNames.size();

    // An equal number of cells is not enough to keep them: index 9 is row 1, step 1 in 4 rows of 8
    // steps, but row 2, step 1 in 8 rows of 4.
    if (rows != state.rowCount || steps != state.stepCount || controls != state.controlCount)
    {
        state.cells.clearQuick();
        state.cells.insertMultiple (0, {}, rows * steps);
        state.rowControls.clearQuick();
        state.rowControls.insertMultiple (0, {}, rows);
        state.active = 0;
    }

    // rowChannel reads the prefix and the row names from the state, so both are set before the
    // channel names are built below.
    state.rowNames = rowNames;
    state.rowCount = rows;
    state.stepCount = steps;
    state.controlCount = controls;
    state.channelPrefix = name;

    // Everything the audio thread will read is made here, then put in place at once.
    const int numCells = rows * steps;
    auto values = std::make_unique<std::atomic<int>[]> ((size_t) numCells);

    for (int k = 0; k < numCells; ++k)
        values[(size_t) k].store (PatternMatrixState::getValueToSend (state.cells.getReference (k)));

    juce::StringArray channelNames;

    for (int row = 0; row < rows; ++row)
        channelNames.add (rowChannel (state, row));

    const auto stepChannel = name + "_step";
    std::vector<MYFLT*> rowSlots ((size_t) rows, nullptr);
    const bool sameShape = state.playbackSteps == steps && state.playbackRows == rows;

    processor.callCsound ([&] (Csound& csound)
                          {
        auto* instance = csound.GetCsound();
        const bool compiled = processor.getCompileStatus() == 0;
        auto bind = [instance, compiled] (const juce::String& channel)
        { return bindInputChannel (instance, compiled, channel); };

        for (int row = 0; row < rows; ++row)
            rowSlots[(size_t) row] = bind (channelNames[row]);

        state.stepSlot = bind (stepChannel);
        // The swaps leave the old arrays in the locals, which are freed when shape returns and not
        // while Csound is held. Values, slots and sizes change together because writeStep finds a
        // cell at row * playbackSteps + step.
        state.rowSlots.swap (rowSlots);
        state.valuesToSend.swap (values);
        state.playbackSteps = steps;
        state.playbackRows = rows;

        // A new shape starts from the first step when it plays again.
        if (! sameShape)
            state.playing = false; });

    // A new state has 0 frames per step, which would hold it on the first step even with its
    // default bpm.
    setBpm (state, state.bpm);
}

void PatternMatrixPlayer::setCell (PatternMatrixState& state, int index, int cellState, int value)
{
    if (! juce::isPositiveAndBelow (index, state.cells.size()))
        return;

    auto& cell = state.cells.getReference (index);

    if (cellState == 1)
        cell = { 1, value };
    else
        cell.state = cellState;

    // The play values exist only once the state is shaped. writeStep runs when a step begins, so
    // an edit to the step now playing reaches its channel the next time that step is written.
    if (state.valuesToSend != nullptr && index < state.playbackRows * state.playbackSteps)
        state.valuesToSend[(size_t) index].store (PatternMatrixState::getValueToSend (cell), std::memory_order_relaxed);
}

void PatternMatrixPlayer::setActive (PatternMatrixState& state, bool shouldBeActive)
{
    state.active.store (shouldBeActive ? 1 : 0);
}

void PatternMatrixPlayer::setBpm (PatternMatrixState& state, float newBpm)
{
    state.bpm = newBpm;
    const double sampleRate = (double) processor.getCsoundSampleRate();
    // At 44100 Hz and 120 steps a minute, a step lasts 44100 x 60 / 120 = 22050 frames. With 0,
    // advance stays on its step.
    state.framesPerStep.store (newBpm > 0.0f && sampleRate > 0.0 ? sampleRate * 60.0 / (double) newBpm : 0.0);
}

void PatternMatrixPlayer::restartStepCount (PatternMatrixState& state)
{
    // The frame count belongs to the audio thread, so this only leaves a request: the next advance
    // that goes on playing takes it, and a start or stop drops it.
    state.restartStepCount.store (true);
}

void PatternMatrixPlayer::setRowControl (PatternMatrixState& state, int row, int control, int value)
{
    if (! juce::isPositiveAndBelow (row, state.rowControls.size()) || ! juce::isPositiveAndBelow (control, (int) state.rowControls.getReference (row).size()))
        return;

    state.rowControls.getReference (row)[(size_t) control] = value;
    processor.getChannelEventQueue().addEvent (rowChannel (state, row) + "_ctrl" + juce::String (control),
                                               (double) value, "patmatrix");
}

void PatternMatrixPlayer::stopMissingMatrices()
{
    juce::StringArray keys;

    for (int j = 0; j < processor.getLayoutDescriptionCount(); ++j)
        if (const auto& description = processor.getLayoutDescription (j); isMatrix (description))
            keys.add (getKey (description));

    // When one of two matrices of the same name goes, the layout yields only occurrence 0, so it
    // is the state of occurrence 1 that stops.
    for (auto* state : states)
        if (! keys.contains (state->key))
            setActive (*state, false);
}

void PatternMatrixPlayer::csoundRecompiled (CSOUND* instance)
{
    const bool compiled = processor.getCompileStatus() == 0;

    for (auto* state : states)
    {
        // After a failed compile each row slot becomes nullptr, which writeStep skips, so none
        // still points into the old Csound.
        for (int row = 0; row < (int) state->rowSlots.size(); ++row)
            state->rowSlots[(size_t) row] = bindInputChannel (instance, compiled, rowChannel (*state, row));

        // A state that no matrix has shaped has no channels.
        if (state->channelPrefix.isNotEmpty())
            state->stepSlot = bindInputChannel (instance, compiled, state->channelPrefix + "_step");

        setBpm (*state, state->bpm);
    }
}

void PatternMatrixPlayer::advance (int frames) noexcept
{
    for (auto* state : states)
        state->advance (frames);
}
