#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace VeltrimTest
{
    /** The frequency of a steady tone, in Hz, from its rising zero crossings: the whole periods
        between the first and the last crossing over the time between them, each crossing placed
        between its two samples. 0 when fewer than two crossings are found.
    */
    inline double measureFrequency (const float* samples, int numSamples, double sampleRate)
    {
        double first = -1.0, last = -1.0;
        int periods = -1;

        for (int i = 1; i < numSamples; ++i)
        {
            if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
            {
                const auto at = (double) (i - 1) + (double) -samples[i - 1] / (double) (samples[i] - samples[i - 1]);

                if (first < 0.0)
                    first = at;

                last = at;
                ++periods;
            }
        }

        return periods > 0 && last > first ? periods * sampleRate / (last - first) : 0.0;
    }

    inline double measureFrequency (const juce::AudioBuffer<float>& audio, int channel, double sampleRate)
    {
        return measureFrequency (audio.getReadPointer (channel), audio.getNumSamples(), sampleRate);
    }
} // namespace VeltrimTest
