// What the instrument panel costs per timer tick with four XY pads whose balls move by themselves
// at the fastest speed: the real panel of a processor built from a generated .csd, the timers
// that step the motion (the processor's, each automation's, the panel's), the parameter writes
// they cause, and the repaint of exactly what they made dirty, painted into an image as the
// window's repaint would. Compare its figure with BM_PanelTick32Of256KnobsMoving's moving_tick_ms
// of the same run. Painting needs a display (run under xvfb-run).

#include "BenchmarkSupport.h"
#include <panel/RepaintRecorder.h>
#include <engine/processor/VeltrimPluginAudioProcessor.h>
#include <panel/VeltrimPluginAudioProcessorEditor.h>
#include <panel/widgets/VeltrimXYController.h>
#include <chrono>

namespace
{
    constexpr int numPads = 4;

    /** Four 200 x 245 pads side by side, their channels driving four filters. */
    juce::String makeXYPadCsd()
    {
        juce::String text = "<Veltrim>\nform size(900, 300), caption(\"Four XY pads\")\n";
        juce::String orchestra;

        for (int n = 0; n < numPads; ++n)
        {
            text << "xypad bounds(" << 20 + n * 220 << ", 20, 200, 245), channel(\"x" << n << "\", \"y" << n
                 << "\"), rangex(100, 8000, 1000), rangey(0, 90, 40), text(\"pad " << n << "\")\n";
            orchestra << "kx" << n << " chnget \"x" << n << "\"\nky" << n << " chnget \"y" << n << "\"\n"
                      << "a" << n << " moogladder asaw, kx" << n << ", ky" << n << " / 100\n";
        }

        return text + "</Veltrim>\n<CsoundSynthesizer>\n<CsOptions>\n-n -d\n</CsOptions>\n<CsInstruments>\n"
                      "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\ninstr 1\nasaw vco2 0.1, 110\n" +
               orchestra + "outs a0 + a1, a2 + a3\nendin\n</CsInstruments>\n<CsScore>\ni1 0 3600\n</CsScore>\n</CsoundSynthesizer>\n";
    }

    struct XYPadBench
    {
        XYPadBench (benchmark::State& state)
            : file (juce::File::createTempFile (".csd"))
        {
            const auto text = makeXYPadCsd();
            file.replaceWithText (text);
            processor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor (file.getFullPathName()));
            processor->loadWidgetDescriptions (text);

            if (processor->getCompileStatus() != 0 || processor->getInteractiveDescriptionCount() != 2 * numPads)
            {
                BenchmarkSupport::fail (state, "the XY pad benchmark's instrument did not compile");
                return;
            }

            panel = std::make_unique<VeltrimPluginAudioProcessorEditor> (*processor);
            canvas = juce::Image (juce::Image::ARGB, panel->getWidth(), panel->getHeight(), true);
            processor->stopTimer(); // stepped here, in the order the message loop would

            for (int n = 0; n < numPads; ++n)
            {
                auto* widget = dynamic_cast<VeltrimXYController*> (panel->findParameterWidget (2 * n));

                if (widget == nullptr || widget->pad->getAutomation() == nullptr)
                {
                    BenchmarkSupport::fail (state, "the panel built no XY pad");
                    return;
                }

                startMotion (*widget->pad, n);
            }

            BenchmarkSupport::handlePostedMessages();
            // Shown, as in its window, so that repaints travel up to it.
            recorder = new RepaintRecorder (*panel);
            panel->setCachedComponentImage (recorder);
            panel->setVisible (true);
            BenchmarkSupport::paintAreas (*panel, canvas, juce::Rectangle<int> (0, 0, panel->getWidth(), panel->getHeight()));
            ready = true;
        }

        ~XYPadBench()
        {
            if (panel != nullptr)
                panel->setCachedComponentImage (nullptr);

            panel = nullptr;
            processor = nullptr;
            file.deleteFile();
        }

        /** What a right drag across the canvas and its release leave behind, a few seconds
            later: the ball bouncing in mode 0, the line faded out, the speed slider at its end.
        */
        static void startMotion (XYPad& pad, int n)
        {
            auto& canvas = pad.getCanvas();
            const auto w = (float) canvas.getWidth(), h = (float) canvas.getHeight();
            canvas.setStartHandle ({ 0.1f * w, 0.9f * h });
            canvas.setEndHandle ({ 0.9f * w, (0.2f + 0.1f * (float) n) * h });
            canvas.setMouseMode (false);
            pad.getAutomation()->beginAutomation (0);
            pad.getSpeedSlider().setValue (pad.getSpeedSlider().getMaximum(), juce::sendNotificationSync);

            canvas.startFading();

            while (canvas.isTimerRunning (XYCanvas::fadeTimer))
                canvas.timerCallback (XYCanvas::fadeTimer);
        }

        /** One 20 ms tick: the processor's timer steps the motion, every automation tells the
            processor its position (its own timer does so every 50 ms; here every tick), the
            panel's timer steps again and shows the values, then the dirty areas are painted.
        */
        double timeTick()
        {
            const auto start = std::chrono::steady_clock::now();
            processor->timerCallback();

            for (int k = 0; k < processor->getXYAutomationCount(); ++k)
                processor->getXYAutomation (k)->timerCallback();

            BenchmarkSupport::handlePostedMessages();
            panel->timerCallback();
            BenchmarkSupport::handlePostedMessages();

            const auto dirty = recorder->areas;
            recorder->areas.clear();
            BenchmarkSupport::paintAreas (*panel, canvas, dirty);
            const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

            processor->getChannelEventQueue().clearEvents();
            dirtyPixels += BenchmarkSupport::countPixels (dirty);
            return seconds;
        }

        juce::File file;
        std::unique_ptr<VeltrimPluginAudioProcessor> processor;
        std::unique_ptr<VeltrimPluginAudioProcessorEditor> panel;
        RepaintRecorder* recorder = nullptr; // owned by the panel
        juce::Image canvas;
        double dirtyPixels = 0.0;
        bool ready = false;
    };
}

/** A tick of a panel whose four XY pads move their balls by themselves at the fastest speed. */
static void BM_PanelTickFourXYPadsAutomating (benchmark::State& state)
{
    XYPadBench bench (state);

    if (! bench.ready)
        return;

    double tickTime = 0.0;

    for (auto _ : state)
        tickTime += bench.timeTick();

    const auto ticks = (double) state.iterations();
    state.counters["xypad_tick_ms"] = 1000.0 * tickTime / ticks;
    state.counters["dirty_pixels_per_tick"] = bench.dirtyPixels / ticks;
}
BENCHMARK (BM_PanelTickFourXYPadsAutomating)->Unit (benchmark::kMillisecond)->MinTime (3.0);
