/*
 * Plays known sound files through soundfiler sources and compares what comes out with what went
 * in: pitch, length, place and exact sample values. Most tests take the whole path: a .csd is
 * compiled, loadWidgetDescriptions makes the sources, prepareToPlay sets the rate, and
 * processBlock carries the file's audio through Csound's channels to the output buffer. The seek
 * and loop test drives a VeltrimAudioSource directly, with a reader over samples in memory. Blocks
 * are rendered here without a device's pacing, so tests that count underruns first wait for the
 * read-ahead to fill.
 */
#include "ProcessorTestHelpers.h"
#include "common/PitchMeasure.h"
#include "common/SoundFileFixtures.h"

#include <cmath>

using namespace ProcessorTestHelpers;

namespace
{
    // One value per channel, held for the whole file, so a test can tell channels apart and
    // compare samples without regard to position. It returns void because ASSERT_NE needs that; a
    // failed assertion leaves this helper but not the test that called it.
    void writeConstantWav (const juce::File& file, const std::vector<float>& channelValues, int numSamples)
    {
        juce::WavAudioFormat wav;
        // JUCE opens an existing file at its end, so the path should be a new one.
        std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 44100.0,
                                                                              (unsigned int) channelValues.size(), 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        // The writer deletes the stream it was given, so this pointer must let go of it or it
        // would be deleted twice. It waits until the writer is known to exist, because on failure
        // the stream still belongs here.
        stream.release();

        juce::AudioBuffer<float> buffer ((int) channelValues.size(), numSamples);

        for (int c = 0; c < (int) channelValues.size(); ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), channelValues[(size_t) c], numSamples);

        writer->writeFromAudioSampleBuffer (buffer, 0, numSamples);
    }

    // The instrument only copies its two named channels to the outputs, so the output buffer shows
    // what the source put into them. With 0dbfs at 1, a file sample of 0.25 comes out as 0.25. The
    // ksmps here has to agree with the constant in the pitch test.
    const juce::String passThrough = "ksmps = 16\nnchnls = 2\n0dbfs = 1\nchn_a \"inL\", 1\nchn_a \"inR\", 1\n"
                                     "instr 1\n aL chnget \"inL\"\n aR chnget \"inR\"\n outs aL, aR\nendin\n";

    // The channel names must match those declared in passThrough. The file name is relative, so
    // the tests write tone.wav into the same folder as the .csd before the descriptions are read.
    const juce::String section = "soundfiler bounds(0, 0, 100, 50), file(\"tone.wav\"), channel(\"inL\", \"inR\")";

    /** A stereo 440 Hz tone at the rate, written as a WAV; returns its length in samples. */
    int writeToneWav (const juce::File& file, double sampleRate, double seconds)
    {
        // Rounded, because a product such as 0.7 * 44100 can fall just under 30870 in floating
        // point and a plain cast would then drop a sample.
        const int length = (int) std::lround (seconds * sampleRate);
        juce::AudioBuffer<float> tone (2, length);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                tone.setSample (c, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / sampleRate));

        // A failed write gives 0, which a caller can tell from a real length.
        return SoundFileFixtures::writeWav (file, tone, sampleRate) ? length : 0;
    }

    /** Renders blocks through processBlock under the callback lock, as the device does. */
    juce::AudioBuffer<float> renderBlocks (VeltrimPluginAudioProcessor& processor, int numBlocks, int blockSize)
    {
        // The processor must already be prepared for this block size, as nothing here does it;
        // Instrument::render, by contrast, prepares on first use.
        juce::AudioBuffer<float> heard (2, numBlocks * blockSize), block (2, blockSize);
        juce::MidiBuffer midi;

        for (int b = 0; b < numBlocks; ++b)
        {
            block.clear();
            {
                const juce::ScopedLock lock (processor.getCallbackLock());
                processor.processBlock (block, midi);
            }

            for (int c = 0; c < 2; ++c)
                heard.copyFrom (c, b * blockSize, block, c, 0, blockSize);
        }

        return heard;
    }

    /** Waits until the read-ahead holds the whole of a file shorter than it. */
    bool waitForWholeFile (const VeltrimAudioSource& source)
    {
        // Division rounded up: a file one sample longer than a chunk needs two chunks.
        const int chunks = (int) ((source.getLengthInSamples() + SoundFileReadAhead::chunkSize - 1) / SoundFileReadAhead::chunkSize);
        // A file longer than the read-ahead could never reach its chunk count, and the wait would
        // end in false when pumpUntil's bound of 5000 ms runs out.
        return VeltrimTest::pumpUntil ([&source, chunks]
                                       { return source.getChunksReadAhead() >= chunks; });
    }
} // namespace

