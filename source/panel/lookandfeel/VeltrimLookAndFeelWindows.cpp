// Window-level and list-level drawing of the main look and feel: title bars and their buttons,
// alert boxes, menus, scroll bars, text editors, tree views, file rows and table headers.

#include "VeltrimLookAndFeel.h"
#include "VeltrimLookAndFeelShared.h"
#include "VeltrimResources.h"

namespace
{
    // Gives the one-character text for a title bar button. A type outside JUCE's three gives an
    // empty string, so such a button has a blank image.
    juce::String windowButtonLabel (int buttonType)
    {
        switch (buttonType)
        {
            case juce::DocumentWindow::minimiseButton:
                return "_";
            case juce::DocumentWindow::maximiseButton:
                return "+";
            case juce::DocumentWindow::closeButton:
                return "x";
            default:
                return {};
        }
    }

    // Centres the label on (10, 10), the middle of the 20 x 20 images that both callers make. The
    // box is a square with the font's height as its side: a height of 14 gives a box from 3 to 17
    // both ways. A change to the image size must be matched here. The last argument keeps a glyph
    // wider than the box from being replaced by dots.
    void drawWindowButtonLabel (juce::Graphics& g, int buttonType, juce::Colour colour)
    {
        const auto font = getWidgetTextFont();
        const float fh = font.getHeight();
        g.setColour (colour);
        g.setFont (font);
        g.drawText (windowButtonLabel (buttonType), juce::Rectangle<float> (10.0f - fh / 2.0f, 10.0f - fh / 2.0f, fh, fh),
                    juce::Justification::centred, false);
    }

    // The image cache decodes the embedded data on the first call and hands back the same image
    // while it stays cached, so repaints do not decode it each time. Data that cannot be decoded
    // gives an invalid image, which the caller tests for.
    juce::Image getAlertLogo()
    {
        return juce::ImageCache::getFromMemory (VeltrimResources::logoSplashPng, VeltrimResources::logoSplashPngSize);
    }
}

//==============================================================================
void VeltrimLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int width, int height,
                                                     int, int titleSpaceW, const juce::Image*, bool)
{
    // A window given this look shows the drawn title bar. Recreating the window's peer while
    // it paints is not safe, so the switch happens just after the paint.
    if (window.isUsingNativeTitleBar())
    {
        // The callback runs later from the message loop, when the window may already be deleted;
        // the safe pointer is null by then instead of dangling.
        juce::Component::SafePointer<juce::DocumentWindow> safeWindow (&window);
        // Several paints may each post a callback before the first one runs. The later ones find
        // the native bar already off, and setting the same value again does nothing.
        juce::MessageManager::callAsync ([safeWindow]
                                         {
            if (safeWindow != nullptr)
                safeWindow->setUsingNativeTitleBar (false); });
    }

    if (width <= 0 || height <= 0)
        return;

    g.setColour (getDeepBackgroundColour());
    g.fillRect (0, 0, width, height);
    VeltrimLookAndFeelShared::drawTitleText (g, window.getName(), width, height, titleSpaceW);
}

// The caller, JUCE's DocumentWindow, takes ownership of the returned button.
juce::Button* VeltrimLookAndFeel::createDocumentWindowButton (int buttonType)
{
    auto* button = new juce::ImageButton ("Button");
    const auto over = createWindowButtonOverImage (buttonType);

    // The button takes the 20 x 20 size of its image and does not rescale it afterwards. The
    // transparent overlays leave the images in the colours they were drawn with, and hover and
    // pressed share one image.
    button->setImages (true, false, true,
                       createWindowButtonImage (buttonType), 1.0f, juce::Colours::transparentBlack,
                       over, 1.0f, juce::Colours::transparentBlack,
                       over, 1.0f, juce::Colours::transparentBlack);
    return button;
}

juce::Image VeltrimLookAndFeel::createWindowButtonImage (int buttonType)
{
    // The last argument clears the pixels to transparent, so that the title bar shows around the
    // glyph.
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (image);
    drawWindowButtonLabel (g, buttonType, getMidGreyColour());
    return image;
}

