#pragma once

#include <juce_core/juce_core.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

/** Running another program from a test, as a user's shell would: with SIGPIPE, and the signals
    that ask a program to end (SIGTERM, SIGINT, SIGHUP), at their defaults, whatever this test
    process does with them (a test run in the background ignores SIGINT), so that the test's own
    handling of a signal never decides the outcome. The test's (message) thread.
*/
namespace VeltrimTest
{
    /** How a process ended. */
    struct ProcessExit
    {
        bool signalled = false;
        int code = -1; // the exit code, or the signal's number
    };

    /** Starts the program with the arguments, in this process's environment with the variables
        given set (their names compared exactly), its output and errors thrown away. Returns the
        process id, or 0 when it could not be started.
    */
    inline pid_t startProcess (const juce::File& program, const juce::StringArray& arguments = {},
                               const juce::StringPairArray& variables = {})
    {
        std::vector<std::string> environment;
        const auto names = variables.getAllKeys();

        for (char** variable = environ; *variable != nullptr; ++variable)
            if (! names.contains (juce::String (*variable).upToFirstOccurrenceOf ("=", false, false)))
                environment.emplace_back (*variable);

        for (const auto& name : names)
            environment.push_back ((name + "=" + variables[name]).toStdString());

        std::vector<char*> environmentPointers;

        for (auto& variable : environment)
            environmentPointers.push_back (variable.data());

        environmentPointers.push_back (nullptr);

        const auto path = program.getFullPathName();
        juce::StringArray argumentTexts { path };
        argumentTexts.addArray (arguments);
        std::vector<char*> argv;

        for (auto& argument : argumentTexts)
            argv.push_back (const_cast<char*> (argument.toRawUTF8()));

        argv.push_back (nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);

        posix_spawnattr_t attributes;
        posix_spawnattr_init (&attributes);
        sigset_t defaults;
        sigemptyset (&defaults);

        for (const auto signalNumber : { SIGPIPE, SIGTERM, SIGINT, SIGHUP })
            sigaddset (&defaults, signalNumber);

        posix_spawnattr_setsigdefault (&attributes, &defaults);
        posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGDEF);

        pid_t pid = 0;

        if (posix_spawn (&pid, path.toRawUTF8(), &actions, &attributes, argv.data(), environmentPointers.data()) != 0)
            pid = 0;

        posix_spawn_file_actions_destroy (&actions);
        posix_spawnattr_destroy (&attributes);
        return pid;
    }

    /** Waits for the process to end and says how it ended. */
    inline ProcessExit waitForExit (pid_t pid)
    {
        ProcessExit result;
        int status = 0;

        if (pid > 0 && waitpid (pid, &status, 0) == pid)
        {
            result.signalled = WIFSIGNALED (status);
            result.code = result.signalled ? WTERMSIG (status) : WEXITSTATUS (status);
        }

        return result;
    }
} // namespace VeltrimTest
