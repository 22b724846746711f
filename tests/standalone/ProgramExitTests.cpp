#include "StandaloneTestSupport.h"
#include "common/RequiredEnvironment.h"
#include "JackTestClient.h"
#include "common/ProcessSpawning.h"

#include "codeeditor/VeltrimEditorWindow.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>

using namespace standalone_test;

// The program itself, ended as users and systems end it: by a signal (kill, Ctrl-C, a closed
// terminal) or killed outright, after an information window started its web view's helper.

namespace
{
    /** What a tool run from the test printed, once it ended within its bound. */
    struct ToolRun
    {
        bool ended = false;
        juce::uint32 exitCode = 1;
        juce::String output;
    };

    /** Runs a tool (xdotool, jack_lsp), ending it when it outlasts the bound: a JACK server
        that waits on a dead client never answers, and a test must fail then, not hang.
    */
    ToolRun runTool (const juce::StringArray& command, int boundMs = 10000)
    {
        ToolRun run;
        juce::ChildProcess process;

        if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return run;

        run.ended = process.waitForProcessToFinish (boundMs);

        if (! run.ended)
        {
            process.kill();
            return run;
        }

        run.output = process.readAllProcessOutput();
        run.exitCode = process.getExitCode();
        return run;
    }

    /** The program's JACK ports on the server, or nullopt when the server did not answer. */
    std::optional<juce::StringArray> findProgramPorts()
    {
        const auto run = runTool ({ "jack_lsp" });

        if (! run.ended || run.exitCode != 0)
            return std::nullopt;

        juce::StringArray ports;

        for (const auto& port : juce::StringArray::fromLines (run.output))
            if (port.startsWith ("JUCEJack"))
                ports.add (port);

        return ports;
    }

    /** A process as /proc shows it: its parent, state letter and command name. */
    struct ProcessEntry
    {
        pid_t pid = 0, parent = 0;
        char state = 0;
        juce::String name;
    };

    std::optional<ProcessEntry> readProcess (pid_t pid)
    {
        const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();

        // "pid (name) state parent ...": the name may hold spaces and parentheses itself.
        const auto nameEnd = stat.lastIndexOfChar (')');

        if (nameEnd < 0)
            return std::nullopt;

        const auto fields = juce::StringArray::fromTokens (stat.substring (nameEnd + 1).trim(), " ", "");
        ProcessEntry entry;
        entry.pid = pid;
        entry.name = stat.substring (stat.indexOfChar ('(') + 1, nameEnd);
        entry.state = fields[0].isNotEmpty() ? (char) fields[0][0] : 0;
        entry.parent = (pid_t) fields[1].getIntValue();
        return entry;
    }

