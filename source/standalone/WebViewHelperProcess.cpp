#include "WebViewHelperProcess.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{
    // The first argument JUCE gives the helper; the two after it are its pipes' descriptors.
    constexpr const char* helperArgument = "--juce-gtkwebkitfork-child";
    constexpr const char* parentVariable = "VELTRIM_HELPER_PARENT_PID";

    /** The descriptor an argument names, or -1 when it names none above the standard streams. */
    int readDescriptor (const char* text)
    {
        char* end = nullptr;
        const auto value = std::strtol (text, &end, 10);
        return end != text && *end == 0 && value > STDERR_FILENO && value < INT_MAX ? (int) value : -1;
    }

    void closeInheritedDescriptors (int firstKept, int secondKept)
    {
        int kept[] = { firstKept, secondKept };
        std::sort (std::begin (kept), std::end (kept));
        unsigned int next = STDERR_FILENO + 1;

        for (const auto descriptor : kept)
        {
            if (descriptor < 0 || (unsigned int) descriptor < next)
                continue;

            if ((unsigned int) descriptor > next)
                close_range (next, (unsigned int) descriptor - 1, 0);

            next = (unsigned int) descriptor + 1;
        }

        close_range (next, ~0U, 0);
    }

    void prepareHelper (int argc, char* argv[])
    {
        // The kernel sends this when the thread that forked the helper ends: JUCE starts the
        // helper from the message thread, which is the main thread and lasts as long as the
        // program. Without it the helper would stay after a program that was killed, and
        // JUCE's helper spins on its closed pipe instead of leaving.
        prctl (PR_SET_PDEATHSIG, SIGKILL);

        // The program may have died between the fork and the line above; the helper then
        // belongs to another parent already and nobody would kill it.
        if (const char* parent = std::getenv (parentVariable))
            if (std::atol (parent) != (long) getppid())
                _exit (0);

        // Everything the program had open without close-on-exec came along through the fork:
        // among it the sockets of the program's JACK client, which the server takes for the
        // client itself. Kept open here, they would keep that client alive for the server as
        // long as the helper or any WebKit process lives, the program gone or not.
        closeInheritedDescriptors (argc > 2 ? readDescriptor (argv[2]) : -1,
                                   argc > 3 ? readDescriptor (argv[3]) : -1);
    }
}

namespace WebViewHelperProcess
{
    void prepare (int argc, char* argv[])
    {
        if (argc > 1 && std::strcmp (argv[1], helperArgument) == 0)
        {
            prepareHelper (argc, argv);
            return;
        }

        setenv (parentVariable, std::to_string ((long) getpid()).c_str(), 1);
    }
}
