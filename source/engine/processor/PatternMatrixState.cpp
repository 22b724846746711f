#include "PatternMatrixState.h"

#include <cmath>

PatternMatrixState::PatternMatrixState (const juce::String& matrixKey)
    : key (matrixKey)
{
}

PatternMatrixState::~PatternMatrixState() = default;

juce::String PatternMatrixState::makeKey (const juce::String& name, int occurrence)
{
    return name + "#" + juce::String (occurrence);
}

int PatternMatrixState::limitControls (double count) noexcept
{
    // Compared before any conversion: a count that is no number, or far out of range, is none.
    if (! (count >= 1.0))
        return 0;

    return count >= (double) maxControls ? maxControls : (int) count;
}

void PatternMatrixState::advance (int frames) noexcept
{
    if (playbackSteps <= 0)
        return;

    const bool shouldPlay = active.load (std::memory_order_relaxed) != 0;

    if (shouldPlay != playing)
    {
        playing = shouldPlay;
        restartStepCount.store (false, std::memory_order_relaxed);

        // Switched on: the first step sounds at once. Switched off: the step channel reads 0,
        // which the orchestra can tell from every step (counted from 1).
        if (playing)
        {
            playingStep = 0;
            framesIntoStep = 0.0;
            currentStep.store (0, std::memory_order_relaxed);
            writeStep (0);
        }
        else if (stepSlot != nullptr)
        {
            const MYFLT stopped = 0.0;
            __atomic_store (stepSlot, &stopped, __ATOMIC_RELAXED);
        }

        return;
    }

    if (! playing)
        return;

    if (restartStepCount.exchange (false, std::memory_order_relaxed))
        framesIntoStep = 0.0;

    framesIntoStep += frames;
    const double length = framesPerStep.load (std::memory_order_relaxed);

    // The remainder carries into the next step, so the tempo holds over any number of steps
    // although steps can only change at a control period's start.
    if (length <= 0.0 || framesIntoStep < length)
        return;

    const double stepsDone = std::floor (framesIntoStep / length);
    framesIntoStep -= stepsDone * length;
    playingStep = (int) ((playingStep + (juce::int64) stepsDone) % playbackSteps);
    currentStep.store (playingStep, std::memory_order_relaxed);
    writeStep (playingStep);
}

void PatternMatrixState::writeStep (int step) noexcept
{
    // Stored as Csound's own channel setter stores, so chnget in the orchestra reads whole values.
    if (stepSlot != nullptr)
    {
        const MYFLT number = (MYFLT) (step + 1);
        __atomic_store (stepSlot, &number, __ATOMIC_RELAXED);
    }

    for (int row = 0; row < playbackRows; ++row)
    {
        if (auto* slot = rowSlots[(size_t) row])
        {
            const MYFLT value = (MYFLT) valuesToSend[(size_t) (row * playbackSteps + step)].load (std::memory_order_relaxed);
            __atomic_store (slot, &value, __ATOMIC_RELAXED);
        }
    }
}
