/*
 * Turns the text of a snapshot file into groups of presets, and puts a preset back into such a
 * text. Reading and storing both start from scanBlocks, which classifies the lines and returns
 * where the complete preset blocks and the groups lie, with sentences on what it passed over. read
 * then parses the value lines between those positions, while storePreset edits the lines at them
 * and keeps all lines outside the stored block. Text goes in and text comes out: nothing here
 * opens a file or keeps state between calls.
 */
#include "SnapshotFile.h"
#include "engine/VeltrimUtils.h"

#include <cmath>
#include <cstring>

namespace
{
    enum class LineKind
    {
        empty,
        groupStart,
        groupEnd,
        presetStart,
        presetEnd,
        other
    };

    // The name is the trimmed rest of a marker line, and stays empty for the kinds empty and
    // other.
    struct ClassifiedLine
    {
        LineKind kind = LineKind::other;
        juce::String name;
    };

    // The line is trimmed first, so an indented marker still counts. The first table entry that
    // the text starts with decides the kind.
    ClassifiedLine classify (const juce::String& line)
    {
        const auto text = line.trim();

        if (text.isEmpty())
            return { LineKind::empty, {} };

        const std::pair<const char*, LineKind> markers[] = {
            { SnapshotFile::groupStartMarker, LineKind::groupStart },
            { SnapshotFile::groupEndMarker, LineKind::groupEnd },
            { SnapshotFile::presetStartMarker, LineKind::presetStart },
            { SnapshotFile::presetEndMarker, LineKind::presetEnd },
        };

        // Whole names are compared, never prefixes: a group "P" must not take the blocks of "PX".
        for (const auto& marker : markers)
            if (text.startsWith (marker.first))
                return { marker.second, text.substring ((int) std::strlen (marker.first)).trim() };

        return { LineKind::other, {} };
    }

    /** Where the blocks of a file's lines are, as reading and storing both see them. */
    struct BlockScan
    {
        struct PresetBlock
        {
            juce::String group, name;
            int startLine = 0, endLine = 0; // the preset's start and end marker lines
        };

        // A name can occur in several spans, since each group start line adds one.
        struct GroupSpan
        {
            juce::String name;
            int startLine = 0, endLine = -1; // -1 for a group without its end line
        };

        juce::Array<PresetBlock> presets; // complete blocks only, in file order
        juce::Array<GroupSpan> groups;
        juce::StringArray skipped;
    };

    juce::String quoted (const juce::String& text)
    {
        return "\"" + text + "\"";
    }

    juce::String lineNumber (int index)
    {
        return "line " + juce::String (index + 1);
    }

    /** Long lists of the same kind of problem are told as a few examples and a count. */
    void tellSome (juce::StringArray& skipped, const juce::StringArray& problems, const juce::String& kindOfProblem)
    {
        // Seven problems give five sentences and then "2 more ..."; exactly five give no count.
        constexpr int shown = 5;

        for (int i = 0; i < juce::jmin (shown, problems.size()); ++i)
            skipped.add (problems[i]);

        if (problems.size() > shown)
            skipped.add (juce::String (problems.size() - shown) + " more " + kindOfProblem);
    }

