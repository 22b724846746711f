#pragma once

#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

#include <cstdlib>

/** What some tests need from the machine beyond the program: a JACK server, Csound's manual.
    On a developer's machine without it such a test is skipped; under CI (the variable CI set,
    as scripts/run-tests sets it) a missing piece is a broken set-up, and the test fails instead
    of passing quietly. The test's (message) thread.
*/
namespace VeltrimTest
{
    /** True when the tests run under CI. */
    inline bool runsUnderCI()
    {
        const char* value = std::getenv ("CI");
        return value != nullptr && *value != '\0';
    }

    /** The folder of Csound's manual pages, as Debian's csound-doc installs it. */
    inline juce::File csoundManualFolder()
    {
        return juce::File ("/usr/share/doc/csound-doc/html");
    }
} // namespace VeltrimTest

/** Ends the current test when the condition does not hold, saying what is missing: a failure
    under CI, a skip elsewhere. Usable wherever GTEST_SKIP is (a test body, SetUp).
*/
#define VELTRIM_REQUIRE_ENVIRONMENT(condition, whatIsMissing)      \
    do                                                             \
    {                                                              \
        if (! (condition))                                         \
        {                                                          \
            if (VeltrimTest::runsUnderCI())                        \
                FAIL() << whatIsMissing << " (required under CI)"; \
                                                                   \
            GTEST_SKIP() << whatIsMissing;                         \
        }                                                          \
    } while (false)
