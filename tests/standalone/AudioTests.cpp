/*
 * Runs the program's window against a JACK server and checks the sound, the device and the saved
 * settings together. The fixture brings up a server for each test, and the test names it in the
 * stored audio set-up before opening the window, since that set-up decides which device opens.
 * Then an instrument is loaded, and the test pumps messages until callbacks have arrived or the
 * output level has crossed a threshold. A window opened with true uses JUCE's device; one opened
 * with false leaves it closed, so that Csound drives its own output.
 */
#include "StandaloneTestSupport.h"
#include "common/RequiredEnvironment.h"

#include "engine/processor/VeltrimPluginAudioProcessor.h"

using namespace standalone_test;

namespace
{
    class AudioTest : public StandaloneTest
    {
    protected:
        void SetUp() override
        {
            StandaloneTest::SetUp();

            // The server is a member and was started before SetUp runs, so this asks how that
            // start went.
            VELTRIM_REQUIRE_ENVIRONMENT (jack.isRunning(), "no JACK server could be reached or started");
        }

        /** Waits until the device has called back this many more times. */
        bool waitForCallbacks (CallbackCounter& counter, int more)
        {
            // The target counts from the moment of the call, so earlier callbacks do not satisfy
            // the wait: with 50 counted and 20 more asked for, it ends at 70.
            const auto target = counter.count.load() + more;
            return pumpUntil ([&]
                              { return counter.count.load() >= target; });
        }

        // GoogleTest builds a new fixture for each test, so no test inherits another's server.
        JackDummyServer jack;
    };
} // namespace

TEST_F (AudioTest, InstrumentPlaysThroughTheDeviceAndStopsWithTheWindow)
{
    store().getUserSettings()->setValue ("audioSetup", jack.createSetup().get());
    const auto file = writeInstrument ("Sine.csd", sineInstrument());

    openWindow (true);
    auto* devices = window->getAudioDeviceManager();
    ASSERT_NE (devices->getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (devices->getCurrentAudioDeviceType(), "JACK");
    EXPECT_TRUE (boxes.empty());

    CallbackCounter counter;
    // The manager keeps a pointer to this local counter, so it must be taken out again before the
    // window or the counter goes.
    devices->addAudioCallback (&counter);
    // JUCE measures the level only while this getter is held, so it is taken before the instrument
    // starts and kept to the end.
    auto level = devices->getOutputLevelGetter();

    window->openInstrumentFile (file.getFullPathName());
    ASSERT_NE (devices->getCurrentAudioDevice(), nullptr) << "the rebuild must reopen the device";
    EXPECT_FALSE (window->getProcessor()->isSuspended());
    EXPECT_TRUE (waitForCallbacks (counter, 20));
    // The meter moves gradually, so the level is waited for and not read once. Above 0.05 counts
    // as sound and below 0.001 as silence; a level in between is neither.
    EXPECT_TRUE (pumpUntil ([&]
                            { return level->getCurrentLevel() > 0.05; }))
        << "a sine instrument must not be silent";

    // Sound switched off stays off through a rebuild.
    window->runOptionsMenuItem (StandaloneFilterWindow::audioEnabledItem);
    window->runOptionsMenuItem (StandaloneFilterWindow::rebuildInstrumentItem);
    EXPECT_TRUE (window->getProcessor()->isSuspended());
    EXPECT_TRUE (waitForCallbacks (counter, 20));
    EXPECT_TRUE (pumpUntil ([&]
                            { return level->getCurrentLevel() < 0.001; }));

    window->runOptionsMenuItem (StandaloneFilterWindow::audioEnabledItem);
    EXPECT_FALSE (window->getProcessor()->isSuspended());
    EXPECT_TRUE (pumpUntil ([&]
                            { return level->getCurrentLevel() > 0.05; }));

    // A rebuild keeps the device open and calling back: the new processor takes the old one's
    // place in the player, which no callback reaches once it is gone.
    markProcessor();
    auto* deviceBefore = devices->getCurrentAudioDevice();
    bool stopped = false;
    // Set just around the rebuild, so that a stop at another time does not count, and cleared
    // afterwards because the lambda refers to a local.
    counter.onStopped = [&]
    { stopped = true; };
    window->runOptionsMenuItem (StandaloneFilterWindow::rebuildInstrumentItem);
    counter.onStopped = nullptr;
    EXPECT_FALSE (stopped) << "the rebuild stopped the device";
    // An equal address alone would not prove that the device stayed open, since a new device could
    // be allocated where the old one was; the flag above covers that case.
    EXPECT_EQ (devices->getCurrentAudioDevice(), deviceBefore);
    EXPECT_TRUE (processorWasReplaced());
    EXPECT_EQ (window->getInstrumentHolder()->getPlayer().getCurrentProcessor(), window->getProcessor());
    EXPECT_TRUE (waitForCallbacks (counter, 20));
    EXPECT_TRUE (pumpUntil ([&]
                            { return level->getCurrentLevel() > 0.05; }));

    // Released while the device runs on: the player lets go of the processor, the device keeps
    // calling back, and what it plays is silence.
    window->releaseInstrument();
    EXPECT_EQ (window->getProcessor(), nullptr);
    EXPECT_EQ (window->getInstrumentHolder()->getPlayer().getCurrentProcessor(), nullptr);
    ASSERT_NE (devices->getCurrentAudioDevice(), nullptr);
    EXPECT_TRUE (waitForCallbacks (counter, 20));
    EXPECT_TRUE (pumpUntil ([&]
                            { return level->getCurrentLevel() < 0.001; }));

    // The saved set-up goes with the window.
    devices->removeAudioCallback (&counter);
    window.reset();

    // Read after the window has closed, because closing it is what the saved state is checked for.
    auto saved = store().getUserSettings()->getXmlValue ("audioSetup");
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("deviceType"), "JACK");
}