    /** Every process below the one given: children, theirs, and so on. */
    std::vector<ProcessEntry> findDescendants (pid_t root)
    {
        std::vector<ProcessEntry> all, found;

        for (const auto& folder : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
            if (folder.getFileName().containsOnly ("0123456789"))
                if (auto entry = readProcess ((pid_t) folder.getFileName().getIntValue()))
                    all.push_back (*entry);

        std::set<pid_t> below { root };

        for (bool grew = true; grew;)
        {
            grew = false;

            for (const auto& entry : all)
                if (below.count (entry.parent) != 0 && below.insert (entry.pid).second)
                {
                    found.push_back (entry);
                    grew = true;
                }
        }

        return found;
    }

    /** A process that has ended (a zombie waiting for its new parent has, too). */
    bool hasEnded (pid_t pid)
    {
        const auto entry = readProcess (pid);
        return ! entry.has_value() || entry->state == 'Z';
    }

    /** What the process has open beyond its standard streams, as /proc names it
        ("socket:[1234]", a path).
    */
    std::set<juce::String> readOpenFiles (pid_t pid)
    {
        std::set<juce::String> targets;
        std::error_code error;

        for (const auto& link : std::filesystem::directory_iterator ("/proc/" + std::to_string (pid) + "/fd", error))
        {
            const auto target = std::filesystem::read_symlink (link.path(), error);

            if (! error && std::atoi (link.path().filename().c_str()) > STDERR_FILENO)
                targets.insert (juce::String (target.string()));
        }

        return targets;
    }

    /** The sockets (a JACK client's among them) that both processes hold. */
    juce::StringArray findSharedSockets (pid_t first, pid_t second)
    {
        const auto firstFiles = readOpenFiles (first);
        juce::StringArray shared;

        for (const auto& target : readOpenFiles (second))
            if (target.startsWith ("socket:") && firstFiles.count (target) != 0)
                shared.add (target);

        return shared;
    }

    /** Where the window is moved to before the program ends: what closing stores of it. */
    constexpr int movedX = 37, movedY = 41;

    class ProgramExitTest : public StandaloneTest
    {
    protected:
        void SetUp() override
        {
            StandaloneTest::SetUp();

            jack = std::make_unique<JackDummyServer>();

            VELTRIM_REQUIRE_ENVIRONMENT (jack->isRunning(), "no JACK server could be reached or started");
        }

        void TearDown() override
        {
            // Whatever a failing run left behind must not outlive the test: a helper that holds
            // the program's JACK client would stall the server for every test after this one.
            for (const auto& helper : helpers)
                if (! hasEnded (helper.pid))
                    kill (helper.pid, SIGKILL);

            if (program > 0)
            {
                kill (program, SIGKILL);
                waitpid (program, nullptr, 0);
            }

            jack.reset();
            StandaloneTest::TearDown();
        }

        /** Starts an exported copy of the program whose one widget is an information button
            over the whole form.
        */
        void startProgram()
        {
            instrument = writeInstrument ("InfoSynth.csd",
                                          sineInstrument().replace ("hslider bounds(10, 10, 200, 30), channel(\"gain\"), range(0, 1, 0.5)",
                                                                    "infobutton bounds(0, 0, 300, 120), text(\"About\"), file(\"InfoSynth.html\")"));
            ASSERT_TRUE (folder.getChildFile ("InfoSynth.html").replaceWithText ("<html><body><h1>About this synth</h1></body></html>"));

            // A link where the file system allows (an exported program is a copy under another name).
            const auto copy = folder.getChildFile ("InfoSynth");
            const juce::File original (VELTRIM_PROGRAM_PATH);

            if (! copy.exists() && link (original.getFullPathName().toRawUTF8(), copy.getFullPathName().toRawUTF8()) != 0)
            {
                ASSERT_TRUE (original.copyFileTo (copy));
            }

            juce::StringPairArray variables;
            variables.set ("HOME", homeFolder.getFullPathName());
            program = VeltrimTest::startProcess (copy, {}, variables);
            ASSERT_GT (program, 0);
        }

        /** Moves the main window and clicks the information button with the pointer, as a user
            would, then waits until the web view's helper and WebKit's page process run. The
            window takes the instrument's caption once its panel is in; a click that came too
            early for the panel is given again.
        */
        void openInformationWindow()
        {
            const juce::StringArray command { "xdotool", "search", "--onlyvisible", "--pid", juce::String (program), "--name", "^Test Sine$",
                                              "windowmove", "--sync", "%1", juce::String (movedX), juce::String (movedY),
                                              "mousemove", "--window", "%1", "151", "90", "click", "1" };
            const auto webViewRuns = [this]
            {
                helpers = findDescendants (program);
                return std::any_of (helpers.begin(), helpers.end(), [] (const ProcessEntry& entry)
                                    { return entry.name.startsWith ("WebKitWebProces"); });
            };

            ASSERT_TRUE (pumpUntil ([&]
                                    {
                const auto run = runTool (command);
                return run.ended && run.exitCode == 0 && pumpUntil (webViewRuns, 5000); },
                                    40000))
                << "the information window started no web view; the program's windows: "
                << runTool ({ "xdotool", "search", "--pid", juce::String (program), "--name", ".", "getwindowname", "%@" }).output;

            // The program plays by now, or soon. The server is asked only now, and a few times
            // a second at most: jackd can hang a client that opens while another closes, and
            // every question is a client that opens and closes.
            std::optional<juce::StringArray> ports;
            ASSERT_TRUE (pumpUntil ([&]
                                    {
                ports = findProgramPorts();

                if (ports.has_value() && ! ports->isEmpty())
                    return true;

                juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
                return false; },
                                    20000))
                << (ports.has_value() ? "the program has no JACK client" : "the JACK server did not answer");
        }

        /** No helper may keep a socket of the program's: the JACK server would take a helper
            that holds the program's client connection for that client, alive.
        */
        void expectHelpersHoldNoSocketOfTheProgram()
        {
            for (const auto& helper : helpers)
            {
                const auto shared = findSharedSockets (program, helper.pid);
                EXPECT_TRUE (shared.isEmpty()) << helper.name << " holds the program's " << shared.joinIntoString (", ");
            }
        }

        /** Waits until the program has ended and says how. */
        VeltrimTest::ProcessExit waitForProgram()
        {
            VeltrimTest::ProcessExit ending;
            int status = 0;

            if (pumpUntil ([&]
                           { return waitpid (program, &status, WNOHANG) == program; },
                           30000))
            {
                ending.signalled = WIFSIGNALED (status);
                ending.code = ending.signalled ? WTERMSIG (status) : WEXITSTATUS (status);
                program = 0;
            }

            return ending;
        }

        /** Every helper has ended, and the JACK server has no client of the program left. */
        void expectNothingLeft()
        {
            EXPECT_TRUE (pumpUntil ([this]
                                    { return std::all_of (helpers.begin(), helpers.end(), [] (const ProcessEntry& entry)
                                                          { return hasEnded (entry.pid); }); },
                                    10000));

            for (const auto& helper : helpers)
                EXPECT_TRUE (hasEnded (helper.pid)) << helper.name << " (" << helper.pid << ") outlived the program";

            const auto ports = findProgramPorts();
            ASSERT_TRUE (ports.has_value()) << "the JACK server did not answer";
            EXPECT_TRUE (ports->isEmpty()) << "still on the server: " << ports->joinIntoString (", ");
        }

        std::unique_ptr<JackDummyServer> jack;
        juce::File instrument;
        pid_t program = 0;
        std::vector<ProcessEntry> helpers;
    };
} // namespace

TEST_F (ProgramExitTest, SignalsCloseTheProgramAsItsCloseButtonDoes)
{
    for (const int signalNumber : { SIGTERM, SIGINT, SIGHUP })
    {
        SCOPED_TRACE (strsignal (signalNumber));
        homeFolder.getChildFile (".Veltrim").deleteRecursively();

        startProgram();
        openInformationWindow();
        expectHelpersHoldNoSocketOfTheProgram();

        ASSERT_EQ (kill (program, signalNumber), 0);
        const auto ending = waitForProgram();
        EXPECT_FALSE (ending.signalled) << "ended by signal " << ending.code;
        EXPECT_EQ (ending.code, 0);

        expectNothingLeft();

        // Closing stored where the window was and which instrument played.
        juce::PropertiesFile settings (homeFolder.getChildFile (".Veltrim/Veltrim.settings"), {});
        EXPECT_EQ (settings.getIntValue ("windowX", -1), movedX);
        EXPECT_EQ (settings.getIntValue ("windowY", -1), movedY);
        EXPECT_EQ (settings.getValue ("filterStateFile"), instrument.getFullPathName());
        EXPECT_TRUE (settings.containsKey ("filterState"));

        helpers.clear();
    }
}

TEST_F (ProgramExitTest, AKilledProgramTakesItsHelpersAlongAndTheServerGoesOn)
{
    startProgram();
    openInformationWindow();
    expectHelpersHoldNoSocketOfTheProgram();

    ASSERT_EQ (kill (program, SIGKILL), 0);
    const auto ending = waitForProgram();
    EXPECT_TRUE (ending.signalled && ending.code == SIGKILL);

    expectNothingLeft();

    // A server that waits on a dead client stalls once another client comes and goes: the
    // next one to arrive is never answered. Here each one is, and plays.
    ASSERT_TRUE (findProgramPorts().has_value()) << "the JACK server stalled";
    JackRecorder recorder ("after-the-program");
    ASSERT_TRUE (recorder.isOpen());
    EXPECT_TRUE (pumpUntil ([&]
                            { return recorder.getFramesRecorded() > 4096; }));
}

TEST_F (StandaloneTest, UnsavedEditorTextIsKeptBesideTheInstrumentWhenNobodyCanBeAsked)
{
    struct Case
    {
        const char* name;
        const char* lineEnd;   // the instrument's own, or nullptr: the text was never saved
        bool editorChanged;    // the editor holds text the file does not
        bool earlierSaveThere; // a file of the kept text's name is there already
    };

    // clang-format off
    const Case cases[] = {
        { "changed", "\n", true, false },
        { "changed, CR LF file", "\r\n", true, false },
        { "changed, an earlier one kept", "\n", true, true },
        { "unchanged", "\n", false, false },
        { "never saved", nullptr, true, false },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        window.reset();
        openWindow();
        const auto edited = sineInstrument() + "; my unsaved note\n";
        juce::File file, expected;

        if (c.lineEnd != nullptr)
        {
            file = folder.getChildFile (juce::String (c.name).removeCharacters (" ,") + ".csd");
            ASSERT_TRUE (file.replaceWithText (sineInstrument(), false, false, c.lineEnd));
            expected = file.getSiblingFile (file.getFileName() + ".save");
            window->openInstrumentFile (file.getFullPathName());
            window->runOptionsMenuItem (StandaloneFilterWindow::viewSourceEditorItem);
        }
        else
        {
            chooserAnswer = juce::File();
            window->runOptionsMenuItem (StandaloneFilterWindow::newInstrumentItem);
            expected = homeFolder.getChildFile ("Untitled.csd.save");
        }

        auto* editorWindow = window->getCodeEditorWindow();
        ASSERT_NE (editorWindow, nullptr);

        if (c.editorChanged)
            editorWindow->getEditor()->getDocument().replaceAllContent (edited);

        const juce::String earlierText ("earlier text");

        if (c.earlierSaveThere)
        {
            ASSERT_TRUE (expected.replaceWithText (earlierText));
        }

        const auto instrumentBefore = file.loadFileAsString();
        boxes.clear();
        const auto kept = window->keepUnsavedEditorText();

        EXPECT_TRUE (boxes.empty()) << "nobody is there to answer " << boxes[0].message;
        EXPECT_EQ (file.loadFileAsString(), instrumentBefore) << "the instrument is never written without asking";

        if (! c.editorChanged)
        {
            EXPECT_EQ (kept, juce::File());
            EXPECT_FALSE (expected.exists());
            continue;
        }

        ASSERT_TRUE (kept.existsAsFile());
        EXPECT_EQ (kept.getParentDirectory(), expected.getParentDirectory());
        EXPECT_EQ (kept == expected, ! c.earlierSaveThere);
        EXPECT_EQ (kept.loadFileAsString(), c.lineEnd != nullptr ? edited.replace ("\n", c.lineEnd) : editorWindow->getEditorText().replace ("\r\n", "\n"));

        if (c.earlierSaveThere)
        {
            EXPECT_EQ (expected.loadFileAsString(), earlierText);
        }

        kept.deleteFile();
        expected.deleteFile();
    }
}
