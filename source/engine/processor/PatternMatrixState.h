#pragma once

#include <juce_core/juce_core.h>
#include <csound.h>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

/** What one pattern matrix keeps in the processor, so that it outlives a rebuilt panel, and the
    step sequence the audio thread plays from it.

    The pattern itself (cells, rowControls, rowNames, the counts, bpm) belongs to the message
    thread: the matrix widget edits it through PatternMatrixPlayer. The audio thread reads only
    the atomics and the channel slots; the slots and the size of the cells the audio thread
    reads change only between two periods (the processor's callCsound), and the audio thread
    plays at the start of a period (PatternMatrixPlayer::advance).
*/
class PatternMatrixState
{
public:
    struct Cell
    {
        int state = 0;
        int value = 0;
    };

    explicit PatternMatrixState (const juce::String& matrixKey);
    ~PatternMatrixState();

    /** What a cell sends to its row's channel at its step: its number when lit with one, 1 when
        lit without one (no number, or 0), 0 when off.
    */
    static int getValueToSend (const Cell& cell) noexcept
    {
        return cell.state == 0 ? 0 : (cell.value != 0 ? cell.value : 1);
    }

    /** The key of a matrix: its name and, for a name that several matrices share, which of
        them it is (0 for the first).
    */
    static juce::String makeKey (const juce::String& name, int occurrence);

    /** The most knobs a row has: one fewer than a row record holds. */
    static constexpr int maxControls = 5;

    /** The knobs a row gets for the count a line asks for: the count truncated, at most
        maxControls, and none for a count that is not a positive number.
    */
    static int limitControls (double count) noexcept;

    const juce::String key;

    //==============================================================================
    // The pattern. Message thread.
    juce::Array<Cell> cells;                     // row by row, one cell per step
    juce::Array<std::array<int, maxControls + 1>> rowControls; // one record per row; int c is knob c
    juce::StringArray rowNames;
    juce::String channelPrefix; // the matrix's name: channels "NAME_step", "NAME_ROW", "NAME_ROW_ctrlC"
    int stepCount = 0;
    int rowCount = 0;
    int controlCount = 0; // knobs a row, limitControls of the line's count: the widget shows as many
    float bpm = 120.0f;

    //==============================================================================
    // Shared with the audio thread.
    std::atomic<int> active { 0 };      // 1 while "Active" is on
    std::atomic<int> currentStep { 0 }; // the step column playing (from 0), written by the audio thread

private:
    friend class PatternMatrixPlayer;

    /** One control period of frames on the audio thread: starts, stops or advances the step
        sequence and writes the step's channels when the step changes. Before a period.
    */
    void advance (int frames) noexcept;
    void writeStep (int step) noexcept;

    // Set on the message thread, read by the audio thread.
    std::atomic<double> framesPerStep { 0.0 };
    std::atomic<bool> restartStepCount { false };

    // Sized and bound between two periods; the values change at any time.
    std::unique_ptr<std::atomic<int>[]> valuesToSend; // one per cell
    int playbackSteps = 0, playbackRows = 0;
    MYFLT* stepSlot = nullptr;
    std::vector<MYFLT*> rowSlots;

    // The audio thread's own.
    bool playing = false;
    int playingStep = 0;
    double framesIntoStep = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternMatrixState)
};
