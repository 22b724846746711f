#pragma once

#include <juce_core/juce_core.h>

/** The instrument section's lines as the section reader sees them: which lines make one widget
    text (continuation lines), which lie inside comments, which end a plant, and where the
    section ends. The reader and the instrument-file rewriter both use it, so an edit always
    lands on the line the widget was read from. Pure functions; any thread.
*/
namespace InstrumentSection
{
    enum class LineKind
    {
        layout,
        interactive,
        multitab,
        other
    };

    struct Entry
    {
        int firstLine = 0;               // index into the line array of the widget text's first line
        int lastLine = 0;                // index of its last line (== firstLine without continuation)
        juce::String widgetText;         // the assembled widget text (continuations joined, leading white space removed)
        juce::String typeWord;           // token 0 of the widget text
        LineKind kind = LineKind::other; // by the type word, ignoring case; `other` for any other line
        bool insideComment = false;      // the reader skips this entry as part of a comment
        bool endsPlant = false;          // this entry ends the current plant ("}" test)
        bool isHostInformation = false;  // a layout line of a host-information type word
    };

    /** The text's lines, split as the reader splits them. */
    juce::StringArray splitLines (const juce::String& text);

    /** The reader's first pass: one entry per non-empty logical line before "</Veltrim>"
        (multitab lines excluded, they come from scanMultitabs), in file order. */
    juce::Array<Entry> scan (const juce::StringArray& lines);

    /** The reader's second pass: the multitab lines that make descriptions, in file order. */
    juce::Array<Entry> scanMultitabs (const juce::StringArray& lines);

    /** Index of the first line holding "</Veltrim>" as the reader finds it, or -1. */
    int findSectionEnd (const juce::StringArray& lines);

    /** Token 0 of a widget text, split as the reader splits it (", " breaks, '"' quotes). */
    juce::String getTypeWord (const juce::String& widgetText);

    /** The kind of a type word, ignoring case. */
    LineKind getKind (const juce::String& typeWord);

    /** True for hostbpm, hosttime, hostplaying, hostrecording and hostppqpos, ignoring case. */
    bool isHostInformationType (const juce::String& typeWord);
} // namespace InstrumentSection
