// The spectral view's record: a frame of Csound's pvs output bus.

#include "VeltrimPluginAudioProcessor.h"

#include <cstring>

namespace
{
    // The largest analysis size a frame is made for; larger or negative sizes make no frame.
    constexpr int maxFftSize = 1 << 16;
}

void VeltrimPluginAudioProcessor::setUpPvsData (int fftSize)
{
    const int size = fftSize > 0 && fftSize <= maxFftSize ? fftSize : 0;

    pvsData->N = size;
    pvsData->format = 0; // amplitude and frequency pairs
    pvsData->winsize = size;
    pvsData->overlap = size / 4;

    pvsFrameCapacity = size > 0 ? size + 2 : 0;
    pvsFrame.allocate ((size_t) pvsFrameCapacity, true);
    pvsData->frame = pvsFrame.get();
}

bool VeltrimPluginAudioProcessor::readPvsFrame (int pvsChannel, juce::Array<float>& bins, juce::uint32& frameCount)
{
    // An instrument that did not compile has no pvs bus to read.
    if (compileStatus != 0)
    {
        bins.clearQuick();
        frameCount = 0;
        return false;
    }

    const auto name = juce::String (pvsChannel);
    bool hasFrame = false;
    int size = 0;

    callCsound ([&] (Csound& instance)
                {
        auto* record = pvsData.get();

        // Csound copies the channel's own N floats, whatever N the record says; asked without a
        // frame it gives the channel's size alone. The frame grows first when the orchestra's
        // analysis size has grown.
        record->frame = nullptr;

        if (csoundGetPvsChannel (instance.GetCsound(), record, name.toRawUTF8()) != CSOUND_SUCCESS || record->N <= 0 || record->N > maxFftSize)
            return;

        size = record->N + 2;

        if (size > pvsFrameCapacity)
        {
            pvsFrame.allocate ((size_t) size, true);
            pvsFrameCapacity = size;
        }

        record->frame = pvsFrame.get();
        record->frame[size - 2] = record->frame[size - 1] = 0.0f;
        hasFrame = csoundGetPvsChannel (instance.GetCsound(), record, name.toRawUTF8()) == CSOUND_SUCCESS && record->N + 2 == size; });

    // A channel that the orchestra never wrote keeps the frame it had.
    if (pvsData->frame == nullptr)
        pvsData->frame = pvsFrame.get();

    frameCount = pvsData->framecount;

    if (! hasFrame)
    {
        bins.clearQuick();
        return false;
    }

    bins.resize (size);
    std::memcpy (bins.getRawDataPointer(), pvsData->frame, (size_t) size * sizeof (float));
    return true;
}
