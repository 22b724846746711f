/*
 * Reads and repairs the connections of JUCE's JACK clients through a small client of its own, with
 * JACK's functions looked up at run time. capture() lists each JUCE client's audio ports with
 * their peers. restore() takes such a list from before a reopening, captures again, and works on
 * the one client that differs. Without the library or a server, client stays null, so capture()
 * returns an empty map and restore() returns 0.
 */
#include "JackRouting.h"

#include <jack/jack.h>

#include <dlfcn.h>

/** The few JACK functions the routing needs, looked up in JACK's library at run time. */
struct JackRouting::Jack
{
    // decltype takes the signatures from JACK's header without calling the functions, so the
    // program needs no link to the library.
    decltype (&::jack_client_open) clientOpen = nullptr;
    decltype (&::jack_client_close) clientClose = nullptr;
    decltype (&::jack_activate) activate = nullptr;
    decltype (&::jack_get_ports) getPorts = nullptr;
    decltype (&::jack_port_by_name) portByName = nullptr;
    decltype (&::jack_port_get_all_connections) getAllConnections = nullptr;
    decltype (&::jack_connect) connect = nullptr;
    decltype (&::jack_disconnect) disconnect = nullptr;
    decltype (&::jack_port_flags) portFlags = nullptr;
    decltype (&::jack_free) free = nullptr;

    /** The functions, or nullptr when JACK's library is not there. Loaded once. */
    static const Jack* load()
    {
        // Initialised on the first call only, so a library that was not found then is not looked
        // for again. The library handle is never closed, because the pointers are used until the
        // program ends.
        static const Jack loaded = []
        {
            Jack functions;
            auto* library = dlopen ("libjack.so.0", RTLD_LAZY);

            if (library == nullptr)
                library = dlopen ("libjack.so", RTLD_LAZY);

            if (library == nullptr)
                return functions;

            const auto find = [library] (auto& function, const char* name)
            { function = reinterpret_cast<std::remove_reference_t<decltype (function)>> (dlsym (library, name)); };

            find (functions.clientOpen, "jack_client_open");
            find (functions.clientClose, "jack_client_close");
            find (functions.activate, "jack_activate");
            find (functions.getPorts, "jack_get_ports");
            find (functions.portByName, "jack_port_by_name");
            find (functions.getAllConnections, "jack_port_get_all_connections");
            find (functions.connect, "jack_connect");
            find (functions.disconnect, "jack_disconnect");
            find (functions.portFlags, "jack_port_flags");
            find (functions.free, "jack_free");
            return functions;
        }();

        // All or nothing: one missing function counts as no JACK, so the other methods need not
        // test single pointers.
        const bool complete = loaded.clientOpen != nullptr && loaded.clientClose != nullptr && loaded.activate != nullptr && loaded.getPorts != nullptr && loaded.portByName != nullptr && loaded.getAllConnections != nullptr && loaded.connect != nullptr && loaded.disconnect != nullptr && loaded.portFlags != nullptr && loaded.free != nullptr;
        return complete ? &loaded : nullptr;
    }
};

namespace
{
    constexpr const char* juceClientName = "JUCEJack";

    bool isJuceClient (const juce::String& clientName)
    {
        // The dash keeps out names that merely begin alike: "JUCEJack-01" matches, "JUCEJackson"
        // does not.
        return clientName == juceClientName || clientName.startsWith (juce::String (juceClientName) + "-");
    }
} // namespace

JackRouting::JackRouting()
    : jack (Jack::load())
{
    if (jack == nullptr)
        return;

    // JackNoStartServer makes the opening fail when no server runs, instead of launching one.
    jack_status_t status {};
    auto* opened = jack->clientOpen ("veltrim-routing", JackNoStartServer, &status);

    // Connections are made by an active client.
    if (opened != nullptr && jack->activate (opened) != 0)
    {
        jack->clientClose (opened);
        opened = nullptr;
    }

    client = opened;
}

