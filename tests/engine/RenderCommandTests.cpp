/*
 * Runs the veltrim-host program as a child process and judges it from outside, by exit code,
 * printed text and the WAV file it leaves. Most tests write a .csd into their own temporary
 * folder, start the host through runProgram or runProgramWithErrors, and read audio back with
 * openWav. The signal test spawns the host itself, since it needs the process id and an extra
 * descriptor. The comparison with Csound's own render also needs the csound program on the PATH.
 */
#include "ProcessorTestHelpers.h"
#include "common/FileWriteFailures.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ProcessorTestHelpers;

namespace
{
    struct Run
    {
        // Stays -1 when the program cannot be started, which matches none of the exit codes 0, 1
        // and 2 that the tests expect.
        int exitCode = -1;
        juce::String output;
    };

    // Captures standard output only, so that a test can compare it whole without error messages
    // mixed in.
    Run runProgram (const juce::StringArray& command)
    {
        juce::ChildProcess process;
        Run run;

        if (! process.start (command, juce::ChildProcess::wantStdOut))
            return run;

        // Reading comes before waiting: a child that fills the pipe would block until someone
        // reads, and waiting first would then last until the timeout. The 120000 ms limit counts
        // only from the end of the output.
        run.output = process.readAllProcessOutput();
        process.waitForProcessToFinish (120000);
        run.exitCode = (int) process.getExitCode();
        return run;
    }

    // The reader takes over the released stream, and the true argument has the stream deleted if
    // the data cannot be opened as a WAV. The result is null in that case, so callers check it
    // before use.
    std::unique_ptr<juce::AudioFormatReader> openWav (const juce::File& file)
    {
        juce::WavAudioFormat wav;
        return std::unique_ptr<juce::AudioFormatReader> (wav.createReaderFor (file.createInputStream().release(), true));
    }

    // p4 is the frequency. The right channel is half the left, so swapped or duplicated channels
    // would show up in a comparison.
    const juce::String sineOrchestra = "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
                                       "instr 1\n kamp linseg 0, p3 / 2, 0.8, p3 / 2, 0\n a1 oscili kamp, p4\n"
                                       " outs a1, a1 * 0.5\nendin\n";
} // namespace

TEST (RenderCommand, OutputEqualsCsoundsOwnOfflineRenderSampleForSample)
{
    TempFolder temp;
    // The notes overlap from 0.25 to 0.5 s and the second ends at 0.75 s, so the render covers a
    // note starting while another sounds.
    const auto csd = temp.write ("sine.csd", makeCsd ("-n -d", sineOrchestra, "i1 0 0.5 441\ni1 0.25 0.5 660"));
    const auto ours = temp.folder.getChildFile ("ours.wav");
    const auto theirs = temp.folder.getChildFile ("theirs.wav");

    // A block size that does not divide ksmps, so block edges fall inside control periods.
    const auto render = runProgram ({ VELTRIM_HOST_PATH, "render", csd.getFullPathName(), "--seconds", "0.75",
                                      "--block", "100", "--out", ours.getFullPathName() });
    ASSERT_EQ (render.exitCode, 0) << render.output;

    // Csound's -o replaces the file's -n; -f writes the same 32-bit float samples, scaled by 0dBFS.
    const auto csound = runProgram ({ "csound", "-o", theirs.getFullPathName(), "-f", "-W", csd.getFullPathName() });
    ASSERT_EQ (csound.exitCode, 0);

    auto ourReader = openWav (ours);
    auto theirReader = openWav (theirs);
    ASSERT_NE (ourReader, nullptr);
    ASSERT_NE (theirReader, nullptr);
    EXPECT_EQ (ourReader->sampleRate, 44100.0);
    ASSERT_EQ (ourReader->numChannels, 2u);
    // 0.75 s at 44100 Hz is 33075 frames, or 1033 periods of 32 and 19 frames more. Csound writes
    // whole periods, so its file may be longer, and only the common part is compared.
    ASSERT_EQ (ourReader->lengthInSamples, 33075);
    ASSERT_GE (theirReader->lengthInSamples, ourReader->lengthInSamples);

    const int length = (int) ourReader->lengthInSamples;
    juce::AudioBuffer<float> a (2, length), b (2, length);
    ourReader->read (&a, 0, length, 0, true, true);
    theirReader->read (&b, 0, length, 0, true, true);
    // Two silent files would also be equal, so the render has to contain sound.
    EXPECT_GT (a.getMagnitude (0, 0, length), 0.3f);

    // Samples must match exactly, without a tolerance. ASSERT leaves the test at the first
    // difference instead of reporting thousands.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
            ASSERT_EQ (a.getSample (c, i), b.getSample (c, i)) << "channel " << c << " frame " << i;
}