// The hover image differs from the normal one in a lighter label and in two vertical lines at its
// sides that fade out towards the top and bottom.
juce::Image VeltrimLookAndFeel::createWindowButtonOverImage (int buttonType)
{
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (image);
    drawWindowButtonLabel (g, buttonType, juce::Colours::whitesmoke);

    // The gradient runs down the image from y = 0 to y = 20, transparent at both ends. The stop at
    // 0.5 puts full grey at y = 10, so at y = 5 the lines are about half faded.
    juce::ColourGradient edge (juce::Colours::transparentBlack, 0.0f, 0.0f, juce::Colours::transparentBlack, 0.0f, 20.0f, false);
    edge.addColour (0.5, getMidGreyColour());
    g.setGradientFill (edge);
    g.drawLine (0.5f, 0.0f, 0.5f, 20.0f, 1.0f);
    g.drawLine (19.5f, 0.0f, 19.5f, 20.0f, 1.0f);
    return image;
}

//==============================================================================
void VeltrimLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                       juce::TextLayout& textLayout)
{
    g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillAll (juce::Colours::black);

    const auto type = alert.getAlertType();

    if (type == juce::MessageBoxIconType::WarningIcon)
    {
        // The faded logo stands in for the warning sign, cut by the box's edges.
        const auto logo = getAlertLogo();

        if (logo.isValid())
        {
            // Restores the graphics state at the end of the block, so that the opacity of 0.2
            // stays with the logo.
            juce::Graphics::ScopedSaveState state (g);
            g.setOpacity (0.2f);
            // The logo is stretched to 600 x 500 whatever its own proportions and starts at (-300,
            // -100). The box's left edge therefore falls on the logo's middle and its top edge a
            // fifth of the way down, and a box 300 wide shows just the right half.
            g.drawImage (logo, -300, -100, 600, 500, 0, 0, logo.getWidth(), logo.getHeight());
        }
    }
    else if (type == juce::MessageBoxIconType::InfoIcon || type == juce::MessageBoxIconType::QuestionIcon)
    {
        // The icon is at most 130 across and smaller in a low box: a height of 90 gives 110.
        int iconSize = juce::jmin (130, alert.getHeight() + 20);

        // Extra components or a third button tie the icon to the text's height as well, which
        // limits how far it reaches down behind them: text 40 high allows 90 at most.
        if (alert.containsAnyExtraComponents() || alert.getNumButtons() > 2)
            iconSize = juce::jmin (iconSize, textArea.getHeight() + 50);

        // A tenth of the icon lies beyond the top and left edges and is cut off there. A size of
        // 130 gives a start at -13 and an end at 117.
        const juce::Rectangle<float> iconArea ((float) (-iconSize / 10), (float) (-iconSize / 10), (float) iconSize, (float) iconSize);
        const bool info = type == juce::MessageBoxIconType::InfoIcon;

        juce::Path icon;
        icon.addEllipse (iconArea);

        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (juce::Font (iconArea.getHeight() * 0.9f, juce::Font::bold), info ? "i" : "?",
                              iconArea.getX(), iconArea.getY(), iconArea.getWidth(), iconArea.getHeight(),
                              juce::Justification::centred, false);
        // The letter's outline joins the ellipse in the same path, which the fill rule set next
        // depends on.
        glyphs.createPath (icon);
        // Even-odd filling turns the letter, which lies inside the ellipse, into a hole. With
        // non-zero winding the result would hang on the direction of the outlines, and the letter
        // could vanish into the disc.
        icon.setUsingNonZeroWinding (false);

        // The first byte is the alpha: 0x60 (about 38 %) for the blue information icon, 0x40 (25
        // %) for the amber question.
        g.setColour (juce::Colour (info ? 0x605555ffu : 0x40b69900u));
        g.fillPath (icon);
    }

    // Every type except NoIcon moves the text 80 to the right, clear of much of the icon. The
    // width shrinks by the same amount, so the right edge stays put: a text area 300 wide at x =
    // 20 becomes 220 wide at x = 100, still ending at 320.
    const int indent = type == juce::MessageBoxIconType::NoIcon ? 0 : 80;

    // The text is white whatever colour the box was given for it.
    for (int i = 0; i < textLayout.getNumLines(); ++i)
        for (auto* run : textLayout.getLine (i).runs)
            run->colour = juce::Colours::white;

    textLayout.draw (g, juce::Rectangle<int> (textArea.getX() + indent, textArea.getY(),
                                              textArea.getWidth() - indent, textArea.getHeight())
                            .toFloat());

    // The outline comes last, so that the logo or icon reaching over the edges does not cover it.
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRect (0, 0, alert.getWidth(), alert.getHeight(), 1);
}

