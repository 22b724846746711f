/*
 * Holds messages in a circular byte buffer, each as a kind byte, its text and a closing zero. head
 * and tail only grow and are reduced modulo the capacity when a byte is touched, so their
 * difference is the number of bytes held. textStart and textEnd move along with them but count
 * Csound text only. Adding evicts whole old entries before it writes; reading copies the raw bytes
 * into a Snapshot, which is parsed without touching the ring.
 */
#include "CsoundMessageRing.h"

CsoundMessageRing::CsoundMessageRing (int capacityInBytes, int maxNumEntries)
    : storage ((size_t) juce::jmax (16, capacityInBytes)),
      capacity (juce::jmax (16, capacityInBytes)),
      maxEntries (juce::jmax (1, maxNumEntries))
{
}

void CsoundMessageRing::add (const char* utf8, int numBytes, bool isCsoundText) noexcept
{
    if (utf8 == nullptr)
        return;

    int length = 0;

    while (length < numBytes && utf8[length] != 0)
        ++length;

    // Room for the kind byte and the terminating zero.
    if (length > capacity - 2)
    {
        // With a capacity of 16, a text of 20 bytes loses its first 6; the 14 kept, the kind byte
        // and the zero then fill the storage exactly.
        auto skip = length - (capacity - 2);

        // Start on a character, not inside one.
        while (skip < length && (((juce::uint8) utf8[skip]) & 0xc0) == 0x80)
            ++skip;

        utf8 += skip;
        length -= skip;
    }

    const auto entrySize = (juce::uint64) length + 2;

    // Eviction must come first, as put overwrites whatever lies at head. It ends at the latest
    // with an empty ring, where the shortened entry fits.
    while (numEntries > 0 && (head - tail + entrySize > (juce::uint64) capacity || numEntries >= maxEntries))
        dropOldestEntry();

    put ((juce::uint8) (isCsoundText ? csoundTextKind : lineKind));

    for (int i = 0; i < length; ++i)
        put ((juce::uint8) utf8[i]);

    put (0);
    ++numEntries;

    // Counts the length after shortening, so that text positions agree with the bytes stored.
    if (isCsoundText)
        textEnd += (juce::uint64) length;
}

// Needs at least one entry, which add checks: the end is found only by the entry's zero.
void CsoundMessageRing::dropOldestEntry() noexcept
{
    const bool isText = byteAt (tail) == (juce::uint8) csoundTextKind;
    ++tail;
    juce::uint64 length = 0;

    while (byteAt (tail) != 0)
    {
        ++tail;
        ++length;
    }

    ++tail;
    --numEntries;

    if (isText)
        textStart += length;
}

CsoundMessageRing::Snapshot CsoundMessageRing::snapshot() const
{
    return copyFrom (tail, textStart);
}

CsoundMessageRing::Snapshot CsoundMessageRing::copyFrom (juce::uint64 from, juce::uint64 textPosition) const
{
    Snapshot result;
    result.textStart = textPosition;

    const auto size = (size_t) (head - from);
    result.bytes.setSize (size);

    if (size > 0)
    {
        // The range may wrap: with capacity 16, from 30 and head 40, 2 bytes come from index 14
        // and the other 8 from index 0.
        const auto start = (size_t) (from % (juce::uint64) capacity);
        const auto firstPart = juce::jmin (size, (size_t) capacity - start);
        result.bytes.copyFrom (storage + start, 0, firstPart);

        if (firstPart < size)
            result.bytes.copyFrom (storage, (int) firstPart, size - firstPart);
    }

    return result;
}

CsoundMessageRing::Snapshot CsoundMessageRing::snapshotSince (juce::uint64 position) const
{
    // Back from the newest entry, whole entries at a time, until the text they hold reaches
    // back to the position. An entry is its kind byte, its text (no zero byte) and a zero.
    auto start = head;
    auto startText = textEnd;

    while (start > tail && startText > position)
    {
        auto kindByte = start - 1; // the entry's zero

        // Kind bytes are never zero, so the zero before this entry, or tail, marks its start even
        // when its text is empty.
        while (kindByte > tail && byteAt (kindByte - 1) != 0)
            --kindByte;

        // An entry "Tabc" with its zero at 10 to 14 has start 15 and kindByte 10, giving 14 - 11 =
        // 3 text bytes.
        if (byteAt (kindByte) == (juce::uint8) csoundTextKind)
            startText -= (start - 1) - (kindByte + 1);

        start = kindByte;
    }

    return copyFrom (start, startText);
}

//==============================================================================
namespace
{
    /** Calls visit (kind, text, length) for every entry of the bytes, oldest first. */
    template <typename Visitor>
    void visitEntries (const juce::MemoryBlock& bytes, Visitor&& visit)
    {
        const auto* data = static_cast<const char*> (bytes.getData());
        const auto size = bytes.getSize();
        size_t i = 0;

        while (i < size)
        {
            const char kind = data[i++];
            const auto start = i;

            while (i < size && data[i] != 0)
                ++i;

            visit (kind, data + start, i - start);
            ++i;
        }
    }
}

juce::String CsoundMessageRing::Snapshot::getText() const
{
    auto position = (juce::uint64) 0;
    return getTextSince (position);
}

juce::StringArray CsoundMessageRing::Snapshot::getLines() const
{
    juce::StringArray lines;
    visitEntries (bytes, [&lines] (char, const char* text, size_t length)
                  { lines.add (juce::String::fromUTF8 (text, (int) length)); });
    return lines;
}

juce::String CsoundMessageRing::Snapshot::getTextSince (juce::uint64& position) const
{
    juce::MemoryOutputStream text (bytes.getSize() + 1);
    auto entryStart = textStart;
    const auto from = juce::jmax (position, textStart);

    visitEntries (bytes, [&] (char kind, const char* entry, size_t length)
                  {
        if (kind != csoundTextKind)
            return;

        const auto entryEnd = entryStart + length;

        if (entryEnd > from)
        {
            // With textStart 10, entries "abc" and "de" and position 11, this skips 1 byte, the
            // result is "bcde" and position becomes 15.
            const auto skip = (size_t) (from > entryStart ? from - entryStart : 0);
            text.write (entry + skip, length - skip);
        }

        entryStart = entryEnd; });

    position = entryStart;
    return juce::String::fromUTF8 (static_cast<const char*> (text.getData()), (int) text.getDataSize());
}