// Runs each pairing of three file rates with three Csound rates, equal rates included, so both
// directions of conversion and the plain copy are covered.
TEST (AudioSource, AFilePlaysAtItsOwnPitchAndLengthWhateverTheRateCsoundRunsAt)
{
    constexpr int ksmps = 16, blockSize = 512;

    for (const double fileRate : { 22050.0, 44100.0, 48000.0 })
    {
        for (const double csoundRate : { 44100.0, 48000.0, 96000.0 })
        {
            SCOPED_TRACE ("a " + juce::String (fileRate) + " Hz file, Csound at " + juce::String (csoundRate) + " Hz");
            TempFolder temp;
            const int length = writeToneWav (temp.folder.getChildFile ("tone.wav"), fileRate, 0.5);
            ASSERT_GT (length, 0);
            const auto text = makeCsd ("-n -d", passThrough, "i1 0 10", section);
            VeltrimPluginAudioProcessor processor (temp.write ("instrument.csd", text).getFullPathName());
            ASSERT_EQ (processor.getCompileStatus(), 0);
            processor.loadWidgetDescriptions (text);
            processor.prepareToPlay (csoundRate, blockSize);
            ASSERT_EQ (processor.getCsoundSampleRate(), (int) csoundRate);
            ASSERT_EQ (processor.getKPeriodLength(), ksmps);

            auto* source = processor.getSoundfilerSource (0);
            ASSERT_TRUE (source != nullptr && source->isValid());
            source->setPlaying (true);
            // No block is processed during the wait, so the source is still at the file's first
            // sample when rendering starts.
            ASSERT_TRUE (waitForWholeFile (*source));

            // The file's first sample is heard in the first sample of the block after play.
            const double expectedLength = length * csoundRate / fileRate;
            // The extra blocks run past the file's end, so that its stop can be seen. For 22050 Hz
            // played at 96000 Hz, 11025 samples become 48000; 48000 / 512 gives 93 whole blocks,
            // and with 4 more 49664 samples are rendered.
            const auto heard = renderBlocks (processor, (int) (expectedLength / blockSize) + 4, blockSize);
            int heardLength = heard.getNumSamples();

            // Trims the silence after the tone, leaving the length that was really heard. The
            // search runs from the back, since the tone itself passes through zero many times.
            while (heardLength > 0 && std::abs (heard.getSample (0, heardLength - 1)) < 1.0e-4f)
                --heardLength;

            // One k-period of tolerance, in samples at Csound's rate.
            EXPECT_NEAR (heardLength, expectedLength, ksmps);
            // Half a percent is 2.2 Hz, far less than a missing conversion would cause: a 44100 Hz
            // file played unconverted at 48000 Hz would sound at about 479 Hz.
            EXPECT_NEAR (VeltrimTest::measureFrequency (heard.getReadPointer (0), heardLength, csoundRate), 440.0, 440.0 * 0.005);
            EXPECT_NEAR (VeltrimTest::measureFrequency (heard.getReadPointer (1), heardLength, csoundRate), 440.0, 440.0 * 0.005);
            EXPECT_EQ (source->getUnderrunCount(), 0);
            // The position counts the file's own samples, so it ends at the file's length whatever
            // rate Csound runs at.
            EXPECT_EQ (source->getReadPosition(), length);
            EXPECT_FALSE (source->isPlaying()) << "the file has ended";
        }
    }
}