//==============================================================================
void VeltrimLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    VeltrimLookAndFeelShared::drawPopupMenuBackground (g, width, height);
}

void VeltrimLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                            bool isSeparator, bool, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                            const juce::String& text, const juce::String& shortcutKeyText,
                                            const juce::Drawable*, const juce::Colour*)
{
    // The tick image is built anew for each ticked item drawn; an unticked item passes a null
    // image. The item's active state, its icon and its own text colour are not handed on.
    VeltrimLookAndFeelShared::drawPopupMenuItem (g, area, isSeparator, isHighlighted, hasSubMenu, text, shortcutKeyText,
                                                 isTicked ? createTickImage() : juce::Image());
}

void VeltrimLookAndFeel::drawMenuBarBackground (juce::Graphics& g, int width, int height, bool, juce::MenuBarComponent&)
{
    VeltrimLookAndFeelShared::drawMenuBarBackground (g, width, height);
}

void VeltrimLookAndFeel::drawMenuBarItem (juce::Graphics& g, int width, int height, int, const juce::String& itemText,
                                          bool isMouseOverItem, bool isMenuOpen, bool, juce::MenuBarComponent&)
{
    VeltrimLookAndFeelShared::drawMenuBarItem (g, width, height, itemText, isMouseOverItem, isMenuOpen);
}

juce::Image VeltrimLookAndFeel::createTickImage()
{
    return VeltrimLookAndFeelShared::createTickImage();
}

//==============================================================================
void VeltrimLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool, bool)
{
    // The hover and pressed states are not handed on, so the bar looks the same in all of them.
    VeltrimLookAndFeelShared::drawScrollbar (g, x, y, width, height, isScrollbarVertical, thumbStartPosition, thumbSize);
}

// Draws an arrow along the middle 60 % of the button. JUCE numbers the directions clockwise from
// the top: 0 up, 1 right, 2 down, 3 left, the last handled by the default case.
void VeltrimLookAndFeel::drawScrollbarButton (juce::Graphics& g, juce::ScrollBar&, int width, int height,
                                              int buttonDirection, bool, bool, bool shouldDrawButtonAsDown)
{
    if (width <= 0 || height <= 0)
        return;

    const float w = (float) width;
    const float h = (float) height;
    // Integer division puts the arrow's axis on a whole pixel: a width of 15 gives 7, not 7.5.
    const float midX = (float) (width / 2);
    const float midY = (float) (height / 2);

    juce::Line<float> arrow;

    switch (buttonDirection)
    {
        case 0:
            // The line runs from tail to tip. In a 20 x 20 button this is from (10, 16) to (10,
            // 4), pointing up because y grows downwards.
            arrow = { midX, 0.8f * h, midX, 0.2f * h };
            break;
        case 1:
            arrow = { 0.2f * w, midY, 0.8f * w, midY };
            break;
        case 2:
            arrow = { midX, 0.2f * h, midX, 0.8f * h };
            break;
        default:
            arrow = { 0.8f * w, midY, 0.2f * w, midY };
            break;
    }

    g.setColour (shouldDrawButtonAsDown ? getSurfaceColour().brighter (0.5f) : getSurfaceColour());
    // A shaft thickness of 0 leaves just the triangular head to be seen, at most 10 wide and 10
    // long.
    g.drawArrow (arrow, 0.0f, 10.0f, 10.0f);
}

