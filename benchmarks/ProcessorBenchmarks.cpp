// processBlock against a bare PerformKsmps loop on the same Csound build, and the channel
// exchange with many interactive widgets.

#include <plugin/VeltrimPluginAudioProcessor.h>
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
    juce::String makeCsd (const juce::String& section, const juce::String& orchestra, const juce::String& score)
    {
        return "<Veltrim>\n" + section + "\n</Veltrim>\n<CsoundSynthesizer>\n<CsOptions>\n-n -d\n</CsOptions>\n"
                                         "<CsInstruments>\n" +
               orchestra + "\n</CsInstruments>\n<CsScore>\n" + score + "\n</CsScore>\n</CsoundSynthesizer>\n";
    }

    // A light instrument, so that the processor's own share shows: a few oscillators and a filter.
    const juce::String synth = "sr = 44100\nksmps = 64\nnchnls = 2\n0dbfs = 1\n"
                               "instr 1\n kcut chnget \"cutoff\"\n a1 vco2 0.2, p4\n a2 vco2 0.2, p4 * 1.01\n"
                               " af moogladder a1 + a2, 500 + kcut * 2000, 0.3\n outs af, af\nendin\n";
    const juce::String notes = "i1 0 3600 110\ni1 0 3600 220\ni1 0 3600 330\n";

    struct TempCsd
    {
        explicit TempCsd (const juce::String& text)
            : file (juce::File::createTempFile (".csd"))
        {
            file.replaceWithText (text);
        }

        ~TempCsd() { file.deleteFile(); }

        juce::File file;
    };

    constexpr int blockSize = 512;
    constexpr int blocksPerRun = 86; // about a second of audio

    double timeProcessBlock (VeltrimPluginAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        const auto start = std::chrono::steady_clock::now();

        for (int b = 0; b < blocksPerRun; ++b)
        {
            buffer.clear();
            midi.clear();
            const juce::ScopedLock sl (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }

        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }

    double timeBareLoop (Csound& csound)
    {
        const int periods = blocksPerRun * blockSize / (int) csound.GetKsmps();
        const auto start = std::chrono::steady_clock::now();

        for (int p = 0; p < periods; ++p)
            csound.PerformKsmps();

        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }
} // namespace

/** Renders the same instrument through processBlock and through a bare PerformKsmps loop,
    alternating run by run, and reports their ratio (processBlock / bare). */
static void BM_ProcessBlockOverBarePerformKsmps (benchmark::State& state)
{
    TempCsd csd (makeCsd ("hslider bounds(0, 0, 10, 10), channel(\"cutoff\"), range(0, 1, 0.5)", synth, notes));
    VeltrimPluginAudioProcessor processor (csd.file.getFullPathName());
    processor.loadWidgetDescriptions (csd.file.loadFileAsString());
    processor.prepareToPlay (44100.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);

    Csound bare;
    bare.SetHostImplementedAudioIO (1, 0);
    bare.SetMessageLevel (0);
    bare.Compile (csd.file.getFullPathName().toRawUTF8());

    double processTime = 0.0, bareTime = 0.0;

    for (auto _ : state)
    {
        processTime += timeProcessBlock (processor, buffer);
        bareTime += timeBareLoop (bare);
    }

    state.counters["processBlock_s"] = processTime / (double) state.iterations();
    state.counters["bare_s"] = bareTime / (double) state.iterations();
    state.counters["ratio"] = processTime / bareTime;
    bare.Cleanup();
}
BENCHMARK (BM_ProcessBlockOverBarePerformKsmps)->Unit (benchmark::kMillisecond)->MinTime (3.0);

/** One exchange (write a full queue, read every channel back) with 256 interactive widgets. */
static void BM_Exchange256Widgets (benchmark::State& state)
{
    juce::String section;

    for (int i = 0; i < 256; ++i)
        section << "hslider bounds(0, 0, 10, 10), channel(\"slider" << i << "\"), range(0, 1, 0)\n";

    juce::String orchestra = "sr = 44100\nksmps = 64\nnchnls = 2\n0dbfs = 1\ninstr 1\nendin\n";
    TempCsd csd (makeCsd (section, orchestra, "f0 3600"));
    VeltrimPluginAudioProcessor processor (csd.file.getFullPathName());
    processor.loadWidgetDescriptions (csd.file.loadFileAsString());

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < 256; ++i)
            processor.setParameter (i, (float) i / 256.0f);
        state.ResumeTiming();

        const juce::ScopedLock sl (processor.getCallbackLock());
        processor.writeMessagesToCsound();
        processor.readChannelsFromCsound();
    }
}
BENCHMARK (BM_Exchange256Widgets)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
