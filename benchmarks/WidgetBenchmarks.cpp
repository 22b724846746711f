// What the spectral view, the pattern matrix and the directory list cost while the program
// plays, against the cost of 32 knobs that the orchestra moves on every panel tick (the panel's
// busy case, which they must not exceed):
//   - a spectral view of a 1025-bin frame (every bin within the plot) new at every tick;
//   - a spectral view's tick beside Csound's own performance thread playing through JACK: how
//     long the tick takes to get its frame;
//   - a 16 x 8 pattern matrix playing at 300 bpm, its 15 ms timer and the cells it repaints;
//   - scanning a folder of 500 small WAV files into ten banks, one choice a message, while a
//     JACK device plays the instrument: the xruns and the longest wait of the message loop.
// The audio between two ticks is rendered outside the timed part. Painting needs a display
// (run under xvfb-run); the scan needs a JACK server (JACK_DEFAULT_SERVER).

#include "BenchmarkSupport.h"

#include <engine/processor/FunctionTableStatements.h>
#include <engine/processor/VeltrimPluginAudioProcessor.h>
#include <panel/VeltrimPluginAudioProcessorEditor.h>
#include <panel/widgets/VeltrimDirectoryList.h>
#include <panel/widgets/VeltrimPVSView.h>
#include <panel/widgets/VeltrimPatternMatrix.h>

#include <chrono>
#include <cmath>

namespace
{
    using Clock = std::chrono::steady_clock;

    double secondsSince (Clock::time_point start)
    {
        return std::chrono::duration<double> (Clock::now() - start).count();
    }

    juce::String makeCsd (const juce::String& section, const juce::String& orchestra, int sampleRate = 44100)
    {
        return "<Veltrim>\n" + section + "</Veltrim>\n<CsoundSynthesizer>\n<CsOptions>\n-n -d\n</CsOptions>\n"
                                         "<CsInstruments>\nsr = " +
               juce::String (sampleRate) + "\nksmps = 32\nnchnls = 2\n0dbfs = 1\n" +
               orchestra + "</CsInstruments>\n<CsScore>\nf0 3600\ni1 0 3600\n</CsScore>\n</CsoundSynthesizer>\n";
    }

