/*
 * Tests the bounded store of Csound's messages, first the ring alone and then through a processor
 * that writes to it. Entries go in marked as Csound text or not, and a snapshot gives them back as
 * lines, as joined text, or as the text after a reader's position. The reader keeps that position
 * itself and passes it to each read, which moves it on to the end.
 */
#include "ProcessorTestHelpers.h"

#include <engine/processor/CsoundMessageRing.h>

using namespace ProcessorTestHelpers;

TEST (MessageRing, KeepsTheNewestWholeEntriesWithinItsStorageAndEntryCount)
{
    // The lines are 7 to 9 bytes long, so five hold at most 45 bytes of text and the entry count
    // is reached before the storage is full.
    CsoundMessageRing ring (64, 5);

    for (int i = 0; i < 1000; ++i)
    {
        const auto text = "line " + juce::String (i) + "\n";
        ring.add (text.toRawUTF8(), (int) text.getNumBytesAsUTF8(), true);
        ASSERT_LE (ring.getNumBytes(), 64);
        ASSERT_LE (ring.getNumEntries(), 5);
    }

    // With five lines held these are 995 to 999; the expected numbers are worked out from how many
    // the ring kept.
    const auto lines = ring.snapshot().getLines();
    ASSERT_FALSE (lines.isEmpty());
    EXPECT_EQ (lines[lines.size() - 1], "line 999\n");

    // Only whole entries, the newest in order.
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ (lines[i], "line " + juce::String (1000 - lines.size() + i) + "\n");

    EXPECT_EQ (ring.snapshot().getText(), lines.joinIntoString (""));
}

TEST (MessageRing, LinesAreListedButOnlyCsoundTextIsText)
{
    CsoundMessageRing ring (1024, 100);
    ring.add ("first ", 6, true);
    ring.add ("Veltrim v0.04.00 BETA", 21, false);
    ring.add ("second\n", 7, true);
    // An empty entry still counts as a line.
    ring.add ("", 0, false);

    const auto snapshot = ring.snapshot();
    EXPECT_EQ (snapshot.getText(), "first second\n");
    EXPECT_EQ (snapshot.getLines(), juce::StringArray ({ "first ", "Veltrim v0.04.00 BETA", "second\n", "" }));
}

TEST (MessageRing, ReadersGetOnlyWhatCameAfterTheirLastRead)
{
    CsoundMessageRing ring (32, 100);
    juce::uint64 position = 0;

    ring.add ("abc", 3, true);
    ring.add ("x", 1, false);
    EXPECT_EQ (ring.snapshot().getTextSince (position), "abc");
    // The position counts Csound text only: abc moves it to 3, and the program's x adds nothing.
    EXPECT_EQ (position, 3u);
    EXPECT_EQ (ring.snapshot().getTextSince (position), "");

    ring.add ("def", 3, true);
    EXPECT_EQ (ring.snapshot().getTextSince (position), "def");

    // A reader that fell behind the ring gets the oldest text still held.
    for (int i = 0; i < 10; ++i)
        ring.add ("0123456789", 10, true);

    // Of the 100 bytes just added the ring can hold 32 at most. The position still moves over the
    // lost part, to 106, so the next read starts at the end.
    const auto behind = ring.snapshot().getTextSince (position);
    EXPECT_EQ (behind, ring.snapshot().getText());
    EXPECT_TRUE (behind.endsWith ("0123456789"));
    EXPECT_EQ (position, 6u + 100u);
}

TEST (MessageRing, AnEntryLongerThanTheStorageKeepsItsEndOnAWholeCharacter)
{
    CsoundMessageRing ring (16, 10);
    // Eight letters, four characters of 2 bytes and three letters make 19 bytes, more than the 16
    // of storage, so the beginning has to go.
    const juce::String text (juce::CharPointer_UTF8 ("abcdefgh\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9xyz"));
    ring.add (text.toRawUTF8(), (int) text.getNumBytesAsUTF8(), true);

    const auto kept = ring.snapshot().getText();
    EXPECT_TRUE (text.endsWith (kept)) << kept;
    EXPECT_TRUE (kept.endsWith ("xyz"));
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (kept.toRawUTF8(), (int) kept.getNumBytesAsUTF8()));
}

TEST (ProcessorMessages, ManyMessagesCostTheirOwnLengthAndTheTextStaysBounded)
{
    VeltrimPluginAudioProcessor processor ("");
    auto* csound = processor.getCsoundObject();
    juce::uint64 position = 0;
    // With its number and the space each message is at least 203 bytes long.
    const auto chunk = juce::String::repeatedString ("z", 200) + "\n";

    // Four times the ring's size in messages: with a text copied at every message this would
    // move about 4e11 characters; here it moves each message once.
    for (int i = 0; i < 4 * VeltrimPluginAudioProcessor::maxMessageTextLength / 200; ++i)
        csound->Message ("%d %s", i, chunk.toRawUTF8());

    const auto text = processor.getCsoundMessageText();
    EXPECT_LE ((int) text.getNumBytesAsUTF8(), VeltrimPluginAudioProcessor::maxMessageTextLength);
    EXPECT_GT ((int) text.getNumBytesAsUTF8(), VeltrimPluginAudioProcessor::maxMessageTextLength / 2);
    EXPECT_TRUE (text.endsWith (juce::String (4 * VeltrimPluginAudioProcessor::maxMessageTextLength / 200 - 1) + " " + chunk));
    EXPECT_LE (processor.getCsoundMessageLines().size(), VeltrimPluginAudioProcessor::maxMessageLines);

    // From position 0 the reader gets everything held and moves to the end, so the next read
    // returns the new message alone.
    EXPECT_EQ (processor.getCsoundMessageTextSince (position), text);
    csound->Message ("one more\n");
    EXPECT_EQ (processor.getCsoundMessageTextSince (position), "one more\n");

    // A message cut at 1023 bytes does not end inside a character.
    const auto accents = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 600);
    // 600 characters of 2 bytes are 1200 bytes. The cut at 1023 falls inside character 512, which
    // leaves 511 characters, or 1022 bytes.
    csound->Message ("%s", accents.toRawUTF8());
    const auto cut = processor.getCsoundMessageLines().strings.getLast();
    EXPECT_EQ (cut.getNumBytesAsUTF8(), 1022u);
    EXPECT_EQ (cut, juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 511));
}

TEST (ProcessorMessages, TheProgramsOwnLinesJoinTheTextAsWholeLines)
{
    VeltrimPluginAudioProcessor processor ("");
    juce::uint64 position = 0;
    // This read only moves the position past whatever construction has written, so that the next
    // one returns just the three messages below.
    processor.getCsoundMessageTextSince (position);

    // A message without a newline gets one, and a message that brings its own does not get a
    // second.
    processor.addConsoleMessage ("The picture logo.png could not be read");
    processor.addConsoleMessage ("Two lines\n");
    processor.getCsoundObject()->Message ("csound\n");

    EXPECT_EQ (processor.getCsoundMessageTextSince (position),
               "The picture logo.png could not be read\nTwo lines\ncsound\n");
}
