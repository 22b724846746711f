// Csound at the rate the audio runs at: an instrument written for one rate, played by a device or
// a host at another, is compiled again with Csound's sample-rate override.

#include "VeltrimPluginAudioProcessor.h"
#include "engine/description/DescriptionKeys.h"

#include <cmath>

void VeltrimPluginAudioProcessor::matchSampleRate (double sampleRate)
{
    const auto wanted = (int) std::lround (sampleRate);

    // Only a processor that renders through processBlock and whose Csound can be compiled
    // again: Csound's own performance thread runs at the rate of Csound's own devices, and
    // after an exit jump Csound is locked by the thread that performed.
    if (compileStatus != 0 || wanted <= 0 || performanceThreadStarted || csoundLockedByExit || wanted == (int) csound->GetSr())
        return;

    const auto source = describeRateSource();
    const auto rate = juce::String (wanted) + " Hz";

    if (wanted != orchestraSampleRate)
        addConsoleMessage ("The instrument asks for " + juce::String (orchestraSampleRate) + " Hz; " + source + " runs at " + rate + ", so Csound runs at " + rate + ".");
    else
        addConsoleMessage (source.substring (0, 1).toUpperCase() + source.substring (1) + " runs at " + rate + ", the rate the instrument asks for, so Csound runs at " + rate + " again.");

    recompileAtRate (wanted != orchestraSampleRate ? wanted : 0);
}

juce::String VeltrimPluginAudioProcessor::describeRateSource() const
{
    return "the device";
}

void VeltrimPluginAudioProcessor::recompileAtRate (int sampleRateOverride)
{
    // Taken before the callback lock: the state lock is never taken while another is held.
    juce::StringPairArray fileTexts;

    {
        const juce::ScopedLock sl (stateLock);
        fileTexts = fileChannelTexts;
    }

    const juce::ScopedLock sl (getCallbackLock());

    if (csoundChannelList != nullptr)
        csoundDeleteChannelList (csound->GetCsound(), csoundChannelList);

    csoundChannelList = nullptr;
    csoundChannelCount = 0;

    // The old performance's closing report ("end of score", its amplitudes) would read as if
    // the instrument had stopped: the console shows the new compile's messages only.
    quietCsound = true;
    csound->Cleanup();
    csound->Reset();
    quietCsound = false;

    // The spectral views' channels went with the reset; the new compile binds them again.
    bindPvsFrameCopies (nullptr);

    // The new Csound has none of the directory lists' tables: a later request sends them again.
    {
        const juce::ScopedLock queueLock (channelEventQueue.getLock());
        functionTableStatements.forgetWhatCsoundHas();
    }

    configureCsound();
    compileStatus = compileInstrument (sampleRateOverride);
    csoundMidiIn.clear();
    csoundMidiOut.clear();

    if (compileStatus != 0)
    {
        // processBlock plays silence, as for a file that never compiled.
        csoundSpin = csoundSpout = nullptr;
        juce::Logger::writeToLog ("Csound couldn't compile your file");
        return;
    }

    readCompiledInstrument();

    // The sound files go on playing where they are, converted to the new rate.
    for (auto* source : soundfilerSources)
        source->setPlaybackSampleRate (getCsoundSampleRate());

    // The new Csound starts with empty channels: it gets every widget's value, and the file
    // buttons' texts, as the first reading gave them; the descriptions' channel slots belonged
    // to the old compile.
    {
        const juce::ScopedLock listLock (interactiveDescriptions.getLock());

        for (auto& description : interactiveDescriptions)
        {
            description.setChannelBinding (nullptr, nullptr);
            csound->SetChannel (description.getStringAttribute (DescriptionKeys::channel).toRawUTF8(),
                                (double) description.getNumberAttribute (DescriptionKeys::value));
        }
    }

    for (const auto& channel : fileTexts.getAllKeys())
        csound->SetChannel (channel.toRawUTF8(), const_cast<char*> (fileTexts[channel].toRawUTF8()));

    // What keeps slots of the old compile's channels binds them again, in the new Csound.
    {
        const juce::ScopedLock listLock (layoutDescriptions.getLock());
        createDisplayChannels (*csound, findDisplayChannels (layoutDescriptions));
    }

    bindPvsFrameCopies (csound->GetCsound());
    patternMatrices.csoundRecompiled (csound->GetCsound());
}
