/*
 * Takes the audio device through the changes a user's system goes through and listens to the
 * result from outside, with a separate JACK client. Each test starts a server under its own
 * suffix, which also stores the set-up naming it, and so has to do this before opening the window.
 * The sine instruments carry their loudness in a slider, so the peak the recorder hears tells
 * which instrument, and which value, is playing. For the loss of a server, the tests call the
 * device watch directly instead of waiting for its timer.
 */
#include "JackTestClient.h"
#include "StandaloneTestSupport.h"

#include "common/PitchMeasure.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

using namespace standalone_test;

// The audio device as users have it: a server at another rate than the instrument's, routing
// that other programs made to the program, a server that goes away and comes back.

namespace
{
    class DeviceLifecycleTest : public StandaloneTest
    {
    protected:
        /** A server of the test's own at the rate, which the window's saved set-up names. */
        bool startServer (int rate, const juce::String& suffix)
        {
            // The setting is written even if the server did not start, so callers have to assert
            // the result before they open a window.
            server = std::make_unique<JackDummyServer> (rate, suffix);
            store().getUserSettings()->setValue ("audioSetup", server->createSetup().get());
            return server->isRunning();
        }

        juce::File writeSine (const juce::String& name, int channels, double gain = 0.5)
        {
            // With 0dbfs at 1 the sine's peak equals the slider's value, so a gain of 0.5 should
            // be recorded as a peak near 0.5. The slider's start value is the gain, and the output
            // opcode follows the channel count: out for one, outs for two.
            return writeInstrument (name, "<Veltrim>\n"
                                          "form size(300, 120), caption(\"Rate Sine\")\n"
                                          "hslider bounds(10, 10, 200, 30), channel(\"gain\"), range(0, 1, " +
                                              juce::String (gain) + ")\n"
                                                                    "</Veltrim>\n<CsoundSynthesizer>\n<CsOptions>\n-n -d\n</CsOptions>\n<CsInstruments>\n"
                                                                    "sr = 44100\nksmps = 32\nnchnls = " +
                                              juce::String (channels) + "\n0dbfs = 1\n"
                                                                        "instr 1\n kgain chnget \"gain\"\n asig oscili kgain, 440\n" +
                                              (channels == 1 ? " out asig\n" : " outs asig, asig\n") + "endin\n"
                                                                                                       "</CsInstruments>\n<CsScore>\nf0 3600\ni1 0 3600\n</CsScore>\n</CsoundSynthesizer>\n");
        }

        /** Waits until the recorder hears the program at about the peak given. */
        bool hears (JackRecorder& recorder, float peak)
        {
            // The tolerance is 0.02 while the gains used within one test lie at least 0.1 apart,
            // so the sound of a previous instrument cannot pass for the next one.
            return pumpUntil ([&]
                              { return std::abs (recorder.getRecentPeak() - peak) < 0.02f; });
        }

        // Empty until startServer is called; a test stops and starts the server through it to play
        // an outage.
        std::unique_ptr<JackDummyServer> server;
    };
} // namespace

TEST_F (DeviceLifecycleTest, AnInstrumentForAnotherRatePlaysInTuneOnTheServersRate)
{
    ASSERT_TRUE (startServer (48000, "48k")) << "JACK allows few servers at once";
    openWindow (true);
    window->openInstrumentFile (writeSine ("Rate.csd", 2).getFullPathName());

    auto* processor = window->getProcessor();
    ASSERT_EQ (processor->getCompileStatus(), 0);
    // The orchestra's sr of 44100 gives way to the server's rate, while its ksmps of 32 is kept.
    EXPECT_EQ ((int) processor->getCsoundObject()->GetSr(), 48000);
    EXPECT_EQ (processor->getKPeriodLength(), 32);

    JackRecorder recorder;
    ASSERT_TRUE (recorder.isOpen());
    ASSERT_TRUE (recorder.connectFrom (recorder.findProgramOutput()));
    ASSERT_TRUE (hears (recorder, 0.5f));

    // Taken once the tone has reached its full level, so the measured second holds no silence from
    // before the connection.
    const int from = recorder.getFramesRecorded();
    ASSERT_TRUE (pumpUntil ([&]
                            { return recorder.getFramesRecorded() >= from + 48000; }));
    const auto second = recorder.getFrames (from, 48000);
    // 48000 frames are one second at this rate. Had Csound computed at 44100 Hz and the server
    // played it at 48000 Hz, the tone would be 440 * 48000 / 44100, about 479 Hz, far outside the
    // tolerance of 1 Hz.
    EXPECT_NEAR (VeltrimTest::measureFrequency (second.data(), (int) second.size(), recorder.getSampleRate()), 440.0, 1.0);

    const auto text = processor->getCsoundMessageText();
    const juce::String line ("The instrument asks for 44100 Hz; the device runs at 48000 Hz, so Csound runs at 48000 Hz.");
    EXPECT_TRUE (text.contains (line)) << text;
    // Both searches also agree, on -1, when the line is absent, so this proves a single occurrence
    // only together with the check above it.
    EXPECT_EQ (text.indexOf (line), text.lastIndexOf (line)) << "said once";
}

