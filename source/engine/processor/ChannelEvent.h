#pragma once

#include "engine/VeltrimUtils.h"

/** One channel write waiting for Csound: a control channel, its value and the type word of the
    widget that sent it ("hslider", "table", "directoryList", ...). A plain value, copied freely.
*/
class ChannelEvent : public VeltrimUtils
{
public:
    ChannelEvent() = default;

    ChannelEvent (juce::String channelName, double newValue, juce::String widgetType, bool repeats = false)
        : channel (std::move (channelName)), value (newValue), type (std::move (widgetType)), repeatsKnownValue (repeats)
    {
    }

    juce::String channel; // empty for "directoryList"
    double value = 0.0;
    juce::String type;
    // The value is the one the processor already held (a widget showing what the exchange read
    // back hands it on again): when Csound's channel has moved on since, the newer value stays.
    bool repeatsKnownValue = false;
};
