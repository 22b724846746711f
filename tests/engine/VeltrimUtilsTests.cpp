#include <engine/VeltrimUtils.h>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST (VeltrimUtils, AbsoluteValueDropsTheSign)
{
    EXPECT_FLOAT_EQ (VeltrimUtils::absoluteValue (-0.5f), 0.5f);
    EXPECT_FLOAT_EQ (VeltrimUtils::absoluteValue (2.0f), 2.0f);
}

TEST (VeltrimUtils, FindBytePattern)
{
    const unsigned char buffer[] = { 'x', 'y', 'V', 'e', 'l', 'P', 'l', 'u', 'g' };

    EXPECT_EQ (VeltrimUtils::findBytePattern (buffer, 9, "Plug"), 5); // at the very end
    EXPECT_EQ (VeltrimUtils::findBytePattern (buffer, 9, "xy"), 0);
    EXPECT_EQ (VeltrimUtils::findBytePattern (buffer, 9, "Plugs"), -1);
    EXPECT_EQ (VeltrimUtils::findBytePattern (buffer, 3, "Plug"), -1); // shorter than the pattern
}

TEST (VeltrimUtils, SubstituteIdentifier)
{
    struct Case
    {
        const char* line;
        const char* identifier;
        const char* newText;
        const char* expected;
    };

    // clang-format off
    const Case cases[] = {
        { "rslider bounds(1, 2, 3, 4), range(0, 1, 0)", "bounds(", "bounds(5, 6, 7, 8)",
          "rslider bounds(5, 6, 7, 8), range(0, 1, 0)" },
        { "rslider BOUNDS(1, 2, 3, 4)", "bounds(", "bounds(5, 6, 7, 8)", "rslider BOUNDS(1, 2, 3, 4)" },
        { "rslider bounds(1, 2, 3, 4)", "bounds(", "b", "rslider bounds(1, 2, 3, 4)" },
        { "rslider bounds(1, 2, 3, 4)", "b", "bounds(5, 6, 7, 8)", "rslider bounds(1, 2, 3, 4)" },
        { "rslider channel(\"x\")", "bounds(", "bounds(5, 6, 7, 8)", "rslider channel(\"x\")" },
        // No closing bracket: the old clause must not stay behind the new one.
        { "rslider bounds(1, 2, 3, 4", "bounds(", "bounds(5, 6, 7, 8)", "rslider bounds(5, 6, 7, 8)" },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (substituteIdentifier (c.line, c.identifier, c.newText), juce::String (c.expected)) << c.line;
}

TEST (VeltrimUtils, ReplaceClauseAtThePosition)
{
    struct Case
    {
        const char* line;
        int start;
        const char* newText;
        const char* expected;
    };

    // clang-format off
    const Case cases[] = {
        // The clause at the position, not the first one of its name.
        { "label colour(1, 2, 3), fontcolour(4, 5, 6)", 23, "fontcolour(7, 8, 9, 255)",
          "label colour(1, 2, 3), fontcolour(7, 8, 9, 255)" },
        { "label colour(1, 2, 3), text(\"a\")", 6, "colour(0, 0, 0, 255)", "label colour(0, 0, 0, 255), text(\"a\")" },
        // No ")" after the clause: it runs to the end of the line.
        { "label colour(1, 2", 6, "colour(0, 0, 0, 255)", "label colour(0, 0, 0, 255)" },
        { "", 0, "bounds(1, 2, 3, 4)", "bounds(1, 2, 3, 4)" },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (replaceClauseAt (c.line, c.start, c.newText), juce::String (c.expected)) << c.line;
}

TEST (VeltrimUtils, TruncateToIntAndBoundsText)
{
    struct Case
    {
        double number;
        int expected;
    };
    // clang-format off
    const Case cases[] = {
        { 2.9, 2 }, { -2.9, -2 }, { 0.0, 0 }, { 1.0e12, std::numeric_limits<int>::max() },
        { -1.0e12, std::numeric_limits<int>::min() }, { std::nan (""), 0 },
        { std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max() },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (truncateToInt (c.number), c.expected) << c.number;

    EXPECT_EQ (makeBoundsText (10, 20, 300, 40), "bounds(10, 20, 300, 40)");
    EXPECT_EQ (makeBoundsText (-5, 0.5, (double) 10.1f, 1.0e6), "bounds(-5, 0.5, 10.1000004, 1000000)");
}

TEST (VeltrimUtils, TruncateToWidth)
{
    const juce::Font font ("Verdana", 11.5f, juce::Font::bold);
    const juce::String text ("a caption that is long");
    const auto width = font.getStringWidthFloat (text);

    EXPECT_EQ (truncateToWidth (text, font, width), text);
    EXPECT_EQ (truncateToWidth (text, font, width + 10.0f), text);
    EXPECT_EQ (truncateToWidth ("", font, 0.0f), juce::String());
    EXPECT_EQ (truncateToWidth ("", font, -3.0f), juce::String());
    EXPECT_EQ (truncateToWidth (text, font, 1.0f), juce::String (".."));

    // With one repeated character the average width is that character's width, so the room
    // can be given in characters: the cut keeps the room's characters rounded to the nearest
    // whole number, less two for the "..".
    const juce::String ms ("mmmmmmmmmmmmmmmmmmmm");
    const auto m = font.getStringWidthFloat (ms) / (float) ms.length();

    struct Case
    {
        float roomInCharacters;
        int keptCharacters;
    };
    const Case cases[] = { { 10.0f, 8 }, { 10.4f, 8 }, { 10.6f, 9 }, { 19.7f, 18 }, { 3.0f, 1 }, { 2.4f, 0 }, { 0.5f, 0 } };

    for (const auto& c : cases)
    {
        const auto expected = c.keptCharacters > 0 ? ms.substring (0, c.keptCharacters) + ".." : juce::String ("..");
        EXPECT_EQ (truncateToWidth (ms, font, c.roomInCharacters * m), expected) << c.roomInCharacters;
    }

    // A proportional text is cut to a prefix of itself.
    const auto cut = truncateToWidth (text, font, width / 2.0f);
    ASSERT_TRUE (cut.endsWith ("..")) << cut;
    EXPECT_TRUE (text.startsWith (cut.dropLastCharacters (2))) << cut;
    EXPECT_LT (cut.length(), text.length());
}

TEST (VeltrimUtils, FormatNumberUsesNineSignificantDigits)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        { 10.0, "10" }, { (double) 10.1f, "10.1000004" }, { 0.5, "0.5" }, { -3.25, "-3.25" },
        { 123456789.0, "123456789" }, { 0.0, "0" },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (formatNumber (c.value), juce::String (c.text));
}
