#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

#include "../VeltrimUtils.h"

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

/** Appends the files under the folder (recursively) that match the wildcard to the list, then
    adds one item per list entry to the menu, with id 100 + its index. Message thread.
*/
void fillMenuWithFiles (juce::PopupMenu& menu, juce::Array<juce::File>& files,
                        const juce::String& folder, const juce::String& wildcard);

//==============================================================================
// The standard colours and fonts of the interface. Message thread.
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
