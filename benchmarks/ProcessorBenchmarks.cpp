// Rendering through processBlock against a bare PerformKsmps loop on the same Csound build, for
// instruments with 0, 64 and 256 widgets bound to channels, the channel exchange on its own, and
// the audio thread's longest wait while a table display reads a very long table.
// benchmarks/measure-render-instructions counts instructions for the same instrument.

#include "BenchmarkSupport.h"

#include <engine/processor/VeltrimPluginAudioProcessor.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
    juce::String makeCsd (const juce::String& section, const juce::String& orchestra, const juce::String& score)
    {
        juce::String text;

        if (section.isNotEmpty())
            text << "<Veltrim>\n"
                 << section << "</Veltrim>\n";

        text << "<CsoundSynthesizer>\n<CsOptions>\n-n -d\n</CsOptions>\n<CsInstruments>\n"
             << orchestra << "</CsInstruments>\n<CsScore>\n"
             << score << "</CsScore>\n</CsoundSynthesizer>\n";
        return text;
    }

    /** Sliders, horizontal and rotary in turn, each bound to its own channel "w<i>". */
    juce::String makeSection (int widgets)
    {
        juce::String section ("form size(1600, 1000), caption(\"render cost\")\n");

        for (int i = 0; i < widgets; ++i)
            section << (i % 2 == 0 ? "hslider" : "rslider") << " bounds(" << (i % 16) * 100 << ", "
                    << (i / 16) * 60 << ", 90, 50), channel(\"w" << i << "\"), range(0, 1, 0.5)\n";

        return section;
    }

    /** One instrument that reads every widget's channel with chnget and lets the sum move an
        oscillator and a filter; ksmps 32, stereo.
    */
    juce::String makeOrchestra (int widgets)
    {
        juce::String orchestra ("sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\ninstr 1\n");
        juce::String sum ("0");

        for (int i = 0; i < widgets; ++i)
        {
            orchestra << " k" << i << " chnget \"w" << i << "\"\n";
            sum << " + k" << i;
        }

        orchestra << " ksum = (" << sum << ") / " << juce::jmax (1, widgets) << "\n"
                  << " a1 vco2 0.1, p4 * (1 + ksum * 0.01)\n"
                  << " af moogladder a1, 800 + ksum * 2000, 0.3\n"
                  << " outs af, af\nendin\n";
        return orchestra;
    }

    const juce::String fourVoices = "i1 0 3600 110\ni1 0 3600 220\ni1 0 3600 330\ni1 0 3600 440\n";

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

    /** Seconds for a run of blocks, as veltrim-host renders them; negative when the processor
        stopped rendering (its performance ended).
    */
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

        const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        return processor.isSuspended() ? -1.0 : seconds;
    }

    /** Seconds for as many periods as timeProcessBlock renders; negative when Csound stopped. */
    double timeBareLoop (Csound& csound)
    {
        const int periods = blocksPerRun * blockSize / (int) csound.GetKsmps();
        const auto start = std::chrono::steady_clock::now();

        for (int p = 0; p < periods; ++p)
            if (csound.PerformKsmps() != 0)
                return -1.0;

        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }

    /** A processor built from the .csd as veltrim-host builds it; the reason it is unusable, or "". */
    std::string loadProcessor (VeltrimPluginAudioProcessor& processor, const juce::File& csd, int expectedParameters)
    {
        if (processor.getCompileStatus() != 0)
            return "the instrument did not compile: " + processor.getCsoundMessageText().getLastCharacters (400).toStdString();

        processor.loadWidgetDescriptions (csd.loadFileAsString());

        if (processor.getNumParameters() != expectedParameters)
            return "the instrument has " + std::to_string (processor.getNumParameters()) + " interactive widgets, not " + std::to_string (expectedParameters);

        return {};
    }
} // namespace

/** Renders an instrument with N bound widgets through processBlock and, as the reference, the
    same orchestra without a widget section through a bare PerformKsmps loop, alternating run by
    run; reports their ratio (processBlock / reference).
*/
static void BM_ProcessBlockOverBareCsound (benchmark::State& state)
{
    const int widgets = (int) state.range (0);
    TempCsd instrument (makeCsd (makeSection (widgets), makeOrchestra (widgets), fourVoices));
    TempCsd reference (makeCsd ({}, makeOrchestra (widgets), fourVoices));

    VeltrimPluginAudioProcessor processor (instrument.file.getFullPathName());
    const auto problem = loadProcessor (processor, instrument.file, widgets);

    if (! problem.empty())
        return BenchmarkSupport::fail (state, problem);

    processor.prepareToPlay (44100.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);

    Csound bare;
    bare.SetHostImplementedAudioIO (1, 0);
    bare.SetMessageLevel (0);
    bare.SetMessageCallback ([] (CSOUND*, int, const char*, va_list) {}); // keeps the report readable

    if (bare.Compile (reference.file.getFullPathName().toRawUTF8()) != 0)
        return BenchmarkSupport::fail (state, "the reference orchestra did not compile");

    double processTime = 0.0, bareTime = 0.0;

    for (auto _ : state)
    {
        const double processRun = timeProcessBlock (processor, buffer);
        const double bareRun = timeBareLoop (bare);

        if (processRun < 0.0 || bareRun < 0.0)
        {
            BenchmarkSupport::fail (state, "a performance ended while it was measured");
            break;
        }

        processTime += processRun;
        bareTime += bareRun;
    }

    if (bareTime > 0.0)
    {
        state.counters["processBlock_s"] = processTime / (double) state.iterations();
        state.counters["reference_s"] = bareTime / (double) state.iterations();
        state.counters["ratio"] = processTime / bareTime;
    }

    bare.Cleanup();
}
BENCHMARK (BM_ProcessBlockOverBareCsound)->ArgName ("widgets")->Arg (0)->Arg (64)->Arg (256)->Unit (benchmark::kMillisecond)->MinTime (2.0);

