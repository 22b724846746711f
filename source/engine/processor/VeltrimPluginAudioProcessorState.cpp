// The processor's state as a host saves it with its session: the interactive widgets' channel
// values, the texts file buttons gave their channels, and the instrument's file name.

#include "VeltrimPluginAudioProcessor.h"
#include "engine/description/DescriptionKeys.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace
{
    const juce::Identifier stateTag ("VeltrimState");
    const juce::Identifier parameterTag ("Parameter");
    const juce::Identifier fileChannelTag ("FileChannel");
    const juce::Identifier versionKey ("version");
    const juce::Identifier instrumentFileKey ("instrumentFile");
    const juce::Identifier indexKey ("index");
    const juce::Identifier channelKey ("channel");
    const juce::Identifier valueKey ("value");
    const juce::Identifier textKey ("text");

    /** A number written whole and finite, or nothing: a damaged attribute must not become 0. */
    std::optional<double> readNumber (const juce::XmlElement& element, const juce::Identifier& key)
    {
        if (! element.hasAttribute (key.toString()))
            return {};

        const auto text = element.getStringAttribute (key).trim();

        if (text.isEmpty())
            return {};

        char* end = nullptr;
        const auto value = std::strtod (text.toRawUTF8(), &end);

        if (end == nullptr || *end != '\0' || ! std::isfinite (value))
            return {};

        return value;
    }

    struct SavedValue
    {
        int index = -1;
        juce::String channel;
        float value = 0.0f;
    };

    struct SavedState
    {
        juce::Array<SavedValue> values;
        juce::StringPairArray fileTexts { false }; // Csound's channel names are case-sensitive
    };

    /** The XML of a block this processor wrote, or nullptr for anything else. */
    std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= 0)
            return {};

        auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

        if (xml == nullptr || ! xml->hasTagName (stateTag.toString()))
            return {};

        const auto version = readNumber (*xml, versionKey);

        if (! version.has_value() || *version < 1.0)
            return {};

        return xml;
    }

    /** The usable entries of a state; damaged ones are left out. */
    SavedState readEntries (const juce::XmlElement& xml)
    {
        SavedState state;

        for (auto* child : xml.getChildWithTagNameIterator (parameterTag.toString()))
        {
            const auto channel = child->getStringAttribute (channelKey);
            const auto value = readNumber (*child, valueKey);

            if (channel.isEmpty() || ! value.has_value())
                continue;

            const auto index = readNumber (*child, indexKey);
            state.values.add ({ index.has_value() ? (int) *index : -1, channel, (float) *value });
        }

        for (auto* child : xml.getChildWithTagNameIterator (fileChannelTag.toString()))
        {
            const auto channel = child->getStringAttribute (channelKey);

            if (channel.isNotEmpty() && child->hasAttribute (textKey.toString()))
                state.fileTexts.set (channel, child->getStringAttribute (textKey));
        }

        return state;
    }

    /** The saved value for parameter index on the channel: the one saved at the same index when
        there is one (two widgets may share a channel), else one saved on that channel. Of
        several, the last wins: states handed in one after the other are kept in that order.
    */
    const SavedValue* findSavedValue (const SavedState& state, int index, const juce::String& channel)
    {
        const SavedValue* atIndex = nullptr;
        const SavedValue* onChannel = nullptr;

        for (const auto& saved : state.values)
        {
            if (saved.channel != channel)
                continue;

            onChannel = &saved;

            if (saved.index == index)
                atIndex = &saved;
        }

        return atIndex != nullptr ? atIndex : onChannel;
    }
} // namespace

