/*
 * Reads widget lines from standard input and prints each non-empty one as a line of JSON, numbered
 * from 0. The whole input is read and checked before the first line is parsed, so bad input
 * produces no partial output.
 */
#include "HostCommands.h"
#include "DescriptionJson.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace
{
    /** Reads all of standard input; false when reading failed. */
    bool readStandardInput (juce::MemoryBlock& data)
    {
        char buffer[8192];

        for (;;)
        {
            const auto numRead = std::fread (buffer, 1, sizeof (buffer), stdin);
            // Appended before the end is tested, so that the last, shorter block is kept: 10000
            // bytes arrive as 8192 and then 1808.
            data.append (buffer, numRead);

            // A short count means either the end of the input or an error; ferror tells which.
            if (numRead < sizeof (buffer))
                return std::ferror (stdin) == 0;
        }
    }
}

int HostCommands::parse (const juce::StringArray& args)
{
    if (! args.isEmpty())
        return fail ("parse takes no arguments; it reads widget lines from standard input");

    juce::MemoryBlock data;

    if (! readStandardInput (data))
        return fail ("cannot read standard input: " + juce::String (std::strerror (errno)));

    const auto* bytes = static_cast<const char*> (data.getData());
    const auto numBytes = (int) data.getSize();

    // A zero byte would end the string early and silently drop the lines after it.
    if (numBytes > 0 && std::memchr (bytes, 0, (size_t) numBytes) != nullptr)
        return fail ("standard input holds a zero byte: not a text of widget lines");

    if (numBytes > 0 && ! juce::CharPointer_UTF8::isValidString (bytes, numBytes))
        return fail ("standard input is not valid UTF-8 text");

    juce::StringArray lines;
    lines.addLines (juce::String::fromUTF8 (bytes, numBytes));

    int index = 0;

    for (const auto& line : lines)
    {
        // Empty lines do not count towards the running index.
        if (line.isEmpty())
            continue;

        const WidgetDescription description (line, index);
        std::cout << descriptionToJson (description, index) << '\n';
        ++index;
    }

    // Flushing first makes a delayed write error, such as a full disk, show in the test below.
    std::cout.flush();

    if (! std::cout)
        return fail ("cannot write to standard output");

    return 0;
}
