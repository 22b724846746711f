#include "InstrumentFileWriting.h"

#include "CheckedFileWriter.h"

namespace InstrumentFileWriting
{
    const char* getLineEnd (const juce::File& file)
    {
        // The first line end decides: reading the whole file is not needed for that, and a
        // file with mixed line ends has no single right answer anyway.
        if (! file.existsAsFile())
            return "\n";

        juce::FileInputStream stream (file);

        if (stream.openedOk())
        {
            char previous = 0, c = 0;

            // Stops at the end and at a read that fails, whatever the stream thinks is left.
            while (stream.read (&c, 1) == 1)
            {
                if (c == '\n')
                    return previous == '\r' ? "\r\n" : "\n";

                previous = c;
            }
        }

        return "\n";
    }

    juce::String withLineEnds (const juce::String& text, const char* lineEnd)
    {
        return text.replace ("\r\n", "\n").replace ("\r", "\n").replace ("\n", lineEnd);
    }

    juce::Result replaceText (const juce::File& file, const juce::String& text)
    {
        return CheckedFileWriter::writeText (file, withLineEnds (text, getLineEnd (file)));
    }
}
