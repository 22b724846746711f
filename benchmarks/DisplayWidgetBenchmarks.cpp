// What the panel's displays cost per timer tick, measured like the knobs' tick beside them: 16
// stereo VU meters moving, a 4096-point table display drawn again on every tick, and the output
// widget while the orchestra prints at every control period. Each tick is the panel's timer
// callback, the messages it posts, and the repaint of what it made dirty, painted into an image as
// the window's repaint would. Painting needs a display (run under xvfb-run).

#include "BenchmarkSupport.h"

#include <panel/RepaintRecorder.h>
#include <engine/processor/VeltrimPluginAudioProcessor.h>
#include <panel/VeltrimPluginAudioProcessorEditor.h>
#include <panel/widgets/VeltrimMessageConsole.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <vector>

namespace
{
    juce::String makeCsd (const juce::String& section, const juce::String& orchestra)
    {
        return "<Veltrim>\n" + section + "</Veltrim>\n<CsoundSynthesizer>\n<CsOptions>\n-n -d\n</CsOptions>\n"
                                         "<CsInstruments>\nsr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n" +
               orchestra + "</CsInstruments>\n<CsScore>\nf0 3600\n</CsScore>\n</CsoundSynthesizer>\n";
    }

    /** An instrument of one kind of display, its panel on a canvas, and the ticks timed. */
    struct DisplayBench
    {
        DisplayBench (benchmark::State& state, const juce::String& section, const juce::String& orchestra = {})
            : file (juce::File::createTempFile (".csd"))
        {
            const auto text = makeCsd (section, orchestra);
            file.replaceWithText (text);
            processor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor (file.getFullPathName()));
            processor->loadWidgetDescriptions (text);

            if (processor->getCompileStatus() != 0)
            {
                BenchmarkSupport::fail (state, "the display benchmark's instrument did not compile");
                return;
            }

            panel = std::make_unique<VeltrimPluginAudioProcessorEditor> (*processor);
            panel->setVisible (true);
            canvas = juce::Image (juce::Image::ARGB, panel->getWidth(), panel->getHeight(), true);
            dirty = new RepaintRecorder (*panel);
            panel->setCachedComponentImage (dirty); // the panel owns it

            BenchmarkSupport::handlePostedMessages();
            panel->timerCallback();
            paintDirty();
        }

        ~DisplayBench()
        {
            panel = nullptr;
            processor = nullptr;
            file.deleteFile();
        }

        bool isReady() const { return panel != nullptr; }

        /** One tick, the messages it posted, and the repaint of what it made dirty. */
        double timeTick()
        {
            const auto start = std::chrono::steady_clock::now();
            panel->timerCallback();
            BenchmarkSupport::handlePostedMessages();
            paintDirty();
            return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        }

        void paintDirty()
        {
            const auto areas = dirty->areas;
            dirty->areas.clear();
            repaintedPixels += BenchmarkSupport::countPixels (areas);
            BenchmarkSupport::paintAreas (*panel, canvas, areas);
        }

        /** Writes what the exchange would read from the orchestra into layout description j. */
        void setDisplayValue (int layoutIndex, int channel, float value)
        {
            const juce::ScopedLock sl (processor->getLayoutDescriptions().getLock());
            processor->getLayoutDescription (layoutIndex).setTableValue (channel, value);
        }

        juce::File file;
        std::unique_ptr<VeltrimPluginAudioProcessor> processor;
        std::unique_ptr<VeltrimPluginAudioProcessorEditor> panel;
        RepaintRecorder* dirty = nullptr;
        juce::Image canvas;
        double repaintedPixels = 0.0;
    };

    constexpr int numStereoMeters = 16;
}

