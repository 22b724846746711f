#include "SoundFileResampler.h"

#include <array>
#include <cstring>

SoundFileResampler::SoundFileResampler (int numChannels)
    : interpolators ((size_t) juce::jmax (1, numChannels)),
      input (juce::jmax (1, numChannels), inputCapacity)
{
    input.clear();
}

void SoundFileResampler::reset() noexcept
{
    for (auto& interpolator : interpolators)
        interpolator.reset();

    staged = 0;
    primed = false;
}

void SoundFileResampler::takeUpLatency() noexcept
{
    // At one input sample per output the interpolator takes in exactly one sample for each it
    // gives out; what it gives out here is its own silence from before the stream.
    std::array<float, (size_t) latency> discarded {};

    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        interpolators[(size_t) channel].process (1.0, input.getReadPointer (channel), discarded.data(), latency);

    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        std::memmove (input.getWritePointer (channel), input.getReadPointer (channel, latency), sizeof (float) * (size_t) (staged - latency));

    staged -= latency;
    primed = true;
}

void SoundFileResampler::convert (double speedRatio, juce::AudioBuffer<float>& output, int startSample, int count) noexcept
{
    const int numChannels = juce::jmin (output.getNumChannels(), input.getNumChannels());
    int used = 0;

    for (int channel = 0; channel < numChannels; ++channel)
        used = interpolators[(size_t) channel].process (speedRatio, input.getReadPointer (channel),
                                                        output.getWritePointer (channel, startSample), count);

    // Every channel took in the same samples; the few left over start the next piece.
    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        std::memmove (input.getWritePointer (channel), input.getReadPointer (channel, used), sizeof (float) * (size_t) (staged - used));

    staged -= used;
}