    /** A processor and its panel built from a .csd written to a folder of its own, and a canvas
        to repaint parts of the panel into, as the window would.
    */
    struct BenchPanel
    {
        explicit BenchPanel (const juce::String& csdText)
            : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("veltrim-bench-" + juce::Uuid().toString())),
              file (folder.getChildFile ("bench.csd"))
        {
            folder.createDirectory();
            file.replaceWithText (csdText);
            processor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor (file.getFullPathName()));
            processor->loadWidgetDescriptions (csdText);
            panel = std::make_unique<VeltrimPluginAudioProcessorEditor> (*processor);
            canvas = juce::Image (juce::Image::ARGB, panel->getWidth(), panel->getHeight(), true);
            BenchmarkSupport::handlePostedMessages();
            paint (juce::Rectangle<int> (0, 0, panel->getWidth(), panel->getHeight()));
        }

        ~BenchPanel()
        {
            panel = nullptr;
            processor = nullptr;
            folder.deleteRecursively();
        }

        bool isReady() const { return processor->getCompileStatus() == 0; }

        /** Renders the frames (rounded up to blocks of 32) as the device's player would. */
        void render (int frames)
        {
            if (! prepared)
            {
                processor->prepareToPlay (processor->getSampleRate(), 32);
                prepared = true;
            }

            juce::AudioBuffer<float> block (2, 32);
            juce::MidiBuffer midi;

            for (int done = 0; done < frames; done += 32)
            {
                block.clear();
                const juce::ScopedLock lock (processor->getCallbackLock());
                processor->processBlock (block, midi);
            }
        }

        void paint (const juce::RectangleList<int>& dirty)
        {
            BenchmarkSupport::paintAreas (*panel, canvas, dirty);
        }

        juce::Rectangle<int> areaOf (juce::Component& component) const
        {
            return panel->getLocalArea (component.getParentComponent(), component.getBounds());
        }

        juce::File folder, file;
        std::unique_ptr<VeltrimPluginAudioProcessor> processor;
        std::unique_ptr<VeltrimPluginAudioProcessorEditor> panel;
        juce::Image canvas;
        bool prepared = false;
    };

    //==============================================================================
    /** The busy reference: 32 knobs, every one moved by the orchestra at every tick. Returns the
        cost of one panel tick in seconds (the tick, the echoes, the repaint of the knobs).
    */
    double measureMovingKnobTick (int ticks)
    {
        juce::String section ("form size(800, 300), caption(\"32 knobs\")\n");

        for (int n = 0; n < 32; ++n)
            section << "rslider bounds(" << (n % 8) * 100 + 20 << ", " << (n / 8) * 70 + 2 << ", 60, 60), channel(\"k" << n
                    << "\"), range(0, 1, 0.5), text(\"k" << n << "\")\n";

        BenchPanel bench (makeCsd (section, "instr 1\nendin\n"));
        juce::RectangleList<int> knobs;

        for (int n = 0; n < 32; ++n)
            knobs.add (bench.areaOf (*bench.panel->getParameterWidget (n)));

        double total = 0.0;

        // The first round fills the knobs' picture cache, as a panel that has run a while has.
        for (int round = 0; round < 2; ++round)
        {
            total = 0.0;

            for (int tick = 0; tick < ticks; ++tick)
            {
                for (int n = 0; n < 32; ++n)
                    bench.processor->setParameter (n, (float) (0.5 + 0.45 * std::sin (0.3 * tick + n)));

                bench.processor->getChannelEventQueue().clearEvents();
                const auto start = Clock::now();
                bench.panel->timerCallback();
                BenchmarkSupport::handlePostedMessages();
                bench.paint (knobs);
                total += secondsSince (start);
            }
        }

        return total / ticks;
    }

    void reportAgainstKnobs (benchmark::State& state, double secondsPerTick, double ticksPerSecond)
    {
        const double knobTick = measureMovingKnobTick (200);
        const double knobsPerSecond = knobTick * 1000.0 / VeltrimPluginAudioProcessorEditor::tickIntervalMs;
        const double widgetPerSecond = secondsPerTick * ticksPerSecond;
        state.counters["tick_ms"] = 1000.0 * secondsPerTick;
        state.counters["ms_per_second"] = 1000.0 * widgetPerSecond;
        state.counters["knobs32_ms_per_second"] = 1000.0 * knobsPerSecond;
        state.counters["ratio_to_32_knobs"] = widgetPerSecond / knobsPerSecond;
    }
}

/** A spectral view whose 1025 bins (white noise analysed at 4000 Hz, so that every bin lies
    within the plot's 0 to 2000 Hz; a frame every 64 samples, 16 ms) are new at every panel tick.
*/
static void BM_SpectralView1025BinsEveryTick (benchmark::State& state)
{
    BenchPanel bench (makeCsd ("form size(440, 230), caption(\"spectrum\")\n"
                               "pvsview bounds(20, 10, 400, 200), pvschan(1), fftsize(2048)\n",
                               "instr 1\nanoise rand 0.5\nfsig pvsanal anoise, 2048, 64, 2048, 1\npvsout fsig, 1\nendin\n",
                               4000));
    auto* view = dynamic_cast<VeltrimPVSView*> (bench.panel->findLayoutWidget (1));

    if (! bench.isReady() || view == nullptr)
        return BenchmarkSupport::fail (state, "the spectral view's instrument did not build");

    const juce::RectangleList<int> plot (bench.areaOf (view->getPlot()));
    const int framesPerTick = 4000 * VeltrimPluginAudioProcessorEditor::tickIntervalMs / 1000;
    bench.render (4000);
    double total = 0.0;
    int ticks = 0;

    for (auto _ : state)
    {
        bench.render (framesPerTick);
        const auto start = Clock::now();
        bench.panel->timerCallback();
        bench.paint (plot);
        total += secondsSince (start);
        ++ticks;
    }

    if (view->getPlot().getFrame().size() != 2050)
        return BenchmarkSupport::fail (state, "the view did not show the orchestra's 1025 bins");

    reportAgainstKnobs (state, total / ticks, 1000.0 / VeltrimPluginAudioProcessorEditor::tickIntervalMs);
}
BENCHMARK (BM_SpectralView1025BinsEveryTick)->Unit (benchmark::kMillisecond)->MinTime (2.0);

