#pragma once

#include "../VeltrimUtils.h"

/** One channel write waiting for Csound: a control channel, its value and the type word of the
    widget that sent it ("hslider", "table", "directoryList", ...). A plain value, copied freely.
*/
class ChannelEvent : public VeltrimUtils
{
public:
    ChannelEvent() = default;

    ChannelEvent (juce::String channelName, double newValue, juce::String widgetType)
        : channel (std::move (channelName)), value (newValue), type (std::move (widgetType))
    {
    }

    juce::String channel; // empty for "directoryList"
    double value = 0.0;
    juce::String type;
};
