/*
 * Turns a group of widget lines into the text and path of a .plant file, and prepares such a text
 * for insertion into an instrument. The name check, folder, path and text functions are small and
 * independent; a name is to pass the check before a path is made from it. Insertion cuts the text
 * to its widget section, keeps the entries that belong there, moves the first widget to the given
 * point and numbers the plant and its channels. Its result carries either the finished text or an
 * error, along with notes on what was left out or added. The functions share no mutable state.
 */
#include "PlantFile.h"
#include "engine/description/InstrumentSection.h"
#include "engine/VeltrimUtils.h"
#include "engine/description/WidgetDescription.h"

#include <cstring>

namespace
{
    // The identifiers the widget parser reads a widget's channels from.
    const char* const channelIdentifiers[] = { "channel(", " chan(", "channels(", " chans(" };

    /** Each comma-separated name of a clause's content with the suffix, quotes and spacing kept. */
    juce::String renameNames (const juce::String& content, const juce::String& suffix)
    {
        // With the suffix "2", the content "gain", pan (the first name quoted) becomes "gain2",
        // pan2: the suffix goes inside the quotes, and the space after the comma stays.
        juce::String renamed;
        int pieceStart = 0;
        bool inQuotes = false;

        auto renamePiece = [&] (const juce::String& piece)
        {
            const auto core = piece.trim();
            const auto leading = piece.substring (0, piece.indexOf (core));
            const auto trailing = piece.substring (leading.length() + core.length());

            // The length test keeps a single quote character from counting as both the opening and
            // the closing one.
            if (core.length() >= 2 && core.startsWithChar ('"') && core.endsWithChar ('"'))
            {
                const auto name = core.substring (1, core.length() - 1);
                // An empty quoted name stays empty, since a suffix would turn no channel into a
                // channel called "2".
                return leading + (name.isEmpty() ? core : "\"" + name + suffix + "\"") + trailing;
            }

            return core.isEmpty() ? piece : leading + core + suffix + trailing;
        };

        // The loop runs one step past the last character so that the final piece, which no comma
        // ends, is handled too. Reading content[length()] is allowed and gives the terminating
        // zero.
        for (int i = 0; i <= content.length(); ++i)
        {
            const auto c = content[i];

            // Commas inside quotes don't separate names: "a,b" is one piece and becomes "a,b2".
            if (c == '"')
                inQuotes = ! inQuotes;

            if (i == content.length() || (c == ',' && ! inQuotes))
            {
                renamed << renamePiece (content.substring (pieceStart, i));

                if (i < content.length())
                    renamed << ",";

                pieceStart = i + 1;
            }
        }

        return renamed;
    }

    /** Where the parser finds the identifier in the line: its first occurrence in any case. */
    int findIdentifier (const juce::String& line, const juce::String& identifier)
    {
        // Only the line is lowered, so identifiers must be passed in lower case. Lowering goes
        // character by character, so the position also fits the original line.
        return line.toLowerCase().indexOf (identifier);
    }

    /** The line with the names of the identifier's clause renamed, as the parser reads the
        clause: from the identifier's first occurrence to the next ")".
    */
    juce::String renameChannelClause (const juce::String& line, const char* identifier, const juce::String& suffix)
    {
        const auto position = findIdentifier (line, identifier);

        if (position < 0)
            return line;

        const auto contentStart = position + (int) std::strlen (identifier);
        const auto contentEnd = line.indexOf (contentStart, ")");

        // The parser reads no clause without its ")": there is no channel to rename.
        if (contentEnd < 0)
            return line;

        return line.substring (0, contentStart) + renameNames (line.substring (contentStart, contentEnd), suffix) + line.substring (contentEnd);
    }

    /** The entry's lines, for entries that stand on several lines (continuations). */
    struct KeptEntry
    {
        // The entry stays as it was scanned; edits go into lines alone. After a change,
        // entry.widgetText therefore still shows the old text.
        InstrumentSection::Entry entry;
        juce::StringArray lines;
    };

