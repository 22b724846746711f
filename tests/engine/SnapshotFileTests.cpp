/*
 * These tests drive SnapshotFile purely on strings: storePreset takes the whole text and returns a
 * new one, and read turns a text into groups, presets and a list of what it skipped. The two calls
 * are checked against each other and against one reference text, which the tests also cut, rename
 * and damage to make their inputs. A line-by-line comparison then shows that storing a preset
 * leaves the rest of the text in place.
 */
#include <engine/files/SnapshotFile.h>
#include <gtest/gtest.h>

namespace
{
    // The exact text expected from storing One and Two into an empty string, down to the tabs and
    // the empty line between the blocks. Tests also address it by line index and search it for
    // pieces such as "0.5" or "mix:\t\t\t0", so a change here can alter what those replacements
    // and cuts hit.
    const juce::String twoPresets ("------------------------ Instrument ID: P\n"
                                   "-------- Start of Preset: One\n"
                                   "gain:\t\t\t0.5\n"
                                   "mix:\t\t\t1\n"
                                   "-------- End of Preset: One\n"
                                   "\n"
                                   "-------- Start of Preset: Two\n"
                                   "gain:\t\t\t0.300000012\n"
                                   "mix:\t\t\t0\n"
                                   "-------- End of Preset: Two\n"
                                   "------------------------ End of Instrument ID: P\n");

    SnapshotFile::Preset makePreset (const juce::String& name, float gain, float mix)
    {
        // The values go in as floats widened to double, which is why 0.3f appears in the text as
        // 0.300000012 and not as 0.3.
        SnapshotFile::Preset preset { name, {} };
        preset.values.add ({ "gain", (double) gain });
        preset.values.add ({ "mix", (double) mix });
        return preset;
    }

    juce::StringArray linesOf (const juce::String& text)
    {
        return juce::StringArray::fromLines (text);
    }

    /** True when every line of the original stands, in order, among the new lines. */
    bool keepsEveryLine (const juce::String& original, const juce::String& changed)
    {
        const auto before = linesOf (original);
        const auto after = linesOf (changed);
        int position = 0;

        for (auto& line : before)
        {
            // Lines that are only in the new text are skipped over, so additions are allowed but
            // losses and reordering are not.
            while (position < after.size() && after[position] != line)
                ++position;

            // Stepping past the match makes each old line use up a new one. With "a", "a" before
            // and a single "a" after, the second search starts at 1, finds the end and fails.
            if (position++ >= after.size())
                return false;
        }

        return true;
    }
}

TEST (SnapshotFile, StoredPresetsMakeTheFormatAndReadBackAsTheSameFloats)
{
    // Starting from an empty text also covers making the group's own first and last lines.
    auto text = SnapshotFile::storePreset ({}, "P", makePreset ("One", 0.5f, 1.0f));
    text = SnapshotFile::storePreset (text, "P", makePreset ("Two", 0.3f, 0.0f));
    EXPECT_EQ (text, twoPresets);

    const auto reading = SnapshotFile::read (text);
    EXPECT_TRUE (reading.skipped.isEmpty()) << reading.skipped.joinIntoString ("\n");
    ASSERT_EQ (reading.groups.size(), 1);
    ASSERT_EQ (reading.groups[0].presets.size(), 2);

    const auto* two = reading.findPreset ("P", "Two");
    ASSERT_NE (two, nullptr);
    ASSERT_EQ (two->values.size(), 2);
    EXPECT_EQ (two->values[0].channel, "gain");
    // The comparison is made as float because the nine digits in the text give a double that only
    // rounds to 0.3f; it is not the exact double that was stored.
    EXPECT_EQ ((float) two->values[0].value, 0.3f);

    // Any float comes back as itself, not as a six-digit neighbour.
    for (const float value : { 0.1f, 1.0f / 3.0f, 12345.678f, -0.000123456789f, 1.0e7f + 1.0f, 440.0f })
    {
        // Used only to show the written form when a check fails.
        const auto line = SnapshotFile::makeValueLine ("c", value);
        SnapshotFile::Preset preset { "N", {} };
        preset.values.add ({ "c", (double) value });
        const auto back = SnapshotFile::read (SnapshotFile::storePreset ({}, "G", preset));
        ASSERT_NE (back.findPreset ("G", "N"), nullptr) << line;
        EXPECT_EQ ((float) back.findPreset ("G", "N")->values[0].value, value) << line;
    }

    // The file's CR LF line ends read as well.
    const auto crlf = SnapshotFile::read (twoPresets.replace ("\n", "\r\n"));
    ASSERT_NE (crlf.findPreset ("P", "One"), nullptr);
    EXPECT_EQ (crlf.findPreset ("P", "One")->values[1].value, 1.0);
}

