#pragma once

#include <juce_core/juce_core.h>

/** Writing an instrument's text back to disk without changing how its lines end. A file that
    is rewritten in place keeps its own line ends (LF stays LF, CR LF stays CR LF), so that
    under version control one edit shows as the lines it changed and not as the whole file; a
    new file gets LF. Texts are written as UTF-8 without a byte-order mark. Any thread, but
    never the audio thread (file access).
*/
namespace InstrumentFileWriting
{
    /** The line end the file uses: "\r\n" when its first line ends in CR LF, otherwise "\n"
        (also for a missing or empty file, or one whose text has no line end).
    */
    const char* getLineEnd (const juce::File& file);

    /** The text with every line end ("\r\n", "\r" or "\n") made the given one. */
    juce::String withLineEnds (const juce::String& text, const char* lineEnd);

    /** Replaces the file's content with the text, its line ends made those of the file as it
        is now (LF for a new file), through CheckedFileWriter. A failure leaves the file as it
        was and says why: the file's path and the system's reason.
    */
    juce::Result replaceText (const juce::File& file, const juce::String& text);
}
