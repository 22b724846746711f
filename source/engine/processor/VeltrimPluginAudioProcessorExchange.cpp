// Rendering through Csound one control period at a time, and the channel exchange.

#include "VeltrimPluginAudioProcessor.h"
#include "engine/description/DescriptionKeys.h"

#include <csPerfThread.hpp>
#include <cstring>

void VeltrimPluginAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    matchSampleRate (sampleRate);
    keyboardState.reset();

    // Room for a busy block's MIDI, so the audio thread seldom grows these buffers.
    csoundMidiIn.ensureSize ((size_t) midiBufferBytes);
    csoundMidiOut.ensureSize ((size_t) midiBufferBytes);
    controllerMidi.ensureSize ((size_t) midiBufferBytes);

    // The sound-file sources play Csound's periods, whatever the device's block size and rate.
    juce::ignoreUnused (sampleRate, samplesPerBlock);
}

void VeltrimPluginAudioProcessor::releaseResources()
{
    keyboardState.reset();
}

namespace
{
    // A run of frames between the host's planar float channels and Csound's interleaved frames
    // (width samples a frame), converted and scaled sample by sample exactly as
    // (MYFLT) sample * scale and (float) (sample * scale). Stereo, the usual case, goes through
    // both channels in one pass. Csound's buffers never overlap the host's; the host's channels
    // may, so the stores to them stay in frame order.
#if defined(__GNUC__)
#define VELTRIM_UNROLL_FOUR _Pragma ("GCC unroll 4")
#else
#define VELTRIM_UNROLL_FOUR
#endif

    void copyIntoFrames (MYFLT* __restrict dest, int width, const float* source, int count, double scale) noexcept
    {
        for (int i = 0; i < count; ++i)
            dest[i * width] = (MYFLT) source[i] * scale;
    }

    void copyStereoIntoFrames (MYFLT* __restrict dest, const float* left, const float* right, int count, double scale) noexcept
    {
        VELTRIM_UNROLL_FOUR
        for (int i = 0; i < count; ++i)
        {
            dest[2 * i] = (MYFLT) left[i] * scale;
            dest[2 * i + 1] = (MYFLT) right[i] * scale;
        }
    }

    void copyOutOfFrames (float* dest, const MYFLT* __restrict source, int width, int count, double scale) noexcept
    {
        for (int i = 0; i < count; ++i)
            dest[i] = (float) (source[i * width] * scale);
    }

    void copyStereoOutOfFrames (float* left, float* right, const MYFLT* __restrict source, int count, double scale) noexcept
    {
        VELTRIM_UNROLL_FOUR
        for (int i = 0; i < count; ++i)
        {
            left[i] = (float) (source[2 * i] * scale);
            right[i] = (float) (source[2 * i + 1] * scale);
        }
    }

#undef VELTRIM_UNROLL_FOUR
} // namespace

void VeltrimPluginAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const int numSamples = buffer.getNumSamples();

    // Suspended, not compiled, or ended through an exit jump: silence. Whatever Csound sent
    // out before stays unsent.
    if (isSuspended() || compileStatus != 0 || csoundLockedByExit)
    {
        buffer.clear();
        midiMessages.clear();
        return;
    }

    keyboardState.processNextMidiBuffer (midiMessages, 0, numSamples, true);

    {
        const juce::ScopedLock sl (getCallbackLock());

        // Csound reads its MIDI only when a control period starts, and a block may hold none:
        // the events wait here until readMidiInput takes them, within the room prepareToPlay
        // made, so that the audio thread never grows the buffer.
        if (csoundMidiIn.data.size() + midiMessages.data.size() <= midiBufferBytes)
            csoundMidiIn.addEvents (midiMessages, 0, -1, 0);

        controllerMidi.clear();
        controllerMidi.addEvents (midiMessages, 0, -1, 0);
    }

    const int numInputs = getTotalNumInputChannels();

    if (numInputs == 0)
        buffer.clear();

    const int numChannels = buffer.getNumChannels();
    auto* const* channels = buffer.getArrayOfWritePointers();
    const int outputWidth = csoundOutputChannels;
    // Csound's input buffer is GetNchnlsInput samples wide per frame, which may differ from
    // its output width: every input index is taken from the input count.
    const int inputWidth = csoundInputChannels;
    const int fedInputs = juce::jmin (numInputs, inputWidth, numChannels);
    const int ksmps = csoundKsmps;
    const double scaleIn = zeroDbfs;
    const double scaleOut = 1.0 / zeroDbfs;

    bool endedInThisBlock = false;

    for (int frame = 0; frame < numSamples;)
    {
        // Once the performance has ended, the rest of the block stays silent: Csound is not
        // asked for another period (after exitnow it would not come back).
        if (kPeriodPosition >= ksmps && ! endedInThisBlock)
        {
            {
                const juce::ScopedLock sl (getCallbackLock());

                exchangeCounter = exchangeCounter > 10 ? 0 : exchangeCounter + 1;

                if (exchangeCounter == 0)
                {
                    writeMessagesToCsound();
                    readChannelsFromCsound();
                }

                if (soundfilerSources.size() > 0)
                    sendSoundfilerAudio (ksmps);

                patternMatrices.advance (ksmps);
                performResult = csound->PerformKsmps();

                if (performResult != 0)
                {
                    endedInThisBlock = true;

                    if (endedThroughExitJump (performResult))
                    {
                        exitJumpThread = juce::Thread::getCurrentThreadId();
                        csoundLockedByExit = true;
                    }

                    suspendProcessing (true);
                    appendCsoundMessage (performanceEndedMessage, (int) std::strlen (performanceEndedMessage), true);
                    sendChangeMessage();
                }
            }

            kPeriodPosition = 0;
        }

        // The frames up to the next period boundary (or, once no period will start again in
        // this block, the rest of it) move in one go, channel by channel.
        const int count = endedInThisBlock ? numSamples - frame
                                           : juce::jmin (numSamples - frame, ksmps - kPeriodPosition);

        if (performResult != 0)
        {
            for (int c = 0; c < numChannels; ++c)
                juce::FloatVectorOperations::clear (channels[c] + frame, count);
        }
        else
        {
            MYFLT* const in = csoundSpin + kPeriodPosition * inputWidth;
            const MYFLT* const out = csoundSpout + kPeriodPosition * outputWidth;

            if (fedInputs == 2 && inputWidth == 2)
            {
                copyStereoIntoFrames (in, channels[0] + frame, channels[1] + frame, count, scaleIn);
            }
            else
            {
                for (int c = 0; c < fedInputs; ++c)
                    copyIntoFrames (in + c, inputWidth, channels[c] + frame, count, scaleIn);

                for (int c = fedInputs; c < inputWidth; ++c)
                    for (int i = 0; i < count; ++i)
                        in[i * inputWidth + c] = 0.0;
            }

            int copiedOutputs = 0;

            if (outputWidth == 2 && numChannels >= 2)
            {
                copyStereoOutOfFrames (channels[0] + frame, channels[1] + frame, out, count, scaleOut);
                copiedOutputs = 2;
            }

            for (int c = copiedOutputs; c < numChannels; ++c)
            {
                if (c < outputWidth)
                    copyOutOfFrames (channels[c] + frame, out + c, outputWidth, count, scaleOut);
                else
                    juce::FloatVectorOperations::clear (channels[c] + frame, count);
            }
        }

        kPeriodPosition += count;
        frame += count;
    }

    // What leaves the block is the MIDI Csound sent during it.
    midiMessages.swapWith (csoundMidiOut);
    csoundMidiOut.clear();
}

