#include <engine/processor/CsoundMessageRing.h>
#include <gtest/gtest.h>

// A reader that asks only for what is new gets exactly what a copy of everything would give it,
// and the copy it is handed holds no more than the entries that carry the new text.
TEST (MessageRing, ReadingSinceAPositionCopiesOnlyTheNewEntriesAndGivesTheSameText)
{
    juce::Random random (20);

    for (const int capacity : { 16, 64, 1000 })
    {
        SCOPED_TRACE (capacity);
        CsoundMessageRing ring (capacity, 12);
        juce::uint64 textAdded = 0;

        for (int step = 0; step < 400; ++step)
        {
            // Csound text and program lines of random lengths, some longer than the storage.
            const bool isText = random.nextInt (4) != 0;
            const auto entry = juce::String::repeatedString (juce::String::charToString ((juce::juce_wchar) ('a' + step % 26)),
                                                             random.nextInt (capacity + 4));
            ring.add (entry.toRawUTF8(), entry.length(), isText);

            if (isText)
                textAdded += (juce::uint64) juce::jmin (entry.length(), capacity - 2);

            for (auto position : { (juce::uint64) 0, textAdded, textAdded - juce::jmin (textAdded, (juce::uint64) 1),
                                   textAdded - juce::jmin (textAdded, (juce::uint64) random.nextInt (capacity)) })
            {
                auto fromWhole = position, fromNew = position;
                const auto whole = ring.snapshot();
                const auto recent = ring.snapshotSince (position);

                ASSERT_EQ (recent.getTextSince (fromNew), whole.getTextSince (fromWhole)) << "from " << position;
                ASSERT_EQ (fromNew, fromWhole);
                ASSERT_LE (recent.bytes.getSize(), whole.bytes.getSize());

                // Nothing new: nothing copied.
                if (position == textAdded)
                {
                    ASSERT_EQ (recent.getTextSince (position), juce::String());
                }
            }
        }

        // With the storage full of old text, one new entry is all a caught-up reader copies.
        ring.add ("new", 3, true);
        EXPECT_EQ (ring.snapshotSince (textAdded).bytes.getSize(), 5u);
    }
}
