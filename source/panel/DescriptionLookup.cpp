#include "DescriptionLookup.h"

#include "engine/processor/VeltrimPluginAudioProcessor.h"

namespace
{
    /** The key under which names are found ignoring case. Two names are equal ignoring case
        when their characters are equal once each is upper-cased, so that fold finds exactly
        the names that juce::String::equalsIgnoreCase matches.
    */
    juce::String fold (const juce::String& name)
    {
        return name.toUpperCase();
    }
}

void DescriptionLookup::rebuild (VeltrimPluginAudioProcessor& processor)
{
    clear();
    numIndexed = processor.getInteractiveDescriptionCount();

    for (int i = 0; i < numIndexed; ++i)
    {
        const auto& description = processor.getInteractiveDescription (i);
        const auto name = description.getStringAttribute ("name");

        byName[name].add (i);
        byFoldedName[fold (name)].add (i);
        byChannel[description.getStringAttribute ("channel")].add (i);
    }
}

void DescriptionLookup::clear()
{
    byName.clear();
    byFoldedName.clear();
    byChannel.clear();
    numIndexed = 0;
}

const juce::Array<int>& DescriptionLookup::findByName (const juce::String& name) const
{
    return find (byName, name);
}

const juce::Array<int>& DescriptionLookup::findByNameIgnoringCase (const juce::String& name) const
{
    return find (byFoldedName, fold (name));
}

const juce::Array<int>& DescriptionLookup::findByChannel (const juce::String& channel) const
{
    return find (byChannel, channel);
}

const juce::Array<int>& DescriptionLookup::find (const Index& index, const juce::String& key)
{
    static const juce::Array<int> none;
    const auto found = index.find (key);
    return found != index.end() ? found->second : none;
}
