#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

/** Converts a stream of samples from its own rate to another with JUCE's Lagrange interpolator
    (one per channel), taking the stream's samples in as it needs them. The first sample given out
    after a reset is the stream's first sample, at its own instant: the interpolator's delay is
    taken up before anything is given out, so the output is not late against the input.

    Threads: constructed on the message thread; everything else on one audio thread, where it
    neither allocates nor waits.
*/
class SoundFileResampler
{
public:
    /** The most input samples per output sample that it converts (and the fewest, inverted). */
    static constexpr double maxSpeedRatio = 256.0;

    explicit SoundFileResampler (int numChannels);

    /** Forgets the stream taken in so far: the next samples start a new one (after a seek). */
    void reset() noexcept;

    /** Gives out up to numSamples samples into the output's first channels, speedRatio input
        samples to each (within 1 / maxSpeedRatio and maxSpeedRatio). The input comes from
        pull (juce::AudioBuffer<float>& input, int startSample, int numSamples) -> int, which
        copies up to numSamples samples of the stream into the input and returns how many it
        copied. Returns the samples given out: fewer than asked when the input ran short, and the
        stream then goes on from there at the next call.
    */
    template <typename Pull>
    int process (double speedRatio, juce::AudioBuffer<float>& output, int numSamples, Pull&& pull) noexcept
    {
        auto takeIn = [&] (int wanted)
        {
            if (staged < wanted)
                staged += juce::jmax (0, (int) pull (input, staged, wanted - staged));

            return staged >= wanted;
        };

        if (! primed)
        {
            if (! takeIn (latency))
                return 0;

            takeUpLatency();
        }

        const int mostPerPiece = juce::jmax (1, (int) ((double) (inputCapacity - margin) / speedRatio));
        int done = 0;

        while (done < numSamples)
        {
            int count = juce::jmin (numSamples - done, mostPerPiece);
            const bool enoughInput = takeIn ((int) ((double) count * speedRatio) + margin);

            if (! enoughInput)
                count = juce::jmin (count, staged > margin ? (int) ((double) (staged - margin) / speedRatio) : 0);

            if (count > 0)
                convert (speedRatio, output, done, count);

            done += count;

            if (! enoughInput)
                break;
        }

        return done;
    }

private:
    /** Runs the first staged samples through the interpolators without giving them out. */
    void takeUpLatency() noexcept;

    /** Converts count staged samples' worth into the output from startSample on. */
    void convert (double speedRatio, juce::AudioBuffer<float>& output, int startSample, int count) noexcept;

    // The interpolator gives out its input two samples late.
    static constexpr int latency = (int) juce::LagrangeInterpolator::getBaseLatency();

    // For count outputs the interpolator takes in at most floor (count * ratio) + 1 samples; one
    // more covers the rounding of its running position.
    static constexpr int margin = 2;
    static constexpr int inputCapacity = 1024;

    std::vector<juce::LagrangeInterpolator> interpolators;
    juce::AudioBuffer<float> input; // samples taken in and not yet used, from the start
    int staged = 0;
    bool primed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoundFileResampler)
};
