/*
 * Copies the newest frame of one pvs bus channel out of Csound for the panel to read. bind finds
 * the channel's record anew for each compile, copyFromCsound takes its frame between periods, and
 * read hands out the copy. The last two share only what the spin lock guards.
 */
#include "PvsFrameCopy.h"

#include <cstring>

PvsFrameCopy::PvsFrameCopy (int number)
    : channelNumber (number),
      frame ((size_t) maxFftSize + 2, true)
{
}

PvsFrameCopy::~PvsFrameCopy() = default;

void PvsFrameCopy::bind (CSOUND* csound)
{
    // Cleared first, so that every early return below leaves the channel unbound.
    bus = nullptr;
    busLock = nullptr;

    {
        const juce::SpinLock::ScopedLockType sl (lock);
        hasFrame = false;
        size = 0;
    }

    if (csound == nullptr)
        return;

    // Named as pvsout names it: the number in decimal.
    const auto name = juce::String (channelNumber);
    MYFLT* data = nullptr;

    if (csoundGetChannelPtr (csound, &data, name.toRawUTF8(), CSOUND_PVS_CHANNEL | CSOUND_OUTPUT_CHANNEL) != CSOUND_SUCCESS || data == nullptr)
        return;

    bus = reinterpret_cast<PVSDATEXT*> (data);
    busLock = csoundGetChannelLock (csound, name.toRawUTF8());
}

void PvsFrameCopy::copyFromCsound() noexcept
{
    if (bus == nullptr)
        return;

    const juce::SpinLock::ScopedTryLockType sl (lock);

    if (! sl.isLocked())
        return;

    // pvsout changes the record only inside a period; its lock is taken as the bus API takes it.
    if (busLock != nullptr && csoundSpinTryLock (busLock) != CSOUND_SUCCESS)
        return;

    const auto* source = bus->frame;
    const int n = bus->N;
    // One analysis frame can last several periods, so an unchanged frame count and size skip the
    // copy.
    const bool isNew = ! hasFrame || bus->framecount != fields.framecount || n != fields.N;

    if (source != nullptr && n > 0 && n <= maxFftSize && isNew)
    {
        // For N = 1024 this copies 1026 floats, which are 513 amplitude and frequency pairs.
        std::memcpy (frame.get(), source, (size_t) (n + 2) * sizeof (float));
        fields = *bus;
        // This pointer leads into Csound's own memory, so it is not kept beyond the copy.
        fields.frame = nullptr;
        size = n + 2;
        hasFrame = true;
    }

    if (busLock != nullptr)
        csoundSpinUnLock (busLock);
}

bool PvsFrameCopy::read (juce::Array<float>& bins, PVSDATEXT& header)
{
    const juce::SpinLock::ScopedLockType sl (lock);

    if (! hasFrame)
    {
        bins.clearQuick();
        return false;
    }

    bins.resize (size);
    std::memcpy (bins.getRawDataPointer(), frame.get(), (size_t) size * sizeof (float));

    auto* keptFrame = header.frame;
    header = fields;
    header.frame = keptFrame;
    return true;
}