/** 16 stereo meters whose levels all change on every tick, against ticks where none changes. */
static void BM_PanelTick16StereoMetersMoving (benchmark::State& state)
{
    juce::String section ("form size(1600, 300), caption(\"16 stereo meters\")\n");

    for (int m = 0; m < numStereoMeters; ++m)
        section << "vumeter bounds(" << 10 + m * 98 << ", 10, 90, 280), channel(\"l" << m << "\", \"r" << m << "\")\n";

    DisplayBench bench (state, section);

    if (! bench.isReady())
        return;

    double movingTime = 0.0, stillTime = 0.0, movingPixels = 0.0, stillPixels = 0.0;
    int tick = 0;

    for (auto _ : state)
    {
        ++tick;

        // Programme-like levels: every meter a little apart, moving some rows per tick.
        for (int m = 0; m < numStereoMeters; ++m)
            for (int c = 0; c < 2; ++c)
                bench.setDisplayValue (1 + m, c, (float) (0.45 + 0.4 * std::sin (0.25 * tick + m + 0.5 * c)));

        bench.repaintedPixels = 0.0;
        movingTime += bench.timeTick();
        movingPixels += bench.repaintedPixels;

        bench.repaintedPixels = 0.0;
        stillTime += bench.timeTick();
        stillPixels += bench.repaintedPixels;
    }

    const auto ticks = (double) state.iterations();
    state.counters["moving_tick_ms"] = 1000.0 * movingTime / ticks;
    state.counters["still_tick_ms"] = 1000.0 * stillTime / ticks;
    state.counters["moving_repainted_pixels"] = movingPixels / ticks;
    state.counters["still_repainted_pixels"] = stillPixels / ticks;
}
BENCHMARK (BM_PanelTick16StereoMetersMoving)->Unit (benchmark::kMillisecond)->MinTime (2.0);

/** A display of a 4096-point table read from Csound and drawn anew on every tick. */
static void BM_PanelTickTable4096Redrawn (benchmark::State& state)
{
    DisplayBench bench (state, "form size(500, 300), caption(\"table\")\ntable bounds(10, 10, 400, 200), channel(\"tab\"), tablenumber(1)\n",
                        "giSine ftgen 1, 0, 4096, 10, 1, 0.5, 0.25\n");

    if (! bench.isReady())
        return;

    double time = 0.0;

    for (auto _ : state)
    {
        // The orchestra's request, as the exchange would have read it.
        bench.setDisplayValue (1, 0, -1.0f);
        time += bench.timeTick();
        bench.processor->getChannelEventQueue().clearEvents();
    }

    state.counters["tick_ms"] = 1000.0 * time / (double) state.iterations();
}
BENCHMARK (BM_PanelTickTable4096Redrawn)->Unit (benchmark::kMillisecond)->MinTime (2.0);

/** The output widget while the orchestra prints at every control period (about 28 lines per
    20 ms tick at 44100 Hz and ksmps 32), once its text has grown to all it keeps.
*/
static void BM_PanelTickChattyOutput (benchmark::State& state)
{
    DisplayBench bench (state, "form size(500, 300), caption(\"output\")\ncsoundoutput bounds(10, 10, 480, 280)\n");

    if (! bench.isReady())
        return;

    auto* csound = bench.processor->getCsoundObject();
    int period = 0;

    auto printOneTick = [&]
    {
        // What printk prints for one tick's worth of control periods.
        for (int k = 0; k < 28; ++k, ++period)
            csound->Message (" i   1 time %10.5f: %10.5f\n", period * 32.0 / 44100.0, std::sin (0.01 * period));
    };

    // Long enough that the widget holds all it keeps before the measuring starts.
    for (int t = 0; t < 3 * VeltrimMessageConsole::maxShownLength / (28 * 36) + 1; ++t)
    {
        printOneTick();
        bench.timeTick();
    }

    std::vector<double> ticks;

    for (auto _ : state)
    {
        printOneTick();
        ticks.push_back (bench.timeTick());
    }

    // The widget adds its text at one tick in VeltrimMessageConsole::ticksBetweenUpdates: those
    // are the dearest ticks.
    const auto updates = juce::jmax ((size_t) 1, ticks.size() / (size_t) VeltrimMessageConsole::ticksBetweenUpdates);
    std::sort (ticks.begin(), ticks.end(), std::greater<>());
    const double all = std::accumulate (ticks.begin(), ticks.end(), 0.0);
    const double dearest = std::accumulate (ticks.begin(), ticks.begin() + (std::ptrdiff_t) updates, 0.0);

    state.counters["tick_ms"] = 1000.0 * all / (double) ticks.size();
    state.counters["share_of_20ms_tick"] = all / (double) ticks.size() / 0.020;
    state.counters["update_tick_ms"] = 1000.0 * dearest / (double) updates;
    state.counters["longest_tick_ms"] = 1000.0 * ticks.front();
}
BENCHMARK (BM_PanelTickChattyOutput)->Unit (benchmark::kMillisecond)->MinTime (2.0);
