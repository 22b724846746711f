// The XY automations that outlive a reading: each follows its pad to the pad's new place among
// the descriptions.

#include "VeltrimPluginAudioProcessor.h"
#include "engine/description/DescriptionKeys.h"

void VeltrimPluginAudioProcessor::rebindXYAutomations()
{
    if (xyAutomations.isEmpty())
        return;

    // The X entries of the pads, with their channel pairs: a pad's X entry is followed by its Y.
    struct PadEntry
    {
        int index;
        juce::String xChannel, yChannel;
        bool taken = false;
    };

    std::vector<PadEntry> pads;

    {
        const juce::ScopedLock sl (interactiveDescriptions.getLock());

        for (int i = 0; i + 1 < interactiveDescriptions.size(); ++i)
        {
            const auto& x = interactiveDescriptions.getReference (i);
            const auto& y = interactiveDescriptions.getReference (i + 1);

            if (x.getStringAttribute ("xyChannel") == "X" && y.getStringAttribute ("xyChannel") == "Y")
                pads.push_back ({ i, x.getStringAttribute (DescriptionKeys::channel), y.getStringAttribute (DescriptionKeys::channel) });
        }
    }

    for (int k = 0; k < xyAutomations.size();)
    {
        auto* automation = xyAutomations.getUnchecked (k);

        const auto pad = std::find_if (pads.begin(), pads.end(), [automation] (const PadEntry& entry)
                                       { return ! entry.taken && entry.xChannel == automation->xChannel && entry.yChannel == automation->yChannel; });

        if (pad == pads.end())
        {
            // Its pad was deleted or given other channels: left running, it would go on writing
            // to whatever parameters now sit where the pad was.
            xyAutomations.remove (k);
            continue;
        }

        pad->taken = true;
        automation->paramIndex = pad->index;
        ++k;
    }
}