JackRouting::~JackRouting()
{
    if (client != nullptr)
        jack->clientClose (static_cast<jack_client_t*> (client));
}

JackRouting::Snapshot JackRouting::capture() const
{
    Snapshot snapshot;

    if (client == nullptr)
        return snapshot;

    auto* jackClient = static_cast<jack_client_t*> (client);
    // No name pattern and no flags: inputs and outputs of every client come back. The array ends
    // with a null entry and may itself be null.
    const char** ports = jack->getPorts (jackClient, nullptr, JACK_DEFAULT_AUDIO_TYPE, 0);

    for (auto** name = ports; name != nullptr && *name != nullptr; ++name)
    {
        const auto fullName = juce::String::fromUTF8 (*name);
        const auto clientName = fullName.upToFirstOccurrenceOf (":", false, false);

        if (! isJuceClient (clientName))
            continue;

        // operator[] creates the entry even for a port without connections, so it is recorded with
        // an empty list, which restore() tells apart from a missing port.
        auto& connections = snapshot[clientName][fullName.fromFirstOccurrenceOf (":", false, false)];

        if (auto* port = jack->portByName (jackClient, *name))
        {
            const char** connected = jack->getAllConnections (jackClient, port);

            for (auto** other = connected; other != nullptr && *other != nullptr; ++other)
                connections.add (juce::String::fromUTF8 (*other));

            if (connected != nullptr)
                jack->free (connected);
        }

        // Sorted because restore() compares the lists with !=, where another order would look like
        // a change.
        connections.sort (false);
    }

    if (ports != nullptr)
        jack->free (ports);

    return snapshot;
}

int JackRouting::restore (const Snapshot& before) const
{
    if (client == nullptr)
        return 0;

    const auto after = capture();
    juce::String changed;
    int changedCount = 0;

    for (const auto& [clientName, ports] : after)
    {
        const auto found = before.find (clientName);

        // A client that is new since the snapshot counts as changed too; one that has vanished is
        // not in this loop and does not count.
        if (found == before.end() || found->second != ports)
        {
            changed = clientName;
            ++changedCount;
        }
    }

    if (changedCount != 1)
        return 0;

    auto* jackClient = static_cast<jack_client_t*> (client);
    // For a client the snapshot did not hold, this is an empty map: every port is then skipped and
    // the result is 0.
    const auto& previous = before.find (changed) != before.end() ? before.at (changed) : PortConnections();
    int made = 0;

    for (const auto& [shortName, connections] : after.at (changed))
    {
        const auto was = previous.find (shortName);

        // A port the device does not use now (JUCE left it unconnected) stays unused; a port
        // that had nothing keeps what JUCE gave it.
        if (connections.isEmpty() || was == previous.end() || was->second.isEmpty())
            continue;

        const auto ownName = changed + ":" + shortName;
        auto* port = jack->portByName (jackClient, ownName.toRawUTF8());

        if (port == nullptr)
            continue;

        // jack_connect() and jack_disconnect() want the output port first, so the port's direction
        // decides which side its own name takes.
        const bool isOutput = (jack->portFlags (port) & JackPortIsOutput) != 0;
        const auto link = [&] (const juce::String& other, bool shouldConnect)
        {
            const auto& source = isOutput ? ownName : other;
            const auto& destination = isOutput ? other : ownName;
            return shouldConnect ? jack->connect (jackClient, source.toRawUTF8(), destination.toRawUTF8())
                                 : jack->disconnect (jackClient, source.toRawUTF8(), destination.toRawUTF8());
        };

        // Connected first, then disconnected, so that the port is never without a connection
        // (JUCE would take that for a channel that is no longer used).
        for (const auto& other : was->second)
            if (! connections.contains (other) && link (other, true) == 0)
                ++made;

        // Example: a port had "recorder:in_1" and now has "system:playback_1". The loop above
        // links the recorder and counts 1; this one unlinks the system port, which is not counted.
        for (const auto& other : connections)
            if (! was->second.contains (other))
                link (other, false);
    }

    return made;
}