//==============================================================================
void VeltrimLookAndFeel::fillTextEditorBackground (juce::Graphics&, int, int, juce::TextEditor& editor)
{
    // Text fields show the surface behind them. Setting a colour that the editor already has
    // changes nothing, so only the first paint repaints.
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    // These colours are set again at each paint, so a different text colour given to the editor
    // elsewhere lasts only until it is next painted.
    editor.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    editor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
}

// Left empty on purpose of the override: no outline is drawn, whether or not the editor has the
// focus.
void VeltrimLookAndFeel::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&)
{
}

// Draws a square box centred in the area, with a minus in it for an open item and a plus for a
// closed one.
void VeltrimLookAndFeel::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area,
                                                   juce::Colour, bool isOpen, bool)
{
    const int w = (int) area.getWidth();
    const int h = (int) area.getHeight();
    // The cap of 16 keeps the box from growing in tall rows; an area less than a pixel wide or
    // high gives 0 and draws nothing.
    const int side = juce::jmin (16, w, h);

    if (side <= 0)
        return;

    // Odd sizes give the bars a middle pixel.
    const int b = ((side * 2) / 3) | 1;
    // A 20 x 20 area gives side 16 and b = 10 | 1 = 11, so the box starts 4 pixels in from the
    // area's corner.
    const int x = (int) area.getX() + ((w - b) >> 1);
    const int y = (int) area.getY() + ((h - b) >> 1);

    g.setColour (juce::Colours::black);
    g.fillRect (x, y, b, b);
    g.setColour (juce::Colours::cornflowerblue);
    g.drawRect (x, y, b, b, 1);

    // For b = 11 the bars are 6 long and cross at pixel 5 of the box, each starting 2 pixels in.
    const int length = b / 2 + 1;
    const int centre = b / 2;

    g.setColour (juce::Colours::green);
    g.fillRect (x + (b - length) / 2, y + centre, length, 1);

    // The second bar turns the minus into a plus, for an item that can still be opened.
    if (! isOpen)
        g.fillRect (x + centre, y + (b - length) / 2, 1, length);
}

void VeltrimLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                             const juce::String& filename, juce::Image* icon,
                                             const juce::String& fileSizeDescription,
                                             const juce::String& fileTimeDescription,
                                             bool isDirectory, bool isItemSelected, int,
                                             juce::DirectoryContentsDisplayComponent&)
{
    if (width <= 0 || height <= 0)
        return;

    const float h = (float) height;

    if (isItemSelected)
        g.fillAll (juce::Colours::cornflowerblue.withAlpha (0.2f));

    if (icon != nullptr && icon->isValid())
    {
        // The icon is fitted into a box 28 wide with 2 pixels free above and below. A smaller icon
        // keeps its size instead of being blown up.
        g.drawImageWithin (*icon, 2, 2, 28, height - 4,
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);
    }
    else
    {
        // Without a usable icon every row gets this folder outline, files included. Its
        // coordinates are fixed, 3 to 26 across and 3 to 20 down, so it stays left of the text at
        // x = 32 but does not scale with the row.
        juce::Path folder;
        folder.startNewSubPath (3.0f, 3.0f);
        folder.lineTo (13.0f, 3.0f);
        folder.lineTo (15.0f, 10.0f);
        folder.lineTo (26.0f, 10.0f);
        folder.lineTo (26.0f, 20.0f);
        folder.lineTo (3.0f, 20.0f);
        folder.closeSubPath();

        g.setColour (juce::Colours::cornflowerblue.withAlpha (0.4f));
        g.strokePath (folder, juce::PathStrokeType (2.0f));
    }

    g.setColour (findColour (juce::DirectoryContentsDisplayComponent::textColourId));
    g.setFont (0.7f * h);

    // Folders have no size or date to show, and a row of 450 or less has little room for them, so
    // the name takes all the width after the icon.
    if (width <= 450 || isDirectory)
    {
        // One line: a long name is squeezed to 0.7 of its width at most before it is cut short.
        g.drawFittedText (filename, 32, 0, width - 32, height, juce::Justification::centredLeft, 1, 0.7f);
        return;
    }

    // The size column starts at 70 % and the date at 80 % of the width. In a row 600 wide the name
    // spans 32 to 420, the size 420 to 472 and the date 480 to 592, the 8 pixels after each column
    // keeping right-aligned texts apart.
    const int sizeX = juce::roundToInt (0.7f * (float) width);
    const int dateX = juce::roundToInt (0.8f * (float) width);

    g.drawFittedText (filename, 32, 0, sizeX - 32, height, juce::Justification::centredLeft, 1, 0.7f);

    g.setFont (0.5f * h);
    g.setColour (juce::Colours::darkgrey);
    g.drawText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, true);
    g.drawText (fileTimeDescription, dateX, 0, width - dateX - 8, height, juce::Justification::centredRight, true);
}

