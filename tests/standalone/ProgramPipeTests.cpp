#include "StandaloneTestSupport.h"
#include "common/ProcessSpawning.h"
#include "common/RequiredEnvironment.h"

using namespace standalone_test;

// The program itself, run as an exported instrument whose opcode writes to a helper process
// that has gone: the write fails, and the program plays on.

TEST_F (StandaloneTest, TheProgramOutlivesAHelperProcessWhosePipeClosed)
{
    JackDummyServer jack;

    VELTRIM_REQUIRE_ENVIRONMENT (jack.isRunning(), "no JACK server could be reached or started");

    // flashtxt runs Tcl/Tk's wish and writes to it through a pipe; this wish leaves at once,
    // as the real one does without a display, after saying so beside itself.
    const auto bin = folder.getChildFile ("bin");
    ASSERT_TRUE (bin.createDirectory());
    const auto wish = bin.getChildFile ("wish");
    ASSERT_TRUE (wish.replaceWithText ("#!/bin/sh\n: > \"$0.ran\"\n", false, false, "\n"));
    ASSERT_TRUE (wish.setExecutePermission (true));

    // Csound waits for the helper's answer and then writes to it: the write meets the closed
    // pipe. In the orchestra's header it runs while the program compiles the instrument, on
    // the program's own thread (the JACK server's threads keep signals away); the note then
    // says that the program played on past it.
    const auto ran = bin.getChildFile ("wish.ran");
    const auto playedOn = folder.getChildFile ("played-on");
    writeInstrument ("PipeSynth.csd",
                     "<Veltrim>\nform size(300, 120), caption(\"Pipe\")\n</Veltrim>\n<CsoundSynthesizer>\n<CsOptions>\n-n -d\n</CsOptions>\n"
                     "<CsInstruments>\nsr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
                     "flashtxt 1, \"Pipe live\"\n"
                     "instr 1\n idone system_i 1, {{: > '" +
                         playedOn.getFullPathName() + "'}}\nendin\n"
                                                      "</CsInstruments>\n<CsScore>\ni1 0.2 0.01\nf0 3600\n</CsScore>\n</CsoundSynthesizer>\n");

    // An exported copy of the program beside its instrument (a link, where the file system allows).
    const auto program = folder.getChildFile ("PipeSynth");
    const juce::File original (VELTRIM_PROGRAM_PATH);

    if (link (original.getFullPathName().toRawUTF8(), program.getFullPathName().toRawUTF8()) != 0)
    {
        ASSERT_TRUE (original.copyFileTo (program));
    }

    juce::StringPairArray variables;
    variables.set ("HOME", homeFolder.getFullPathName());
    variables.set ("PATH", bin.getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin"));
    const auto pid = VeltrimTest::startProcess (program, {}, variables);
    ASSERT_GT (pid, 0);

    int status = 0;
    bool ended = false;
    pumpUntil ([&]
               {
        ended = waitpid (pid, &status, WNOHANG) == pid;
        return ended || playedOn.existsAsFile(); },
               60000);

    EXPECT_TRUE (ran.existsAsFile()) << "Csound did not start the helper";
    EXPECT_FALSE (ended) << (WIFSIGNALED (status) ? "killed by signal " + juce::String (WTERMSIG (status))
                                                  : "ended with " + juce::String (WEXITSTATUS (status)));
    EXPECT_TRUE (playedOn.existsAsFile());

    // Other libraries may keep the signal away from some threads (JACK's client library does);
    // the program itself says from its start that a closed pipe is no reason to end.
    if (! ended)
    {
        const auto processStatus = juce::File ("/proc/" + juce::String (pid) + "/status").loadFileAsString();
        const auto ignored = processStatus.fromFirstOccurrenceOf ("SigIgn:", false, false).upToFirstOccurrenceOf ("\n", false, false).trim();
        EXPECT_NE (ignored.getHexValue64() & (1 << (SIGPIPE - 1)), 0) << "ignored signals: " << ignored;
    }

    if (! ended)
    {
        kill (pid, SIGTERM);
        waitpid (pid, &status, 0);
    }
}