TEST_F (DeviceLifecycleTest, ARebuildKeepsTheConnectionsOtherProgramsMade)
{
    ASSERT_TRUE (startServer (44100, "routing")) << "JACK allows few servers at once";

    // Stereo to stereo keeps the device as it is; mono and back reopen it.
    struct Step
    {
        int channels;
        float gain;
    };

    // The first entry is the instrument the window opens with; the loop starts at the second and
    // compares each step with the one before it.
    const Step steps[] = { { 2, 0.5f }, { 2, 0.3f }, { 1, 0.4f }, { 2, 0.2f } };
    openWindow (true);
    window->openInstrumentFile (writeSine ("Routed.csd", steps[0].channels, steps[0].gain).getFullPathName());

    JackRecorder recorder;
    ASSERT_TRUE (recorder.isOpen());
    // The port's name is looked up once and used after each rebuild, so a device that came back
    // under another name would fail the checks too.
    const auto programOutput = recorder.findProgramOutput();
    ASSERT_TRUE (recorder.connectFrom (programOutput));
    ASSERT_TRUE (hears (recorder, 0.5f));

    // The user routed the program to the recorder only, in a patchbay.
    const juce::String systemInput ("system:playback_1");
    // With this link gone, a reopened device that connected itself afresh to the system's input
    // would be noticed in the loop.
    ASSERT_TRUE (recorder.disconnect (programOutput, systemInput));
    // This pointer is compared only in the stereo to stereo step, which comes first. The later
    // steps reopen the device, after which it must not be used for comparison.
    auto* deviceBefore = window->getAudioDeviceManager()->getCurrentAudioDevice();

    for (int i = 1; i < (int) std::size (steps); ++i)
    {
        SCOPED_TRACE (juce::String (steps[i - 1].channels) + " to " + juce::String (steps[i].channels) + " channels");
        // The new instrument is written over the open file, and the rebuild picks it up from
        // there.
        writeSine ("Routed.csd", steps[i].channels, steps[i].gain);
        window->runOptionsMenuItem (StandaloneFilterWindow::rebuildInstrumentItem);

        EXPECT_TRUE (recorder.areConnected (programOutput, recorder.getPortName()));
        EXPECT_FALSE (recorder.areConnected (programOutput, systemInput)) << "the user's routing came back as it was";
        EXPECT_TRUE (hears (recorder, steps[i].gain)) << "the recorder hears the new instrument";

        if (steps[i].channels == steps[i - 1].channels)
        {
            EXPECT_EQ (window->getAudioDeviceManager()->getCurrentAudioDevice(), deviceBefore) << "the device stayed open";
        }

        // The device opens as many outputs as the instrument has, which is why a change from two
        // channels to one cannot keep it open.
        EXPECT_EQ (window->getAudioDeviceManager()->getAudioDeviceSetup().outputChannels.countNumberOfSetBits(), steps[i].channels);
    }
}

