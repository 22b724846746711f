#pragma once

#include <juce_core/juce_core.h>

#include <map>

/** The connections of the program's JACK ports to other programs (a recorder, a patchbay's
    routing), kept across a reopening of the audio device: reopening takes every connection of
    the program's JACK client away, and JUCE then connects its ports to the system's ports only.

    JUCE names its client "JUCEJack" (JACK adds "-01" and so on when several programs run); the
    program's own one is the client whose connections changed while its device reopened. JACK
    is loaded when it is there, as JUCE loads it, so the program still runs without it.

    Message thread only.
*/
class JackRouting
{
public:
    /** Opens a client of its own on the JACK server the program uses; without one (no JACK, no
        server) every call does nothing.
    */
    JackRouting();
    ~JackRouting();

    bool isConnected() const noexcept { return client != nullptr; }

    /** For each JUCE client on the server: each of its port's short names ("out_1") with the
        full names of the ports it is connected to.
    */
    using PortConnections = std::map<juce::String, juce::StringArray>;
    using Snapshot = std::map<juce::String, PortConnections>;

    Snapshot capture() const;

    /** After the device reopened: finds the one JUCE client whose connections changed since the
        snapshot (none, or more than one, and nothing is done) and gives each of its ports that
        the device uses again (JUCE connected it) the connections it had before, taking away
        the ones it did not have. Ports the device no longer uses stay unconnected, so that
        they stay unused. Returns the number of connections made.
    */
    int restore (const Snapshot& before) const;

private:
    struct Jack;

    const Jack* jack = nullptr;
    void* client = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JackRouting)
};