    /** Replaces the clause that the parser reads for the identifier in the entry (the first line
        holding it) with the new text; false when no line holds it.
    */
    bool replaceFirstClause (KeptEntry& kept, const juce::String& identifier, const juce::String& newText)
    {
        for (auto& line : kept.lines)
        {
            const auto position = findIdentifier (line, identifier);

            if (position >= 0)
            {
                line = replaceClauseAt (line, position, newText);
                return true;
            }
        }

        return false;
    }
}

namespace PlantFile
{
    // An empty result means the name can be used; otherwise it is the message for the user.
    // Surrounding spaces are no error, as getFile trims them too.
    juce::String checkName (const juce::String& name)
    {
        const auto trimmed = name.trim();

        if (trimmed.isEmpty())
            return "A plant needs a name: \"" + name + "\" holds nothing but spaces.";

        if (trimmed.containsAnyOf ("/\\"))
            return "A plant's name becomes its file name and cannot hold a path separator (\"/\" or \"\\\"): \"" + trimmed + "\".";

        if (trimmed.contains (".."))
            return "A plant's name becomes its file name and cannot hold \"..\": \"" + trimmed + "\".";

        return {};
    }

    juce::File getRepositoryFolder (const juce::String& folderSetting)
    {
        const auto workingDirectory = juce::File::getCurrentWorkingDirectory();
        // A setting of no or one character counts as unset. An absolute path replaces the working
        // directory, a relative one is resolved against it.
        return folderSetting.length() < 2 ? workingDirectory : workingDirectory.getChildFile (folderSetting);
    }

    // Does not check the name: getChildFile would follow a leading "/" or a ".." out of the
    // folder, so checkName comes first.
    juce::File getFile (const juce::File& folder, const juce::String& name)
    {
        return folder.getChildFile (name.trim() + ".plant");
    }

    // The lines of a plant come without their closing brace, which is added here on its own line:
    // a and b give "a\nb\n}". Other lines are joined with no line end after the last.
    juce::String makeText (const juce::StringArray& lines, bool isPlant)
    {
        if (! isPlant)
            return lines.joinIntoString ("\n");

        juce::String text;

        for (auto& line : lines)
            text << line << "\n";

        return text + "}";
    }

    juce::String renameChannels (const juce::String& line, const juce::String& suffix)
    {
        auto renamed = line;

        // Each round works on the result of the one before. No identifier matches inside another,
        // so a clause gets the suffix once.
        for (auto* identifier : channelIdentifiers)
            renamed = renameChannelClause (renamed, identifier, suffix);

        return renamed;
    }

