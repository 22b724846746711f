#pragma once

#include <juce_graphics/juce_graphics.h>

/** Empty base of the engine's and the interface's main classes; gives them two small helpers.
    Any thread may call its members: they keep no state.
*/
class VeltrimUtils
{
public:
    VeltrimUtils() = default;

    /** The value without its sign. */
    static float absoluteValue (float value) noexcept;

    /** First position of the pattern's bytes (without its terminating zero) in the buffer, or -1. */
    static int findBytePattern (const unsigned char* buffer, int size, const char* pattern) noexcept;
};

//==============================================================================
/** ARGB values of the system's standard colours. The interface's colour helpers return them;
    the engine needs two of them as the default colours of some widget types.
*/
namespace StandardColourValues
{
    constexpr juce::uint32 darkBackground = 0xff050f14; // 5, 15, 20, 255
    constexpr juce::uint32 surface = 0x644b555a;        // 75, 85, 90, 100
    constexpr juce::uint32 midGrey = 0xffa0a0a0;        // 160, 160, 160, 255
}

//==============================================================================
/** Writes a number as the instrument language stores it: general notation, at most
    9 significant digits, no trailing zeros ("10.1000004", "60", "0.5"). Any thread.
*/
juce::String formatNumber (double value);

/** Truncates toward zero, as the instrument language turns numbers into whole pixels and
    counts. Numbers beyond the int range clamp instead of overflowing; NaN gives 0. Any thread.
*/
int truncateToInt (double number) noexcept;

/** "bounds(x, y, width, height)", each number written as formatNumber writes it. Any thread. */
juce::String makeBoundsText (double x, double y, double width, double height);

/** The line with the clause that starts at the position replaced by the new text. The clause
    runs up to and including the first ")" from there, or to the end of the line when no ")"
    follows (its old text must not stay behind the new one). Every rewrite of one clause of an
    instrument line goes through here. Any thread.
*/
juce::String replaceClauseAt (const juce::String& line, int clauseStart, const juce::String& newText);

/** Replaces the clause that starts at the identifier's first occurrence (case-sensitive) with
    the new text, as replaceClauseAt does. Lines where the identifier or the new text is too
    short, or the identifier is absent, come back unchanged. Any thread.
*/
juce::String substituteIdentifier (const juce::String& line, const juce::String& identifier,
                                   const juce::String& newText);

/** The text cut to fit the width in the font, ending in "..", or unchanged when it fits.
    Message thread (it measures with the font's typeface).
*/
juce::String truncateToWidth (const juce::String& text, const juce::Font& font, float width);