TEST_F (DeviceLifecycleTest, AServerThatGoesAwayIsOpenedAgainWhenItComesBack)
{
    ASSERT_TRUE (startServer (44100, "restart")) << "JACK allows few servers at once";
    openWindow (true);
    window->openInstrumentFile (writeSine ("Back.csd", 2).getFullPathName());
    auto* processor = window->getProcessor();

    // The user's value, once the panel has shown its own.
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    // The sentinel has let messages posted earlier run first. Otherwise the panel's start value of
    // 0.5 could arrive after this call and replace 0.3.
    processor->setParameter (0, 0.3f);

    {
        // The inner scope closes this client before its server is stopped; the test makes a new
        // one once the server is back.
        JackRecorder recorder;
        ASSERT_TRUE (recorder.connectFrom (recorder.findProgramOutput()));
        ASSERT_TRUE (hears (recorder, 0.3f));
    }

    // Leaves room for exactly one box, the one about the stopped device.
    boxes.clear();
    server->stop();

    ASSERT_TRUE (pumpUntil ([&]
                            { return ! boxes.empty(); }))
        << "the program did not say that the device stopped";
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_TRUE (boxes[0].message.contains ("\"system\" (JACK) has stopped")) << boxes[0].message;
    EXPECT_TRUE (processor->getCsoundMessageText().contains (boxes[0].message));
    EXPECT_TRUE (window->getInstrumentHolder()->getDeviceWatch()->isDeviceLost());

    // While the server is away the watch keeps trying (here twice, at once rather than every
    // two seconds); that says nothing more.
    auto* watch = window->getInstrumentHolder()->getDeviceWatch();
    watch->check();
    watch->check();
    // Lets messages already posted be handled, so that a second box on its way would be counted.
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_EQ (boxes.size(), 1u);
    EXPECT_TRUE (watch->isDeviceLost());

    server->start();
    ASSERT_TRUE (server->isRunning());
    // The time limit is tied to the watch's own interval and leaves room for three retries plus a
    // margin, so a longer interval does not break the test.
    ASSERT_TRUE (pumpUntil ([&]
                            { return ! window->getInstrumentHolder()->getDeviceWatch()->isDeviceLost(); },
                            3 * AudioDeviceWatch::retryInterval + 5000));

    // The same instrument, with its value, plays again.
    EXPECT_EQ (window->getProcessor(), processor);
    // The instrument starts at 0.5, so finding 0.3 here shows that the value outlived the outage
    // and was not set up anew.
    EXPECT_NEAR (processor->getParameter (0), 0.3f, 1.0e-6f);
    EXPECT_TRUE (processor->getCsoundMessageText().contains ("The audio device \"system\" (JACK) plays again."));
    EXPECT_EQ (boxes.size(), 1u) << "said once";

    JackRecorder recorder;
    ASSERT_TRUE (recorder.connectFrom (recorder.findProgramOutput()));
    EXPECT_TRUE (hears (recorder, 0.3f));
}

TEST_F (DeviceLifecycleTest, ADeviceChosenInsteadEndsTheWaiting)
{
    ASSERT_TRUE (startServer (44100, "chosen")) << "JACK allows few servers at once";
    openWindow (true);
    window->openInstrumentFile (writeSine ("Chosen.csd", 2).getFullPathName());
    server->stop();

    auto* watch = window->getInstrumentHolder()->getDeviceWatch();
    ASSERT_TRUE (pumpUntil ([&]
                            { return watch->isDeviceLost(); }));
    // One retry while the server is away, so the choice below is made in the middle of the
    // waiting.
    watch->check();

    // The user chooses no device at all in the audio settings, while the server is away.
    auto* devices = window->getAudioDeviceManager();
    auto setup = devices->getAudioDeviceSetup();
    // Both names are emptied, which asks JUCE for no device; the true passed below marks this as
    // the user's own choice.
    setup.outputDeviceName = setup.inputDeviceName = {};
    devices->setAudioDeviceSetup (setup, true);
    // The watch notices the choice when it next checks, so the check is made here and not waited
    // for.
    watch->check();
    EXPECT_FALSE (watch->isDeviceLost());

    // The server's return does not overrule the choice.
    server->start();
    ASSERT_TRUE (server->isRunning());
    // Gives the watch its chance to reopen the device, and the sentinel lets what it posted run;
    // without both, the null check would pass too early.
    watch->check();
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_EQ (devices->getCurrentAudioDevice(), nullptr);
}

TEST_F (DeviceLifecycleTest, WithoutItsOwnAudioCsoundPlaysThroughItsOwnDevice)
{
    ASSERT_TRUE (startServer (44100, "own")) << "JACK allows few servers at once";
    openWindow (false);
    const auto file = writeInstrument ("Own.csd", "<Veltrim>\nform size(300, 120), caption(\"Own\")\n</Veltrim>\n<CsoundSynthesizer>\n"
                                                  "<CsOptions>\n-d -+rtaudio=jack -odac -+jack_client=csoundown -b 512 -B 2048\n</CsOptions>\n"
                                                  "<CsInstruments>\nsr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
                                                  "instr 1\n asig oscili 0.25, 440\n outs asig, asig\nendin\n</CsInstruments>\n"
                                                  "<CsScore>\nf0 3600\ni1 0 3600\n</CsScore>\n</CsoundSynthesizer>\n");
    window->openInstrumentFile (file.getFullPathName());
    ASSERT_TRUE (window->getProcessor()->isPerformanceThreadStarted());

    // Csound's own JACK client plays, paced by the server.
    JackRecorder recorder;
    // The port exists only once Csound's thread has opened its client under the name given in the
    // options, so connecting is tried until it works.
    ASSERT_TRUE (pumpUntil ([&]
                            { return recorder.connectFrom ("csoundown:output1"); }));
    EXPECT_TRUE (hears (recorder, 0.25f));
}
