/*
 * Replaces the global allocation operators with counting ones and uses them to check that
 * processBlock allocates nothing once an instrument is running. Each test builds an instrument,
 * renders some blocks to warm up, then processes more blocks with a CountedAllocations alive
 * around the call. Its constructor zeroes the shared counter and sets the calling thread's flag,
 * which allocate and allocateAligned read; its destructor clears the flag. Memory taken by calling
 * malloc directly does not pass through these operators and is not counted.
 */
#include "ProcessorTestHelpers.h"
#include "common/SoundFileFixtures.h"

#include <atomic>
#include <cstdlib>
#include <new>

using namespace ProcessorTestHelpers;

//==============================================================================
// Every form of the global operator new and delete is replaced, so that the pairs stay matched
// (the address sanitizer's own operators check that they are); only the thread that set the
// flag counts what it allocates.
namespace
{
    // Constant-initialised, so reading it inside operator new runs no constructor and cannot
    // itself allocate, even before main starts.
    thread_local bool countingAllocations = false;
    // One counter for the whole program, although the flag is per thread: two threads counting at
    // the same time would add to the same number.
    std::atomic<int> allocationCount { 0 };

    // A request for zero bytes becomes one byte, because malloc (0) may return null, which would
    // be taken here for a lack of memory. The count goes up before the memory is asked for, so a
    // failed request counts as well.
    void* allocate (std::size_t size)
    {
        if (countingAllocations)
            ++allocationCount;

        if (void* block = std::malloc (size == 0 ? 1 : size))
            return block;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        if (countingAllocations)
            ++allocationCount;

        void* block = nullptr;

        // posix_memalign needs an alignment that is a power of two and a multiple of the pointer
        // size, so smaller ones are raised: 4 becomes 8 where pointers have 8 bytes. It reports
        // failure by its return value, with 0 for success.
        if (posix_memalign (&block, juce::jmax (sizeof (void*), (std::size_t) alignment), size == 0 ? 1 : size) == 0)
            return block;

        throw std::bad_alloc();
    }
} // namespace

void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
}
// The nothrow forms promise null instead of an exception. As they are noexcept, a bad_alloc that
// got past the catch would end the program.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}
void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}
// All the delete forms can end in std::free, since blocks from malloc and from posix_memalign are
// both released that way. Releasing memory is not counted.
void operator delete (void* block) noexcept
{
    std::free (block);
}
void operator delete[] (void* block) noexcept
{
    std::free (block);
}
void operator delete (void* block, std::size_t) noexcept
{
    std::free (block);
}
void operator delete[] (void* block, std::size_t) noexcept
{
    std::free (block);
}
void operator delete (void* block, const std::nothrow_t&) noexcept
{
    std::free (block);
}
void operator delete[] (void* block, const std::nothrow_t&) noexcept
{
    std::free (block);
}
void operator delete (void* block, std::align_val_t) noexcept
{
    std::free (block);
}
void operator delete[] (void* block, std::align_val_t) noexcept
{
    std::free (block);
}
void operator delete (void* block, std::size_t, std::align_val_t) noexcept
{
    std::free (block);
}
void operator delete[] (void* block, std::size_t, std::align_val_t) noexcept
{
    std::free (block);
}

namespace
{
    // Counts for as long as it lives, on the thread that made it. Two must not be nested: the
    // inner one would zero the outer one's count, and its destructor would stop the counting for
    // both.
    struct CountedAllocations
    {
        CountedAllocations()
        {
            allocationCount = 0;
            countingAllocations = true;
        }
        ~CountedAllocations() { countingAllocations = false; }
        int count() const { return allocationCount.load(); }
    };

    const juce::String widgets = "hslider bounds(0, 0, 10, 10), channel(\"cut\"), range(0, 1000, 10)\n"
                                 "checkbox bounds(0, 0, 10, 10), channel(\"on\"), value(1)\n"
                                 "rslider bounds(0, 0, 10, 10), channel(\" spaced \"), range(0, 1, 0.5)\n"
                                 "table bounds(0, 0, 10, 10), channel(\"pos\", \"pos2\"), tablenumber(1)";
} // namespace

// Runs 100 blocks for each orchestra. A block of 256 samples holds 8 periods of 32, so 800 periods
// are counted in each case. The second orchestra prints at every period, which brings Csound's
// message output into the measured path.
TEST (AudioThreadAllocation, SteadyStateBlocksAllocateNothing)
{
    struct Case
    {
        const char* name;
        juce::String orchestra;
    };

    // clang-format off
    const Case cases[] = {
        {"quiet", "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\ngiTab ftgen 1, 0, 64, 10, 1\n"
                  "instr 1\n kcut chnget \"cut\"\n chnset kcut * 2, \"pos\"\n a1 oscili 0.1, 440 + kcut\n outs a1, a1\nendin\n"},
        {"printing every period", "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
                                  "instr 1\n kcut chnget \"cut\"\n printk 0, kcut\n a1 oscili 0.1, 440\n outs a1, a1\nendin\n"},
    };
    // clang-format on

    for (const auto& c : cases)
    {
        Instrument instrument (makeCsd ("-n -d -M0", c.orchestra, "i1 0 3600", widgets));
        auto& processor = *instrument.processor;
        ASSERT_EQ (processor.getCompileStatus(), 0) << c.name;

        // Warm up: the first periods make Csound's instances and JUCE's message posting.
        instrument.render (40, 256);

        juce::AudioBuffer<float> block (2, 256);
        int allocations = 0;

        for (int b = 0; b < 100; ++b)
        {
            // What the panel does between blocks: a slider move and a key of the keyboard.
            if (b % 10 == 0)
                processor.setParameter (0, (float) b);

            juce::MidiBuffer midi;
            // The buffer is made and given its room before counting starts, so the memory for the
            // event is not charged to processBlock.
            midi.ensureSize (256);
            // Key 60 goes down in even blocks and up in odd ones, at sample 10, so the last block,
            // 99, leaves it released.
            midi.addEvent (b % 2 == 0 ? juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90)
                                      : juce::MidiMessage::noteOff (1, 60),
                           10);
            block.clear();

            // Declared before the counter and so destroyed after it: taking and releasing the lock
            // both fall outside the counted stretch.
            const juce::ScopedLock lock (processor.getCallbackLock());
            CountedAllocations counted;
            processor.processBlock (block, midi);
            allocations += counted.count();
        }

        EXPECT_EQ (allocations, 0) << c.name;
    }
}

