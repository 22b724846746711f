/*
 * Holds drawing steps for menus, scroll bars and titles as free functions, so that look-and-feel
 * classes can call them and get the same picture. Each takes the graphics context and plain
 * values, and the caller passes on the mouse state where it matters. colourProperty leaves the
 * default to its caller by returning an empty optional. The one thing remembered between calls is
 * whether the fallback font is installed.
 */
#include "VeltrimLookAndFeelShared.h"

namespace VeltrimLookAndFeelShared
{
    std::optional<juce::Colour> colourProperty (const juce::Component& component, const juce::Identifier& key,
                                                int minimumLength)
    {
        const auto* value = component.getProperties().getVarPointer (key);

        if (value == nullptr)
            return std::nullopt;

        const auto text = value->toString();

        // Lets a caller treat a short default as unset: "0" gives no colour with a minimum of 3,
        // but transparent black with 1.
        if (text.length() < minimumLength)
            return std::nullopt;

        // Reads hexadecimal digits with the alpha first: "ffff0000" is opaque red, while "ff0000"
        // has an alpha of 0 and cannot be seen.
        return juce::Colour::fromString (text);
    }

    juce::Image createTickImage()
    {
        juce::Image image (juce::Image::ARGB, 10, 10, true);
        juce::Graphics g (image);

        juce::Path tick;
        tick.startNewSubPath (3.0f, 7.0f);
        tick.lineTo (5.0f, 10.0f);
        tick.lineTo (10.0f, 0.0f);

        g.setColour (juce::Colours::cornflowerblue);
        g.strokePath (tick, juce::PathStrokeType (2.0f));
        return image;
    }

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height)
    {
        g.fillAll (getDeepBackgroundColour());
        g.setColour (getSurfaceColour());
        // The top edge lies above the menu, so only the sides and the bottom show.
        g.drawRect (0, -5, width, height + 5, 1);
    }

    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isHighlighted, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Image& tick)
    {
        const int w = area.getWidth();
        const int h = area.getHeight();

        if (w <= 0 || h <= 0)
            return;

        // Restores the origin and colour on each way out, including the early return for a
        // separator.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (area.getPosition());

        if (isSeparator)
        {
            g.setColour (getSurfaceColour());
            g.fillRect (4, h / 2, juce::jmax (0, w - 8), 1);
            return;
        }

        if (isHighlighted)
        {
            g.setColour (getSurfaceColour());
            g.fillRect (0, 0, w, h);
            g.setColour (juce::Colours::cornflowerblue);
        }
        else
        {
            g.setColour (getMidGreyColour());
        }

        const auto font = getWidgetTextFont();
        g.setFont (font);
        const int textWidth = (int) (0.8f * (float) w);
        // Starts at 20 to leave room for the tick, which takes 5 to 15.
        g.drawText (truncateToWidth (text, font, (float) textWidth), 20, 0, textWidth, h,
                    juce::Justification::centredLeft, false);

        if (tick.isValid())
        {
            // Five is half the tick's height: in a row 22 high it spans 6 to 16.
            g.drawImageAt (tick, 5, h / 2 - 5);
            // The item's text is already drawn; this colour carries on to the shortcut text, as
            // does the one for a submenu.
            g.setColour (juce::Colours::cornflowerblue);
        }

        if (hasSubMenu)
        {
            g.setColour (juce::Colours::cornflowerblue);
            g.drawArrow ({ (float) w - 15.0f, 0.5f * (float) h, (float) w - 5.0f, 0.5f * (float) h },
                         0.0f, 0.3f * (float) h, 0.3f * (float) h);
        }

        if (shortcutKeyText.isNotEmpty())
        {
            // For a row of 200 by 22 this gives 27, so the shortcut gets 165 pixels and ends 8
            // before the right edge.
            const int x = (5 * h) / 4;
            g.drawText (shortcutKeyText, x, 0, juce::jmax (0, w - (x + 8)), h, juce::Justification::centredRight, true);
        }
    }

    void drawMenuBarBackground (juce::Graphics& g, int, int)
    {
        g.fillAll (getDarkBackgroundColour());
    }

    void drawMenuBarItem (juce::Graphics& g, int width, int height, const juce::String& itemText,
                          bool isMouseOverItem, bool isMenuOpen)
    {
        // The open menu's item stays dark after the mouse has moved off it.
        if (isMouseOverItem || isMenuOpen)
        {
            g.setColour (getDarkBackgroundColour().darker (0.2f));
            g.fillRect (0, 0, width, height);
        }

        const auto font = getWidgetTextFont();
        g.setColour (getMidGreyColour());
        g.setFont (font);
        g.drawFittedText (truncateToWidth (itemText, font, 0.9f * (float) width), 5, 0, width, height,
                          juce::Justification::centred, 1, 0.7f);
    }

    void drawScrollbar (juce::Graphics& g, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize)
    {
        g.setColour (getSurfaceColour());

        if (width > 0 && height > 0)
            g.drawRoundedRectangle ((float) x, (float) y, (float) width, (float) height, 5.0f, 1.0f);

        // Three pixels are left free on each side: a vertical bar 12 wide with a thumb of 50
        // starting at 40 gives 6 by 44 at (3, 43).
        const auto thumb = isScrollbarVertical
                               ? juce::Rectangle<int> (3, thumbStartPosition + 3, width - 6, thumbSize - 6)
                               : juce::Rectangle<int> (thumbStartPosition + 3, 3, thumbSize - 6, height - 6);

        // A thumb of 6 pixels or less has nothing left after the inset, so just the outline shows.
        if (thumb.getWidth() > 0 && thumb.getHeight() > 0)
            g.fillRoundedRectangle (thumb.toFloat(), 5.0f);
    }

    void useInterfaceFallbackFont()
    {
        // Listing the typefaces is slow, so it happens once, at the first call; a font installed
        // later goes unnoticed until the program restarts.
        static const bool installed = juce::Font::findAllTypefaceNames().contains ("Verdana", true);

        if (installed)
            juce::Font::setFallbackFontName ("Verdana");
    }

    void drawTitleText (juce::Graphics& g, const juce::String& name, int width, int height, int titleSpaceWidth)
    {
        useInterfaceFallbackFont();

        auto font = getHeadingFont();
        // Changes the local copy, so other headings keep their height.
        font.setHeight (16.0f);
        const float fh = font.getHeight();

        g.setColour (getMidGreyColour());
        g.setFont (font);
        // Centred on the whole bar: a width of 400 with 300 for the title starts at 50.
        g.drawText (truncateToWidth (name, font, (float) titleSpaceWidth),
                    juce::Rectangle<float> ((float) (width / 2 - titleSpaceWidth / 2), (float) (height / 2) - fh / 2.0f,
                                            (float) titleSpaceWidth, fh),
                    juce::Justification::centred, false);
    }
}
