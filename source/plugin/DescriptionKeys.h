#pragma once

#include <juce_core/juce_core.h>

/** Description keys and event types that the audio-thread code compares and looks up, made
    once so that the exchange builds no strings while it runs.
*/
namespace DescriptionKeys
{
    inline const juce::String value ("value");
    inline const juce::String channel ("channel");
    inline const juce::String type ("type");
    inline const juce::String tableType ("table");
    inline const juce::String directoryListType ("directoryList");
}
