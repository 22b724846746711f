#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <optional>

#include "engine/VeltrimUtils.h"

//==============================================================================
/** Message boxes go through here, so that tests can answer them instead of a person.
    When a hook is installed it receives the box's title, message and button texts and returns
    the result code of the button it "pressed" (buttons are numbered from 1; 0 means dismissed).
    Called on the message thread.
*/
using ModalBoxHook = std::function<int (const juce::String& title,
                                        const juce::String& message,
                                        const juce::StringArray& buttons)>;

void setModalBoxHook (ModalBoxHook hook);

/** Popup menus shown through showPopupMenu go through here when a hook is installed: it
    receives the menu and returns the id of the item it "chose" (0 means dismissed). Called on
    the message thread.
*/
using PopupMenuHook = std::function<int (const juce::PopupMenu& menu)>;

void setPopupMenuHook (PopupMenuHook hook);

//==============================================================================
/** True when the interface's boxes, menus and choosers must not run a modal loop: inside a
    plug-in host (JUCE's plug-in wrapper type is a plug-in format), whose message thread a modal
    loop would hold up, and wherever modal loops are not compiled in. The standalone program and
    the tests run them modally. Message thread.
*/
bool boxesRunAsynchronously();

/** For tests: true or false forces the asynchronous or the modal way, nullopt leaves the
    choice to the wrapper type again. Message thread.
*/
void setBoxesRunAsynchronously (std::optional<bool> forced);

/** Receives the result code of a box, menu or dialog: before the call that showed it returns
    when boxes run modally, from the message loop later when they run asynchronously. Callers
    that go on after the box hold their component through a SafePointer. Message thread.
*/
using BoxResultCallback = std::function<void (int result)>;

/** Shows a box with a warning icon and the given buttons (result codes 1, 2, ...) and hands the
    code of the button pressed to onResult (0 when the box was dismissed with Escape or closed).
    Modal or asynchronous as boxesRunAsynchronously says; the hook, when installed, answers in
    the same way (at once, or from a posted message). onResult may be empty. Message thread.
*/
void showModalBox (const juce::String& title, const juce::String& message,
                   const juce::StringArray& buttons, juce::LookAndFeel* lookAndFeel,
                   BoxResultCallback onResult);

/** The same box, run modally: returns the code of the button pressed, 0 when dismissed. For the
    standalone program, which blocks its message thread until the box is closed; without modal
    loops the box is shown asynchronously and 0 returned. Message thread.
*/
int showModalBox (const juce::String& title, const juce::String& message,
                  const juce::StringArray& buttons, juce::LookAndFeel* lookAndFeel);

/** The "Veltrim Message" warning with one "Ok" button, modal or asynchronous as
    boxesRunAsynchronously says. Message thread.
*/
void showAlert (const juce::String& message, juce::LookAndFeel* lookAndFeel);

/** Shows the menu at the mouse and hands the chosen item's id (0 when dismissed) to onResult,
    modal or asynchronous as boxesRunAsynchronously says. Message thread.
*/
void showPopupMenu (const juce::PopupMenu& menu, BoxResultCallback onResult);

/** Runs a window that ends its modal state itself (a dialog box, an alert window with a text
    field) and hands its result code to onResult: through its modal loop, or, asynchronously,
    by entering its modal state and returning at once. keepAlive owns the window (and whatever
    it refers to); it is released after onResult has run. Message thread.
*/
void runBox (juce::Component& box, BoxResultCallback onResult, std::shared_ptr<void> keepAlive = {});

/** Appends the files under the folder and its subfolders that match the wildcard to the list
    (walked as PlantRepository::findFiles walks, safe from link loops), then adds one item per
    list entry to the menu (addFileItems). Message thread.
*/
void fillMenuWithFiles (juce::PopupMenu& menu, juce::Array<juce::File>& files,
                        const juce::String& folder, const juce::String& wildcard);

/** Adds one item per file to the menu: id 100 + its index, the file's name without extension.
    Message thread.
*/
void addFileItems (juce::PopupMenu& menu, const juce::Array<juce::File>& files);

//==============================================================================
// The standard colours and fonts of the interface. Message thread.
juce::Colour getDarkBackgroundColour();
juce::Colour getSurfaceColour();
juce::Colour getMidGreyColour();
juce::Colour getDeepBackgroundColour();
juce::Colour getFaintOutlineColour();
float getOutlineThickness();

/** The colours of a level bar or a spectrum, transparent at the bottom, then aqua, lime, yellow,
    orange and orange-red towards the top, running vertically from bottomY up to topY.
*/
juce::ColourGradient makeLevelGradient (float bottomY, float topY);

juce::Font getWidgetTextFont();
juce::Font getHeadingFont();
juce::Font getReadoutFont();
juce::Font getSmallPlainFont();
