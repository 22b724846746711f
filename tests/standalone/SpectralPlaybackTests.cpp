/*
 * Plays a 441 Hz sine through Csound's own JACK client for ten seconds while a spectral view
 * follows it, then judges the run by the server's xrun count, Csound's messages, the recorded
 * samples and the view's latest frame. The recorder's frame count serves as the clock. Its input
 * has to be connected and its peak settled before the starting marks are taken, or the silence
 * before the sound would be measured as a gap.
 */
#include "StandaloneTestSupport.h"
#include "JackTestClient.h"

#include "common/PitchMeasure.h"
#include "common/RequiredEnvironment.h"
#include "panel/VeltrimPluginAudioProcessorEditor.h"
#include "panel/widgets/VeltrimPVSView.h"

#include <jack/jack.h>

using namespace standalone_test;

namespace
{
    /** A client of the JACK server that counts the server's xruns: cycles in which some client
        did not finish in time.
    */
    class XrunCounter
    {
    public:
        // JackNoStartServer keeps this from launching a server: without a reachable one the client
        // stays null and isOpen() says so. The callback is set before activation because JACK does
        // not accept it on an active client.
        XrunCounter()
        {
            jack_status_t status {};
            client = jack_client_open ("xruncounter", JackNoStartServer, &status);

            if (client != nullptr)
            {
                jack_set_xrun_callback (client, countXrun, this);
                jack_activate (client);
            }
        }

        ~XrunCounter()
        {
            // Closing ends the callbacks that hold a pointer to this object, so it has to happen
            // before the count goes away.
            if (client != nullptr)
                jack_client_close (client);
        }

        bool isOpen() const noexcept { return client != nullptr; }
        int getCount() const noexcept { return count.load(); }

    private:
        // JACK calls this from a thread of its own while the test reads the count, hence the
        // atomic; zero reports success to JACK.
        static int countXrun (void* data)
        {
            ++static_cast<XrunCounter*> (data)->count;
            return 0;
        }

        jack_client_t* client = nullptr;
        std::atomic<int> count { 0 };

        JUCE_DECLARE_NON_COPYABLE (XrunCounter)
    };

    class SpectralPlaybackTest : public StandaloneTest
    {
    protected:
        void SetUp() override
        {
            StandaloneTest::SetUp();

            VELTRIM_REQUIRE_ENVIRONMENT (jack.isRunning(), "no JACK server could be reached or started");
        }

        // As a member it outlives TearDown(), so the window and its Csound client are closed
        // before a server started here is stopped.
        JackDummyServer jack;
    };

    // These two must match the "oscili 0.25, 441" in the instrument text below, since the expected
    // steps, peaks and pitch are computed from them.
    constexpr float amplitude = 0.25f;
    constexpr double frequency = 441.0;
} // namespace

