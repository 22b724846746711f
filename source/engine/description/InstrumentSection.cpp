#include "InstrumentSection.h"
#include "WidgetTypes.h"

namespace
{
    const char* const continuationMarkers[] = { "), \\", "),\\", ") \\" };

    const char* const sectionEndTag = "</Veltrim>";

    bool hasContinuationMarker (const juce::String& line)
    {
        for (auto* marker : continuationMarkers)
            if (line.contains (marker))
                return true;

        return false;
    }
} // namespace

namespace InstrumentSection
{
    juce::StringArray splitLines (const juce::String& text)
    {
        juce::StringArray lines;
        lines.addLines (text);
        return lines;
    }

    juce::String getTypeWord (const juce::String& widgetText)
    {
        juce::StringArray tokens;
        tokens.addTokens (widgetText.trimEnd(), ", ", "\"");
        return tokens[0];
    }

    LineKind getKind (const juce::String& typeWord)
    {
        if (typeWord.equalsIgnoreCase ("multitab"))
            return LineKind::multitab;

        if (const auto* row = WidgetTypes::findIgnoringCase (typeWord))
            return row->role == WidgetTypes::Role::interactive ? LineKind::interactive : LineKind::layout;

        return LineKind::other;
    }

    bool isHostInformationType (const juce::String& typeWord)
    {
        const auto* row = WidgetTypes::findIgnoringCase (typeWord);
        return row != nullptr && row->isHostInformation;
    }

    int findSectionEnd (const juce::StringArray& lines)
    {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].indexOfWholeWord (sectionEndTag) >= 0)
                return i;

        return -1;
    }

    juce::Array<Entry> scan (const juce::StringArray& lines)
    {
        juce::Array<Entry> entries;
        bool inComment = false;

        for (int i = 0; i < lines.size(); ++i)
        {
            const auto& line = lines.getReference (i);

            if (line.indexOfWholeWord (sectionEndTag) >= 0)
                break;

            if (line.contains ("multitab "))
                continue;

            if (line.trim().isEmpty())
                continue;

            Entry entry;
            entry.firstLine = i;

            if (hasContinuationMarker (line))
            {
                int markedLines = 0;

                while (i + markedLines < lines.size() && hasContinuationMarker (lines[i + markedLines]))
                    ++markedLines;

                // The first line without a marker ends the widget; when the marked lines run to
                // the end of the text there is no such line, and the widget ends with them.
                const int last = juce::jmin (i + markedLines, lines.size() - 1);

                juce::String text;

                for (int j = i; j <= last; ++j)
                    text = text + " " + lines[j].trim() + " ";

                entry.widgetText = text;
                i = last;
            }
            else
            {
                entry.widgetText = line;
            }

            entry.lastLine = i;
            entry.widgetText = entry.widgetText.trimStart();
            entry.typeWord = getTypeWord (entry.widgetText);

            if (entry.typeWord.containsIgnoreCase ("/*"))
                inComment = true;

            if (entry.typeWord.contains ("*/"))
                inComment = false;

            entry.endsPlant = ! entry.typeWord.contains (";") && entry.typeWord.contains ("}");
            entry.insideComment = inComment;
            entry.kind = getKind (entry.typeWord);
            entry.isHostInformation = isHostInformationType (entry.typeWord);
            entries.add (entry);
        }

        return entries;
    }

    juce::Array<Entry> scanMultitabs (const juce::StringArray& lines)
    {
        juce::Array<Entry> entries;

        for (int i = 0; i < lines.size(); ++i)
        {
            const auto& line = lines.getReference (i);

            if (! line.contains ("multitab ") || line.contains (";"))
                continue;

            Entry entry;
            entry.firstLine = entry.lastLine = i;
            entry.widgetText = line.trimStart();
            entry.typeWord = getTypeWord (entry.widgetText);

            if (! entry.typeWord.equalsIgnoreCase ("multitab"))
                continue;

            entry.kind = LineKind::multitab;
            entries.add (entry);
        }

        return entries;
    }
} // namespace InstrumentSection
