// What the instrument panel costs per timer tick with 256 knobs, 32 of them changing each tick:
// the real panel of a processor built from a generated .csd, its tick, the echo of every moved
// knob, and the repaint of what the moves made dirty, painted into an image as the window's
// repaint would. Painting needs a display (run under xvfb-run).

#include "BenchmarkSupport.h"

#include <engine/processor/VeltrimPluginAudioProcessor.h>
#include <panel/VeltrimPluginAudioProcessorEditor.h>
#include <chrono>
#include <cmath>
#include <iostream>

namespace
{
    constexpr int numKnobs = 256;
    constexpr int numMoving = 32;

    /** 256 rotary sliders in a 1600 x 1000 form, sixteen to a row. */
    juce::String makePanelCsd()
    {
        juce::String text = "<Veltrim>\nform size(1600, 1000), caption(\"Panel of 256 knobs\")\n";

        for (int n = 0; n < numKnobs; ++n)
            text << "rslider bounds(" << (n % 16) * 100 + 20 << ", " << (n / 16) * 62 + 2 << ", 60, 60), channel(\"k" << n
                 << "\"), range(0, 1, 0.5), text(\"k" << n << "\")\n";

        return text + "</Veltrim>\n<CsoundSynthesizer>\n<CsOptions>\n-n -d\n</CsOptions>\n<CsInstruments>\n"
                      "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\ninstr 1\nkamp chnget \"k0\"\n"
                      "asig oscili 0.1 * kamp, 220\nouts asig, asig\nendin\n</CsInstruments>\n<CsScore>\n"
                      "i1 0 3600\n</CsScore>\n</CsoundSynthesizer>\n";
    }

    /** The instrument, its panel, and a canvas the size of the panel. */
    struct PanelBench
    {
        PanelBench()
            : file (juce::File::createTempFile (".csd"))
        {
            const auto text = makePanelCsd();
            file.replaceWithText (text);
            processor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor (file.getFullPathName()));
            processor->loadWidgetDescriptions (text);

            if (processor->getCompileStatus() != 0 || processor->getInteractiveDescriptionCount() != numKnobs)
            {
                std::cerr << "The panel benchmark's instrument did not compile (status "
                          << processor->getCompileStatus() << ", " << processor->getInteractiveDescriptionCount()
                          << " widgets)\n";
                std::abort();
            }

            panel = std::make_unique<VeltrimPluginAudioProcessorEditor> (*processor);
            canvas = juce::Image (juce::Image::ARGB, panel->getWidth(), panel->getHeight(), true);

            for (int n = 0; n < numMoving; ++n)
            {
                auto& knob = *panel->getParameterWidget (n);
                knobAreas.add (panel->getLocalArea (knob.getParentComponent(), knob.getBounds()));
            }

            BenchmarkSupport::handlePostedMessages();
            paint (juce::Rectangle<int> (0, 0, panel->getWidth(), panel->getHeight()));
        }

        ~PanelBench()
        {
            panel = nullptr;
            processor = nullptr;
            file.deleteFile();
        }

        /** The orchestra's new values for the moving knobs, different on every tick. */
        void writeNewValues()
        {
            ++tick;

            for (int n = 0; n < numMoving; ++n)
                processor->setParameter (n, (float) (0.5 + 0.45 * std::sin (0.3 * tick + n)));

            processor->getChannelEventQueue().clearEvents();
        }

        /** One panel tick, the echoes it causes, then the repaint of the given dirty area. */
        double timeTick (const juce::RectangleList<int>& dirty)
        {
            const auto start = std::chrono::steady_clock::now();
            panel->timerCallback();
            BenchmarkSupport::handlePostedMessages();
            paint (dirty);
            return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        }

        void paint (const juce::RectangleList<int>& dirty)
        {
            BenchmarkSupport::paintAreas (*panel, canvas, dirty);
        }

        juce::File file;
        std::unique_ptr<VeltrimPluginAudioProcessor> processor;
        std::unique_ptr<VeltrimPluginAudioProcessorEditor> panel;
        juce::Image canvas;
        juce::RectangleList<int> knobAreas;
        int tick = 0;
    };
}

/** A tick in which 32 of the 256 knobs change, against a tick in which nothing changes. */
static void BM_PanelTick32Of256KnobsMoving (benchmark::State& state)
{
    PanelBench bench;
    double movingTime = 0.0, stillTime = 0.0;

    for (auto _ : state)
    {
        bench.writeNewValues();
        movingTime += bench.timeTick (bench.knobAreas);
        stillTime += bench.timeTick ({});
    }

    const auto ticks = (double) state.iterations();
    state.counters["moving_tick_ms"] = 1000.0 * movingTime / ticks;
    state.counters["still_tick_ms"] = 1000.0 * stillTime / ticks;
    state.counters["ratio_to_still"] = movingTime / stillTime;
}
BENCHMARK (BM_PanelTick32Of256KnobsMoving)->Unit (benchmark::kMillisecond)->MinTime (3.0);

/** Painting the whole 1600 x 1000 panel of 256 knobs, against repainting the 32 moved ones. */
static void BM_PanelFullPaint256Knobs (benchmark::State& state)
{
    PanelBench bench;
    const juce::RectangleList<int> everything (juce::Rectangle<int> (0, 0, bench.panel->getWidth(), bench.panel->getHeight()));
    double fullTime = 0.0, movedTime = 0.0;

    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        bench.paint (everything);
        fullTime += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

        bench.writeNewValues();
        movedTime += bench.timeTick (bench.knobAreas);
    }

    const auto ticks = (double) state.iterations();
    state.counters["full_paint_ms"] = 1000.0 * fullTime / ticks;
    state.counters["moving_tick_ms"] = 1000.0 * movedTime / ticks;
    state.counters["ratio_full_to_moving"] = fullTime / movedTime;
}
BENCHMARK (BM_PanelFullPaint256Knobs)->Unit (benchmark::kMillisecond)->MinTime (2.0);
