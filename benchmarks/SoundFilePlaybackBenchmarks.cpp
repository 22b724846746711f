// Playing a 10-minute stereo sound file into Csound's periods at the pace of an audio device,
// from a disk that answers at once and from slow ones (a reader that sleeps before every read):
// the cost of a device block on the audio thread, its worst case, and the periods that found the
// read-ahead empty. The same file played with Csound at other rates than the file's shows what
// converting the rate costs a block. A reference row plays the same slow disk through JUCE's
// BufferingAudioSource, whose audio thread waits while the disk is being read.

#include "BenchmarkSupport.h"

#include <engine/soundfile/VeltrimAudioSource.h>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int ksmps = 32;
    constexpr int deviceBlock = 512;
    constexpr juce::int64 tenMinutes = (juce::int64) (10 * 60 * sampleRate);

    // Eight seconds of playing, starting five seconds before the file's end: the run loops
    // through the end of the file back to its start.
    constexpr int blocksPerRun = (int) (8.0 * sampleRate / deviceBlock);
    constexpr juce::int64 startPosition = tenMinutes - (juce::int64) (5 * sampleRate);

    /** Ten minutes of a stereo sine made on the fly, with a pause before every read. */
    class SlowSineReader : public juce::AudioFormatReader
    {
    public:
        explicit SlowSineReader (int readDelayMs)
            : juce::AudioFormatReader (nullptr, "slow sine"),
              delayMs (readDelayMs)
        {
            this->sampleRate = ::sampleRate;
            bitsPerSample = 32;
            usesFloatingPointData = true;
            lengthInSamples = tenMinutes;
            numChannels = 2;
        }

        bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                          juce::int64 startSampleInFile, int numSamples) override
        {
            if (delayMs > 0)
                juce::Thread::sleep (delayMs);

            clearSamplesBeyondAvailableLength (destChannels, numDestChannels, startOffsetInDestBuffer,
                                               startSampleInFile, numSamples, lengthInSamples);

            for (int c = 0; c < numDestChannels; ++c)
                if (auto* dest = reinterpret_cast<float*> (destChannels[c]))
                    for (int i = 0; i < numSamples; ++i)
                        dest[startOffsetInDestBuffer + i] = 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * (double) (startSampleInFile + i) / ::sampleRate + c);

            return true;
        }

    private:
        const int delayMs;
    };

    /** Plays device blocks of 512 samples, each as 16 periods of 32, one block every 11.6 ms
        (at 44100 Hz; the device's rate decides); times only the rendering. Reports the mean and
        the worst block and the underruns.
    */
    template <typename RenderPeriod>
    void playAtDevicePace (benchmark::State& state, RenderPeriod&& renderPeriod, const std::function<int()>& underruns,
                           double deviceRate = sampleRate)
    {
        using clock = std::chrono::steady_clock;
        const auto blockDuration = std::chrono::duration_cast<clock::duration> (std::chrono::duration<double> (deviceBlock / deviceRate));
        juce::AudioBuffer<float> period (2, ksmps);
        double worst = 0.0, total = 0.0;
        auto deadline = clock::now();

        for (auto _ : state)
        {
            const auto start = clock::now();

            for (int p = 0; p < deviceBlock / ksmps; ++p)
                renderPeriod (period);

            const double elapsed = std::chrono::duration<double> (clock::now() - start).count();
            state.SetIterationTime (elapsed);
            worst = juce::jmax (worst, elapsed);
            total += elapsed;

            deadline += blockDuration;
            std::this_thread::sleep_until (deadline);
        }

        state.counters["mean_block_us"] = 1.0e6 * total / (double) state.iterations();
        state.counters["worst_block_us"] = 1.0e6 * worst;
        state.counters["underruns"] = underruns();
    }

    /** Gives the source the ten-minute file from a disk with the given delay, looping from the
        start position, converted to Csound's rate (0: unconverted), and starts playing once the
        read-ahead is full, as it is a moment after a file is opened. False (the benchmark
        failed) when the source took no reader.
    */
    bool startPlaying (benchmark::State& state, VeltrimAudioSource& source, int delayMs, double csoundRate)
    {
        if (! source.loadReader (std::make_unique<SlowSineReader> (delayMs), 2))
        {
            BenchmarkSupport::fail (state, "the source took no reader");
            return false;
        }

        source.setPlaybackSampleRate (csoundRate);
        source.setLooping (true);
        source.setReadPosition (startPosition);

        while (source.getChunksReadAhead() < SoundFileReadAhead::numChunks)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));

        source.setPlaying (true);
        return true;
    }
} // namespace