    // Walks the lines once with two pieces of state: openGroup, the index of the group being read,
    // and presetStart, the start line of the preset being read, each -1 for none. A preset is open
    // only while a group is, so the code may index scan.groups with openGroup whenever presetStart
    // is not -1.
    BlockScan scanBlocks (const juce::StringArray& lines)
    {
        BlockScan scan;
        juce::StringArray cutShort;
        int openGroup = -1, presetStart = -1;
        juce::String presetName;
        int strayLines = 0, firstStrayLine = -1;

        auto stray = [&] (int index)
        {
            if (strayLines++ == 0)
                firstStrayLine = index;
        };

        // Drops the open preset with a message that names its group, so it has to run before
        // openGroup changes.
        auto cutPreset = [&] (const juce::String& why)
        {
            cutShort.add ("preset " + quoted (presetName) + " of group " + quoted (scan.groups[openGroup].name) + " (" + lineNumber (presetStart) + ") " + why);
            presetStart = -1;
        };

        for (int i = 0; i < lines.size(); ++i)
        {
            const auto line = classify (lines[i]);

            switch (line.kind)
            {
                case LineKind::empty:
                    break;

                case LineKind::groupStart:
                    if (presetStart >= 0)
                        cutPreset ("is cut short by the group that starts at " + lineNumber (i));

                    // A group still open here is left with endLine -1; its complete presets stay
                    // in the scan.
                    scan.groups.add ({ line.name, i, -1 });
                    openGroup = scan.groups.size() - 1;
                    break;

                case LineKind::groupEnd:
                    // An end line with another name closes nothing: it counts as stray and the
                    // group stays open.
                    if (openGroup >= 0 && line.name == scan.groups[openGroup].name)
                    {
                        if (presetStart >= 0)
                            cutPreset ("has no end line");

                        scan.groups.getReference (openGroup).endLine = i;
                        openGroup = -1;
                    }
                    else
                    {
                        stray (i);
                    }
                    break;

                case LineKind::presetStart:
                    if (openGroup < 0)
                    {
                        stray (i);
                        break;
                    }

                    if (presetStart >= 0)
                        cutPreset ("is cut short by the preset that starts at " + lineNumber (i));

                    presetStart = i;
                    presetName = line.name;
                    break;

                case LineKind::presetEnd:
                    // Only here does a block become complete. After an end line with another name
                    // the preset stays open and can still be closed by its own.
                    if (presetStart >= 0 && line.name == presetName)
                    {
                        scan.presets.add ({ scan.groups[openGroup].name, presetName, presetStart, i });
                        presetStart = -1;
                    }
                    else
                    {
                        stray (i);
                    }
                    break;

                case LineKind::other:
                    // Inside a preset these are its value lines, which reading checks.
                    if (presetStart < 0)
                        stray (i);
                    break;
            }
        }

        if (presetStart >= 0)
            cutPreset ("is cut short: the file ends inside it");

        tellSome (scan.skipped, cutShort, "presets cut short");

        if (strayLines > 0)
            scan.skipped.add (juce::String (strayLines) + (strayLines == 1 ? " line belongs" : " lines belong") + " to no preset (the first is " + lineNumber (firstStrayLine) + ")");

        return scan;
    }

    /** A value line's channel and number; false for a line that holds no such pair. */
    bool parseValueLine (const juce::String& line, SnapshotFile::Value& value)
    {
        // The first colon parts channel and number: "gain:   0.5" gives "gain" and 0.5. A line
        // that starts with a colon has no channel and is refused.
        const auto colon = line.indexOfChar (':');

        if (colon <= 0)
            return false;

        const auto channel = line.substring (0, colon).trim();
        const auto number = line.substring (colon + 1).trim();

        // The character list keeps out words such as "nan" and "inf" as well as inner spaces, so
        // "1 2" is refused. The digit test refuses what is left without a number, such as "-" or
        // "e".
        if (channel.isEmpty() || number.isEmpty() || ! number.containsOnly ("0123456789+-.eE") || ! number.containsAnyOf ("0123456789"))
            return false;

        const auto parsed = number.getDoubleValue();

        if (! std::isfinite (parsed))
            return false;

        // Assigned only on success; on false the caller's value is unchanged.
        value = { channel, parsed };
        return true;
    }

    int findGroup (const juce::Array<SnapshotFile::Group>& groups, const juce::String& name)
    {
        for (int g = 0; g < groups.size(); ++g)
            if (groups.getReference (g).name == name)
                return g;

        return -1;
    }
}

namespace SnapshotFile
{
    // The pointer leads into this Reading's own arrays, so it is valid only until they change or
    // the Reading goes away.
    const Preset* Reading::findPreset (const juce::String& groupName, const juce::String& presetName) const
    {
        const auto g = findGroup (groups, groupName);

        if (g < 0)
            return nullptr;

        for (auto& preset : groups.getReference (g).presets)
            if (preset.name == presetName)
                return &preset;

        return nullptr;
    }