TEST_F (SpectralPlaybackTest, ASpectralViewBesideCsoundsOwnThreadPlaysTenCleanSeconds)
{
    // "UseVeltrimIO" off: Csound's own performance thread plays through its own JACK client,
    // while the panel's timer shows the spectrum of what it plays.
    const auto file = writeInstrument ("Spectrum.csd",
                                       "<Veltrim>\n"
                                       "form size(420, 240), caption(\"Spectrum\")\n"
                                       "pvsview bounds(10, 10, 400, 200), pvschan(1), fftsize(1024)\n"
                                       "</Veltrim>\n"
                                       "<CsoundSynthesizer>\n"
                                       "<CsOptions>\n-d -+rtaudio=jack -odac -+jack_client=csoundspectrum -b 512 -B 2048\n</CsOptions>\n"
                                       "<CsInstruments>\n"
                                       "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
                                       "instr 1\n"
                                       "  asig oscili 0.25, 441\n"
                                       "  fsig pvsanal asig, 1024, 256, 1024, 1\n"
                                       "  pvsout fsig, 1\n"
                                       "  outs asig, asig\n"
                                       "endin\n"
                                       "</CsInstruments>\n"
                                       "<CsScore>\nf0 3600\ni1 0 3600\n</CsScore>\n"
                                       "</CsoundSynthesizer>\n");

    openWindow (false);
    window->openInstrumentFile (file.getFullPathName());
    auto* processor = window->getProcessor();
    ASSERT_EQ (processor->getCompileStatus(), 0);
    ASSERT_TRUE (processor->isPerformanceThreadStarted());

    auto* panel = dynamic_cast<VeltrimPluginAudioProcessorEditor*> (window->getContentComponent());
    ASSERT_NE (panel, nullptr);
    auto* view = dynamic_cast<VeltrimPVSView*> (panel->findLayoutWidget (1));
    ASSERT_NE (view, nullptr);

    XrunCounter xruns;
    ASSERT_TRUE (xruns.isOpen());
    JackRecorder recorder;
    ASSERT_TRUE (recorder.isOpen());
    // The port name joins the name given by -+jack_client with Csound's first output; the
    // connection is tried again until it succeeds or the default ten seconds run out.
    ASSERT_TRUE (pumpUntil ([&]
                            { return recorder.connectFrom ("csoundspectrum:output1"); }));
    ASSERT_TRUE (pumpUntil ([&]
                            { return std::abs (recorder.getRecentPeak() - amplitude) < 0.01f; }));

    // Ten seconds of the server's time, the message loop (and so the panel's timer) running.
    const auto rate = recorder.getSampleRate();
    const int length = (int) rate * 10;
    const int from = recorder.getFramesRecorded();
    // A baseline, so that xruns from clients joining and connecting are not held against the ten
    // seconds.
    const int xrunsBefore = xruns.getCount();
    juce::uint64 textRead = 0;
    processor->getCsoundMessageTextSince (textRead); // what Csound said while it started
    ASSERT_TRUE (pumpUntil ([&]
                            { return recorder.getFramesRecorded() >= from + length; },
                            30000));

    EXPECT_EQ (xruns.getCount(), xrunsBefore) << "the JACK server reported xruns";
    const auto text = processor->getCsoundMessageTextSince (textRead);
    EXPECT_FALSE (text.containsIgnoreCase ("xrun") || text.containsIgnoreCase ("underrun")) << text;

    // A clean sine: never a step steeper than the sine's own, never a quieter stretch (a gap or
    // a repeated buffer shows as one of the two), at its own pitch.
    const auto sound = recorder.getFrames (from, length);
    ASSERT_EQ ((int) sound.size(), length);
    // A sine's largest step is about 2 pi * frequency / rate * amplitude: at 44100 Hz that is
    // 0.0628 * 0.25 = 0.0157, and 5% of margin makes it 0.0165. A drop from the crest to silence
    // would be a step of 0.25.
    const float steepest = (float) (juce::MathConstants<double>::twoPi * frequency / rate) * amplitude * 1.05f;
    int steps = 0;

    for (size_t i = 1; i < sound.size(); ++i)
        if (std::abs (sound[i] - sound[i - 1]) > steepest)
            ++steps;

    EXPECT_EQ (steps, 0);

    // At 44100 Hz a period is 100 frames, so 512 frames hold about five crests and an unbroken
    // stretch has to reach 0.2375. A gap that begins at a zero crossing makes no steep step but
    // can show here.
    constexpr int stretch = 512;
    int quietStretches = 0;

    for (int start = 0; start + stretch <= length; start += stretch)
    {
        float peak = 0.0f;

        for (int i = start; i < start + stretch; ++i)
            peak = juce::jmax (peak, std::abs (sound[(size_t) i]));

        if (peak < amplitude * 0.95f)
            ++quietStretches;
    }

    EXPECT_EQ (quietStretches, 0);
    EXPECT_NEAR (VeltrimTest::measureFrequency (sound.data(), length, rate), frequency, 0.5);

    // All the while the view followed the orchestra's frames: its loudest bin is the sine's.
    const auto& frame = view->getPlot().getFrame();
    // An FFT of 1024 has 513 bins, each stored as an amplitude followed by a frequency: 513 * 2 =
    // 1026.
    ASSERT_EQ (frame.size(), 1026);
    int loudest = 0;

    for (int i = 0; i + 1 < frame.size(); i += 2)
        if (frame[i] > frame[loudest])
            loudest = i;

    // Bins lie about 43 Hz apart at 44100 Hz, the nearest centre being 430.7 Hz. That is just
    // outside the tolerance, so the frequency measured within the bin has to be there, not merely
    // the right bin.
    EXPECT_NEAR (frame[loudest + 1], frequency, 10.0);
}
