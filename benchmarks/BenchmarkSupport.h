#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <benchmark/benchmark.h>
#include <atomic>
#include <memory>
#include <string>

/** What every benchmark of the executable shares: a way to fail that nobody can miss, and the
    steps of a timed panel tick. A benchmark whose setup went wrong (an instrument that does not
    compile, a panel that is not built) must not print a figure at all, let alone a ratio near 0:
    it calls fail, which marks its row with the error and makes the executable exit with status 1
    once every benchmark ran.
*/
namespace BenchmarkSupport
{
    inline std::atomic<bool> anyFailure { false };

    /** Marks the benchmark as failed with the reason. Call it before the state's loop, or break
        out of the loop right after it. Benchmark thread.
    */
    inline void fail (benchmark::State& state, const std::string& reason)
    {
        anyFailure = true;
        state.SkipWithError (reason.c_str());
    }

    /** True when any benchmark called fail. */
    inline bool hasFailed() noexcept
    {
        return anyFailure.load();
    }

    /** Runs the message loop until everything posted so far has been handled. It polls without
        waiting, so that a timed tick counts the messages' work and nothing else. Message thread.
    */
    inline void handlePostedMessages()
    {
        auto ran = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([ran]
                                         { *ran = true; });

        while (! *ran)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
    }

    /** Repaints the areas of the component into the canvas as the window's repaint does: the
        areas cleared, then painted in one pass. Message thread.
    */
    inline void paintAreas (juce::Component& component, juce::Image& canvas, const juce::RectangleList<int>& areas)
    {
        if (areas.isEmpty())
            return;

        for (const auto& area : areas)
            canvas.clear (area);

        juce::Graphics g (canvas);
        g.reduceClipRegion (areas);
        component.paintEntireComponent (g, false);
    }

    /** The number of pixels the areas cover (a rectangle list never overlaps itself). */
    inline double countPixels (const juce::RectangleList<int>& areas)
    {
        double pixels = 0.0;

        for (const auto& area : areas)
            pixels += (double) area.getWidth() * area.getHeight();

        return pixels;
    }
} // namespace BenchmarkSupport