void VeltrimPluginAudioProcessor::performanceThreadTick (void* data)
{
    auto* processor = static_cast<VeltrimPluginAudioProcessor*> (data);
    processor->writeMessagesToCsound();
    processor->readChannelsFromCsound();
    processor->patternMatrices.advance (processor->csoundKsmps);
}

void VeltrimPluginAudioProcessor::writeMessagesToCsound()
{
    const juce::ScopedLock sl (channelEventQueue.getLock());
    const int count = channelEventQueue.getEventCount();

    for (int i = 0; i < count; ++i)
    {
        const auto event = channelEventQueue.getEvent (i);

        if (event.type == DescriptionKeys::directoryListType)
        {
            functionTableStatements.handTo (*csound);
        }
        else
        {
            const auto* name = event.channel.toRawUTF8();

            // A widget handing back the value it was shown must not overwrite what the
            // orchestra has written since: the newest value wins.
            if (event.repeatsKnownValue && csound->GetChannel (name) != event.value)
                continue;

            csound->SetChannel (name, event.value);
        }
    }

    channelEventQueue.clearEvents();
}

void VeltrimPluginAudioProcessor::readChannelsFromCsound()
{
    auto* const instance = csound->GetCsound();

    {
        const juce::ScopedLock sl (interactiveDescriptions.getLock());

        for (auto& description : interactiveDescriptions)
        {
            // Each description keeps the slot its channel text led to, so the name is looked up
            // once per reading rather than at every exchange. Csound's GetChannel finds the same
            // slot (creating the channel when it is missing) and reads it; a channel it cannot
            // give (an empty name, one of another kind) reads as 0 and is asked for again next time.
            void* slot = nullptr;

            if (! description.findChannelBinding (instance, slot))
            {
                const auto name = description.getStringAttribute (DescriptionKeys::channel);
                MYFLT* found = nullptr;

                if (name.isNotEmpty() && csoundGetChannelPtr (instance, &found, name.toRawUTF8(), CSOUND_CONTROL_CHANNEL | CSOUND_OUTPUT_CHANNEL) == CSOUND_SUCCESS && found != nullptr)
                {
                    description.setChannelBinding (instance, found);
                    slot = found;
                }
            }

            MYFLT value = 0.0;

            if (slot != nullptr)
                __atomic_load (static_cast<MYFLT*> (slot), &value, __ATOMIC_RELAXED); // as GetChannel reads it

            description.setNumberAttribute (DescriptionKeys::value, (float) value);
        }
    }

    {
        const juce::ScopedLock sl (layoutDescriptions.getLock());

        // Function-table displays and VU meters show what the orchestra writes into their channels.
        for (auto& description : layoutDescriptions)
        {
            if (! description.stringAttributeEquals (DescriptionKeys::type, DescriptionKeys::tableType) && ! description.stringAttributeEquals (DescriptionKeys::type, DescriptionKeys::vumeterType))
                continue;

            for (int k = 0; k < description.getNumChannels(); ++k)
                description.setTableValue (k, (float) csound->GetChannel (description.getChannel (k).toRawUTF8()));
        }
    }

    // Spectral views show the newest frame of their pvs channels, copied here for the panel.
    for (auto* copy : pvsFrameCopies)
        copy->copyFromCsound();
}

void VeltrimPluginAudioProcessor::callCsound (const std::function<void (Csound&)>& call)
{
    const juce::ScopedLock sl (getCallbackLock());

    // Csound's own performance thread renders without the callback lock; its message queue
    // is the way to hold it between two periods.
    auto* thread = performanceThread.get();
    const bool pause = thread != nullptr && thread->isRunning() != 0;

    if (pause)
    {
        thread->Pause();
        thread->FlushMessageQueue();
    }

    call (*csound);

    if (pause)
        thread->Play();
}

juce::StringArray VeltrimPluginAudioProcessor::queueFunctionTableStatements (const juce::StringArray& statements)
{
    const juce::ScopedLock sl (channelEventQueue.getLock());
    auto queued = functionTableStatements.queueChanges (statements);
    channelEventQueue.addEvent ({}, 0.0, DescriptionKeys::directoryListType);
    return queued;
}