/** A spectral view's tick beside Csound's own performance thread ("UseVeltrimIO" off), which
    plays through a JACK client of its own and waits there for the server between its buffers:
    how long the view takes to get its newest frame at a tick, on average and at the longest.
    The ticks come 20 ms apart, as the panel's timer makes them.
*/
static void BM_SpectralViewTickBesideCsoundsOwnThread (benchmark::State& state)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("veltrim-bench-" + juce::Uuid().toString());
    const auto file = folder.getChildFile ("own.csd");
    const juce::String text ("<Veltrim>\nform size(440, 230), caption(\"spectrum\")\n"
                             "pvsview bounds(20, 10, 400, 200), pvschan(1), fftsize(1024)\n</Veltrim>\n"
                             "<CsoundSynthesizer>\n<CsOptions>\n-d -+rtaudio=jack -odac -+jack_client=veltrimbench -b 512 -B 2048\n"
                             "</CsOptions>\n<CsInstruments>\nsr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
                             "instr 1\nasig oscili 0.2, 441\nfsig pvsanal asig, 1024, 256, 1024, 1\npvsout fsig, 1\nouts asig, asig\nendin\n"
                             "</CsInstruments>\n<CsScore>\nf0 3600\ni1 0 3600\n</CsScore>\n</CsoundSynthesizer>\n");
    folder.createDirectory();
    file.replaceWithText (text);

    {
        std::unique_ptr<VeltrimPluginAudioProcessor> processor (VeltrimPluginAudioProcessor::createInstrumentProcessor (file.getFullPathName(), false));
        processor->loadWidgetDescriptions (text);
        auto panel = std::make_unique<VeltrimPluginAudioProcessorEditor> (*processor);
        auto* view = dynamic_cast<VeltrimPVSView*> (panel->findLayoutWidget (1));

        if (processor->getCompileStatus() != 0 || view == nullptr)
        {
            panel = nullptr;
            folder.deleteRecursively();
            return BenchmarkSupport::fail (state, "Csound's own JACK client did not start (start a server and name it in JACK_DEFAULT_SERVER)");
        }

        processor->startPerformanceThread();

        for (int attempt = 0; attempt < 500 && view->getPlot().getFrame().size() != 1026; ++attempt)
        {
            view->refresh();
            juce::Thread::sleep (10);
        }

        double total = 0.0, longest = 0.0;
        int ticks = 0;

        for (auto _ : state)
        {
            juce::Thread::sleep (VeltrimPluginAudioProcessorEditor::tickIntervalMs);
            const auto start = Clock::now();
            view->refresh();
            const auto seconds = secondsSince (start);
            state.SetIterationTime (seconds);
            total += seconds;
            longest = juce::jmax (longest, seconds);
            ++ticks;
        }

        if (view->getPlot().getFrame().size() != 1026)
            state.SkipWithError ("the view did not show the orchestra's frames");

        state.counters["tick_us"] = 1.0e6 * total / juce::jmax (1, ticks);
        state.counters["longest_tick_us"] = 1.0e6 * longest;
        panel = nullptr;
    }

    folder.deleteRecursively();
}
BENCHMARK (BM_SpectralViewTickBesideCsoundsOwnThread)->Unit (benchmark::kMicrosecond)->UseManualTime()->Iterations (250);