    Insertion prepareInsertion (const juce::String& plantFileText, const juce::String& instrumentText, int x, int y)
    {
        Insertion insertion;
        auto lines = juce::StringArray::fromLines (plantFileText);

        // A whole instrument file offered as a plant: only its widget section counts.
        int outside = 0;

        auto dropLines = [&] (int start, int count)
        {
            // Counting has to come before the removal, which shifts the indices. Blank lines are
            // removed but not reported.
            for (int i = start; i < start + count; ++i)
                outside += lines[i].trim().isNotEmpty() ? 1 : 0;

            lines.removeRange (start, count);
        };

        for (int i = 0; i < lines.size(); ++i)
        {
            if (lines[i].contains ("<Veltrim>"))
            {
                // Removing the i lines above moves the tag line to index 0, where the next call
                // removes it uncounted.
                dropLines (0, i);
                lines.remove (0);
                break;
            }
        }

        if (const auto end = InstrumentSection::findSectionEnd (lines); end >= 0)
        {
            lines.remove (end);
            dropLines (end, lines.size() - end);
        }

        if (outside > 0)
            insertion.notes.add (juce::String (outside) + (outside == 1 ? " line" : " lines") + " outside the widget section " + (outside == 1 ? "was" : "were") + " left out");

        auto entries = InstrumentSection::scan (lines);

        for (auto& entry : InstrumentSection::scanMultitabs (lines))
        {
            int position = 0;

            // Merges the multitab entries by first line. The search for the first widget and the
            // final text both rely on the entries being in line order.
            while (position < entries.size() && entries.getReference (position).firstLine < entry.firstLine)
                ++position;

            entries.insert (position, entry);
        }

        juce::Array<KeptEntry> kept;
        juce::Array<bool> covered;
        covered.insertMultiple (0, false, lines.size());
        int leftOut = 0;
        bool closed = false;

        for (auto& entry : entries)
        {
            // Lines of rejected entries are marked too, or the count of uncovered lines below
            // would add them a second time.
            for (int i = entry.firstLine; i <= entry.lastLine; ++i)
                covered.set (i, true);

            const bool isComment = entry.widgetText.trimStart().startsWithChar (';');
            const bool isWidget = ! entry.insideComment && entry.kind != InstrumentSection::LineKind::other;

            if (isWidget || isComment || (entry.endsPlant && ! entry.insideComment))
            {
                KeptEntry keptEntry { entry, {} };

                for (int i = entry.firstLine; i <= entry.lastLine; ++i)
                    keptEntry.lines.add (lines[i]);

                kept.add (keptEntry);
                closed = closed || entry.endsPlant;
            }
            else
            {
                leftOut += entry.lastLine - entry.firstLine + 1;
            }
        }

        for (int i = 0; i < lines.size(); ++i)
            if (! covered[i] && lines[i].trim().isNotEmpty())
                ++leftOut;

        if (leftOut > 0)
            insertion.notes.add (juce::String (leftOut) + (leftOut == 1 ? " line that is" : " lines that are") + " no widget line " + (leftOut == 1 ? "was" : "were") + " left out");

        int firstWidget = -1;
        bool hasBounds = false;

        for (int k = 0; k < kept.size(); ++k)
        {
            const auto& entry = kept.getReference (k).entry;

            if (entry.kind == InstrumentSection::LineKind::other)
                continue;

            // An index into kept, not a line number.
            if (firstWidget < 0)
                firstWidget = k;

            hasBounds = hasBounds || entry.widgetText.toLowerCase().contains ("bounds(");
        }

        if (! hasBounds)
        {
            insertion.error = "Invalid control(No bounds identifier found)";
            return insertion;
        }

        // hasBounds can only become true after firstWidget is set, so the index is valid here. The
        // reference points into kept and must not be used after something is added to that array,
        // which may move its elements.
        auto& first = kept.getReference (firstWidget);
        WidgetDescription description (first.entry.widgetText.trim(), -99);

        // The widget or container moves to the point and keeps its size; a plant's widgets lie
        // relative to their container and keep their bounds.
        if (description.getStringAttribute ("initBoundsText").isNotEmpty())
        {
            description.setNumberAttribute ("left", (float) x);
            description.setNumberAttribute ("top", (float) y);
            replaceFirstClause (first, "bounds(", description.getStringAttribute ("newBoundsText"));
        }

        const auto plantName = description.getStringAttribute ("plant");

        if (plantName.isNotEmpty())
        {
            int number = 1;

            // A plain text search over the whole instrument: for "Synth", a text holding Synth1
            // and Synth2 gives 3. Synth10 also rules out 1, as it contains "Synth1".
            while (instrumentText.contains (plantName + juce::String (number)))
                ++number;

            const auto suffix = juce::String (number);
            insertion.plantName = plantName + suffix;

            for (auto& keptEntry : kept)
            {
                if (keptEntry.entry.kind == InstrumentSection::LineKind::other)
                    continue;

                for (auto* identifier : channelIdentifiers)
                {
                    for (auto& line : keptEntry.lines)
                    {
                        // The parser reads each identifier's first occurrence in the widget's text.
                        if (findIdentifier (line, identifier) >= 0)
                        {
                            line = renameChannelClause (line, identifier, suffix);
                            // Ends the search for this identifier only; the next one starts again
                            // at the entry's first line.
                            break;
                        }
                    }
                }
            }

            description.setStringAttribute ("plant", insertion.plantName);
            replaceFirstClause (first, "plant(", description.getStringAttribute ("plantText"));

            if (! closed)
            {
                // A default entry with the brace as its single line. It comes last, after the
                // final use of first.
                kept.add ({ {}, { "}" } });
                insertion.notes.add ("the plant had no closing \"}\" line: it now ends after its last widget");
            }
        }

        juce::StringArray text;

        for (auto& keptEntry : kept)
            text.addArray (keptEntry.lines);

        // Built from the edited lines, so continuation lines keep their layout; no line end
        // follows the last one.
        insertion.text = text.joinIntoString ("\n");
        return insertion;
    }
}