/** The program's own read-ahead: the reading thread fills it, the audio thread never waits. */
static void BM_SoundFilePlayback (benchmark::State& state)
{
    VeltrimAudioSource source ({}, ksmps, 2, {});

    if (! startPlaying (state, source, (int) state.range (0), 0.0))
        return;

    playAtDevicePace (
        state, [&source] (juce::AudioBuffer<float>& period)
        { source.renderBlock (period, ksmps); },
        [&source]
        { return source.getUnderrunCount(); });

    const auto expected = (startPosition + (juce::int64) state.iterations() * deviceBlock) % tenMinutes;

    if (source.getUnderrunCount() == 0 && source.getReadPosition() != expected)
        BenchmarkSupport::fail (state, "playback did not end where it should have");
}
BENCHMARK (BM_SoundFilePlayback)->ArgName ("disk_delay_ms")->Arg (0)->Arg (20)->Arg (40)->Iterations (blocksPerRun)->UseManualTime()->Unit (benchmark::kMicrosecond);

/** The 44100 Hz file with Csound (and the device) at another rate: each period is converted
    from the file's rate. At 44100 Hz the samples pass unconverted, for comparison.
*/
static void BM_SoundFilePlaybackAtAnotherRate (benchmark::State& state)
{
    const double csoundRate = (double) state.range (0);
    VeltrimAudioSource source ({}, ksmps, 2, {});

    if (! startPlaying (state, source, 0, csoundRate))
        return;

    playAtDevicePace (
        state, [&source] (juce::AudioBuffer<float>& period)
        { source.renderBlock (period, ksmps); },
        [&source]
        { return source.getUnderrunCount(); },
        csoundRate);

    // The file's own samples played: the device's at the file's rate.
    const auto played = (double) state.iterations() * deviceBlock * sampleRate / csoundRate;
    const auto expected = (startPosition + (juce::int64) played) % tenMinutes;

    if (source.getUnderrunCount() == 0 && std::abs (source.getReadPosition() - expected) > 1)
        BenchmarkSupport::fail (state, "playback did not end where it should have");
}
BENCHMARK (BM_SoundFilePlaybackAtAnotherRate)->ArgName ("csound_rate")->Arg (44100)->Arg (48000)->Arg (96000)->Arg (22050)->Iterations (blocksPerRun)->UseManualTime()->Unit (benchmark::kMicrosecond);

/** For comparison: JUCE's buffering source over the same slow disk. Its audio thread takes the
    lock that the reading thread holds while it reads.
*/
static void BM_SoundFilePlaybackThroughJuceBuffering (benchmark::State& state)
{
    const int delayMs = (int) state.range (0);
    juce::TimeSliceThread thread ("reference read-ahead");
    thread.startThread();
    auto* readerSource = new juce::AudioFormatReaderSource (new SlowSineReader (delayMs), true);
    readerSource->setLooping (true);
    juce::BufferingAudioSource buffering (readerSource, thread, true, 32768, 2);
    buffering.prepareToPlay (ksmps, sampleRate);
    buffering.setNextReadPosition (startPosition);

    juce::AudioBuffer<float> probe (2, ksmps);
    buffering.waitForNextAudioBlockReady (juce::AudioSourceChannelInfo (probe), 5000);

    playAtDevicePace (
        state, [&buffering] (juce::AudioBuffer<float>& period)
        { buffering.getNextAudioBlock (juce::AudioSourceChannelInfo (period)); },
        []
        { return 0; });

    buffering.releaseResources();
    thread.stopThread (2000);
}
BENCHMARK (BM_SoundFilePlaybackThroughJuceBuffering)->ArgName ("disk_delay_ms")->Arg (20)->Iterations (blocksPerRun)->UseManualTime()->Unit (benchmark::kMicrosecond);
