#pragma once

#include "PatternMatrixState.h"
#include "engine/description/WidgetDescription.h"

class VeltrimPluginAudioProcessor;

/** The pattern matrices of one instrument: each matrix's state, kept by its key (its name, and
    which of the same-named matrices it is) so that a rebuilt panel finds its pattern again, and
    the step sequences that the audio thread plays from them into Csound's channels.

    While a matrix is active its step advances at its bpm, counted in frames on the audio
    thread. At each step the channel "NAME_step" gets the step number (from 1; 0 once stopped)
    and each row's channel "NAME_ROW" the row's cell at that step (PatternMatrixState::
    getValueToSend). A row knob goes to "NAME_ROW_ctrlC" (C from 0) through the channel event
    queue. NAME is the matrix's name, ROW the row's name trimmed.

    Owned by the processor. Message thread, except advance. Whatever changes what the audio
    thread plays goes through the processor's callCsound, between two periods.
*/
class PatternMatrixPlayer
{
public:
    explicit PatternMatrixPlayer (VeltrimPluginAudioProcessor& owner);
    ~PatternMatrixPlayer();

    /** The state of the matrix of one of the processor's layout descriptions, made empty when
        there is none yet. Message thread; calls Csound's side (callCsound) when it makes one.
    */
    PatternMatrixState& getState (const WidgetDescription& description);

    /** The state under the key, made empty when there is none yet. Message thread; calls
        Csound's side (callCsound) when it makes one.
    */
    PatternMatrixState& getState (const juce::String& key);

    /** The state under the key, or nullptr. Message thread. */
    PatternMatrixState* findState (const juce::String& key) const;

    int getNumStates() const noexcept { return states.size(); }

    /** The key of the matrix that the layout description stands for: among the processor's
        layout descriptions, the matrices of the same name are counted up to it.
    */
    juce::String getKey (const WidgetDescription& description);

    /** Gives the state the matrix's shape and binds its channels. controls is the knob count
        the line asks for; the state keeps PatternMatrixState::limitControls of it, which the
        widget then shows. A different number of rows, steps or knobs starts an empty, stopped
        pattern (the old cells would land in the wrong places); the same shape keeps the
        pattern, playing on. Message thread; calls Csound's side (callCsound).
    */
    void shape (PatternMatrixState& state, const juce::String& name, const juce::StringArray& rowNames,
                int steps, double controls);

    /** A cell's message: lit (state 1) with its number, or only its state when darkened, as the
        number stays with a dark cell. A cell the pattern does not have is ignored. Message thread.
    */
    void setCell (PatternMatrixState& state, int index, int cellState, int value);

    /** "Active" on or off: the audio thread starts at the first step or stops. Message thread. */
    void setActive (PatternMatrixState& state, bool shouldBeActive);

    /** The tempo in steps a minute; 0 or less holds the step. Message thread. */
    void setBpm (PatternMatrixState& state, float newBpm);

    /** The current step counts its frames from 0 again. Message thread. */
    void restartStepCount (PatternMatrixState& state);

    /** Knob c of row r: its record and, at the next exchange, its channel. Message thread. */
    void setRowControl (PatternMatrixState& state, int row, int control, int value);

    /** Stops the matrices that the processor's layout descriptions no longer have, so that a
        deleted matrix falls silent; their states stay (as long as the processor), so that a
        widget never holds a deleted state and a matrix put back finds its pattern. Message thread.
    */
    void stopMissingMatrices();

    /** Csound was compiled again (at the device's rate): every matrix binds its channels in the
        new Csound, whose old slots are gone, and counts its steps at the new rate. Message
        thread, between two periods (the caller holds the callback lock).
    */
    void csoundRecompiled (CSOUND* instance);

    /** Plays one control period of frames of every matrix. Audio thread under the callback
        lock, or Csound's performance thread before a period (no allocation, no strings).
    */
    void advance (int frames) noexcept;

private:
    static bool isMatrix (const WidgetDescription& description);
    static juce::String rowChannel (const PatternMatrixState& state, int row);

    VeltrimPluginAudioProcessor& processor;
    juce::OwnedArray<PatternMatrixState> states; // changed through callCsound

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternMatrixPlayer)
};
