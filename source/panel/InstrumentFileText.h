#pragma once

#include "engine/description/InstrumentSection.h"

#include <juce_graphics/juce_graphics.h>

/** The edits that edit mode makes to an instrument file, as pure functions over the file's
    lines. Lines, comments, continuation lines and plant blocks are those of the section reader,
    so an edit lands on the line a widget was read from and leaves every other line as it was.
    Lines come from InstrumentSection::splitLines and go back with joinLines. Any thread.
*/
namespace InstrumentFileText
{
    /** The lines joined with "\n" (the file writer gives them the file's own line ends). */
    juce::String joinLines (const juce::StringArray& lines);

    /** "bounds(x, y, width, height)" in whole numbers. */
    juce::String makeBoundsText (juce::Rectangle<int> bounds);

    /** Start of the line's clause of the identifier (such as "bounds(" or "size("), in any
        letter case, as a whole identifier outside double quotes and before a ";" comment;
        -1 when the line has none. Text such as channel("bounds(1)") is not a clause.
    */
    int findClause (const juce::String& line, const juce::String& identifier);

    /** The line with that clause, up to and including its ")", replaced by the new text;
        unchanged when the line has no such clause or the clause no ")".
    */
    juce::String replaceClause (const juce::String& line, const juce::String& identifier,
                                const juce::String& newText);

    /** The widget entries the reader makes descriptions of (comments and lines without a type
        word left out, multitab lines included), in file order.
    */
    juce::Array<InstrumentSection::Entry> getWidgetEntries (const juce::StringArray& lines);

    /** The first line of the last widget whose bounds are these, or -1. */
    int findWidgetLine (const juce::StringArray& lines, juce::Rectangle<int> bounds);

    /** True when a widget starts at the line and names a plant: a plant container. */
    bool isPlantLine (const juce::StringArray& lines, int lineIndex);

    /** A plant's lines: the container's, its widgets' and its closing line. */
    struct PlantBlock
    {
        int firstLine = -1; // the container's first line
        int lastLine = -1;  // the closing line, or the last line of the plant's last entry
        bool hasClosingLine = false;
        juce::Array<int> childLines; // first line of the widget of each child component, in the
                                     // container's child order (an XY pad gives two children)
    };

    /** The block of the plant whose container starts at the line; firstLine -1 when none does. */
    PlantBlock findPlantBlock (const juce::StringArray& lines, int plantLine);

    /** Rewrites the bounds clause of the widget that starts at the line and, for a plant
        container, those of its widgets from the new bounds of the container's children (in
        child order); children whose bounds equal their bounds at the press, and a widget whose
        clause already reads these bounds, keep their text. Returns false, changing nothing,
        when no widget starts at the line.
    */
    bool rewriteBounds (juce::StringArray& lines, int widgetLine, juce::Rectangle<int> bounds,
                        const juce::Array<juce::Rectangle<int>>& childBounds,
                        const juce::Array<juce::Rectangle<int>>& pressChildBounds);

    /** The text of the plant block, one line per entry, each followed by "\n"; empty when no
        plant container starts at the line.
    */
    juce::String getPlantText (const juce::StringArray& lines, int plantLine);

    /** Removes the widget that starts at the line (all of its continuation lines), or, for a
        plant container, the whole plant block. Returns false, changing nothing, when no widget
        starts there.
    */
    bool deleteWidget (juce::StringArray& lines, int widgetLine);

    /** Inserts the text (which may hold several lines) as a line before the section end and
        returns its index, or -1 (nothing inserted) when the file has no section end.
    */
    int insertBeforeSectionEnd (juce::StringArray& lines, const juce::String& text);

    /** Writes the size into the size clause of each form line of the section. Returns true when
        a line changed.
    */
    bool writeFormSize (juce::StringArray& lines, int width, int height);
}