// The source pointer fetched before the second prepareToPlay is used after it, so compiling again
// must keep the same source object, still playing and at its place.
TEST (AudioSource, ACompileAtANewRateWhileAFilePlaysKeepsItsPitchAndItsPlace)
{
    constexpr int blockSize = 512;
    TempFolder temp;
    // 0.7 seconds is 30870 samples, enough for both renderings to finish before the file does.
    const int length = writeToneWav (temp.folder.getChildFile ("tone.wav"), 44100.0, 0.7);
    const auto text = makeCsd ("-n -d", passThrough, "i1 0 10", section);
    VeltrimPluginAudioProcessor processor (temp.write ("instrument.csd", text).getFullPathName());
    ASSERT_EQ (processor.getCompileStatus(), 0);
    processor.loadWidgetDescriptions (text);
    processor.prepareToPlay (44100.0, blockSize);

    auto* source = processor.getSoundfilerSource (0);
    ASSERT_TRUE (source != nullptr && source->isValid());
    source->setPlaying (true);
    ASSERT_TRUE (waitForWholeFile (*source));
    renderBlocks (processor, 10, blockSize);
    // File and Csound share a rate here, so the position moves one file sample per rendered
    // sample: exactly 5120.
    EXPECT_EQ (source->getReadPosition(), 10 * blockSize);

    // The device now runs at 48000 Hz: Csound is compiled again, the file plays on.
    processor.prepareToPlay (48000.0, blockSize);
    ASSERT_EQ (processor.getCsoundSampleRate(), 48000);
    ASSERT_TRUE (source->isPlaying());

    const auto heard = renderBlocks (processor, 20, blockSize);
    EXPECT_NEAR (VeltrimTest::measureFrequency (heard, 0, 48000.0), 440.0, 440.0 * 0.005);
    // At the new rate 10240 rendered samples use up 10240 * 44100 / 48000 = 9408 of the file's,
    // which puts the position near 5120 + 9408 = 14528. The tolerance of one sample allows for a
    // position that falls between two samples.
    EXPECT_NEAR ((double) source->getReadPosition(), 10 * blockSize + 20 * blockSize * 44100.0 / 48000.0, 1.0);
    EXPECT_LT (source->getReadPosition(), length);
    EXPECT_EQ (source->getUnderrunCount(), 0);
}

TEST (AudioSource, SeeksAndLoopsAtAnotherRateStayInTheFilesOwnSamples)
{
    // A 22050 Hz file played at 44100 Hz: every other sample played is one of the file's own,
    // exactly, from the seek's place on and round the loop.
    constexpr int length = 1000, seekTo = 300;
    const auto ramp = SoundFileFixtures::makeRamp (2, length);
    VeltrimAudioSource source ({}, 32, 2, {});
    ASSERT_TRUE (source.loadReader (std::make_unique<SoundFileFixtures::BufferReader> (ramp, 22050.0), 2));
    source.setPlaybackSampleRate (44100.0);
    source.setLooping (true);

    source.setReadPosition (seekTo);
    EXPECT_EQ (source.getReadPosition(), seekTo);
    juce::AudioBuffer<float> block (2, 64);
    source.renderBlock (block, 64); // stopped: makes room for the seek's samples
    // Waits for the full read-ahead rather than for one pass of the file, because the rendering
    // below goes on past the loop point.
    ASSERT_TRUE (VeltrimTest::pumpUntil ([&source]
                                         { return source.getChunksReadAhead() == SoundFileReadAhead::numChunks; }));
    source.setPlaying (true);

    constexpr int played = 48 * 64; // 1536 of the file's samples: round the loop and on
    juce::AudioBuffer<float> heard (2, played);

    for (int done = 0; done < played; done += 64)
    {
        source.renderBlock (block, 64);

        for (int c = 0; c < 2; ++c)
            heard.copyFrom (c, done, block, c, 0, 64);
    }

    // Odd output samples fall between two of the file's and are left out. Even ones must match
    // exactly: output 1400 is file sample (300 + 700) % 1000 = 0, the first after the loop. No two
    // samples of a ramp channel are alike, so one that is out of place shows.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < played; i += 2)
            ASSERT_EQ (heard.getSample (c, i), ramp.getSample (c, (seekTo + i / 2) % length)) << "channel " << c << ", sample " << i;

    // (300 + 1536) % 1000 = 836: the position wraps with the loop instead of counting on.
    EXPECT_EQ (source.getReadPosition(), (seekTo + played / 2) % length);
    EXPECT_EQ (source.getUnderrunCount(), 0);
}