TEST (AudioThreadAllocation, APlayingPatternMatrixAllocatesNothing)
{
    Instrument instrument (makeCsd ("-n -d", "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
                                             "instr 1\n kstep chnget \"m_step\"\n krow chnget \"m_r3\"\nendin\n",
                                    "i1 0 3600"));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);
    auto& player = processor.getPatternMatrices();
    auto& state = player.getState (PatternMatrixState::makeKey ("m", 0));
    player.shape (state, "m", { "r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7" }, 16, 2);

    for (int k = 0; k < state.cells.size(); k += 3)
        player.setCell (state, k, 1, k);

    // At 44100 Hz a beat of 1000 a minute lasts 60 / 1000 * 44100 = 2646 samples, and 2646 / 32 is
    // about 82.7 periods.
    player.setBpm (state, 1000.0f); // a step every 83 periods of 32
    player.setActive (state, true);
    instrument.render (4, 256);

    juce::AudioBuffer<float> block (2, 256);
    int allocations = 0;

    for (int b = 0; b < 200; ++b) // about 19 steps, and a stop and a start
    {
        // Block 100 stops the matrix and block 120 starts it again. The call itself comes before
        // the counter, so only what processBlock does about the change is measured.
        if (b == 100 || b == 120)
            player.setActive (state, b == 120);

        juce::MidiBuffer midi;
        block.clear();

        const juce::ScopedLock lock (processor.getCallbackLock());
        CountedAllocations counted;
        processor.processBlock (block, midi);
        allocations += counted.count();
    }

    EXPECT_EQ (allocations, 0);
    // A matrix that never moved would also give a count of zero; a step above 0 shows that the
    // pattern was really playing.
    EXPECT_GT (state.currentStep.load(), 0);
}

TEST (AudioThreadAllocation, APlayingSoundFilePlayerAllocatesNothing)
{
    const juce::String orchestra = "sr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
                                   "instr 1\n aL chnget \"inL\"\n aR chnget \"inR\"\n outs aL, aR\nendin\n";
    const juce::String section = "soundfiler bounds(0, 0, 300, 200), file(\"loop.wav\"), channel(\"inL\", \"inR\")";
    const auto text = makeCsd ("-n -d", orchestra, "i1 0 3600", section);

    // At Csound's rate the file's samples pass as they are; at another they are converted.
    for (const double fileRate : { 44100.0, 22050.0 })
    {
        // The counted blocks ask for 100 * 256 = 25600 samples. A file of 3000 samples at 44100 Hz
        // wraps about 8 times in that; at 22050 Hz only 12800 file samples are used, which is
        // about 4 wraps.
        SCOPED_TRACE ("a " + juce::String (fileRate) + " Hz file");
        Instrument instrument (text);
        auto& processor = *instrument.processor;
        ASSERT_EQ (processor.getCompileStatus(), 0);

        // A short file, so that it wraps several times while the blocks are counted.
        ASSERT_TRUE (SoundFileFixtures::writeRampWav (instrument.folder.getChildFile ("loop.wav"), 2, 3000, fileRate));
        // The instrument's folder is there only once the instrument is made, so the file is
        // written after that, and the widget text is loaded afterwards for the player to find it.
        processor.loadWidgetDescriptions (text);
        auto* source = processor.getSoundfilerSource (0);
        ASSERT_NE (source, nullptr);
        ASSERT_TRUE (source->isValid());
        source->setLooping (true);
        source->setPlaying (true);

        instrument.render (40, 256);

        // The blocks below play 25600 samples, fewer than the full read-ahead holds.
        ASSERT_TRUE (VeltrimTest::pumpUntil ([source]
                                             { return source->getChunksReadAhead() == SoundFileReadAhead::numChunks; }));

        juce::AudioBuffer<float> block (2, 256);
        juce::MidiBuffer midi;
        int allocations = 0;
        const int underrunsBefore = source->getUnderrunCount(); // the warm-up ran faster than any disk
        float loudest = 0.0f;

        for (int b = 0; b < 100; ++b)
        {
            block.clear();
            const juce::ScopedLock lock (processor.getCallbackLock());
            CountedAllocations counted;
            processor.processBlock (block, midi);
            allocations += counted.count();
            // The count has been read by now, so measuring the loudness adds nothing to it.
            loudest = juce::jmax (loudest, block.getMagnitude (0, 0, 256));
        }

        EXPECT_EQ (allocations, 0);
        EXPECT_GT (loudest, 0.5f) << "the file was heard";
        EXPECT_EQ (source->getUnderrunCount(), underrunsBefore);
    }
}