TEST (RenderCommand, SettingsGoThroughParametersAndValuesAreReported)
{
    TempFolder temp;
    // The value has to pass through the running orchestra: 3 set on "in" is doubled at control
    // rate and comes back as 6 on "out". Both lie within the sliders' range of 0 to 10.
    const juce::String orchestra = "ksmps = 16\nnchnls = 1\n0dbfs = 1\n"
                                   "instr 1\n kv chnget \"in\"\n chnset kv * 2, \"out\"\nendin\n";
    const juce::String section = "hslider bounds(0, 0, 10, 10), channel(\"in\"), range(0, 10, 0)\n"
                                 "hslider bounds(0, 0, 10, 10), channel(\"out\"), range(0, 10, 0)";
    const auto csd = temp.write ("echo.csd", makeCsd ("-n -d", orchestra, "i1 0 10", section));

    const auto run = runProgram ({ VELTRIM_HOST_PATH, "render", csd.getFullPathName(), "--seconds", "0.1",
                                   "--set", "in=3", "--values" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (run.output, "{\"position\": 0, \"channel\": \"in\", \"value\": 3}\n"
                           "{\"position\": 1, \"channel\": \"out\", \"value\": 6}\n");

    // No widget has the channel "nowhere", and the host must refuse the setting instead of
    // ignoring it.
    const auto unknown = runProgram ({ VELTRIM_HOST_PATH, "render", csd.getFullPathName(), "--seconds", "0.1",
                                       "--set", "nowhere=3" });
    EXPECT_EQ (unknown.exitCode, 1);
}

TEST (RenderCommand, BadInstrumentsAndArgumentsFail)
{
    TempFolder temp;
    const auto broken = temp.write ("broken.csd", makeCsd ("-n -d", "instr 1\n a1 nosuchopcode 1\nendin\n", "i1 0 1"));

    // Exit code 2 means that Csound could not compile the instrument, 1 that the arguments or the
    // file path were wrong. Several argument cases use the broken instrument on purpose: getting 1
    // and not 2 shows that the arguments are rejected before the compile result counts.
    struct Case
    {
        juce::StringArray arguments;
        int exitCode;
    };
    // clang-format off
    const Case cases[] = {
        {{"render", broken.getFullPathName(), "--seconds", "1"}, 2},
        {{"render", broken.getFullPathName()}, 1},
        {{"render", broken.getFullPathName(), "--seconds", "-1"}, 1},
        {{"render", broken.getFullPathName(), "--seconds", "1", "--block", "0"}, 1},
        {{"render", temp.folder.getChildFile ("none.csd").getFullPathName(), "--seconds", "1"}, 1},
        {{"describe"}, 1},
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // The cases are const, so the program's path is put in front of a copy.
        auto command = c.arguments;
        command.insert (0, VELTRIM_HOST_PATH);
        EXPECT_EQ (runProgram (command).exitCode, c.exitCode) << c.arguments.joinIntoString (" ");
    }
}

TEST (DescribeCommand, PrintsLayoutThenInteractiveDescriptionsAndTheCsoundFigures)
{
    TempFolder temp;
    const juce::String section = "form caption(\"Described\")\n"
                                 "xypad bounds(0, 0, 100, 100), channel(\"x\", \"y\")\n"
                                 "label text(\"hello\")";
    const auto csd = temp.write ("d.csd", makeCsd ("-n -d", "sr = 48000\nksmps = 32\nnchnls = 1\n0dbfs = 32768\ninstr 1\nendin\n",
                                                   "f0 1", section));
    const auto run = runProgram ({ VELTRIM_HOST_PATH, "describe", csd.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0);

    juce::StringArray lines;
    // Without trimEnd the final line break would add an empty sixth line.
    lines.addLines (run.output.trimEnd());
    ASSERT_EQ (lines.size(), 5);

    // Positions start again at 0 in each list, and all layout lines come before the interactive
    // ones.
    const char* lists[] = { "layout", "layout", "interactive", "interactive" };
    const int positions[] = { 0, 1, 0, 1 };

    for (int i = 0; i < 4; ++i)
    {
        const auto json = juce::JSON::parse (lines[i]);
        EXPECT_EQ (json["list"].toString(), lists[i]) << i;
        EXPECT_EQ ((int) json["position"], positions[i]) << i;
        EXPECT_TRUE (json["numbers"].isObject());
    }

    // The last line belongs to neither list: it holds the figures Csound has after compiling, and
    // the name taken from the form's caption.
    const auto figures = juce::JSON::parse (lines[4]);
    EXPECT_EQ ((int) figures["compileStatus"], 0);
    EXPECT_EQ ((int) figures["sr"], 48000);
    EXPECT_EQ ((int) figures["ksmps"], 32);
    EXPECT_EQ ((int) figures["nchnls"], 1);
    EXPECT_EQ ((double) figures["zeroDbfs"], 32768.0);
    EXPECT_EQ (figures["name"].toString(), "Described");
}

//==============================================================================
namespace
{
    /** Runs the command and returns its exit code with standard output and error together. */
    Run runProgramWithErrors (const juce::StringArray& command)
    {
        juce::ChildProcess process;
        Run run;

        // Both streams share one pipe, so reading it to the end cannot leave the child blocked on
        // the other stream.
        if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return run;

        run.output = process.readAllProcessOutput();
        process.waitForProcessToFinish (120000);
        run.exitCode = (int) process.getExitCode();
        return run;
    }
} // namespace

TEST (DescribeCommand, AFileCsoundCannotCompileExitsWithCsoundsError)
{
    TempFolder temp;
    // The widget section is well formed, so the failure can come only from the unknown opcode.
    const auto broken = temp.write ("broken.csd", makeCsd ("-n -d", "instr 1\n a1 nosuchopcode 1\nendin\n", "i1 0 1",
                                                           "hslider bounds(0, 0, 10, 10), channel(\"cut\")"));
    const auto run = runProgramWithErrors ({ VELTRIM_HOST_PATH, "describe", broken.getFullPathName() });
    EXPECT_EQ (run.exitCode, 2);
    EXPECT_TRUE (run.output.contains ("nosuchopcode")) << run.output;
    EXPECT_TRUE (run.output.contains ("Csound couldn't compile broken.csd")) << run.output;
    // The line of Csound figures must not appear, because a failed compile has none to report.
    EXPECT_FALSE (run.output.contains ("\"ksmps\"")) << run.output;
}

TEST (RenderCommand, RendersThatTheOrchestraEndsOrFillsWithTextFinish)
{
    TempFolder temp;
    const juce::String header = "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n";

    struct Case
    {
        const char* name;
        juce::String orchestra, score;
        // True when the orchestra or score stops the performance before the ten seconds asked for.
        // The host must then say so, keep the shorter file and still exit with 0.
        bool ends;
    };

    // clang-format off
    const Case cases[] = {
        // Three lines of text at every control period for the whole render.
        {"printing", header + "instr 1\n k1 timeinstk\n printk 0, k1\n printk2 k1\n printk2 k1 + 0.5, 10\n"
                              " a1 oscili 0.1, 440\n outs a1, a1\nendin\n", "i1 0 3600", false},
        {"exitnow", header + "instr 1\n a1 oscili 0.1, 440\n outs a1, a1\n if timeinsts() >= 0.5 then\n"
                             "  schedulek 2, 0, 1\n endif\nendin\ninstr 2\n exitnow\nendin\n", "i1 0 z", true},
        {"end of score", header + "instr 1\n a1 oscili 0.1, 440\n outs a1, a1\nendin\n", "i1 0 0.5", true},
    };
    // clang-format on

    for (const auto& c : cases)
    {
        // Turns a name such as "end of score" into end_of_score.csd.
        const auto csd = temp.write (juce::String (c.name).replace (" ", "_") + ".csd", makeCsd ("-n -d", c.orchestra, c.score));
        const auto wav = temp.folder.getChildFile ("out.wav");
        const auto run = runProgramWithErrors ({ VELTRIM_HOST_PATH, "render", csd.getFullPathName(), "--seconds", "10",
                                                 "--out", wav.getFullPathName() });
        EXPECT_EQ (run.exitCode, 0) << c.name << ": " << run.output;
        EXPECT_EQ (run.output.contains ("the performance ended after"), c.ends) << c.name << ": " << run.output;

        auto reader = openWav (wav);
        ASSERT_NE (reader, nullptr) << c.name;

        if (c.ends)
        {
            // Both ending cases stop at about 0.5 s, which is 22050 frames. The upper limit of one
            // second leaves room for the period or block in which the end is noticed.
            EXPECT_GE (reader->lengthInSamples, 22050) << c.name;
            EXPECT_LT (reader->lengthInSamples, 44100) << c.name;
        }
        else
        {
            // Ten seconds in full. At about 13800 control periods with three lines each, some
            // 41000 lines of text must neither stall the render nor shorten it.
            EXPECT_EQ (reader->lengthInSamples, 441000) << c.name;
        }
    }
}

TEST (RenderCommand, TerminationSignalsEndARenderThatWouldNotEnd)
{
    TempFolder temp;

    // The orchestra says on descriptor 3 that Csound is performing, so that the signal comes
    // while Csound exists.
    const auto csd = temp.write ("long.csd", makeCsd ("-n -d", "sr = 44100\nksmps = 32\nnchnls = 1\n0dbfs = 1\n"
                                                               "instr 1\n fprints \"/dev/fd/3\", \"performing\\n\"\n"
                                                               " a1 oscili 0.1, 440\n out a1\nendin\n",
                                                      "i1 0 3600"));

    for (const int signalNumber : { SIGTERM, SIGINT })
    {
        int readyPipe[2];
        ASSERT_EQ (pipe (readyPipe), 0);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_adddup2 (&actions, readyPipe[1], 3);
        posix_spawn_file_actions_addclose (&actions, readyPipe[0]);
        // Nobody reads the host's output here, so it is discarded.
        posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);

        // host and path are named variables because argv keeps pointers into their text, which
        // must stay valid until posix_spawn has returned.
        const juce::String host (VELTRIM_HOST_PATH);
        const juce::String path = csd.getFullPathName();
        char* const argv[] = { const_cast<char*> (host.toRawUTF8()), const_cast<char*> ("render"),
                               const_cast<char*> (path.toRawUTF8()), const_cast<char*> ("--seconds"),
                               const_cast<char*> ("3600"), nullptr };
        pid_t pid = 0;
        ASSERT_EQ (posix_spawn (&pid, host.toRawUTF8(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy (&actions);
        // With the parent's copy of the write end closed, read returns 0 if the child exits
        // without writing, instead of waiting forever.
        close (readyPipe[1]);

        char ready[16] = {};
        // Blocks until the orchestra's text arrives, which is what delays the signal until Csound
        // is performing.
        const auto numRead = read (readyPipe[0], ready, sizeof (ready) - 1);
        close (readyPipe[0]);
        // EXPECT, not ASSERT: the child still has to be signalled and collected below when this
        // fails.
        EXPECT_GT (numRead, 0) << "the render did not start";

        kill (pid, signalNumber);
        int status = 0;
        ASSERT_EQ (waitpid (pid, &status, 0), pid);
        // The process must die of the signal itself, so that its parent can see the cause; a
        // normal exit fails the test, whatever its code.
        EXPECT_TRUE (WIFSIGNALED (status)) << "signal " << signalNumber << ": exited with " << WEXITSTATUS (status);

        if (WIFSIGNALED (status))
        {
            EXPECT_EQ (WTERMSIG (status), signalNumber);
        }
    }
}

TEST (RenderCommand, ARenderThatCannotBeWrittenLeavesTheEarlierOneAsItWas)
{
    TempFolder temp;
    const auto csd = temp.write ("sine.csd", makeCsd ("-n -d", sineOrchestra, "i1 0 0.5 441"));
    const auto wav = temp.folder.getChildFile ("out.wav");
    // The first render is 4410 stereo float frames, about 35 KB, and is made before any limit
    // applies.
    ASSERT_EQ (runProgram ({ VELTRIM_HOST_PATH, "render", csd.getFullPathName(), "--seconds", "0.1", "--out", wav.getFullPathName() }).exitCode, 0);
    const auto earlier = VeltrimTest::bytesOf (wav);
    // Compared again at the end, so that a partly written or temporary file left in the folder is
    // noticed.
    const auto namesBefore = VeltrimTest::namesIn (temp.folder);

    // Half a second of stereo float samples, about 176 KB, on a disk that takes 64 KB more.
    const auto run = [&]
    {
        // The limit lasts only as long as the lambda, so the checks below run without it.
        VeltrimTest::ScopedFileSizeLimit full (64 * 1024);
        return runProgramWithErrors ({ VELTRIM_HOST_PATH, "render", csd.getFullPathName(), "--seconds", "0.5", "--out", wav.getFullPathName() });
    }();

    EXPECT_NE (run.exitCode, 0);
    EXPECT_TRUE (run.output.contains ("cannot write " + VeltrimTest::describeFileTooLarge (wav))) << run.output;
    // The failed render must not have truncated or partly replaced the file already there.
    EXPECT_EQ (VeltrimTest::bytesOf (wav), earlier);
    EXPECT_EQ (VeltrimTest::namesIn (temp.folder), namesBefore);
}
