// What a rebuild of the example instrument compiles: a new processor for the file with its
// section read, at the instrument's own rate and at a device's other rate (a second compile with
// Csound's sample-rate override), while the previous instrument still exists, as in the program
// (Csound's opcode libraries stay loaded). The program's silence between two sounds is measured
// against it.

#include "BenchmarkSupport.h"

#include <engine/processor/VeltrimPluginAudioProcessor.h>

#include <memory>

static void BM_RebuildCompilesTheExample (benchmark::State& state)
{
    const juce::File example (VELTRIM_EXAMPLES_DIR "/SineSynth.csd");
    const auto text = example.loadFileAsString();
    const auto deviceRate = (double) state.range (0);
    std::unique_ptr<VeltrimPluginAudioProcessor> previous (VeltrimPluginAudioProcessor::createInstrumentProcessor (example.getFullPathName()));

    for (auto _ : state)
    {
        std::unique_ptr<VeltrimPluginAudioProcessor> processor (
            VeltrimPluginAudioProcessor::createInstrumentProcessor (example.getFullPathName()));

        if (processor->getCompileStatus() != 0)
        {
            BenchmarkSupport::fail (state, "the example does not compile");
            break;
        }

        processor->loadWidgetDescriptions (text);
        processor->matchSampleRate (deviceRate);

        state.PauseTiming();
        previous = std::move (processor);
        state.ResumeTiming();
    }
}

BENCHMARK (BM_RebuildCompilesTheExample)->ArgName ("deviceRate")->Arg (44100)->Arg (48000)->Unit (benchmark::kMillisecond);
