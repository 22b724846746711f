#pragma once

#include "ChannelEvent.h"

/** Channel writes queued on the message thread until the next exchange sends them to Csound,
    in the order they were added; nothing is merged or dropped.
    Every operation takes the queue's own lock, so any thread may call them; the exchange holds
    getLock() across its whole drain, and whoever replaces the directory list's score lines
    holds it too.
*/
class ChannelEventQueue : public VeltrimUtils
{
public:
    ChannelEventQueue();

    /** Appends one event; repeatsKnownValue marks a value the processor already held (see
        ChannelEvent). Any thread (usually the message thread).
    */
    void addEvent (const juce::String& channel, double value, const juce::String& type,
                   bool repeatsKnownValue = false);

    /** Number of waiting events. Any thread. */
    int getEventCount() const;

    /** A copy of event index (a default event when out of range). Any thread. */
    ChannelEvent getEvent (int index) const;

    /** Removes every event, keeping the storage so the audio thread does not free memory. */
    void clearEvents();

    /** The queue's lock, for holding it across several operations. */
    const juce::CriticalSection& getLock() const noexcept { return events.getLock(); }

private:
    juce::Array<ChannelEvent, juce::CriticalSection> events;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelEventQueue)
};