/** A 16-step, 8-row pattern matrix playing at 300 bpm, half of its cells lit with numbers: its
    15 ms timer and the repaint of the cells whose colour the step changed.
*/
static void BM_PatternMatrix16x8At300Bpm (benchmark::State& state)
{
    BenchPanel bench (makeCsd ("form size(820, 300), caption(\"pattern\")\n"
                               "patmatrix bounds(10, 10, 800, 280), name(\"seq\"), items(\"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"g\", \"h\"), steps(16), rctrls(1)\n",
                               "instr 1\nkstep chnget \"seq_step\"\nendin\n"));
    auto* widget = dynamic_cast<VeltrimPatternMatrix*> (bench.panel->findLayoutWidget (1));

    if (! bench.isReady() || widget == nullptr)
        return BenchmarkSupport::fail (state, "the pattern matrix's instrument did not build");

    auto& matrix = widget->getMatrix();
    auto& player = bench.processor->getPatternMatrices();
    auto& pattern = *player.findState ("seq#0");

    for (int k = 0; k < matrix.getNumCells(); k += 2)
        player.setCell (pattern, k, 1, k % 7);

    bench.panel->buildWidgets(); // the matrix shows the pattern
    widget = dynamic_cast<VeltrimPatternMatrix*> (bench.panel->findLayoutWidget (1));
    auto& shown = widget->getMatrix();
    shown.getBpmSlider().setValue (300.0, juce::sendNotificationSync);
    shown.getActiveBox().toggle->setToggleState (true, juce::sendNotification);
    BenchmarkSupport::handlePostedMessages();

    const int framesPerTimerTick = 44100 * PatternMatrix::timerIntervalMs / 1000;
    double total = 0.0;
    int ticks = 0, stepsSeen = 0;
    int lastStep = pattern.currentStep.load();

    for (auto _ : state)
    {
        bench.render (framesPerTimerTick);

        if (const int step = pattern.currentStep.load(); step != lastStep)
        {
            lastStep = step;
            ++stepsSeen;
        }

        juce::Array<juce::Colour> before;

        for (int k = 0; k < shown.getNumCells(); ++k)
            before.add (shown.getCell (k)->getCellColour());

        const auto start = Clock::now();
        shown.timerCallback();
        juce::RectangleList<int> dirty;

        for (int k = 0; k < shown.getNumCells(); ++k)
            if (shown.getCell (k)->getCellColour() != before[k])
                dirty.add (bench.areaOf (*shown.getCell (k)));

        bench.paint (dirty);
        total += secondsSince (start);
        ++ticks;
    }

    // 300 steps a minute: a step every 200 ms of audio.
    if (stepsSeen < ticks * PatternMatrix::timerIntervalMs / 200 - 1)
        return BenchmarkSupport::fail (state, "the matrix did not step at its tempo");

    state.counters["steps"] = stepsSeen;

    reportAgainstKnobs (state, total / ticks, 1000.0 / PatternMatrix::timerIntervalMs);
}
BENCHMARK (BM_PatternMatrix16x8At300Bpm)->Unit (benchmark::kMillisecond)->MinTime (3.0);

