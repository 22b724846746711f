#pragma once

#include <juce_core/juce_core.h>
#include <csound.h>

/** One pvs output bus channel (the orchestra's "pvsout fsig, N") that a spectral view shows.
    Bound to Csound's bus record once per compile, its newest frame is copied out by the
    thread that renders Csound, between two periods, and the panel reads that copy without
    reaching Csound: a tick never waits for a period, nor pauses Csound's own thread.

    The copy is guarded by a spin lock that the rendering thread only tries: while the panel
    reads, the rendering thread leaves that frame for the next exchange. The copy has room for
    the largest analysis from the start, so that the rendering thread never allocates, whatever
    analysis size the orchestra uses or changes to.
*/
class PvsFrameCopy
{
public:
    /** For the channel of the number. Message thread. */
    explicit PvsFrameCopy (int channelNumber);
    ~PvsFrameCopy();

    /** The largest analysis size a frame is taken from. */
    static constexpr int maxFftSize = 1 << 16;

    const int channelNumber;

    /** Binds the channel in the compiled Csound, making it a pvs channel when the orchestra has
        not yet (its pvsout then writes there), and forgets the frame of an earlier compile;
        nullptr unbinds. A channel of that name that is no pvs channel stays unbound. Between
        two periods, under Csound's side (the processor's callCsound).
    */
    void bind (CSOUND* csound);

    /** Copies the bus record's frame when it holds one that was not copied yet. The rendering
        thread, between two periods; never waits, never allocates.
    */
    void copyFromCsound() noexcept;

    /** The newest frame copied (amplitude and frequency pairs, N + 2 floats) into bins, and its
        record's fields (N, overlap, frame count, ...; frame left as it was) into header. False,
        with bins emptied, while no frame has been copied since binding. Message thread.
    */
    bool read (juce::Array<float>& bins, PVSDATEXT& header);

private:
    PVSDATEXT* bus = nullptr; // Csound's record of the channel
    int* busLock = nullptr;   // Csound's spin lock of the channel, which pvsout takes

    juce::SpinLock lock;          // guards everything below
    juce::HeapBlock<float> frame; // room for maxFftSize + 2 floats
    int size = 0;
    PVSDATEXT fields {};
    bool hasFrame = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PvsFrameCopy)
};
