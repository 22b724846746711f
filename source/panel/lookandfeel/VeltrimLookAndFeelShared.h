#pragma once

#include "gui/VeltrimGuiHelpers.h"

#include <optional>

/** Drawing that both look and feels share: colours read from component properties, popup
    menus, menu bars, scroll bars and the title text of document windows. Message thread only.
*/
namespace VeltrimLookAndFeelShared
{
    /** The colour a component property holds as text, or nothing when the property is missing
        or its text is shorter than minimumLength characters.
    */
    std::optional<juce::Colour> colourProperty (const juce::Component& component, const juce::Identifier& key,
                                                int minimumLength);

    /** The 10 x 10 cornflower-blue tick of ticked menu items. */
    juce::Image createTickImage();

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height);

    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isHighlighted, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Image& tick);

    void drawMenuBarBackground (juce::Graphics& g, int width, int height);

    void drawMenuBarItem (juce::Graphics& g, int width, int height, const juce::String& itemText,
                          bool isMouseOverItem, bool isMenuOpen);

    void drawScrollbar (juce::Graphics& g, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize);

    /** Makes "Verdana" the face that fonts fall back to, when the system has it. Where it is
        missing, naming it as the fallback would leave fonts without any face and text unseen.
    */
    void useInterfaceFallbackFont();

    /** The window's name in the heading font at height 16, centred over the title space. */
    void drawTitleText (juce::Graphics& g, const juce::String& name, int width, int height, int titleSpaceWidth);
}