//==============================================================================
void VeltrimLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    const int W = header.getWidth();
    const int H = header.getHeight();

    g.fillAll (juce::Colours::black);

    if (W <= 0 || H <= 0)
        return;

    // The upper half stays black. The gradient starts at mid-height and reaches black on the last
    // pixel row: from 12.5 to 24 in a header 25 high.
    g.setGradientFill (juce::ColourGradient (getDarkBackgroundColour(), 0.0f, (float) H / 2.0f,
                                             juce::Colours::black, 0.0f, (float) (H - 1), false));
    // The rectangle is as high as the header and so runs past its bottom, where the clip region
    // ends it.
    g.fillRect (0, H / 2, W, H);

    g.setColour (juce::Colour (0x33000000));
    g.fillRect (0, H - 1, W, 1);

    // Counts visible columns alone, which is also how getColumnPosition numbers them. Each
    // separator takes its column's last pixel and stops one row short, so that the translucent
    // colour is not laid twice on the bottom line.
    for (int i = header.getNumColumns (true); --i >= 0;)
        g.fillRect (header.getColumnPosition (i).getRight() - 1, 0, 1, H - 1);
}

void VeltrimLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header,
                                                const juce::String& columnName, int, int width, int height,
                                                bool isMouseOver, bool isMouseDown, int columnFlags)
{
    const auto highlightColour = header.findColour (juce::TableHeaderComponent::highlightColourId);

    // Pressed wins over hover, which shows the same highlight at 62.5 % of its alpha.
    if (isMouseDown)
        g.fillAll (highlightColour);
    else if (isMouseOver)
        g.fillAll (highlightColour.withMultipliedAlpha (0.625f));

    juce::Rectangle<int> area (width, height);
    area.reduce (4, 0);

    // An unsorted column has neither flag set and keeps the full width for its name.
    if ((columnFlags & (juce::TableHeaderComponent::sortedForwards | juce::TableHeaderComponent::sortedBackwards)) != 0)
    {
        juce::Path sortArrow;
        // y grows downwards, so an apex at -0.8 points up for a forward sort and 0.8 points down
        // for a backward one. Only the shape matters, since the path is scaled to its place below.
        sortArrow.addTriangle (0.0f, 0.0f,
                               0.5f, (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0 ? -0.8f : 0.8f,
                               1.0f, 0.0f);

        g.setColour (juce::Colour (0x99000000));
        // removeFromRight also shortens area, so the name drawn afterwards cannot run under the
        // arrow. With width 100 and height 24, area spans 4 to 96; the arrow gets the 12 pixels
        // from 84, trimmed to 8 x 20, and the name keeps 4 to 84.
        g.fillPath (sortArrow, sortArrow.getTransformToScaleToFit (area.removeFromRight (height / 2).reduced (2).toFloat(), true));
    }

    g.setColour (juce::Colours::cornflowerblue);
    g.setFont (juce::Font ((float) height * 0.5f, juce::Font::bold));
    g.drawFittedText (columnName, area, juce::Justification::centredLeft, 1);
}