namespace
{
    // Samples copied under one holding of the callback lock: a few dozen microseconds' work,
    // far below a control period.
    constexpr int tableReadChunkLength = 1 << 16;

    // How often a table that Csound keeps making again with another length is read anew.
    constexpr int maxTableReadAttempts = 3;
} // namespace

juce::Array<float> VeltrimPluginAudioProcessor::readCsoundTable (int tableNumber)
{
    // A table can hold minutes of sound: copied whole under the callback lock, it would keep
    // the audio thread waiting for many periods. The room is made before the lock is taken and
    // the samples are copied a chunk at a time, the lock released between chunks. Csound may
    // make the table again between two chunks, so each chunk looks the table up afresh; a table whose
    // length changed is read again from its start.
    int length = 0;
    callCsound ([&length, tableNumber] (Csound& instance)
                {
        MYFLT* data = nullptr;
        length = instance.GetTable (data, tableNumber); });

    juce::Array<float> values;

    for (int attempt = 0; attempt < maxTableReadAttempts && length > 0; ++attempt)
    {
        values.resize (length); // zeroed, so its pages are in place before the lock is taken
        auto* const destination = values.getRawDataPointer();
        bool sameTable = true;

        for (int start = 0; sameTable && start < length; start += tableReadChunkLength)
        {
            callCsound ([&] (Csound& instance)
                        {
                MYFLT* data = nullptr;
                const int lengthNow = instance.GetTable (data, tableNumber);

                if (lengthNow != length || data == nullptr)
                {
                    sameTable = false;
                    length = lengthNow;
                    return;
                }

                const int end = juce::jmin (length, start + tableReadChunkLength);

                for (int i = start; i < end; ++i)
                    destination[i] = (float) data[i]; });
        }

        if (sameTable)
            return values;
    }

    return {};
}

//==============================================================================
void VeltrimPluginAudioProcessor::addSoundfilerSource (const juce::String& file, const juce::StringArray& channelNames)
{
    const auto path = getInstrumentFolder().getChildFile (file);
    juce::Logger::writeToLog (file.isNotEmpty() && path.existsAsFile() ? "File exists" : "Sound filer can't find file");

    // The read-ahead fills while no lock is held; only the appending waits for the audio thread.
    auto source = std::make_unique<VeltrimAudioSource> (file, getKPeriodLength(), 2, getInstrumentFolder());
    source->channelNames = channelNames;
    source->setPlaybackSampleRate (getCsoundSampleRate());

    const juce::ScopedLock sl (getCallbackLock());
    soundfilerSources.add (source.release());
}

void VeltrimPluginAudioProcessor::sendSoundfilerAudio (int ksmps)
{
    if (soundfilerBlock.getNumSamples() < ksmps)
        return;

    auto* instance = csound->GetCsound();

    for (auto* source : soundfilerSources)
    {
        source->renderBlock (soundfilerBlock, ksmps);

        for (int j = 0; j < juce::jmin (2, source->channelNames.size()); ++j)
        {
            MYFLT* channelBuffer = nullptr;

            if (csoundGetChannelPtr (instance, &channelBuffer, source->channelNames[j].toRawUTF8(),
                                     CSOUND_AUDIO_CHANNEL | CSOUND_INPUT_CHANNEL) != 0 ||
                channelBuffer == nullptr)
            {
                // Said once per source, not at every period from the audio thread.
                if (! source->channelErrorReported)
                {
                    source->channelErrorReported = true;
                    juce::Logger::writeToLog ("error sending audio to Csound");
                }

                continue;
            }

            const float* samples = soundfilerBlock.getReadPointer (j);

            for (int i = 0; i < ksmps; ++i)
                channelBuffer[i] = (MYFLT) samples[i];
        }
    }
}