//==============================================================================
void VeltrimPluginAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    {
        // Before the section has been read, what was handed in earlier is all there is to keep.
        const juce::ScopedLock sl (stateLock);

        if (! descriptionsRead && pendingState != nullptr)
        {
            destData.reset();
            copyXmlToBinary (*pendingState, destData);
            return;
        }
    }

    juce::XmlElement xml (stateTag);
    xml.setAttribute (versionKey, stateVersion);
    xml.setAttribute (instrumentFileKey, instrumentFile.getFullPathName());

    {
        const juce::ScopedLock sl (interactiveDescriptions.getLock());

        for (int i = 0; i < interactiveDescriptions.size(); ++i)
        {
            const auto& description = interactiveDescriptions.getReference (i);
            auto* entry = xml.createNewChildElement (parameterTag);
            entry->setAttribute (indexKey, i);
            entry->setAttribute (channelKey, description.getStringAttribute (DescriptionKeys::channel));
            entry->setAttribute (valueKey, (double) description.getNumberAttribute (DescriptionKeys::value));
        }
    }

    const auto fileChannels = getFileButtonChannels();

    {
        const juce::ScopedLock sl (stateLock);

        for (const auto& channel : fileChannels)
        {
            if (! fileChannelTexts.containsKey (channel))
                continue;

            auto* entry = xml.createNewChildElement (fileChannelTag);
            entry->setAttribute (channelKey, channel);
            entry->setAttribute (textKey, fileChannelTexts[channel]);
        }
    }

    destData.reset();
    copyXmlToBinary (xml, destData);
}

void VeltrimPluginAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto state = parseStateBlock (data, sizeInBytes);

    if (state == nullptr)
        return;

    {
        // The check and the keeping share one lock with applyPendingState, so a reading that
        // ends between them still finds the state.
        const juce::ScopedLock sl (stateLock);

        if (! descriptionsRead)
        {
            // States handed in one after another add up, as they would once applied.
            if (pendingState == nullptr)
            {
                pendingState = std::move (state);
            }
            else
            {
                pendingState->setAttribute (instrumentFileKey, state->getStringAttribute (instrumentFileKey));

                while (auto* child = state->getFirstChildElement())
                {
                    state->removeChildElement (child, false);
                    pendingState->addChildElement (child);
                }
            }

            return;
        }
    }

    applyState (*state);
}

void VeltrimPluginAudioProcessor::applyState (const juce::XmlElement& xml)
{
    const auto state = readEntries (xml);

    // Through the parameters, so that Csound gets each value at the next exchange and the
    // panel's timer shows it; channels the instrument no longer has find no parameter.
    for (int i = 0; i < getNumParameters(); ++i)
        if (const auto* saved = findSavedValue (state, i, getParameterName (i)))
            setParameterNotifyingHost (i, saved->value);

    for (const auto& channel : getFileButtonChannels())
        if (state.fileTexts.containsKey (channel))
            setFileChannelText (channel, state.fileTexts[channel]);
}

void VeltrimPluginAudioProcessor::applyPendingState()
{
    std::unique_ptr<juce::XmlElement> state;

    {
        const juce::ScopedLock sl (stateLock);
        descriptionsRead = true;
        state = std::move (pendingState);
    }

    if (state != nullptr)
        applyState (*state);
}

juce::StringArray VeltrimPluginAudioProcessor::getFileButtonChannels() const
{
    juce::StringArray channels;
    const juce::ScopedLock sl (layoutDescriptions.getLock());

    for (const auto& description : layoutDescriptions)
        if (description.getStringAttribute ("type") == "filebutton")
            channels.addIfNotAlreadyThere (description.getStringAttribute (DescriptionKeys::channel));

    return channels;
}

//==============================================================================
void VeltrimPluginAudioProcessor::setFileChannelText (const juce::String& channel, const juce::String& text)
{
    {
        const juce::ScopedLock sl (stateLock);
        fileChannelTexts.set (channel, text);
    }

    callCsound ([&channel, &text] (Csound& instance)
                { instance.SetChannel (channel.toRawUTF8(), const_cast<char*> (text.toRawUTF8())); });
}

juce::String VeltrimPluginAudioProcessor::getFileChannelText (const juce::String& channel) const
{
    const juce::ScopedLock sl (stateLock);
    return fileChannelTexts[channel];
}
