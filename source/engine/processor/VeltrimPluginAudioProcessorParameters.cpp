// Host parameters over the interactive descriptions, MIDI to and from Csound, and the
// host-information channels.

#include "VeltrimPluginAudioProcessor.h"
#include "engine/description/DescriptionKeys.h"
#include <iostream>

// A host parameter index is a position in this list, so adding, removing or reordering
// descriptions changes which parameter an index means.
int VeltrimPluginAudioProcessor::getNumParameters()
{
    return interactiveDescriptions.size();
}

const juce::String VeltrimPluginAudioProcessor::getParameterName (int index)
{
    // The lock is held until the string has been taken, since getReference gives a reference into
    // the list itself. A negative or too large index falls through to an empty name.
    const juce::ScopedLock sl (interactiveDescriptions.getLock());

    if (juce::isPositiveAndBelow (index, interactiveDescriptions.size()))
        return interactiveDescriptions.getReference (index).getStringAttribute (DescriptionKeys::channel);

    return {};
}

// Gives the value last stored in the description, by setParameter or by readChannelsFromCsound,
// without asking Csound. A change made by the orchestra therefore shows only after the next
// exchange.
float VeltrimPluginAudioProcessor::getParameter (int index)
{
    const juce::ScopedLock sl (interactiveDescriptions.getLock());

    if (juce::isPositiveAndBelow (index, interactiveDescriptions.size()))
        return interactiveDescriptions.getReference (index).getNumberAttribute (DescriptionKeys::value);

    return 0.0f;
}

const juce::String VeltrimPluginAudioProcessor::getParameterText (int index)
{
    const juce::ScopedLock sl (interactiveDescriptions.getLock());

    if (juce::isPositiveAndBelow (index, interactiveDescriptions.size()))
    {
        // Halves round away from zero (0.125 reads "0.13"), as the text always has; JUCE's
        // own two-place writing now rounds them to even.
        const auto value = (double) interactiveDescriptions.getReference (index).getNumberAttribute (DescriptionKeys::value);
        return juce::String (std::round (value * 100.0) / 100.0, 2);
    }

    return {};
}

// The description takes the new value at once, so getParameter returns it straight away, while
// Csound receives it when writeMessagesToCsound next empties the queue. An index outside the list
// changes nothing and queues nothing.
void VeltrimPluginAudioProcessor::setParameter (int index, float newValue)
{
    juce::String channel, type;
    bool repeatsKnownValue = false;

    {
        const juce::ScopedLock sl (interactiveDescriptions.getLock());

        if (! juce::isPositiveAndBelow (index, interactiveDescriptions.size()))
            return;

        auto& description = interactiveDescriptions.getReference (index);
        // Must be compared before the store below, which would make the two equal. Example: the
        // description holds 0.5 and the orchestra has since written 0.8. Handing back 0.5 sets the
        // flag, and writeMessagesToCsound drops the event because 0.8 differs from 0.5. A move to
        // 0.6 leaves the flag clear and is written.
        repeatsKnownValue = description.getNumberAttribute (DescriptionKeys::value) == newValue;
        description.setNumberAttribute (DescriptionKeys::value, newValue);
        // Channel and type are copied out because the reference must not be used once the lock is
        // released.
        channel = description.getStringAttribute (DescriptionKeys::channel);
        type = description.getStringAttribute ("type");
    }

    // The list's lock is released before the queue's is taken: never both at once.
    channelEventQueue.addEvent (channel, (double) newValue, type, repeatsKnownValue);
}

const juce::String VeltrimPluginAudioProcessor::getInputChannelName (int channelIndex) const
{
    if (juce::isPositiveAndBelow (channelIndex, interactiveDescriptions.size()))
        return juce::String (channelIndex + 1);

    return {};
}

const juce::String VeltrimPluginAudioProcessor::getOutputChannelName (int channelIndex) const
{
    return getInputChannelName (channelIndex);
}

bool VeltrimPluginAudioProcessor::isInputChannelStereoPair (int) const
{
    return true;
}

bool VeltrimPluginAudioProcessor::isOutputChannelStereoPair (int) const
{
    return true;
}

