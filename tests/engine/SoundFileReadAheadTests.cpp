#include "common/SoundFileFixtures.h"
#include "common/TestFixtures.h"
#include <engine/soundfile/SoundFileReadAhead.h>
#include <engine/soundfile/VeltrimAudioSource.h>

#include <gtest/gtest.h>
#include <future>

using SoundFileFixtures::BufferReader;
using SoundFileFixtures::makeRamp;

namespace
{
    /** A read-ahead over the ramp whose chunks the test reads itself, at the moments it chooses,
        by calling the reading thread's time slice: the thread is never started.
    */
    struct ReadAheadFixture
    {
        explicit ReadAheadFixture (int length, int numChannels = 2)
            : samples (makeRamp (numChannels, length)),
              readAhead (std::make_unique<BufferReader> (samples, 44100.0), 2, unstartedThread)
        {
        }

        /** Reads chunks until the ring is full or the file (not looping) has been read. */
        void fill()
        {
            while (readAhead.useTimeSlice() == 0)
            {
            }
        }

        /** Plays numSamples in blocks of blockSize; with keepFull the ring is filled before
            every block, so that only the ring's own logic decides what is heard.
        */
        juce::AudioBuffer<float> play (int numSamples, int blockSize, bool keepFull = true)
        {
            juce::AudioBuffer<float> heard (2, numSamples), block (2, blockSize);

            for (int done = 0; done < numSamples; done += blockSize)
            {
                if (keepFull)
                    fill();

                const int count = juce::jmin (blockSize, numSamples - done);
                block.clear();
                readAhead.read (block, count);

                for (int c = 0; c < 2; ++c)
                    heard.copyFrom (c, done, block, c, 0, count);
            }

            return heard;
        }

        /** The file's sample at a position, channel c. */
        float fileSample (int c, juce::int64 position) const { return samples.getSample (c, (int) position); }

        /** Checks that the heard samples from index first on are the file's from position on. */
        ::testing::AssertionResult heardFile (const juce::AudioBuffer<float>& heard, int first, int count,
                                              juce::int64 position, bool wrapping = false) const
        {
            for (int i = 0; i < count; ++i)
            {
                auto at = position + i;

                if (wrapping)
                    at %= samples.getNumSamples();

                for (int c = 0; c < 2; ++c)
                    if (heard.getSample (c, first + i) != fileSample (c, at))
                        return ::testing::AssertionFailure() << "sample " << first + i << " of channel " << c << " is "
                                                             << heard.getSample (c, first + i) << ", the file's "
                                                             << at << " is " << fileSample (c, at);
            }

            return ::testing::AssertionSuccess();
        }

        static ::testing::AssertionResult silent (const juce::AudioBuffer<float>& heard, int first, int count)
        {
            for (int c = 0; c < 2; ++c)
                if (heard.getMagnitude (c, first, count) != 0.0f)
                    return ::testing::AssertionFailure() << "channel " << c << " is not silent";

            return ::testing::AssertionSuccess();
        }

        juce::TimeSliceThread unstartedThread { "unstarted" };
        juce::AudioBuffer<float> samples;
        SoundFileReadAhead readAhead;
    };
}

TEST (SoundFileReadAhead, LoopingWrapsWithoutAGapOrAClick)
{
    struct Case
    {
        int length, blockSize;
    };

    // Files of whole chunks and of parts of them; blocks that split chunks oddly, and a file
    // shorter than one block, which wraps more than once inside it.
    const Case cases[] = { { 5000, 32 }, { 3 * SoundFileReadAhead::chunkSize, 7 }, { 700, 1024 }, { 2048, 2048 }, { 1, 16 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.length) + " samples in blocks of " + juce::String (c.blockSize));
        ReadAheadFixture fixture (c.length);
        fixture.readAhead.setLooping (true);

        const int total = c.length * 3 + c.length / 2 + 5;
        const auto heard = fixture.play (total, c.blockSize);

        EXPECT_TRUE (fixture.heardFile (heard, 0, total, 0, true));
        EXPECT_EQ (fixture.readAhead.getPosition(), (juce::int64) (total % c.length));
        EXPECT_EQ (fixture.readAhead.getUnderrunCount(), 0);
    }
}

TEST (SoundFileReadAhead, LoopingSwitchedOffPlaysToTheEndEvenWhenTheReaderIsALapAhead)
{
    ReadAheadFixture fixture (3000);
    fixture.readAhead.setLooping (true);
    fixture.fill(); // the ring now holds the file more than once

    auto heard = fixture.play (1000, 64);
    EXPECT_TRUE (fixture.heardFile (heard, 0, 1000, 0));

    fixture.readAhead.setLooping (false);
    heard = fixture.play (4000, 64);
    EXPECT_TRUE (fixture.heardFile (heard, 0, 2000, 1000));
    EXPECT_TRUE (ReadAheadFixture::silent (heard, 2000, 2000));
    EXPECT_EQ (fixture.readAhead.getPosition(), 3000);
    EXPECT_EQ (fixture.readAhead.getUnderrunCount(), 0) << "the end of a file is no underrun";

    // Looping again at the end starts the file again.
    fixture.readAhead.setLooping (true);
    heard = fixture.play (500, 64);
    EXPECT_TRUE (fixture.heardFile (heard, 0, 500, 0));
}

