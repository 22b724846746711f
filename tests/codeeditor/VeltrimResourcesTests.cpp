/*
 * Checks the data built into the program: lookup by file name, the pictures' dimensions and the
 * layout of the opcode reference. The tests share no state and read the embedded arrays directly,
 * each with its separate size constant.
 */
#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

#include "VeltrimResources.h"

TEST (VeltrimResources, FindsEachEmbeddedFileByName)
{
    struct Case
    {
        const char* name;
        const char* data;
        int size;
    };
    const Case cases[] = {
        { "opcodes.txt", VeltrimResources::opcodeReferenceText, VeltrimResources::opcodeReferenceTextSize },
        { "logo_banner.png", VeltrimResources::logoBannerPng, VeltrimResources::logoBannerPngSize },
        { "logo_splash.png", VeltrimResources::logoSplashPng, VeltrimResources::logoSplashPngSize },
        { "emblem.png", VeltrimResources::emblemPng, VeltrimResources::emblemPngSize },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Starts at a value that no lookup may leave behind: a hit must write the real size and a
        // miss must write 0.
        int size = -1;
        // Both sides are char pointers, so this compares addresses: the lookup has to return the
        // embedded array itself, not a copy.
        EXPECT_EQ (VeltrimResources::findEmbeddedFile (c.name, &size), c.data);
        EXPECT_EQ (size, c.size);
        EXPECT_GT (size, 0);
    }

    // Near misses show that the name must match exactly, including case, extension and trailing
    // blanks.
    for (const auto* unknown : { "", "emblem", "Emblem.png", "opcodes.txt ", "logo_splash.png.bak" })
    {
        SCOPED_TRACE (unknown);
        int size = -1;
        EXPECT_EQ (VeltrimResources::findEmbeddedFile (unknown, &size), nullptr);
        EXPECT_EQ (size, 0);
    }

    // A null name counts as unknown, and the size pointer may be null when the caller does not
    // want it.
    EXPECT_EQ (VeltrimResources::findEmbeddedFile (nullptr, nullptr), nullptr);
}

TEST (VeltrimResources, PicturesHaveTheirPixelSizes)
{
    struct Case
    {
        const char* name;
        const char* data;
        int size;
        int width, height;
    };
    const Case cases[] = {
        { "banner", VeltrimResources::logoBannerPng, VeltrimResources::logoBannerPngSize, 162, 50 },
        { "splash", VeltrimResources::logoSplashPng, VeltrimResources::logoSplashPngSize, 835, 648 },
        { "emblem", VeltrimResources::emblemPng, VeltrimResources::emblemPngSize, 120, 105 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Decodes the picture from memory, so a wrong size constant can show up here as an invalid
        // image.
        const auto image = juce::ImageFileFormat::loadFrom (c.data, (size_t) c.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
        EXPECT_TRUE (image.hasAlphaChannel());
    }
}

TEST (VeltrimResources, OpcodeReferenceHasFourQuotedFieldsPerCrLfLine)
{
    const juce::String text (juce::CharPointer_UTF8 (VeltrimResources::opcodeReferenceText),
                             juce::CharPointer_UTF8 (VeltrimResources::opcodeReferenceText + VeltrimResources::opcodeReferenceTextSize));

    ASSERT_TRUE (text.endsWith ("\r\n"));
    // The length counts characters and the constant counts bytes, so they agree only while every
    // character takes one byte. A character outside ASCII in the reference would fail here.
    EXPECT_EQ (text.length(), VeltrimResources::opcodeReferenceTextSize);
    // A zero follows the counted bytes, so the text can also be read as a C string.
    EXPECT_EQ (VeltrimResources::opcodeReferenceText[VeltrimResources::opcodeReferenceTextSize], 0);

    juce::StringArray lines;
    // Dropping the final line feed avoids an empty last entry: "a\r\nb\r\n" gives "a\r" and "b\r",
    // with the carriage returns kept for the check below.
    lines.addTokens (text.dropLastCharacters (1), "\n", {});
    EXPECT_GT (lines.size(), 1000);

    juce::StringArray names;

    for (const auto& line : lines)
    {
        ASSERT_TRUE (line.endsWithChar ('\r')) << line;
        juce::StringArray fields;
        fields.addTokens (line.dropLastCharacters (1), ";", {});
        ASSERT_EQ (fields.size(), 4) << line;

        // The minimum length is needed because a lone quote would count as both the opening and
        // the closing one.
        for (const auto& field : fields)
            ASSERT_TRUE (field.length() >= 2 && field.startsWithChar ('"') && field.endsWithChar ('"')) << line;

        EXPECT_TRUE (fields[1].contains (":")) << line;
        names.add (fields[0].unquoted());
    }

    for (const auto* name : { "oscil", "outs", "instr", "vco2", "chnget" })
        EXPECT_TRUE (names.contains (name)) << name;

    // One line per opcode name.
    auto unique = names;
    // False keeps the comparison case-sensitive, so names that differ only in case count as two
    // opcodes.
    unique.removeDuplicates (false);
    EXPECT_EQ (unique.size(), names.size());
}