TEST (AudioSource, FileAudioReachesCsoundsAudioChannelsWhilePlaying)
{
    // A mono file has to feed both named channels, so its one value is expected on the left and
    // the right.
    for (const bool mono : { false, true })
    {
        TempFolder temp;
        writeConstantWav (temp.folder.getChildFile ("tone.wav"), mono ? std::vector<float> { 0.25f } : std::vector<float> { 0.25f, -0.5f }, 44100);
        const auto text = makeCsd ("-n -d", passThrough, "i1 0 10", section);
        const auto file = temp.write ("instrument.csd", text);
        VeltrimPluginAudioProcessor processor (file.getFullPathName());
        ASSERT_EQ (processor.getCompileStatus(), 0);
        processor.loadWidgetDescriptions (text);

        ASSERT_EQ (processor.getSoundfilerSourceCount(), 1);
        // This attribute ties a widget's description to its source's index in the processor.
        EXPECT_EQ (processor.getLayoutDescription (0).getNumberAttribute ("soundfilerIndex"), 0.0f);
        auto* source = processor.getSoundfilerSource (0);
        ASSERT_TRUE (source->isValid());
        processor.prepareToPlay (44100.0, 64);

        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        buffer.clear();
        processor.processBlock (buffer, midi);
        EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f); // not playing: zeros

        source->setPlaying (true);
        buffer.clear();
        processor.processBlock (buffer, midi); // the first period after switching on

        for (int i = 0; i < 64; ++i)
        {
            // Exact comparison works because the file and Csound run at the same rate and both
            // values are exact in binary. It also rules out a fade-in, since the very first sample
            // must have full level.
            ASSERT_EQ (buffer.getSample (0, i), 0.25f) << i;
            ASSERT_EQ (buffer.getSample (1, i), mono ? 0.25f : -0.5f) << i;
        }

        // Loading a file stops playing.
        EXPECT_TRUE (source->loadFile (temp.folder.getChildFile ("tone.wav").getFullPathName(), 2));
        EXPECT_FALSE (source->isPlaying());
        EXPECT_EQ (source->getReadPosition(), 0);
    }
}

// Sources without a usable file still take their place in the list, so the indexes of the widgets
// stay in step with their lines.
TEST (AudioSource, SourcesAreReplacedByEachReadingAndMissingFilesStaySilent)
{
    const juce::String lines = "soundfiler file(\"\"), channel(\"inL\", \"inR\")\n"
                               "soundfiler file(\"missing.wav\"), channel(\"inL\", \"inR\")\n"
                               "soundfiler file(\"notsound.wav\"), channel(\"inL\", \"inR\")";
    TempFolder temp;
    temp.write ("notsound.wav", "this is no sound file");
    const auto text = makeCsd ("-n -d", passThrough, "i1 0 10", lines);
    const auto file = temp.write ("instrument.csd", text);
    VeltrimPluginAudioProcessor processor (file.getFullPathName());
    ASSERT_EQ (processor.getCompileStatus(), 0);

    // Reading the same text again must leave three sources, not six and then nine. The pointers
    // are fetched anew in each round because the previous sources have been replaced.
    for (int reading = 0; reading < 3; ++reading)
    {
        processor.loadWidgetDescriptions (text);
        ASSERT_EQ (processor.getSoundfilerSourceCount(), 3);

        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (processor.getLayoutDescription (i).getNumberAttribute ("soundfilerIndex"), (float) i);
            EXPECT_FALSE (processor.getSoundfilerSource (i)->isValid());
            // Asking an invalid source to play is deliberate: the silence checked at the end must
            // hold even after that request, not just for stopped sources.
            processor.getSoundfilerSource (i)->setPlaying (true);
        }
    }

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    buffer.clear();
    processor.prepareToPlay (44100.0, 64);
    processor.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);
}
