#pragma once

#include <juce_core/juce_core.h>

/** The newest of Csound's text output, kept as whole entries (one per message or added line)
    in storage allocated once. Adding an entry costs time in proportion to its length: when the
    storage is full, or more than maxEntries entries are held, the oldest entries go.

    Each entry is either Csound text (part of the text) or a line that only the list of lines
    shows (the version lines, the panel's MIDI trace). Text positions count the bytes of Csound
    text ever added, so that a reader can ask for just what came after its last read.

    Not synchronised: the owner guards add and snapshot with one lock. add never allocates, so
    it may run on the audio thread; a snapshot copies the bytes in one go, so the lock is held
    only for a copy, and the texts are made from the snapshot after the lock is released.
*/
class CsoundMessageRing
{
public:
    CsoundMessageRing (int capacityInBytes, int maxEntries);

    /** Appends an entry of numBytes UTF-8 bytes (a zero byte ends it early); an entry longer
        than the storage keeps its last part. Never allocates.
    */
    void add (const char* utf8, int numBytes, bool isCsoundText) noexcept;

    /** The entries held at one moment, oldest first. */
    struct Snapshot
    {
        /** The Csound text held, oldest first. */
        juce::String getText() const;

        /** Every entry held, oldest first. */
        juce::StringArray getLines() const;

        /** The Csound text after position (0, or a position this returned before), and in
            position the position after it. When the ring has let part of that text go, the
            result starts with the oldest text still held.
        */
        juce::String getTextSince (juce::uint64& position) const;

        juce::MemoryBlock bytes;    // entries: a kind byte, the text, a zero byte
        juce::uint64 textStart = 0; // text position of the oldest Csound text held
    };

    /** A copy of what is held. Allocates; not for the audio thread. */
    Snapshot snapshot() const;

    /** A copy of the newest entries only: those that hold the Csound text after position (and
        the lines between them), so that it costs time in proportion to what is new, not to
        what is held. Its getTextSince (position) gives what snapshot's would. Allocates; not
        for the audio thread.
    */
    Snapshot snapshotSince (juce::uint64 position) const;

    int getNumEntries() const noexcept { return numEntries; }
    int getNumBytes() const noexcept { return (int) (head - tail); }
    int getCapacity() const noexcept { return capacity; }

    static constexpr char csoundTextKind = 'T', lineKind = 'L';

private:
    void dropOldestEntry() noexcept;
    /** The bytes from the position to the newest, the first of them at the text position. */
    Snapshot copyFrom (juce::uint64 from, juce::uint64 textPosition) const;
    void put (juce::uint8 byte) noexcept { storage[(size_t) (head++ % (juce::uint64) capacity)] = byte; }
    juce::uint8 byteAt (juce::uint64 position) const noexcept { return storage[(size_t) (position % (juce::uint64) capacity)]; }

    juce::HeapBlock<juce::uint8> storage;
    const int capacity;
    const int maxEntries;
    juce::uint64 head = 0, tail = 0; // bytes ever written; the oldest byte still held
    juce::uint64 textStart = 0;      // text position of the oldest Csound text still held
    juce::uint64 textEnd = 0;        // text position after the newest Csound text
    int numEntries = 0;

    JUCE_DECLARE_NON_COPYABLE (CsoundMessageRing)
};