/** One exchange (write a full queue, read every channel back) with 256 interactive widgets. */
static void BM_Exchange256Widgets (benchmark::State& state)
{
    constexpr int widgets = 256;
    TempCsd csd (makeCsd (makeSection (widgets), makeOrchestra (widgets), "f0 3600\n"));
    VeltrimPluginAudioProcessor processor (csd.file.getFullPathName());
    const auto problem = loadProcessor (processor, csd.file, widgets);

    if (! problem.empty())
        return BenchmarkSupport::fail (state, problem);

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < widgets; ++i)
            processor.setParameter (i, (float) i / (float) widgets);
        state.ResumeTiming();

        const juce::ScopedLock sl (processor.getCallbackLock());
        processor.writeMessagesToCsound();
        processor.readChannelsFromCsound();
    }

    // The values read back are the ones written: the exchange did its work.
    if (processor.getParameter (widgets - 1) != (float) (widgets - 1) / (float) widgets)
        BenchmarkSupport::fail (state, "the exchange read back other values than it wrote");
}
BENCHMARK (BM_Exchange256Widgets)->Unit (benchmark::kMicrosecond);

/** A table display reading a 26-million-point table (ten minutes of stereo sound at 44.1 kHz)
    while an audio device plays the instrument: a thread takes the callback lock and renders a
    512-sample block every 11.6 ms, as JUCE's player does, and times how long it waited for the
    lock. Reports the longest wait against the block's length; each iteration is one whole
    reading of the table on the benchmark's (message) thread.
*/
static void BM_AudioThreadWaitWhileALongTableIsRead (benchmark::State& state)
{
    constexpr int tableLength = 26000000;
    constexpr double sampleRate = 44100.0;
    juce::String orchestra ("sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n");
    orchestra << "giLong ftgen 1, 0, " << tableLength << ", 7, -1, " << tableLength << ", 1\n"
              << "instr 1\n a1 poscil 0.1, 440\n outs a1, a1\nendin\n";
    TempCsd csd (makeCsd ({}, orchestra, "i1 0 3600\n"));
    VeltrimPluginAudioProcessor processor (csd.file.getFullPathName());

    if (processor.getCompileStatus() != 0)
        return BenchmarkSupport::fail (state, "the instrument with the long table did not compile");

    processor.prepareToPlay (sampleRate, blockSize);

    using clock = std::chrono::steady_clock;
    const auto blockDuration = std::chrono::duration_cast<clock::duration> (std::chrono::duration<double> (blockSize / sampleRate));
    std::atomic<bool> playing { true };
    std::atomic<double> longestWait { 0.0 };
    std::atomic<int> blocks { 0 };

    std::thread audioDevice ([&]
                             {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        auto deadline = clock::now();

        while (playing)
        {
            buffer.clear();
            midi.clear();
            const auto asked = clock::now();

            {
                const juce::ScopedLock sl (processor.getCallbackLock());
                const double waited = std::chrono::duration<double> (clock::now() - asked).count();

                if (waited > longestWait)
                    longestWait = waited;

                processor.processBlock (buffer, midi);
            }

            ++blocks;
            deadline += blockDuration;
            std::this_thread::sleep_until (deadline);
        } });

    for (auto _ : state)
    {
        const auto values = processor.readCsoundTable (1);

        // The ramp from -1 to 1, end to end.
        if (values.size() != tableLength || values.getFirst() != -1.0f || std::abs (values.getLast() - 1.0f) > 1.0e-3f)
        {
            BenchmarkSupport::fail (state, "the table was not read whole");
            break;
        }
    }

    playing = false;
    audioDevice.join();

    const double period = blockSize / sampleRate;
    state.counters["longest_wait_ms"] = 1.0e3 * longestWait;
    state.counters["period_ms"] = 1.0e3 * period;
    state.counters["wait_over_period"] = longestWait / period;
    state.counters["blocks"] = blocks.load();

    if (processor.isSuspended())
        BenchmarkSupport::fail (state, "the performance ended while the table was read");
}
BENCHMARK (BM_AudioThreadWaitWhileALongTableIsRead)->Iterations (8)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (BenchmarkSupport::hasFailed())
    {
        std::cerr << "veltrim_benchmarks: a benchmark failed (see its error above)" << std::endl;
        return 1;
    }

    return 0;
}
