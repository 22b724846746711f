#pragma once

#include <juce_events/juce_events.h>

#include <csignal>
#include <functional>
#include <iterator>

/** Turns SIGTERM, SIGINT and SIGHUP into one call on the message thread, so that a program
    asked to end by a signal closes as its close button closes it (settings stored, devices
    closed, helper processes told to go) instead of dying wherever the signal found it.

    The signal handler only writes a byte into a pipe, as a handler may; JUCE's event loop
    watches the other end, so the call comes in the main loop or in a modal loop alike. A
    signal the program was started with ignored (nohup, a background job) stays ignored.

    One at a time, made and destroyed on the message thread.
*/
class QuitSignalWatch
{
public:
    /** Installs the handlers; the function is called once per burst of signals, with the
        first signal's number. Message thread.
    */
    explicit QuitSignalWatch (std::function<void (int signalNumber)> onSignal);

    /** Puts back the handlers there were before. Message thread. */
    ~QuitSignalWatch();

private:
    static constexpr int watchedSignals[] = { SIGTERM, SIGINT, SIGHUP };

    void readSignals();

    std::function<void (int)> callback;
    int pipeEnds[2] = { -1, -1 };
    struct sigaction previousActions[std::size (watchedSignals)] {};
    bool installed[std::size (watchedSignals)] {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuitSignalWatch)
};