TEST (SoundFileReadAhead, SeeksLandOnTheSampleAskedFor)
{
    ReadAheadFixture fixture (10000);

    // Stopped: the position is the seek's at once, and playing starts there.
    fixture.readAhead.seek (4321);
    EXPECT_EQ (fixture.readAhead.getPosition(), 4321);
    auto heard = fixture.play (300, 32);
    EXPECT_TRUE (fixture.heardFile (heard, 0, 300, 4321));
    EXPECT_EQ (fixture.readAhead.getPosition(), 4621);

    // While playing, with the ring full of what lay ahead.
    fixture.readAhead.seek (17);
    EXPECT_EQ (fixture.readAhead.getPosition(), 17);
    heard = fixture.play (100, 32);
    EXPECT_TRUE (fixture.heardFile (heard, 0, 100, 17));

    // Two seeks before anything is played: the second holds.
    fixture.readAhead.seek (9000);
    fixture.fill();
    fixture.readAhead.seek (500);
    heard = fixture.play (64, 64);
    EXPECT_TRUE (fixture.heardFile (heard, 0, 64, 500));

    // Outside the file: clamped to it.
    fixture.readAhead.seek (-40);
    EXPECT_EQ (fixture.readAhead.getPosition(), 0);
    fixture.readAhead.seek (1 << 30);
    EXPECT_EQ (fixture.readAhead.getPosition(), 10000);
    heard = fixture.play (64, 64);
    EXPECT_TRUE (ReadAheadFixture::silent (heard, 0, 64));
}

TEST (SoundFileReadAhead, ASeekWhileStoppedIsReadBeforePlayingStarts)
{
    ReadAheadFixture fixture (100000);
    fixture.fill();

    // The ring is full of what followed the old position; the periods while stopped make room.
    fixture.readAhead.seek (50000);
    fixture.readAhead.skipStaleChunks();
    fixture.fill();
    EXPECT_EQ (fixture.readAhead.getChunksReady(), SoundFileReadAhead::numChunks);

    const int ahead = SoundFileReadAhead::numChunks * SoundFileReadAhead::chunkSize;
    const auto heard = fixture.play (ahead, 512, false);
    EXPECT_TRUE (fixture.heardFile (heard, 0, ahead, 50000));
    EXPECT_EQ (fixture.readAhead.getUnderrunCount(), 0);
}

TEST (SoundFileReadAhead, AnUnderrunIsSilenceAndPlaybackGoesOnWhereTheSamplesStopped)
{
    ReadAheadFixture fixture (20000);
    fixture.readAhead.useTimeSlice();
    fixture.readAhead.useTimeSlice(); // two chunks read, then the disk falls behind

    const int ready = 2 * SoundFileReadAhead::chunkSize;
    auto heard = fixture.play (ready + 100, 100, false);
    EXPECT_TRUE (fixture.heardFile (heard, 0, ready, 0));
    EXPECT_TRUE (ReadAheadFixture::silent (heard, ready, 100));
    EXPECT_GE (fixture.readAhead.getUnderrunCount(), 1);
    EXPECT_EQ (fixture.readAhead.getPosition(), ready);

    heard = fixture.play (1000, 100);
    EXPECT_TRUE (fixture.heardFile (heard, 0, 1000, ready)) << "no sample is lost";
}

TEST (SoundFileReadAhead, AtAnotherRateAnUnderrunLosesNoSampleEither)
{
    // Played at twice the file's rate, every other sample played is one of the file's own.
    ReadAheadFixture fixture (20000);
    fixture.readAhead.setPlaybackSampleRate (88200.0);
    fixture.readAhead.useTimeSlice();
    fixture.readAhead.useTimeSlice();

    const int ready = 2 * SoundFileReadAhead::chunkSize;
    const auto beforeUnderrun = fixture.play (2 * ready + 300, 100, false);
    EXPECT_GE (fixture.readAhead.getUnderrunCount(), 1);
    EXPECT_NEAR ((double) fixture.readAhead.getPosition(), ready, 4.0) << "short of the few samples the converter holds";
    const auto afterUnderrun = fixture.play (2000, 100);

    // The ramp is never silent: what was played, without the silence between, is the file.
    std::vector<float> played;

    for (const auto* heard : { &beforeUnderrun, &afterUnderrun })
        for (int i = 0; i < heard->getNumSamples(); ++i)
            if (heard->getSample (0, i) != 0.0f)
                played.push_back (heard->getSample (0, i));

    ASSERT_GT (played.size(), (size_t) (2 * ready + 1000));

    for (size_t i = 0; i < played.size(); i += 2)
        ASSERT_EQ (played[i], fixture.fileSample (0, (juce::int64) i / 2)) << "sample " << i;
}

