#include "InstrumentFileText.h"
#include "PlantPlacement.h"

#include "engine/VeltrimUtils.h"
#include "engine/description/WidgetDescription.h"
#include "engine/description/WidgetTypes.h"

namespace
{
    using Entry = InstrumentSection::Entry;
    using LineKind = InstrumentSection::LineKind;

    // Layout types whose builders place a widget into a plant container. The others (form,
    // filebutton, the host-information types, unknown words) make a placeholder that no
    // container ever holds, so they are no child of the plant on screen.
    const char* const placedLayoutTypes[] = {
        "groupbox", "image", "patmatrix", "keyboard", "label", "csoundoutput", "vumeter",
        "snapshot", "source", "infobutton", "transport", "soundfiler", "directorylist", "line",
        "table", "pvsview"
    };

    bool isPlacedLayoutType (const juce::String& typeWord)
    {
        for (auto* type : placedLayoutTypes)
            if (typeWord == type)
                return true;

        return false;
    }

    WidgetDescription describe (const Entry& entry)
    {
        return WidgetDescription (entry.widgetText.trim(), -99);
    }

    bool isPlantEntry (const Entry& entry)
    {
        return ! entry.insideComment && entry.kind == LineKind::layout && describe (entry).getStringAttribute ("plant").isNotEmpty();
    }

    bool isWidgetEntry (const Entry& entry)
    {
        return ! entry.insideComment && entry.kind != LineKind::other;
    }

    /** The widget entry that starts at the line, searched in the given entries. */
    const Entry* findEntryAt (const juce::Array<Entry>& entries, int firstLine)
    {
        for (auto& entry : entries)
            if (entry.firstLine == firstLine)
                return &entry;

        return nullptr;
    }

    /** Replaces the first clause of the identifier found in the entry's lines. The reader cuts
        a widget text at its first ";", so nothing after one is looked at.
    */
    bool replaceClauseInEntry (juce::StringArray& lines, const Entry& entry,
                               const juce::String& identifier, const juce::String& newText)
    {
        for (int i = entry.firstLine; i <= entry.lastLine && i < lines.size(); ++i)
        {
            if (InstrumentFileText::findClause (lines[i], identifier) >= 0)
            {
                const auto replaced = InstrumentFileText::replaceClause (lines[i], identifier, newText);
                const auto changed = replaced != lines[i];
                lines.set (i, replaced);
                return changed;
            }

            if (lines[i].containsChar (';'))
                break;
        }

        return false;
    }

    bool setEntryBounds (juce::StringArray& lines, const Entry& entry, juce::Rectangle<int> bounds)
    {
        // A widget left where it was keeps its clause as written (fractions, spacing).
        if (describe (entry).getBoundsRect() == bounds)
            return false;

        return replaceClauseInEntry (lines, entry, "bounds(", InstrumentFileText::makeBoundsText (bounds));
    }

    /** The bounds clause that places a plant's widget at the pixel bounds inside its container,
        in the units its line already uses: the numbers that still hold keep their text.
    */
    juce::String makeChildBoundsText (const Entry& child, juce::Rectangle<int> bounds, float scaleX, float scaleY)
    {
        const auto description = describe (child);
        const juce::Rectangle<float> written (description.getNumberAttribute ("left"), description.getNumberAttribute ("top"),
                                              description.getNumberAttribute ("width"), description.getNumberAttribute ("height"));
        const auto numbers = PlantPlacement::toClause (bounds, written, scaleX, scaleY);

        // The numbers as written: bounds(left, top, width[, height]), a missing height being the width.
        const auto clause = description.getStringAttribute ("initBoundsText");
        auto tokens = juce::StringArray::fromTokens (clause.fromFirstOccurrenceOf ("(", false, false).upToLastOccurrenceOf (")", false, false), ",", "");

        if (tokens.size() == 3)
            tokens.add (tokens[2]);

        const double writtenNumbers[] = { written.getX(), written.getY(), written.getWidth(), written.getHeight() };
        juce::StringArray texts;

        for (size_t k = 0; k < numbers.size(); ++k)
        {
            if (numbers[k].has_value())
                texts.add (formatNumber (*numbers[k]));
            else if (tokens.size() == 4)
                texts.add (tokens[(int) k].trim());
            else
                texts.add (formatNumber (writtenNumbers[k]));
        }

        return "bounds(" + texts.joinIntoString (", ") + ")";
    }

