/*
 * Small helpers shared by the rest of the program: number and text formatting, byte search, modal
 * boxes, file menus and the common colours and fonts. They keep no state between calls, apart from
 * the one installed box hook, which decides whether showModalBox and showAlert open a real window
 * or hand the question to the hook. Colours and fonts are built anew on each call, and two of the
 * colours are derived from others, so a change to a base colour carries through.
 */
#include "VeltrimUtils.h"

#include <cstdio>
#include <cstring>

// Negative zero and NaN fail the comparison and come back as they are, so -0.0f keeps its sign.
float VeltrimUtils::absoluteValue (float value) noexcept
{
    return value < 0.0f ? -value : value;
}

// Compares raw bytes, so zero bytes in the buffer do not end the search; only the pattern stops at
// its first zero.
int VeltrimUtils::findBytePattern (const unsigned char* buffer, int size, const char* pattern) noexcept
{
    const auto length = (int) std::strlen (pattern);

    // An empty pattern would otherwise match at position 0.
    if (buffer == nullptr || length == 0)
        return -1;

    // With size 5 and length 3 the starts tried are 0 to 2, so no compare reads past the buffer. A
    // pattern longer than the buffer makes the limit negative and the loop does not run.
    for (int i = 0; i <= size - length; ++i)
        if (std::memcmp (buffer + i, pattern, (size_t) length) == 0)
            return i;

    return -1;
}

//==============================================================================
juce::String formatNumber (double value)
{
    // Nine digits with sign, point and exponent need well under 32 characters, so nothing is cut
    // off.
    char text[32];
    // Nine digits are enough to tell any two floats apart: 10.1f widened to double prints as
    // 10.1000004. From 1e9 upwards the notation turns to an exponent, as in 1.23456789e+09.
    std::snprintf (text, sizeof (text), "%.9g", value);
    return juce::String (text);
}

//==============================================================================
namespace
{
    ModalBoxHook& modalBoxHook()
    {
        // Built at the first call, so a hook can be installed at any time, even during static
        // initialisation.
        static ModalBoxHook hook;
        return hook;
    }
}

// Replaces the earlier hook; an empty function brings the real boxes back.
void setModalBoxHook (ModalBoxHook hook)
{
    modalBoxHook() = std::move (hook);
}

int showModalBox (const juce::String& title, const juce::String& message,
                  const juce::StringArray& buttons, juce::LookAndFeel* lookAndFeel)
{
    // With a hook no window is made, the look-and-feel is not used, and the hook's number is
    // returned unchecked.
    if (auto& hook = modalBoxHook())
        return hook (title, message, buttons);

    juce::AlertWindow window (title, message, juce::MessageBoxIconType::WarningIcon);

    if (lookAndFeel != nullptr)
        window.setLookAndFeel (lookAndFeel);

    // Codes start at 1 because 0 stands for a dismissed box.
    for (int i = 0; i < buttons.size(); ++i)
        window.addButton (buttons[i], i + 1);

    // Kept in a local, since the look-and-feel has to be detached after the loop and before the
    // window is destroyed.
    const auto result = window.runModalLoop();
    window.setLookAndFeel (nullptr);
    return result;
}

// Goes through showModalBox, so an installed hook sees alerts too; the result is dropped.
void showAlert (const juce::String& message, juce::LookAndFeel* lookAndFeel)
{
    showModalBox ("Veltrim Message", message, { "Ok" }, lookAndFeel);
}

juce::String substituteIdentifier (const juce::String& line, const juce::String& identifier,
                                   const juce::String& newText)
{
    if (identifier.length() <= 1 || newText.length() <= 1)
        return line;

    // The search respects case and takes the first occurrence only.
    const auto start = line.indexOf (identifier);

    if (start < 0)
        return line;

    // For size(10, 20), text("a") with identifier size( the start is 0 and the bracket is at 11,
    // so the text from 12 on, with its comma, is kept behind the new clause.
    const auto close = line.indexOf (start, ")");

    // Without a closing bracket the clause runs to the end of the line; keeping its old text
    // behind the new one would write a broken clause back into the user's file.
    if (close < 0)
        return line.substring (0, start) + newText;

    return line.substring (0, start) + newText + line.substring (close + 1);
}

// Ids cover the whole list, including files it held before the call, so a chosen id minus 100 is
// the index into it. A folder that does not exist adds no files, but the items for the earlier
// ones are still made.
void fillMenuWithFiles (juce::PopupMenu& menu, juce::Array<juce::File>& files,
                        const juce::String& folder, const juce::String& wildcard)
{
    const juce::File directory (folder);

    if (directory.isDirectory())
        files.addArray (directory.findChildFiles (juce::File::findFiles, true, wildcard));

    for (int i = 0; i < files.size(); ++i)
        menu.addItem (100 + i, files.getReference (i).getFileNameWithoutExtension(), true, false);
}

// Estimates the cut from the average character width and does not measure the shortened text
// again.
juce::String truncateToWidth (const juce::String& text, const juce::Font& font, float width)
{
    // Keeps the division by the length below away from zero.
    if (text.isEmpty())
        return text;

    const auto textWidth = font.getStringWidthFloat (text);

    if (width >= textWidth)
        return text;

    const auto averageWidth = textWidth / (float) text.length();
    // The 2 leaves room for the dots and the 0.5 rounds. A text of 20 characters and width 100 in
    // a width of 50 averages 5, so 10 + 0.5 - 2 is cut to 8 characters plus the dots.
    const auto count = (int) (width / averageWidth + 0.5f - 2.0f);

    return count > 0 ? text.substring (0, count) + ".." : juce::String ("..");
}

//==============================================================================
juce::Colour getDarkBackgroundColour()  { return juce::Colour::fromRGBA (5, 15, 20, 255); }
// Alpha 100 of 255 lets what is painted beneath show through.
juce::Colour getSurfaceColour()         { return juce::Colour::fromRGBA (75, 85, 90, 100); }
juce::Colour getMidGreyColour()         { return juce::Colour::fromRGBA (160, 160, 160, 255); }
juce::Colour getDeepBackgroundColour()  { return getDarkBackgroundColour().darker (0.4f); }
// The opaque grey at a fifth of its alpha, 51 of 255.
juce::Colour getFaintOutlineColour()    { return getMidGreyColour().withMultipliedAlpha (0.2f); }
float getOutlineThickness()             { return 1.0f; }

juce::Font getWidgetTextFont()  { return juce::Font ("Verdana", 11.5f, juce::Font::bold); }
juce::Font getHeadingFont()     { return juce::Font ("Helvetica", 12.5f, juce::Font::bold); }
juce::Font getReadoutFont()     { return juce::Font ("Helvetica", 11.5f, juce::Font::bold); }
juce::Font getSmallPlainFont()  { return juce::Font ("Helvetica", 10.0f, juce::Font::plain); }
