#pragma once

#include <juce_core/juce_core.h>
#include <unordered_map>

class VeltrimPluginAudioProcessor;

/** Finds the processor's interactive descriptions by their "name" (exactly or ignoring case)
    and by their "channel" without walking the list. It is an index over one reading of the
    descriptions: the panel makes it whenever it builds its widgets, which it does after every
    reading. Several descriptions may share a name or a channel; each is listed, in description
    order. Message thread only.
*/
class DescriptionLookup
{
public:
    /** Indexes the processor's current interactive descriptions. */
    void rebuild (VeltrimPluginAudioProcessor& processor);

    void clear();

    /** The number of descriptions indexed by the last rebuild. */
    int getNumIndexed() const noexcept { return numIndexed; }

    /** The indices of the descriptions whose "name" equals the name exactly; empty if none. */
    const juce::Array<int>& findByName (const juce::String& name) const;

    /** The indices of the descriptions whose "name" equals the name ignoring case. */
    const juce::Array<int>& findByNameIgnoringCase (const juce::String& name) const;

    /** The indices of the descriptions bound to the channel (compared exactly). */
    const juce::Array<int>& findByChannel (const juce::String& channel) const;

private:
    using Index = std::unordered_map<juce::String, juce::Array<int>>;

    static const juce::Array<int>& find (const Index& index, const juce::String& key);

    Index byName, byFoldedName, byChannel;
    int numIndexed = 0;
};
