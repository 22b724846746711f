/*
 * Builds the score statements that name a sound file for a function table, reads table numbers
 * back from them, and checks paths and files. A path must pass canGoIntoScore() before
 * makeStatement() puts it between quotation marks. The file's content is a separate question,
 * answered by findWhyNotASoundFile() with a reason, or with an empty string when it finds none.
 */
#include "FunctionTableStatements.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace FunctionTableStatements
{
    namespace
    {
        bool isControlCharacter (juce::juce_wchar c) noexcept
        {
            return c < 0x20 || c == 0x7f;
        }
    }

    bool canGoIntoScore (const juce::String& path)
    {
        for (auto p = path.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const auto c = *p;

            // A quotation mark would close the quoted path early, and a line break would split the
            // statement.
            if (c == '"' || c == '\\' || isControlCharacter (c))
                return false;
        }

        return path.isNotEmpty();
    }

    juce::String makeStatement (int tableNumber, const juce::String& path)
    {
        jassert (canGoIntoScore (path));
        // Table 5 with /a/b.wav gives: f 5 0 0 1 "/a/b.wav" 0 4 1
        return "f " + juce::String (tableNumber) + " 0 0 1 \"" + path + "\" 0 4 1";
    }

    int getTableNumberOf (const juce::String& statement)
    {
        // The number ends at the first character that is not a digit, so "f 5 0 0 1" gives 5; a
        // text without "f " gives 0.
        return statement.fromFirstOccurrenceOf ("f ", false, false).getIntValue();
    }

    juce::String findWhyNotASoundFile (const juce::File& file)
    {
        if (! file.existsAsFile())
            return "missing";

        if (file.getSize() == 0)
            return "empty";

        auto stream = file.createInputStream();

        if (stream == nullptr)
            return "unreadable";

        // The formats are told by their content, whatever the file's extension says.
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (std::move (stream)));

        if (reader == nullptr)
            return "not a sound file (WAV, AIFF, FLAC or Ogg Vorbis)";

        if (reader->lengthInSamples <= 0)
            return "a sound file without samples";

        return {};
    }

    juce::String makePrintable (const juce::String& path)
    {
        juce::String printable;

        // Each control character becomes one question mark, so the length stays the same;
        // quotation marks and backslashes remain.
        for (auto p = path.getCharPointer(); ! p.isEmpty(); ++p)
            printable << (isControlCharacter (*p) ? juce::juce_wchar ('?') : *p);

        return printable;
    }
}
