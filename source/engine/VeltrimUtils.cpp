/*
 * Stateless helpers for numbers, byte buffers, text clauses and shortened labels.
 * substituteIdentifier finds where a clause starts and leaves the swap to replaceClauseAt, while
 * makeBoundsText builds such a clause with formatNumber. Unusable input gives a plain result such
 * as -1, 0 or the unchanged line.
 */
#include "VeltrimUtils.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

float VeltrimUtils::absoluteValue (float value) noexcept
{
    return value < 0.0f ? -value : value;
}

int VeltrimUtils::findBytePattern (const unsigned char* buffer, int size, const char* pattern) noexcept
{
    const auto length = (int) std::strlen (pattern);

    if (buffer == nullptr || length == 0)
        return -1;

    // A buffer shorter than the pattern makes the limit negative, so nothing is read.
    for (int i = 0; i <= size - length; ++i)
        if (std::memcmp (buffer + i, pattern, (size_t) length) == 0)
            return i;

    return -1;
}

//==============================================================================
juce::String formatNumber (double value)
{
    char text[32];
    // Nine significant digits: 0.1 + 0.2 gives 0.3, and 1234567890 gives 1.23456789e+09.
    std::snprintf (text, sizeof (text), "%.9g", value);
    return juce::String (text);
}

int truncateToInt (double number) noexcept
{
    if (std::isnan (number))
        return 0;

    // Clamping comes first because casting an out-of-range double to int is undefined.
    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                               (double) std::numeric_limits<int>::max(),
                               number);
}

juce::String makeBoundsText (double x, double y, double width, double height)
{
    return "bounds(" + formatNumber (x) + ", " + formatNumber (y) + ", " + formatNumber (width) + ", " + formatNumber (height) + ")";
}

juce::String replaceClauseAt (const juce::String& line, int clauseStart, const juce::String& newText)
{
    // The clause ends at the first ")" from its start; without one, the rest of the line is
    // replaced.
    const auto close = line.indexOf (clauseStart, ")");

    if (close < 0)
        return line.substring (0, clauseStart) + newText;

    return line.substring (0, clauseStart) + newText + line.substring (close + 1);
}

juce::String substituteIdentifier (const juce::String& line, const juce::String& identifier,
                                   const juce::String& newText)
{
    if (identifier.length() <= 1 || newText.length() <= 1)
        return line;

    const auto start = line.indexOf (identifier);

    if (start < 0)
        return line;

    return replaceClauseAt (line, start, newText);
}

juce::String truncateToWidth (const juce::String& text, const juce::Font& font, float width)
{
    if (text.isEmpty())
        return text;

    const auto textWidth = font.getStringWidthFloat (text);

    if (width >= textWidth)
        return text;

    const auto averageWidth = textWidth / (float) text.length();
    // Rounds to whole characters, less two for the dots: ten characters 100 wide in a width of 60
    // keep four.
    const auto count = (int) (width / averageWidth + 0.5f - 2.0f);

    return count > 0 ? text.substring (0, count) + ".." : juce::String ("..");
}
