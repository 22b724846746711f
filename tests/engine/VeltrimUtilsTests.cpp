#include <VeltrimUtils.h>
#include <gtest/gtest.h>

TEST (VeltrimUtils, AbsoluteValueDropsTheSign)
{
    EXPECT_FLOAT_EQ (VeltrimUtils::absoluteValue (-0.5f), 0.5f);
    EXPECT_FLOAT_EQ (VeltrimUtils::absoluteValue (2.0f), 2.0f);
}

TEST (VeltrimUtils, FindBytePattern)
{
    const unsigned char buffer[] = { 'x', 'y', 'V', 'e', 'l', 'P', 'l', 'u', 'g' };

    EXPECT_EQ (VeltrimUtils::findBytePattern (buffer, 9, "Plug"), 5);   // at the very end
    EXPECT_EQ (VeltrimUtils::findBytePattern (buffer, 9, "xy"), 0);
    EXPECT_EQ (VeltrimUtils::findBytePattern (buffer, 9, "Plugs"), -1);
    EXPECT_EQ (VeltrimUtils::findBytePattern (buffer, 3, "Plug"), -1);  // shorter than the pattern
}

TEST (VeltrimUtils, SubstituteIdentifier)
{
    struct Case { const char* line; const char* identifier; const char* newText; const char* expected; };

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

    for (const auto& c : cases)
        EXPECT_EQ (substituteIdentifier (c.line, c.identifier, c.newText), juce::String (c.expected)) << c.line;
}

TEST (VeltrimUtils, FillMenuWithFilesKeepsEarlierEntries)
{
    juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());
    folder.getChildFile ("a.plant").replaceWithText ("x");
    folder.getChildFile ("sub").getChildFile ("b.plant").create();
    folder.getChildFile ("c.txt").replaceWithText ("x");

    juce::Array<juce::File> files;
    juce::PopupMenu first, second;
    fillMenuWithFiles (first, files, folder.getFullPathName(), "*.plant");
    fillMenuWithFiles (second, files, folder.getFullPathName(), "*.plant");

    EXPECT_EQ (files.size(), 4);
    EXPECT_EQ (first.getNumItems(), 2);
    EXPECT_EQ (second.getNumItems(), 4);

    juce::PopupMenu::MenuItemIterator it (second);
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().itemID, 100);
    folder.deleteRecursively();
}

TEST (VeltrimUtils, TruncateToWidth)
{
    const auto font = getWidgetTextFont();
    const juce::String text ("a caption that is long");
    const auto width = font.getStringWidthFloat (text);

    EXPECT_EQ (truncateToWidth (text, font, width), text);
    EXPECT_EQ (truncateToWidth ("", font, 0.0f), juce::String());
    EXPECT_EQ (truncateToWidth ("", font, -3.0f), juce::String());
    EXPECT_EQ (truncateToWidth (text, font, 1.0f), juce::String (".."));

    const auto cut = truncateToWidth (text, font, width / 2.0f);
    const auto average = width / (float) text.length();
    const auto expectedCount = (int) (width / 2.0f / average + 0.5f - 2.0f);
    EXPECT_EQ (cut, text.substring (0, expectedCount) + "..");
}

TEST (VeltrimUtils, StandardColours)
{
    EXPECT_EQ (getDeepBackgroundColour(), juce::Colour::fromRGBA (3, 10, 14, 255));
    EXPECT_EQ (getFaintOutlineColour(), juce::Colour::fromRGBA (160, 160, 160, 51));
    EXPECT_EQ (getSurfaceColour().toString(), juce::String ("644b555a"));
}

TEST (VeltrimUtils, FormatNumberUsesNineSignificantDigits)
{
    struct Case { double value; const char* text; };
    const Case cases[] = {
        { 10.0, "10" }, { (double) 10.1f, "10.1000004" }, { 0.5, "0.5" }, { -3.25, "-3.25" },
        { 123456789.0, "123456789" }, { 0.0, "0" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (formatNumber (c.value), juce::String (c.text));
}

TEST (VeltrimUtils, AlertsGoThroughTheHook)
{
    juce::StringArray seen;
    setModalBoxHook ([&] (const juce::String& title, const juce::String& message, const juce::StringArray& buttons)
    {
        seen.add (title + "|" + message + "|" + buttons.joinIntoString (","));
        return 1;
    });

    showAlert ("Nothing to save", nullptr);
    setModalBoxHook (nullptr);

    ASSERT_EQ (seen.size(), 1);
    EXPECT_EQ (seen[0], juce::String ("Veltrim Message|Nothing to save|Ok"));
}
