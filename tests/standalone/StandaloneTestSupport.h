#pragma once

#include "standalone/StandaloneChoosers.h"
#include "standalone/StandaloneFilterWindow.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"
#include "panel/VeltrimPanelFactory.h"
#include "engine/VeltrimSettings.h"
#include "gui/VeltrimGuiHelpers.h"
#include "common/TestFixtures.h"

#include <gtest/gtest.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include <cstdlib>
#include <functional>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

namespace standalone_test
{
    /** Pumps the message loop until the condition holds or the bound (in milliseconds) runs out. */
    inline bool pumpUntil (const std::function<bool()>& condition, int boundMs = 10000)
    {
        return VeltrimTest::pumpUntil (condition, boundMs);
    }

    /** Sets a file's modification time to the second and nanosecond given, so that tests move
        time forward instead of waiting for it.
    */
    inline void setModificationTime (const juce::File& file, juce::int64 seconds, long nanoseconds)
    {
        struct timespec times[2];
        times[0].tv_sec = (time_t) seconds;
        times[0].tv_nsec = nanoseconds;
        times[1] = times[0];
        ASSERT_EQ (utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0), 0);
    }

    /** A small instrument that compiles in a few milliseconds and plays a sine. */
    inline juce::String sineInstrument (const juce::String& options = "-n -d")
    {
        return "<Veltrim>\n"
               "form size(300, 120), caption(\"Test Sine\")\n"
               "hslider bounds(10, 10, 200, 30), channel(\"gain\"), range(0, 1, 0.5)\n"
               "</Veltrim>\n"
               "<CsoundSynthesizer>\n"
               "<CsOptions>\n" +
               options + "\n</CsOptions>\n"
                         "<CsInstruments>\n"
                         "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
                         "instr 1\n"
                         "  kgain chnget \"gain\"\n"
                         "  asig oscili kgain, 440\n"
                         "  outs asig, asig\n"
                         "endin\n"
                         "</CsInstruments>\n"
                         "<CsScore>\nf0 3600\ni1 0 3600\n</CsScore>\n"
                         "</CsoundSynthesizer>\n";
    }

    /** What a test records of the message boxes and choosers the program opened. */
    struct ShownBox
    {
        juce::String title, message;
        juce::StringArray buttons;
    };

    /** Every test runs with its own HOME (so its own settings file), with message boxes and
        choosers answered by the test, and removes it all afterwards.
    */
    class StandaloneTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const char* home = std::getenv ("HOME");
            oldHome = home != nullptr ? juce::String (home) : juce::String();

            folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile ("veltrim-standalone-test-" + juce::String ((int) getpid()) + "-", "", false);
            ASSERT_TRUE (folder.createDirectory());
            homeFolder = folder.getChildFile ("home");
            ASSERT_TRUE (homeFolder.createDirectory());
            setenv ("HOME", homeFolder.getFullPathName().toRawUTF8(), 1);

            oldWorkingDirectory = juce::File::getCurrentWorkingDirectory();
            installVeltrimPanel();

            setModalBoxHook ([this] (const juce::String& title, const juce::String& message, const juce::StringArray& buttons)
                             {
                boxes.push_back ({ title, message, buttons });
                return boxAnswer; });

            setFileChooserHook ([this] (ChooserKind kind, const juce::String& title, const juce::File&, const juce::String& pattern)
                                {
                chooserTitles.add (title);
                chooserPatterns.add (pattern);
                chooserKinds.push_back (kind);
                return chooserAnswer; });
        }

        void TearDown() override
        {
            window.reset();

            if (VeltrimSettings::getSharedAppProperties() != nullptr)
                VeltrimSettings::destroySettingsStore();

            setModalBoxHook ({});
            setFileChooserHook ({});
            oldWorkingDirectory.setAsCurrentWorkingDirectory();

            if (oldHome.isNotEmpty())
                setenv ("HOME", oldHome.toRawUTF8(), 1);

            folder.deleteRecursively();
        }

        juce::ApplicationProperties& store()
        {
            if (auto* properties = VeltrimSettings::getSharedAppProperties())
                return *properties;

            return VeltrimSettings::createSettingsStore();
        }

        /** The executable of a product-named program (it need not exist). */
        juce::File productExecutable() const { return folder.getChildFile ("bin").getChildFile ("Veltrim"); }

        /** A main window of the product-named program, its own audio off unless asked for. */
        void openWindow (bool useVeltrimIO = false, const juce::File& executable = {})
        {
            writeIntSetting (store(), "UseVeltrimIO", useVeltrimIO ? 1 : 0);
            window = std::make_unique<StandaloneFilterWindow> ("Veltrim", juce::Colours::black,
                                                               executable == juce::File() ? productExecutable() : executable);
        }

        juce::File writeInstrument (const juce::String& name, const juce::String& text)
        {
            auto file = folder.getChildFile (name);
            file.getParentDirectory().createDirectory();
            EXPECT_TRUE (file.replaceWithText (text));
            return file;
        }

        /** Marks the current processor, so a test sees whether a rebuild replaced it. */
        void markProcessor() { window->getProcessor()->setInstrumentName ("marked"); }
        bool processorWasReplaced() const { return window->getProcessor()->getInstrumentName() != "marked"; }

        bool boxWasShownContaining (const juce::String& text) const
        {
            for (const auto& box : boxes)
                if (box.message.contains (text))
                    return true;

            return false;
        }

        juce::File folder, homeFolder, oldWorkingDirectory;
        juce::String oldHome;
        std::unique_ptr<StandaloneFilterWindow> window;

        std::vector<ShownBox> boxes;
        int boxAnswer = 1;

        juce::StringArray chooserTitles, chooserPatterns;
        std::vector<ChooserKind> chooserKinds;
        juce::File chooserAnswer;
    };

    /** A JACK server on the dummy driver: the one CI names in JACK_DEFAULT_SERVER, or one of
        this process's own, started here and stopped at the end. A test that needs a server of
        its own (another rate, one it stops and starts) asks for one by rate and a suffix: it is
        named after the current server with the suffix, and the current one is named again when
        it goes.
    */
    class JackDummyServer
    {
    public:
        JackDummyServer()
        {
            setenv ("JACK_NO_AUDIO_RESERVATION", "1", 1);

            const char* named = std::getenv ("JACK_DEFAULT_SERVER");

            if (named == nullptr || juce::String (named).isEmpty())
            {
                serverName = "veltrim-test-" + juce::String ((int) getpid());
                setenv ("JACK_DEFAULT_SERVER", serverName.toRawUTF8(), 1);
                start();
            }
            else
            {
                serverName = named;
                waitUntilSeen();
            }
        }

        JackDummyServer (int rate, const juce::String& suffix)
            : sampleRate (rate), namesAnotherServer (true)
        {
            setenv ("JACK_NO_AUDIO_RESERVATION", "1", 1);

            const char* named = std::getenv ("JACK_DEFAULT_SERVER");
            previousServerName = named != nullptr ? juce::String (named) : juce::String();
            serverName = (previousServerName.isNotEmpty() ? previousServerName : "veltrim-test-" + juce::String ((int) getpid()))
                         + "-" + suffix;
            setenv ("JACK_DEFAULT_SERVER", serverName.toRawUTF8(), 1);
            start();
        }

        ~JackDummyServer()
        {
            const bool startedOwn = serverProcess > 0;
            stop();

            if (namesAnotherServer && previousServerName.isNotEmpty())
                setenv ("JACK_DEFAULT_SERVER", previousServerName.toRawUTF8(), 1);
            else if (namesAnotherServer || startedOwn)
                unsetenv ("JACK_DEFAULT_SERVER");
        }

        /** Starts this process's server (again, after stop) and waits until clients reach it. */
        void start()
        {
            // Started by process id and stopped with SIGTERM: a server killed outright
            // leaves its entry in JACK's registry of servers, which holds only eight.
            const juce::String arguments[] = { "jackd", "--no-realtime", "-n", serverName,
                                               "-d", "dummy", "-r", juce::String (sampleRate), "-p", "512" };
            std::vector<char*> argv;

            for (const auto& argument : arguments)
                argv.push_back (const_cast<char*> (argument.toRawUTF8()));

            argv.push_back (nullptr);

            serverProcess = fork();

            if (serverProcess == 0)
            {
                // A test that aborts (a sanitizer report, a crash) must not leave its server behind.
                prctl (PR_SET_PDEATHSIG, SIGTERM);
                execvp ("jackd", argv.data());
                _exit (127);
            }

            waitUntilSeen();
        }

        /** Stops this process's server, as a user quitting it would. */
        void stop()
        {
            if (serverProcess > 0)
            {
                kill (serverProcess, SIGTERM);
                int status = 0;
                waitpid (serverProcess, &status, 0);
                serverProcess = 0;
            }
        }

        bool isRunning() const { return outputDeviceName.isNotEmpty(); }

        /** The saved device set-up that selects this server. */
        std::unique_ptr<juce::XmlElement> createSetup (const juce::String& outputName = {}) const
        {
            auto xml = std::make_unique<juce::XmlElement> ("DEVICESETUP");
            xml->setAttribute ("deviceType", "JACK");
            xml->setAttribute ("audioOutputDeviceName", outputName.isNotEmpty() ? outputName : outputDeviceName);
            xml->setAttribute ("audioInputDeviceName", outputName.isNotEmpty() ? outputName : inputDeviceName);
            return xml;
        }

        juce::String serverName, outputDeviceName, inputDeviceName;

    private:
        void waitUntilSeen()
        {
            // The server takes a moment to come up, and a server that has just started may
            // still refuse a client; ask JUCE's JACK type until it has seen it three times running.
            std::unique_ptr<juce::AudioIODeviceType> jack (juce::AudioIODeviceType::createAudioIODeviceType_JACK());
            int timesSeen = 0;
            outputDeviceName.clear();

            for (int attempt = 0; attempt < 200 && jack != nullptr && timesSeen < 3; ++attempt)
            {
                jack->scanForDevices();
                const auto output = jack->getDeviceNames (false)[0];
                timesSeen = output.isNotEmpty() ? timesSeen + 1 : 0;

                if (timesSeen > 0)
                {
                    outputDeviceName = output;
                    inputDeviceName = jack->getDeviceNames (true)[0];
                }

                juce::Thread::sleep (50);
            }

            if (timesSeen < 3)
                outputDeviceName.clear();
        }

        int sampleRate = 44100;
        bool namesAnotherServer = false;
        juce::String previousServerName;
        pid_t serverProcess = 0;
    };

    /** Counts the device's callbacks beside the player: it runs exactly while the device runs. */
    struct CallbackCounter : public juce::AudioIODeviceCallback
    {
        void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs,
                                               int numSamples, const juce::AudioIODeviceCallbackContext&) override
        {
            for (int channel = 0; channel < numOutputs; ++channel)
                if (outputs[channel] != nullptr)
                    juce::FloatVectorOperations::clear (outputs[channel], numSamples);

            ++count;
        }

        void audioDeviceAboutToStart (juce::AudioIODevice*) override {}

        void audioDeviceStopped() override
        {
            if (onStopped)
                onStopped();
        }

        std::atomic<int> count { 0 };

        /** Runs on the thread that stops the device (the message thread, for a device closed there). */
        std::function<void()> onStopped;
    };
} // namespace standalone_test