TEST (SnapshotFile, StoringAPresetChangesOnlyItsOwnBlock)
{
    // Saved again, One is replaced where it stands; Two keeps its block.
    const auto changed = SnapshotFile::storePreset (twoPresets, "P", makePreset ("One", 0.25f, 0.0f));
    auto expected = linesOf (twoPresets);
    expected.set (2, "gain:\t\t\t0.25");
    expected.set (3, "mix:\t\t\t0");
    EXPECT_EQ (linesOf (changed), expected);

    // Session after session, the same saves leave the file as it was: no empty lines pile up.
    auto text = twoPresets;

    for (int session = 0; session < 5; ++session)
    {
        text = SnapshotFile::storePreset (text, "P", makePreset ("One", 0.5f, 1.0f));
        text = SnapshotFile::storePreset (text, "P", makePreset ("Two", 0.3f, 0.0f));
    }

    EXPECT_EQ (text, twoPresets);

    // A third preset goes after the others, one empty line apart.
    const auto three = SnapshotFile::storePreset (twoPresets, "P", makePreset ("Three", 2.0f, 3.0f));
    EXPECT_TRUE (keepsEveryLine (twoPresets, three));
    EXPECT_TRUE (three.contains ("-------- End of Preset: Two\n\n-------- Start of Preset: Three\n"));
    EXPECT_TRUE (three.endsWith ("-------- End of Preset: Three\n------------------------ End of Instrument ID: P\n"));
}

TEST (SnapshotFile, AGroupNamedLikeTheStartOfAnotherKeepsApart)
{
    // The first replacement hits the group's opening and closing lines alike, as both end in
    // "Instrument ID: P" and a line break. The 7 in One's gain then tells the two groups apart.
    const auto other = twoPresets.replace ("Instrument ID: P\n", "Instrument ID: PX\n").replace ("0.5", "7");
    // PX stands first, so a search for P that accepted a mere beginning of the name would stop at
    // the wrong group.
    const auto text = other + twoPresets;

    const auto reading = SnapshotFile::read (text);
    ASSERT_EQ (reading.groups.size(), 2);
    EXPECT_EQ (reading.groups[0].name, "PX");
    EXPECT_EQ (reading.findPreset ("P", "One")->values[0].value, 0.5);
    EXPECT_EQ (reading.findPreset ("PX", "One")->values[0].value, 7.0);

    // Stored in P, the preset leaves PX's block as it was.
    const auto stored = SnapshotFile::storePreset (text, "P", makePreset ("One", 9.0f, 9.0f));
    EXPECT_TRUE (stored.startsWith (other));
    EXPECT_EQ (SnapshotFile::read (stored).findPreset ("PX", "One")->values[0].value, 7.0);
    EXPECT_EQ (SnapshotFile::read (stored).findPreset ("P", "One")->values[0].value, 9.0);
}

TEST (SnapshotFile, DamagedOrForeignFilesGiveWhatTheyCanAndKeepTheRest)
{
    struct Case
    {
        const char* what;
        juce::String text;
        juce::StringArray presetsRead; // "group/preset"
        const char* toldWord;          // a word of what is told as skipped; nullptr: nothing told
    };

    // In both cut texts Two has lost its end line, so it is not read at all, even though its gain
    // line is whole in the first. A bad value line costs only that value: One is still listed. Of
    // two blocks with the same name, one preset is read and the other block is reported.
    const Case cases[] = {
        { "cut short inside a preset", twoPresets.substring (0, twoPresets.indexOf ("mix:\t\t\t0")), { "P/One" }, "Two" },
        { "cut short inside a value line", twoPresets.substring (0, twoPresets.indexOf ("300000012")), { "P/One" }, "Two" },
        { "empty", {}, {}, nullptr },
        { "binary bytes", juce::String::fromUTF8 ("\x01\x02\xc3\xa9\x7f junk\n\x1b[0m\n@@@\n"), {}, "no preset" },
        { "another instrument's", twoPresets.replace ("ID: P", "ID: Other"), { "Other/One", "Other/Two" }, nullptr },
        { "a value line that holds no number", twoPresets.replace ("mix:\t\t\t1", "mix:\t\t\tloud"), { "P/One", "P/Two" }, "channel value" },
        { "a preset outside any group", "-------- Start of Preset: X\nc:\t\t\t1\n-------- End of Preset: X\n" + twoPresets, { "P/One", "P/Two" }, "no preset" },
        { "a preset twice", twoPresets.replace ("Preset: Two", "Preset: One"), { "P/One" }, "second block" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto reading = SnapshotFile::read (c.text);

        juce::StringArray read;

        for (auto& group : reading.groups)
            for (auto& preset : group.presets)
                read.add (group.name + "/" + preset.name);

        // Compares order and number too, so a preset read twice would fail here.
        EXPECT_EQ (read, c.presetsRead);

        if (c.toldWord == nullptr)
        {
            EXPECT_TRUE (reading.skipped.isEmpty()) << reading.skipped.joinIntoString ("\n");
        }
        else
        {
            EXPECT_TRUE (reading.skipped.joinIntoString ("\n").contains (c.toldWord)) << reading.skipped.joinIntoString ("\n");
        }

        // Storing a preset keeps every line the file held, readable or not.
        const auto stored = SnapshotFile::storePreset (c.text, "P", makePreset ("New", 1.0f, 2.0f));
        EXPECT_TRUE (keepsEveryLine (c.text, stored)) << stored;
        // Reading the result back shows that the new block can be found even after a group that
        // was never closed. A failure here ends the whole test, leaving later cases unrun.
        ASSERT_NE (SnapshotFile::read (stored).findPreset ("P", "New"), nullptr) << stored;
    }
}
