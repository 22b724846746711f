#pragma once

#include "WidgetDescription.h"

/** Description keys and event types that the audio-thread code compares and looks up, made
    once so that the exchange builds no strings and searches no key tables while it runs.
*/
namespace DescriptionKeys
{
    inline const WidgetDescription::AttributeKey value ("value");
    inline const WidgetDescription::AttributeKey channel ("channel");
    inline const WidgetDescription::AttributeKey type ("type");
    inline const juce::String tableType ("table");
    inline const juce::String vumeterType ("vumeter");
    inline const juce::String directoryListType ("directoryList");
}
