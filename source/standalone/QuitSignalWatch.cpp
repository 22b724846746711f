#include "QuitSignalWatch.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
    // The handler's only state: the pipe's writing end, or -1 while no watch exists.
    volatile sig_atomic_t signalPipe = -1;

    void writeSignalNumber (int signalNumber)
    {
        const auto savedErrno = errno;
        const auto byte = (unsigned char) signalNumber;

        // A full pipe already holds a signal that is yet to be read: losing this one is fine.
        [[maybe_unused]] const auto written = write (signalPipe, &byte, 1);
        errno = savedErrno;
    }
}

QuitSignalWatch::QuitSignalWatch (std::function<void (int)> onSignal)
    : callback (std::move (onSignal))
{
    jassert (signalPipe == -1);

    // Close-on-exec: nothing the program starts needs these. Non-blocking, so that neither
    // the handler nor the reader can ever wait on them.
    if (pipe2 (pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        jassertfalse;
        return;
    }

    signalPipe = pipeEnds[1];
    juce::LinuxEventLoop::registerFdCallback (pipeEnds[0], [this] (int)
                                              { readSignals(); });

    for (size_t i = 0; i < std::size (watchedSignals); ++i)
    {
        if (sigaction (watchedSignals[i], nullptr, &previousActions[i]) != 0 || previousActions[i].sa_handler == SIG_IGN)
            continue;

        struct sigaction action = {};
        action.sa_handler = writeSignalNumber;
        action.sa_flags = SA_RESTART;
        sigemptyset (&action.sa_mask);
        installed[i] = sigaction (watchedSignals[i], &action, nullptr) == 0;
    }
}

QuitSignalWatch::~QuitSignalWatch()
{
    for (size_t i = 0; i < std::size (watchedSignals); ++i)
        if (installed[i])
            sigaction (watchedSignals[i], &previousActions[i], nullptr);

    if (pipeEnds[0] >= 0)
    {
        juce::LinuxEventLoop::unregisterFdCallback (pipeEnds[0]);
        signalPipe = -1;
        close (pipeEnds[0]);
        close (pipeEnds[1]);
    }
}

void QuitSignalWatch::readSignals()
{
    unsigned char received[16];
    int first = 0;

    for (;;)
    {
        const auto count = read (pipeEnds[0], received, sizeof (received));

        if (count > 0)
        {
            if (first == 0)
                first = received[0];

            continue;
        }

        if (count < 0 && errno == EINTR)
            continue;

        break;
    }

    if (first != 0 && callback)
        callback (first);
}