//==============================================================================
TEST (AudioSource, TheAudioThreadNeverWaitsForAStuckDisk)
{
    // The reader lets the first chunks through, then hangs inside a read until released.
    const auto samples = makeRamp (2, 200000);
    auto reader = std::make_unique<BufferReader> (samples, 44100.0);
    std::atomic<int> reads { 0 };
    juce::WaitableEvent stuck, release;
    constexpr int readsBeforeStuck = 6;

    reader->beforeRead = [&]
    {
        if (++reads > readsBeforeStuck)
        {
            stuck.signal();
            release.wait (10000);
        }
    };

    VeltrimAudioSource source ({}, 32, 2, {});
    ASSERT_TRUE (source.loadReader (std::move (reader), 2));
    source.setPlaying (true);
    ASSERT_TRUE (stuck.wait (5000)) << "the reading thread never got stuck";

    // What was read plays, then silence; each period returns while the reader hangs.
    const int readAhead = readsBeforeStuck * SoundFileReadAhead::chunkSize;
    juce::AudioBuffer<float> heard (2, readAhead + 3200);
    auto audioThread = std::async (std::launch::async, [&]
                                   {
        juce::AudioBuffer<float> block (2, 32);

        for (int done = 0; done < heard.getNumSamples(); done += 32)
        {
            source.renderBlock (block, 32);

            for (int c = 0; c < 2; ++c)
                heard.copyFrom (c, done, block, c, 0, 32);
        } });

    const bool returned = audioThread.wait_for (std::chrono::seconds (5)) == std::future_status::ready;
    release.signal();
    ASSERT_TRUE (returned) << "a period waited for the disk";

    for (int i = 0; i < readAhead; ++i)
        ASSERT_EQ (heard.getSample (0, i), samples.getSample (0, i)) << i;

    EXPECT_EQ (heard.getMagnitude (0, readAhead, 3200), 0.0f);
    EXPECT_GT (source.getUnderrunCount(), 0);
    EXPECT_EQ (source.getReadPosition(), readAhead);
}

TEST (AudioSource, AFileThatGivesNoSoundLeavesThePreviousFilePlaying)
{
    VeltrimTest::InstrumentFolder files;
    const auto good = files.folder.getChildFile ("good.wav");
    ASSERT_TRUE (SoundFileFixtures::writeRampWav (good, 2, 30000, 22050.0));

    VeltrimAudioSource source ("good.wav", 32, 2, files.folder);
    ASSERT_TRUE (source.isValid());
    source.setPlaying (true);
    source.setReadPosition (500);

    for (const auto& bad : SoundFileFixtures::getBadFiles())
    {
        SCOPED_TRACE (bad.what);
        const auto file = bad.make (files.folder);
        EXPECT_FALSE (source.loadFile (file.getFullPathName(), 2));
        EXPECT_FALSE (source.loadFile (file.getFileName(), 2)) << "relative to the folder";

        EXPECT_TRUE (source.isValid());
        EXPECT_TRUE (source.isPlaying());
        EXPECT_EQ (source.getFileSampleRate(), 22050);
        EXPECT_EQ (source.getLengthInSamples(), 30000);
        EXPECT_EQ (source.getReadPosition(), 500);
    }

    EXPECT_FALSE (source.loadFile ("ab", 2));
    EXPECT_TRUE (source.isValid());

    // A source that never had a file has none after them either.
    VeltrimAudioSource empty ({}, 32, 2, files.folder);

    for (const auto& bad : SoundFileFixtures::getBadFiles())
        EXPECT_FALSE (empty.loadFile (bad.make (files.folder).getFullPathName(), 2)) << bad.what;

    EXPECT_FALSE (empty.isValid());
    EXPECT_EQ (empty.getReadPosition(), 0);
    EXPECT_EQ (empty.getFileSampleRate(), 0);
}

TEST (AudioSource, LoopingHoldsForTheFilesOpenedAfterIt)
{
    VeltrimTest::InstrumentFolder files;
    ASSERT_TRUE (SoundFileFixtures::writeRampWav (files.folder.getChildFile ("a.wav"), 2, 5000, 44100.0));
    ASSERT_TRUE (SoundFileFixtures::writeRampWav (files.folder.getChildFile ("b.wav"), 2, 1000, 44100.0));

    VeltrimAudioSource source ("a.wav", 32, 2, files.folder);
    source.setLooping (true);
    ASSERT_TRUE (source.loadFile ("b.wav", 2));
    EXPECT_TRUE (source.isLooping());
    source.setPlaying (true);

    ASSERT_TRUE (VeltrimTest::pumpUntil ([&source]
                                         { return source.getChunksReadAhead() == SoundFileReadAhead::numChunks; }));

    juce::AudioBuffer<float> block (2, 2500);
    source.renderBlock (block, 2500);
    const auto ramp = makeRamp (1, 1000);

    for (int i = 0; i < 2500; ++i)
        ASSERT_EQ (block.getSample (0, i), ramp.getSample (0, i % 1000)) << i;
}