    /** Marks each first-pass entry that belongs to a plant as the reader assigns plants: a
        layout line naming a plant opens it, a "}" line (even inside a comment) closes it.
    */
    juce::Array<bool> findPlantChildren (const juce::Array<Entry>& entries)
    {
        juce::Array<bool> isChild;
        bool inPlant = false;

        for (auto& entry : entries)
        {
            if (entry.endsPlant)
                inPlant = false;

            const auto opensPlant = isPlantEntry (entry);
            isChild.add (inPlant && ! opensPlant && isWidgetEntry (entry));

            if (opensPlant)
                inPlant = true;
        }

        return isChild;
    }
}

namespace InstrumentFileText
{
    juce::String joinLines (const juce::StringArray& lines)
    {
        return lines.joinIntoString ("\n");
    }

    juce::String makeBoundsText (juce::Rectangle<int> bounds)
    {
        return ::makeBoundsText (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    }

    int findClause (const juce::String& line, const juce::String& identifier)
    {
        if (identifier.isEmpty())
            return -1;

        const auto lowerLine = line.toLowerCase();
        const auto lowerIdentifier = identifier.toLowerCase();
        bool inQuotes = false;

        for (int i = 0; i < line.length(); ++i)
        {
            const auto c = line[i];

            if (c == ';')
                break;

            if (c == '"')
            {
                inQuotes = ! inQuotes;
                continue;
            }

            if (inQuotes || (i > 0 && (juce::CharacterFunctions::isLetterOrDigit (line[i - 1]) || line[i - 1] == '_')))
                continue;

            if (lowerLine.substring (i).startsWith (lowerIdentifier))
                return i;
        }

        return -1;
    }

    juce::String replaceClause (const juce::String& line, const juce::String& identifier,
                                const juce::String& newText)
    {
        const auto start = findClause (line, identifier);

        if (start < 0)
            return line;

        // A clause without its ")" would swallow the rest of the line: leave it to the user.
        if (line.indexOf (start + identifier.length(), ")") < 0)
            return line;

        return replaceClauseAt (line, start, newText);
    }

    juce::Array<Entry> getWidgetEntries (const juce::StringArray& lines)
    {
        juce::Array<Entry> widgets;

        for (auto& entry : InstrumentSection::scan (lines))
            if (isWidgetEntry (entry))
                widgets.add (entry);

        for (auto& entry : InstrumentSection::scanMultitabs (lines))
        {
            int position = 0;

            while (position < widgets.size() && widgets.getReference (position).firstLine < entry.firstLine)
                ++position;

            widgets.insert (position, entry);
        }

        return widgets;
    }

    int findWidgetLine (const juce::StringArray& lines, juce::Rectangle<int> bounds)
    {
        // Only widgets that lie on the panel itself have aliases; a plant's widgets are placed
        // relative to their container, so their bounds never name the widget pressed. Nor do a
        // host-information line's: it has no widget (and reads as an empty rectangle at the
        // corner, like a widget shrunk to nothing there).
        const auto entries = InstrumentSection::scan (lines);
        const auto isChild = findPlantChildren (entries);
        int found = -1;

        for (int i = 0; i < entries.size(); ++i)
        {
            const auto& entry = entries.getReference (i);

            if (isWidgetEntry (entry) && ! isChild[i] && ! entry.isHostInformation && describe (entry).getBoundsRect() == bounds)
                found = entry.firstLine;
        }

        for (auto& entry : InstrumentSection::scanMultitabs (lines))
            if (describe (entry).getBoundsRect() == bounds && entry.firstLine > found)
                found = entry.firstLine;

        return found;
    }

    bool isPlantLine (const juce::StringArray& lines, int lineIndex)
    {
        for (auto& entry : InstrumentSection::scan (lines))
            if (entry.firstLine == lineIndex)
                return isPlantEntry (entry);

        return false;
    }

    PlantBlock findPlantBlock (const juce::StringArray& lines, int plantLine)
    {
        PlantBlock block;
        const auto entries = InstrumentSection::scan (lines);
        int start = -1;

        for (int i = 0; i < entries.size() && start < 0; ++i)
            if (entries.getReference (i).firstLine == plantLine && isPlantEntry (entries.getReference (i)))
                start = i;

        if (start < 0)
            return block;

        block.firstLine = plantLine;
        block.lastLine = entries.getReference (start).lastLine;

        // The container's children in the order the panel adds them: layout widgets in line
        // order, except that each image is sent to the back as it is built (so images come
        // first, the last one foremost), then the interactive widgets in line order, an XY pad
        // giving a visible and a hidden child.
        juce::Array<int> images, layoutChildren, interactiveChildren;

        for (int i = start + 1; i < entries.size(); ++i)
        {
            const auto& entry = entries.getReference (i);

            if (entry.endsPlant)
            {
                block.lastLine = entry.lastLine;
                block.hasClosingLine = true;
                break;
            }

            if (isPlantEntry (entry))
                break;

            if (! isWidgetEntry (entry))
                continue;

            block.lastLine = entry.lastLine;

            if (entry.kind == LineKind::interactive)
            {
                interactiveChildren.add (entry.firstLine);

                if (entry.typeWord.equalsIgnoreCase ("xypad"))
                    interactiveChildren.add (entry.firstLine);
            }
            else if (entry.typeWord == "image")
            {
                images.insert (0, entry.firstLine);
            }
            else if (isPlacedLayoutType (entry.typeWord))
            {
                layoutChildren.add (entry.firstLine);
            }
        }

        block.childLines.addArray (images);
        block.childLines.addArray (layoutChildren);
        block.childLines.addArray (interactiveChildren);
        return block;
    }

    bool rewriteBounds (juce::StringArray& lines, int widgetLine, juce::Rectangle<int> bounds,
                        const juce::Array<juce::Rectangle<int>>& childBounds,
                        const juce::Array<juce::Rectangle<int>>& pressChildBounds)
    {
        const auto entries = getWidgetEntries (lines);
        const auto* entry = findEntryAt (entries, widgetLine);

        if (entry == nullptr)
            return false;

        setEntryBounds (lines, *entry, bounds);

        if (! isPlantLine (lines, widgetLine))
            return true;

        // An image scales its pixel children by its own scale clause, read against its new size.
        float scaleX = 1.0f, scaleY = 1.0f;

        if (entry->typeWord == "image")
        {
            const auto rewritten = getWidgetEntries (lines);

            if (const auto* container = findEntryAt (rewritten, widgetLine))
            {
                const auto description = describe (*container);
                scaleX = description.getNumberAttribute ("scaleX");
                scaleY = description.getNumberAttribute ("scaleY");
            }
        }

        const auto block = findPlantBlock (lines, widgetLine);
        const auto count = juce::jmin (childBounds.size(), block.childLines.size());

        for (int k = 0; k < count; ++k)
        {
            const auto childLine = block.childLines[k];

            // The hidden second child of an XY pad shares the pad's line.
            if (k > 0 && block.childLines[k - 1] == childLine)
                continue;

            // A child that kept its bounds keeps its clause as written (fractions, scale).
            if (k < pressChildBounds.size() && pressChildBounds.getReference (k) == childBounds.getReference (k))
                continue;

            if (const auto* child = findEntryAt (entries, childLine))
                replaceClauseInEntry (lines, *child, "bounds(",
                                      makeChildBoundsText (*child, childBounds.getReference (k), scaleX, scaleY));
        }

        return true;
    }

    juce::String getPlantText (const juce::StringArray& lines, int plantLine)
    {
        const auto block = findPlantBlock (lines, plantLine);

        if (block.firstLine < 0)
            return {};

        juce::String text;

        for (int i = block.firstLine; i <= block.lastLine; ++i)
            text << lines[i] << "\n";

        return text;
    }

    bool deleteWidget (juce::StringArray& lines, int widgetLine)
    {
        const auto entries = getWidgetEntries (lines);
        const auto* entry = findEntryAt (entries, widgetLine);

        if (entry == nullptr)
            return false;

        auto first = entry->firstLine;
        auto last = entry->lastLine;

        if (isPlantLine (lines, widgetLine))
        {
            const auto block = findPlantBlock (lines, widgetLine);
            first = block.firstLine;
            last = block.lastLine;
        }

        lines.removeRange (first, last - first + 1);
        return true;
    }

    int insertBeforeSectionEnd (juce::StringArray& lines, const juce::String& text)
    {
        const auto end = InstrumentSection::findSectionEnd (lines);

        if (end >= 0)
            lines.insert (end, text);

        return end;
    }

    bool writeFormSize (juce::StringArray& lines, int width, int height)
    {
        const auto sizeText = "size(" + juce::String (width) + ", " + juce::String (height) + ")";
        bool changed = false;

        for (auto& entry : InstrumentSection::scan (lines))
            if (! entry.insideComment && entry.typeWord == "form")
                changed = replaceClauseInEntry (lines, entry, "size(", sizeText) || changed;

        return changed;
    }
}
