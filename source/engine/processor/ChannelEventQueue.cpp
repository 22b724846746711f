#include "ChannelEventQueue.h"

ChannelEventQueue::ChannelEventQueue()
{
    // Room for a busy panel's worth of events between two exchanges, so that adding seldom
    // reallocates while the audio thread waits on the lock.
    events.ensureStorageAllocated (256);
}

void ChannelEventQueue::addEvent (const juce::String& channel, double value, const juce::String& type,
                                  bool repeatsKnownValue)
{
    events.add (ChannelEvent (channel, value, type, repeatsKnownValue));
}

int ChannelEventQueue::getEventCount() const
{
    return events.size();
}

ChannelEvent ChannelEventQueue::getEvent (int index) const
{
    return events[index];
}

void ChannelEventQueue::clearEvents()
{
    events.clearQuick();
}
