#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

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
/** Writes a number as the instrument language stores it: general notation, at most
    9 significant digits, no trailing zeros ("10.1000004", "60", "0.5").
*/
juce::String formatNumber (double value);

//==============================================================================
/** Modal message boxes go through here, so that tests can answer them instead of a person.
    When a hook is installed it receives the box's title, message and button texts and returns
    the result code of the button it "pressed" (buttons are numbered from 1; 0 means dismissed).
    Called on the message thread.
*/
using ModalBoxHook = std::function<int (const juce::String& title,
                                        const juce::String& message,
                                        const juce::StringArray& buttons)>;

void setModalBoxHook (ModalBoxHook hook);

/** Shows a modal box with a warning icon and the given buttons (result codes 1, 2, ...) and
    returns the code of the button pressed, 0 when the box was dismissed with Escape or closed.
    Called on the message thread; blocks it until the box is closed.
*/
int showModalBox (const juce::String& title, const juce::String& message,
                  const juce::StringArray& buttons, juce::LookAndFeel* lookAndFeel);

/** The "Veltrim Message" warning with one "Ok" button. Called on the message thread. */
void showAlert (const juce::String& message, juce::LookAndFeel* lookAndFeel);

/** Replaces the clause that starts at the identifier's first occurrence, up to and including
    the next ")", with the new text. Lines where the identifier or the new text is too short, or
    the identifier is absent, come back unchanged.
*/
juce::String substituteIdentifier (const juce::String& line, const juce::String& identifier,
                                   const juce::String& newText);

/** Appends the files under the folder (recursively) that match the wildcard to the list, then
    adds one item per list entry to the menu, with id 100 + its index. Message thread.
*/
void fillMenuWithFiles (juce::PopupMenu& menu, juce::Array<juce::File>& files,
                        const juce::String& folder, const juce::String& wildcard);

/** The text cut to fit the width in the font, ending in "..", or unchanged when it fits. */
juce::String truncateToWidth (const juce::String& text, const juce::Font& font, float width);

//==============================================================================
juce::Colour getDarkBackgroundColour();
juce::Colour getSurfaceColour();
juce::Colour getMidGreyColour();
juce::Colour getDeepBackgroundColour();
juce::Colour getFaintOutlineColour();
float getOutlineThickness();

juce::Font getWidgetTextFont();
juce::Font getHeadingFont();
juce::Font getReadoutFont();
juce::Font getSmallPlainFont();