/** 500 WAV files of a tenth of a second scanned by a directory list and chosen into ten banks,
    one choice a message, while a JACK device plays the instrument through the processor. A
    probe message, posted again as soon as the last one ran, measures how long the message loop
    keeps the panel waiting; once the folder is listed, each probe waits behind one choice.
*/
static void BM_DirectoryScan500WavsIntoBanks (benchmark::State& state)
{
    constexpr int numFiles = 500;
    const auto sounds = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("veltrim-bench-sounds-" + juce::Uuid().toString());
    sounds.createDirectory();

    {
        juce::WavAudioFormat wav;
        juce::AudioBuffer<float> samples (1, 4410);

        for (int i = 0; i < samples.getNumSamples(); ++i)
            samples.setSample (0, i, 0.3f * std::sin (0.05f * (float) i));

        for (int n = 0; n < numFiles; ++n)
        {
            auto stream = std::make_unique<juce::FileOutputStream> (sounds.getChildFile ("sound" + juce::String (n).paddedLeft ('0', 3) + ".wav"));
            std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 44100.0, 1, 16, {}, 0));

            if (writer != nullptr)
            {
                stream.release();
                writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
            }
        }
    }

    for (auto _ : state)
    {
        BenchPanel bench (makeCsd ("form size(640, 480), caption(\"scan\")\n"
                                   "directorylist bounds(20, 10, 600, 440), populate(\"*.wav\", \"" +
                                       sounds.getFullPathName() + "\")\n",
                                   "instr 1\na1 vco2 0.1, 220\naf moogladder a1, 1200, 0.3\nouts af, af\nendin\n"));
        auto* list = dynamic_cast<VeltrimDirectoryList*> (bench.panel->findLayoutWidget (1));

        if (! bench.isReady() || list == nullptr)
            return BenchmarkSupport::fail (state, "the directory list's instrument did not build");

        juce::AudioDeviceManager devices;
        devices.setCurrentAudioDeviceType ("JACK", true);
        const auto error = devices.initialise (0, 2, nullptr, false);
        auto* device = devices.getCurrentAudioDevice();

        if (error.isNotEmpty() || device == nullptr || devices.getCurrentAudioDeviceType() != "JACK")
            return BenchmarkSupport::fail (state, ("no JACK device (start a server and name it in JACK_DEFAULT_SERVER): " + error).toStdString());

        juce::AudioProcessorPlayer player;
        player.setProcessor (bench.processor.get());
        devices.addAudioCallback (&player);

        auto& contents = list->getContents();
        const int xrunsBefore = device->getXRunCount();
        const auto start = Clock::now();
        double scanSeconds = 0.0, longestWait = 0.0;
        int chosen = 0;
        bool choosing = false;
        double longestWaitWhileScanning = 0.0;

        while (chosen < numFiles && secondsSince (start) < 120.0)
        {
            auto* tree = contents.getFileTree();

            if (! choosing && ! contents.isScanning() && tree != nullptr && tree->getRootItem() != nullptr && tree->getRootItem()->getNumSubItems() == numFiles)
            {
                scanSeconds = secondsSince (start);
                longestWaitWhileScanning = longestWait;
                choosing = true;
            }

            // Once the folder is listed, one choice a message before each probe, as a user's
            // clicks come between the panel's other messages; a full bank gets a new one first.
            if (choosing)
            {
                if (chosen / FunctionTableStatements::maxRowsPerBank >= contents.getNumBanks())
                    contents.getAddBankButton().triggerClick();

                juce::MessageManager::callAsync ([&contents, &chosen]
                                                 { contents.getFileTree()->setSelectedFile (contents.getDirectoryList().getFile (chosen++)); });
            }

            const auto posted = Clock::now();
            auto answered = std::make_shared<bool> (false);
            juce::MessageManager::callAsync ([answered]
                                             { *answered = true; });

            while (! *answered)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

            longestWait = juce::jmax (longestWait, secondsSince (posted));
        }

        const double totalSeconds = secondsSince (start);
        const int xruns = device->getXRunCount() - xrunsBefore;
        devices.removeAudioCallback (&player);
        player.setProcessor (nullptr);
        devices.closeAudioDevice();

        int inBanks = 0;

        for (int b = 0; b < contents.getNumBanks(); ++b)
            inBanks += contents.getBankPaths (b).size();

        if (inBanks != numFiles)
        {
            sounds.deleteRecursively();
            return BenchmarkSupport::fail (state, "only " + std::to_string (inBanks) + " files reached the banks");
        }

        state.counters["scan_ms"] = 1000.0 * scanSeconds;
        state.counters["scan_and_banks_ms"] = 1000.0 * totalSeconds;
        state.counters["longest_wait_ms"] = 1000.0 * longestWait;
        state.counters["longest_wait_scanning_ms"] = 1000.0 * longestWaitWhileScanning;
        state.counters["xruns"] = xruns;
        state.counters["banks"] = contents.getNumBanks();
    }

    sounds.deleteRecursively();
}
BENCHMARK (BM_DirectoryScan500WavsIntoBanks)->Unit (benchmark::kMillisecond)->Iterations (1);