    // Groups of the same name are merged into one, and the first block of a preset wins over later
    // ones. A bad line costs only itself: the preset keeps its other values.
    Reading read (const juce::String& text)
    {
        const auto lines = juce::StringArray::fromLines (text);
        const auto scan = scanBlocks (lines);

        Reading reading;
        reading.skipped = scan.skipped;

        // Every span is entered, even one without presets or without an end line. The lookup in
        // the loop over the presets relies on this: each block's group name comes from a span, so
        // findGroup cannot give -1 there.
        for (auto& span : scan.groups)
            if (findGroup (reading.groups, span.name) < 0)
                reading.groups.add ({ span.name, {} });

        juce::StringArray duplicates;
        int badLines = 0, firstBadLine = -1;

        for (auto& block : scan.presets)
        {
            auto& group = reading.groups.getReference (findGroup (reading.groups, block.group));

            if (reading.findPreset (block.group, block.name) != nullptr)
            {
                duplicates.add ("a second block of preset " + quoted (block.name) + " of group " + quoted (block.group) + " (" + lineNumber (block.startLine) + ")");
                continue;
            }

            Preset preset { block.name, {} };

            // Both marker lines are left out of the range.
            for (int i = block.startLine + 1; i < block.endLine; ++i)
            {
                if (lines[i].trim().isEmpty())
                    continue;

                Value value;

                if (parseValueLine (lines[i], value))
                {
                    preset.values.add (value);
                }
                else if (badLines++ == 0)
                {
                    firstBadLine = i;
                }
            }

            group.presets.add (preset);
        }

        tellSome (reading.skipped, duplicates, "second blocks of presets");

        if (badLines > 0)
            reading.skipped.add (juce::String (badLines) + (badLines == 1 ? " line" : " lines") + " inside presets hold no channel value (the first is " + lineNumber (firstBadLine) + ")");

        return reading;
    }

    juce::String makeValueLine (const juce::String& channel, float value)
    {
        // Nine significant digits give every float back exactly.
        return channel + ":\t\t\t" + formatNumber ((double) value);
    }

    // The end line repeats the name because scanBlocks closes a preset only on an equal name.
    // Values are narrowed to float first, so 0.1 is stored as the float nearest to it.
    juce::StringArray makePresetLines (const Preset& preset)
    {
        juce::StringArray block;
        block.add (presetStartMarker + preset.name);

        for (auto& value : preset.values)
            block.add (makeValueLine (value.channel, (float) value.value));

        block.add (presetEndMarker + preset.name);
        return block;
    }

    // Tries three places in turn: over the first complete block of that group and preset, which is
    // also the one read returns; before the end line of the first closed group of that name; in a
    // new group at the end. Names are compared with the trimmed ones of the scan.
    juce::String storePreset (const juce::String& fileText, const juce::String& groupName, const Preset& preset)
    {
        // The empty last entry has to go, because the return adds a line end again: each store
        // would otherwise lengthen the file by an empty line.
        auto lines = juce::StringArray::fromLines (fileText);

        // StringArray::fromLines keeps an empty last entry for text that ends with a line end.
        if (lines.size() > 0 && (fileText.endsWithChar ('\n') || fileText.endsWithChar ('\r')))
            lines.remove (lines.size() - 1);

        // The scan's line indexes hold only until the first edit, so exactly one of the three
        // edits below may run; stored and the break see to that.
        const auto scan = scanBlocks (lines);
        const auto block = makePresetLines (preset);
        bool stored = false;

        for (auto& existing : scan.presets)
        {
            if (existing.group == groupName && existing.name == preset.name)
            {
                // Both marker lines go too: a block from index 3 to 6 removes 4 lines. The new
                // block goes in at index 3, so the preset keeps its place in the file.
                lines.removeRange (existing.startLine, existing.endLine - existing.startLine + 1);

                for (int k = 0; k < block.size(); ++k)
                    lines.insert (existing.startLine + k, block[k]);

                stored = true;
                break;
            }
        }

        for (int g = 0; g < scan.groups.size() && ! stored; ++g)
        {
            const auto& span = scan.groups.getReference (g);

            // A group without an end line offers no place to insert before.
            if (span.name != groupName || span.endLine < 0)
                continue;

            bool holdsPresets = false;

            // Compared by position, not by name, since another group of the same name may hold the
            // presets.
            for (auto& existing : scan.presets)
                holdsPresets = holdsPresets || (existing.startLine > span.startLine && existing.endLine < span.endLine);

            // One empty line between presets, never more, whatever the file held before.
            auto at = span.endLine;
            juce::StringArray inserted;

            if (holdsPresets && lines[at - 1].trim().isNotEmpty())
                inserted.add ({});

            inserted.addArray (block);

            for (int k = 0; k < inserted.size(); ++k)
                lines.insert (at + k, inserted[k]);

            stored = true;
        }

        if (! stored)
        {
            // Also reached when the only group of that name has no end line; read merges the two.
            lines.add (groupStartMarker + groupName);
            lines.addArray (block);
            lines.add (groupEndMarker + groupName);
        }

        // All line ends become "\n", whatever the text came with.
        return lines.joinIntoString ("\n") + "\n";
    }
}