TEST_F (AudioTest, MissingSavedDeviceFallsBackToTheDefaultAndSaysSo)
{
    store().getUserSettings()->setValue ("audioSetup", jack.createSetup ("a device that is gone").get());

    openWindow (true);
    ASSERT_FALSE (boxes.empty());
    EXPECT_TRUE (boxes[0].message.contains ("audio device"));
    EXPECT_EQ (boxes[0].title, "Veltrim Message");
}

TEST_F (AudioTest, WithoutVeltrimIOCsoundRunsItsOwnThread)
{
    store().getUserSettings()->setValue ("audioSetup", jack.createSetup().get());
    // timeinstk counts k-periods, and one lasts 32 / 44100 s, so the clock channel passes the 100
    // waited for below after 3200 samples, about 73 ms of performance. The slider's range goes up
    // to 100000, which leaves the count room to rise without being clipped at once.
    const auto file = writeInstrument ("Own.csd",
                                       "<Veltrim>\n"
                                       "form size(300, 120), caption(\"Own Audio\")\n"
                                       "hslider bounds(10, 10, 200, 30), channel(\"clock\"), range(0, 100000, 0)\n"
                                       "</Veltrim>\n"
                                       "<CsoundSynthesizer>\n"
                                       "<CsOptions>\n-d -+rtaudio=jack -odac -b 512 -B 2048\n</CsOptions>\n"
                                       "<CsInstruments>\n"
                                       "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
                                       "instr 1\n"
                                       "  kclock timeinstk\n"
                                       "  chnset kclock, \"clock\"\n"
                                       "  asig oscili 0.3, 440\n"
                                       "  outs asig, asig\n"
                                       "endin\n"
                                       "</CsInstruments>\n"
                                       "<CsScore>\nf0 3600\ni1 0 3600\n</CsScore>\n"
                                       "</CsoundSynthesizer>\n");

    openWindow (false);
    EXPECT_EQ (window->getAudioDeviceManager()->getCurrentAudioDevice(), nullptr);

    window->openInstrumentFile (file.getFullPathName());
    auto* processor = window->getProcessor();
    ASSERT_EQ (processor->getCompileStatus(), 0);
    EXPECT_TRUE (processor->isPerformanceThreadStarted());
    EXPECT_EQ (window->getAudioDeviceManager()->getCurrentAudioDevice(), nullptr) << "JUCE's device stays closed";

    // Csound's performance thread runs the exchange: the orchestra's clock reaches the widget.
    EXPECT_TRUE (pumpUntil ([&]
                            { return processor->getParameter (0) > 100.0f; }));

    // Switched off, a rebuild does not start Csound's thread; switched on again, it runs.
    window->runOptionsMenuItem (StandaloneFilterWindow::audioEnabledItem);
    window->runOptionsMenuItem (StandaloneFilterWindow::rebuildInstrumentItem);
    // The processor is fetched again, since the rebuild has replaced the one that the local
    // pointer names.
    EXPECT_FALSE (window->getProcessor()->isPerformanceThreadStarted());
    window->runOptionsMenuItem (StandaloneFilterWindow::audioEnabledItem);
    EXPECT_TRUE (window->getProcessor()->isPerformanceThreadStarted());
}