//==============================================================================
void VeltrimPluginAudioProcessor::timerCallback()
{
    // Layout editing holds back only the host-information channels; the XY automations below are
    // updated either way.
    if (! isLayoutEditing())
    {
        auto* currentPlayHead = getPlayHead();
        // Stays empty without a play head or when the host gives no position. Nothing is written
        // then, and the channels keep their last values.
        juce::Optional<juce::AudioPlayHead::PositionInfo> position;

        if (currentPlayHead != nullptr)
            position = currentPlayHead->getPosition();

        if (position.hasValue())
        {
            // Callback lock first (inside callCsound), then the list's: the order the design allows.
            callCsound ([this, &position] (Csound& instance)
                        {
                // Taking these two locks the other way round could deadlock with processBlock,
                // which already holds the callback lock when readChannelsFromCsound asks for this
                // one.
                const juce::ScopedLock listLock (layoutDescriptions.getLock());

                for (const auto& description : layoutDescriptions)
                {
                    const auto type = description.getStringAttribute ("type");
                    // A reading the host leaves out is sent as 0, so a host without a tempo sets
                    // the hostbpm channel to 0. Descriptions of other types leave the chain
                    // through continue, and their channels are not touched.
                    double value = 0.0;

                    if (type == "hostbpm")
                        value = position->getBpm().orFallback (0.0);
                    else if (type == "hosttime")
                        value = position->getTimeInSeconds().orFallback (0.0);
                    else if (type == "hostplaying")
                        value = position->getIsPlaying() ? 1.0 : 0.0;
                    else if (type == "hostrecording")
                        value = position->getIsRecording() ? 1.0 : 0.0;
                    else if (type == "hostppqpos")
                        value = position->getPpqPosition().orFallback (0.0);
                    else
                        continue;

                    // Written directly, not through channelEventQueue, so the value is in Csound
                    // before callCsound returns.
                    instance.SetChannel (description.getStringAttribute (DescriptionKeys::channel).toRawUTF8(), value);
                } });
        }
    }

    for (auto* automation : xyAutomations)
        automation->update();
}

void VeltrimPluginAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* automation = dynamic_cast<XYPadAutomation*> (source))
    {
        // One pad drives two neighbouring parameters: with paramIndex 4, x goes to 4 and y to 5.
        // The two descriptions must stay next to each other, x first.
        setParameterNotifyingHost (automation->paramIndex, automation->getXValue());
        setParameterNotifyingHost (automation->paramIndex + 1, automation->getYValue());
    }
}

//==============================================================================
int VeltrimPluginAudioProcessor::openMidiInput (CSOUND* instance, void** userData, const char*)
{
    *userData = csoundGetHostData (instance);

    if (*userData == nullptr)
        std::cout << "\n\ncan't open midi in\n\n";

    // Returns 0 even for null host data, so readMidiInput has to test its userData itself.
    return 0;
}

// The host data stored here comes back as userData in writeMidiOutput, which casts it to the
// processor. It must therefore point to this class and outlive the performance.
int VeltrimPluginAudioProcessor::openMidiOutput (CSOUND* instance, void** userData, const char*)
{
    *userData = csoundGetHostData (instance);

    if (*userData == nullptr)
        juce::Logger::writeToLog ("\n\ncan't open midi out\n\n");

    return 0;
}

// Turns the events gathered by processBlock into raw bytes and returns how many were written. When
// processBlock renders, this runs inside PerformKsmps, with the callback lock that also covers the
// adding of events.
int VeltrimPluginAudioProcessor::readMidiInput (CSOUND*, void* userData, unsigned char* buffer, int numBytes)
{
    auto* processor = static_cast<VeltrimPluginAudioProcessor*> (userData);

    if (processor == nullptr)
    {
        std::cout << "\n\nInvalid";
        return 0;
    }

    auto& midiIn = processor->csoundMidiIn;

    // Each message passed on takes three bytes. With less room than that, the events stay waiting
    // for a later call.
    if (midiIn.isEmpty() || numBytes < 3)
        return 0;

    int written = 0;

    for (const auto metadata : midiIn)
    {
        if (numBytes - written < 3)
            break;

        const auto message = metadata.getMessage();
        // JUCE numbers channels 1 to 16 and the status byte holds 0 to 15: channel 10 gives 9, so
        // its note-on starts with 0x99. Messages without a channel report 0, and the limit keeps
        // the result from becoming -1.
        const int channelBits = juce::jlimit (1, 16, message.getChannel()) - 1;

        if (message.isNoteOn()) // a velocity above 0
        {
            buffer[written++] = (unsigned char) (0x90 + channelBits);
            buffer[written++] = (unsigned char) message.getNoteNumber();
            buffer[written++] = message.getVelocity();
        }
        else if (message.isNoteOff()) // including note-on with velocity 0
        {
            // A note-on with velocity 0 on channel 1 comes in as 0x90 and goes to Csound as 0x80,
            // still with velocity 0.
            buffer[written++] = (unsigned char) (0x80 + channelBits);
            buffer[written++] = (unsigned char) message.getNoteNumber();
            buffer[written++] = message.getVelocity();
        }
        else if (message.isController())
        {
            buffer[written++] = (unsigned char) (0xB0 + channelBits);
            buffer[written++] = (unsigned char) message.getControllerNumber();
            buffer[written++] = (unsigned char) message.getControllerValue();
        }
    }

    // Without this, the next period would read the same events again and repeat the notes.
    midiIn.clear();
    return written;
}

int VeltrimPluginAudioProcessor::writeMidiOutput (CSOUND*, void* userData, const unsigned char* buffer, int numBytes)
{
    auto* processor = static_cast<VeltrimPluginAudioProcessor*> (userData);

    if (processor == nullptr)
    {
        juce::Logger::writeToLog ("\n\nInvalid");
        return 0;
    }

    // Position 0 puts the message at the start of the block, whichever period sent it.
    // processBlock hands the buffer to the host when the block ends.
    if (numBytes > 0)
        processor->csoundMidiOut.addEvent (buffer, numBytes, 0);

    return numBytes;
}
