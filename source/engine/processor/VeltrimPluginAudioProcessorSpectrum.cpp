// The spectral views' frames: the record a view's builder sets up, and the copies of the pvs
// output bus channels that the rendering thread makes for the panel.

#include "VeltrimPluginAudioProcessor.h"

#include <cstring>

void VeltrimPluginAudioProcessor::setUpPvsData (int fftSize)
{
    const int size = fftSize > 0 && fftSize <= PvsFrameCopy::maxFftSize ? fftSize : 0;

    pvsData->N = size;
    pvsData->format = 0; // amplitude and frequency pairs
    pvsData->winsize = size;
    pvsData->overlap = size / 4;

    pvsFrameCapacity = size > 0 ? size + 2 : 0;
    pvsFrame.allocate ((size_t) pvsFrameCapacity, true);
    pvsData->frame = pvsFrame.get();
}

juce::OwnedArray<PvsFrameCopy> VeltrimPluginAudioProcessor::makePvsFrameCopies (const juce::Array<WidgetDescription, juce::CriticalSection>& layout)
{
    juce::OwnedArray<PvsFrameCopy> copies;

    for (const auto& description : layout)
    {
        if (description.getStringAttribute ("type") != "pvsview")
            continue;

        const int channel = (int) description.getNumberAttribute ("pvsChannel");
        bool known = false;

        for (auto* copy : copies)
            known = known || copy->channelNumber == channel;

        if (! known)
            copies.add (new PvsFrameCopy (channel));
    }

    return copies;
}

void VeltrimPluginAudioProcessor::bindPvsFrameCopies (CSOUND* instance)
{
    for (auto* copy : pvsFrameCopies)
        copy->bind (compileStatus == 0 ? instance : nullptr);
}

bool VeltrimPluginAudioProcessor::readPvsFrame (int pvsChannel, juce::Array<float>& bins, juce::uint32& frameCount)
{
    PvsFrameCopy* copy = nullptr;

    for (auto* candidate : pvsFrameCopies)
        if (candidate->channelNumber == pvsChannel)
            copy = candidate;

    // An instrument that did not compile has no pvs bus to read.
    if (compileStatus != 0 || copy == nullptr || ! copy->read (bins, *pvsData))
    {
        bins.clearQuick();
        frameCount = pvsData->framecount;
        return false;
    }

    // The record holds the frame last read, in a frame of its own that grows with the analysis.
    const int size = bins.size();

    if (size > pvsFrameCapacity)
    {
        pvsFrame.allocate ((size_t) size, true);
        pvsFrameCapacity = size;
    }

    pvsData->frame = pvsFrame.get();
    std::memcpy (pvsData->frame, bins.getRawDataPointer(), (size_t) size * sizeof (float));
    frameCount = pvsData->framecount;
    return true;
}
