/*
 * Calls VeltrimLookAndFeel's drawing routines for windows, menus, scrollbars, trees, alerts,
 * editors, file rows and table headers, and checks the pixels they leave. A routine that can run
 * alone is called with plain arguments inside paintRoutine, while whole components go through
 * paintWith. Most tests walk a table of cases and compare "is it drawn" with a flag, so a detail
 * that shows up where it should not fails as well as a missing one. The sample points are chosen
 * clear of text and of other details, and they depend on the sizes given in each test.
 */
#include <panel/lookandfeel/VeltrimLookAndFeel.h>
#include <gtest/gtest.h>

#include "PaintTestHelpers.h"

namespace
{
    using namespace PaintTestHelpers;

    /** The smallest rectangle holding every pixel that is not fully transparent. */
    juce::Rectangle<int> paintedBounds (const juce::Image& image)
    {
        // Stays empty when nothing was painted, which the expander test uses to show that no box
        // was drawn.
        juce::Rectangle<int> bounds;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0)
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                              : bounds.getUnion ({ x, y, 1, 1 });

        return bounds;
    }

    int leftmostPixelLike (const juce::Image& image, juce::Colour wanted, juce::Rectangle<int> area)
    {
        // Goes column by column, so the first match is the leftmost one whatever its row.
        for (int x = area.getX(); x < area.getRight(); ++x)
            for (int y = area.getY(); y < area.getBottom(); ++y)
                if (near (image.getPixelAt (x, y), wanted, 40))
                    return x;

        // No match gives -1, which is below any real column, so a caller's lower bound fails too.
        return -1;
    }

    // The tolerance is passed on to near(); the tests raise it to 60 for text, whose smoothed
    // strokes hold few pixels of the pure colour.
    int countPixelsLike (const juce::Image& image, juce::Colour wanted, juce::Rectangle<int> area, int tolerance = 40)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (near (image.getPixelAt (x, y), wanted, tolerance))
                    ++count;

        return count;
    }
}

//==============================================================================
TEST (VeltrimLookAndFeelWindows, ConstructionColours)
{
    VeltrimLookAndFeel lookAndFeel;
    // The look-and-feel has only just been built and no component is involved, so these colours
    // have to be set by its constructor.
    EXPECT_EQ (lookAndFeel.findColour (juce::AlertWindow::backgroundColourId), getDeepBackgroundColour());
    EXPECT_EQ (lookAndFeel.findColour (juce::AlertWindow::textColourId), juce::Colour (200, 200, 200));
    EXPECT_EQ (lookAndFeel.findColour (juce::AlertWindow::outlineColourId), juce::Colours::white);
    EXPECT_EQ (lookAndFeel.findColour (juce::DirectoryContentsDisplayComponent::textColourId), juce::Colours::whitesmoke);
    EXPECT_EQ (lookAndFeel.findColour (juce::DirectoryContentsDisplayComponent::highlightColourId), juce::Colours::red);
}

TEST (VeltrimLookAndFeelWindows, TitleBarFillAndButtons)
{
    VeltrimLookAndFeel lookAndFeel;
    // The last argument keeps the window off the desktop; it is only painted into an image.
    juce::DocumentWindow window ("Title", juce::Colours::red, juce::DocumentWindow::allButtons, false);
    window.setLookAndFeel (&lookAndFeel);
    window.setSize (300, 200);

    const auto image = paintWith (lookAndFeel, window);
    window.setLookAndFeel (&lookAndFeel);

    // The title bar is the deep background, the window below it keeps its own colour.
    EXPECT_TRUE (pixelIs (image, 5, window.getTitleBarHeight() / 2, getDeepBackgroundColour(), 4));
    EXPECT_TRUE (pixelIs (image, 150, 150, juce::Colours::red, 4));
    // The window is finished with here; the buttons below are asked from the look-and-feel
    // directly.
    window.setLookAndFeel (nullptr);

    for (const auto type : { juce::DocumentWindow::minimiseButton, juce::DocumentWindow::maximiseButton,
                             juce::DocumentWindow::closeButton })
    {
        SCOPED_TRACE (type);
        // The caller owns the button that is returned, so it is held in a unique_ptr and freed on
        // every pass, even when an assertion leaves the test early.
        std::unique_ptr<juce::Button> button (lookAndFeel.createDocumentWindowButton (type));
        auto* imageButton = dynamic_cast<juce::ImageButton*> (button.get());
        // The image getters below need a real ImageButton, so a failed cast must stop the test
        // rather than be followed through a null pointer.
        ASSERT_NE (imageButton, nullptr);
        EXPECT_EQ (imageButton->getName(), "Button");
        EXPECT_EQ (imageButton->getWidth(), 20);
        EXPECT_EQ (imageButton->getHeight(), 20);

        const auto normal = imageButton->getNormalImage();
        const auto over = imageButton->getOverImage();
        ASSERT_TRUE (normal.isValid());
        // The label sits in the middle; the hovered face adds grey edges faded at both ends.
        EXPECT_GT (paintedBounds (normal).getCentreX(), 6);
        // The face is 20 pixels wide, so a centre from 7 to 13 counts as the middle.
        EXPECT_LT (paintedBounds (normal).getCentreX(), 14);
        EXPECT_EQ (normal.getPixelAt (0, 10).getAlpha(), 0);
        // Row 10 is halfway down the left edge, where the grey is strongest, and row 0 is its
        // faded end. The normal face has nothing at that same edge pixel.
        EXPECT_GT (over.getPixelAt (0, 10).getAlpha(), 60);
        EXPECT_LT (over.getPixelAt (0, 0).getAlpha(), 20);
        EXPECT_EQ (imageButton->getDownImage().getPixelAt (0, 10), over.getPixelAt (0, 10));
    }
}

TEST (VeltrimLookAndFeelWindows, PopupMenuItems)
{
    VeltrimLookAndFeel lookAndFeel;
    const int w = 200, h = 24;

    struct Case
    {
        // The first four are the states handed to the routine; filled says whether the highlight
        // is expected.
        bool separator, highlighted, ticked, subMenu;
        bool filled;
    };
    // clang-format off
    const Case cases[] =
    {
        { false, false, false, false, false },
        { false, true,  false, false, true  },
        // A highlighted separator gets no highlight.
        { true,  true,  false, false, false },
        { false, false, true,  true,  false },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.separator) + juce::String ((int) c.highlighted) + juce::String ((int) c.ticked) + juce::String ((int) c.subMenu));
        const auto image = paintRoutine (w, h, [&] (juce::Graphics& g)
                                         { lookAndFeel.drawPopupMenuItem (g, { 0, 0, w, h }, c.separator, true, c.highlighted, c.ticked, c.subMenu,
                                                                          c.separator ? "" : "Item", "", nullptr, nullptr); });

        // The point (170, 2) is near the top of the row, left of the arrow's strip, which starts
        // at 185, and well right of the short text, so only the highlight can colour it.
        EXPECT_EQ (near (image.getPixelAt (w - 30, 2), getSurfaceColour()), c.filled) << image.getPixelAt (w - 30, 2).toString();

        // The tick's long stroke crosses the row's middle a few pixels in; the sub-menu arrow
        // points right at the end of the row.
        EXPECT_EQ (countPixelsLike (image, juce::Colours::cornflowerblue, { 5, h / 2 - 5, 10, 10 }) > 3, c.ticked);
        // The strip covers the last 15 pixels of the row. More than three matching pixels count as
        // an arrow, and a row without a sub-menu must stay at three or fewer.
        EXPECT_EQ (countPixelsLike (image, juce::Colours::cornflowerblue, { w - 15, 0, 15, h }) > 3, c.subMenu);
    }

    const auto background = paintRoutine (w, 100, [&] (juce::Graphics& g)
                                          { lookAndFeel.drawPopupMenuBackground (g, w, 100); });
    EXPECT_TRUE (pixelIs (background, w / 2, 50, getDeepBackgroundColour()));
    // The edge colour is translucent: it tints the deep background.
    const auto edge = getDeepBackgroundColour().overlaidWith (getSurfaceColour());
    // Checks the left edge at half height; the next line checks the bottom edge, row 99 being the
    // last of 100.
    EXPECT_TRUE (pixelIs (background, 0, 50, edge));
    EXPECT_TRUE (pixelIs (background, w / 2, 99, edge));
    EXPECT_TRUE (pixelIs (background, w / 2, 0, getDeepBackgroundColour())) << "the top edge lies above the menu";
}

TEST (VeltrimLookAndFeelWindows, MenuBarItems)
{
    VeltrimLookAndFeel lookAndFeel;
    juce::MenuBarComponent bar;

    for (const bool over : { false, true })
    {
        // The hover flag is passed for both the item and the bar, with the menu itself closed.
        const auto image = paintRoutine (60, 20, [&] (juce::Graphics& g)
                                         { lookAndFeel.drawMenuBarItem (g, 60, 20, 0, "File", over, false, over, bar); });

        // Pixel (1, 1) is in the corner, away from the text. An item that is not hovered must
        // leave it transparent, so that the bar's own background shows through.
        if (over)
            EXPECT_TRUE (pixelIs (image, 1, 1, getDarkBackgroundColour().darker (0.2f), 4));
        else
            EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    }

    const auto background = paintRoutine (60, 20, [&] (juce::Graphics& g)
                                          { lookAndFeel.drawMenuBarBackground (g, 60, 20, false, bar); });
    EXPECT_TRUE (pixelIs (background, 30, 10, getDarkBackgroundColour(), 2));
}

TEST (VeltrimLookAndFeelWindows, ScrollbarThumbAndButtons)
{
    VeltrimLookAndFeel lookAndFeel;
    // The same vertical scrollbar is used for the horizontal drawing as well: the direction comes
    // from the argument to drawScrollbar.
    juce::ScrollBar scrollbar (true);

    const auto vertical = paintRoutine (12, 100, [&] (juce::Graphics& g)
                                        { lookAndFeel.drawScrollbar (g, scrollbar, 0, 0, 12, 100, true, 20, 40, false, false); });
    // The thumb starts at 20 and is 40 long, so it ends at 60. Position 40 is its middle and 80 is
    // past its end, where nothing may be filled.
    EXPECT_TRUE (pixelIs (vertical, 6, 40, getSurfaceColour()));
    EXPECT_EQ (vertical.getPixelAt (6, 80).getAlpha(), 0);
    EXPECT_GT (vertical.getPixelAt (0, 50).getAlpha(), 30) << "outline";

    const auto horizontal = paintRoutine (100, 12, [&] (juce::Graphics& g)
                                          { lookAndFeel.drawScrollbar (g, scrollbar, 0, 0, 100, 12, false, 20, 40, false, false); });
    EXPECT_TRUE (pixelIs (horizontal, 40, 6, getSurfaceColour()));
    EXPECT_EQ (horizontal.getPixelAt (80, 6).getAlpha(), 0);

    // Up arrows widen toward the bottom, down arrows toward the top.
    struct Case
    {
        int direction;
        juce::Point<int> inside, outside;
    };
    // Each pair of points lies to one side of the arrow's axis, where only the wide end reaches.
    // For direction 0, (6, 13) is inside near the base, while (6, 7) is already beside the
    // narrowing tip. Direction 2 swaps the two, and directions 3 and 1 do the same along x.
    const Case cases[] = { { 0, { 6, 13 }, { 6, 7 } }, { 2, { 6, 7 }, { 6, 13 } }, { 3, { 13, 6 }, { 7, 6 } }, { 1, { 7, 6 }, { 13, 6 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.direction);

        for (const bool pressed : { false, true })
        {
            const auto image = paintRoutine (20, 20, [&] (juce::Graphics& g)
                                             { lookAndFeel.drawScrollbarButton (g, scrollbar, 20, 20, c.direction, true, false, pressed); });

            // The arrow's edges are smoothed: compare the colour, not the coverage.
            const auto colour = pressed ? getSurfaceColour().brighter (0.5f) : getSurfaceColour();
            const auto pixel = image.getPixelAt (c.inside.x, c.inside.y);
            // Pixels are stored with their colour multiplied by alpha, so a nearly clear one gives
            // back only a coarse colour. Enough coverage is required before the colour is
            // compared.
            EXPECT_GT (pixel.getAlpha(), 40);
            // The alpha is replaced by the expected one, which leaves only red, green and blue to
            // differ.
            EXPECT_TRUE (near (pixel.withAlpha (colour.getAlpha()), colour, 8)) << pixel.toString();
            EXPECT_EQ (image.getPixelAt (c.outside.x, c.outside.y).getAlpha(), 0);
        }
    }
}

TEST (VeltrimLookAndFeelWindows, TreeviewExpanderBoxes)
{
    VeltrimLookAndFeel lookAndFeel;

    struct Case
    {
        int w, h, side;
    };
    // The side depends on the shorter edge. All five agree with 0.7 of that edge, the edge counted
    // as 16 at most, rounded and then made odd: 9 gives 6.3, so 6, so 7; 12 gives 8.4, so 8, so 9;
    // 30 counts as 16 and gives 11.
    const Case cases[] = { { 16, 16, 11 }, { 30, 30, 11 }, { 9, 9, 7 }, { 12, 20, 9 }, { 20, 13, 9 } };

    for (const auto& c : cases)
    {
        for (const bool open : { false, true })
        {
            SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h) + (open ? " open" : " closed"));
            const auto image = paintRoutine (c.w, c.h, [&] (juce::Graphics& g)
                                             { lookAndFeel.drawTreeviewPlusMinusBox (g, juce::Rectangle<float> (0.0f, 0.0f, (float) c.w, (float) c.h),
                                                                                     juce::Colours::white, open, false); });

            const auto box = paintedBounds (image);
            EXPECT_EQ (box.getWidth(), c.side);
            EXPECT_EQ (box.getHeight(), c.side);
            // The division drops the remainder, so with an odd amount of spare room the box sits
            // half a pixel towards the top left: (16 - 11) / 2 = 2.
            EXPECT_EQ (box.getX(), (c.w - c.side) / 2);
            EXPECT_EQ (box.getY(), (c.h - c.side) / 2);
            EXPECT_TRUE (pixelIs (image, box.getX(), box.getY(), juce::Colours::cornflowerblue, 2));

            // An odd side has one middle pixel: 11 / 2 = 5, with five pixels on either side. Both
            // bars of a plus cross there, so the checks sample one pixel beside it to tell them
            // apart.
            const int centre = c.side / 2;
            // The level bar is present in both states, as the minus of an open item and as part of
            // the plus of a closed one.
            EXPECT_TRUE (pixelIs (image, box.getX() + centre - 1, box.getY() + centre, juce::Colours::green, 2));
            // Only a closed item shows the plus's upright bar.
            EXPECT_EQ (near (image.getPixelAt (box.getX() + centre, box.getY() + centre - 1), juce::Colours::green, 2), ! open);
        }
    }

    // No room, no box.
    const auto empty = paintRoutine (4, 4, [&] (juce::Graphics& g)
                                     { lookAndFeel.drawTreeviewPlusMinusBox (g, juce::Rectangle<float> (0.0f, 0.0f, 0.0f, 0.0f), juce::Colours::white, false, false); });
    EXPECT_TRUE (paintedBounds (empty).isEmpty());
}

TEST (VeltrimLookAndFeelWindows, AlertIconsTextAndOutline)
{
    VeltrimLookAndFeel lookAndFeel;

    struct Case
    {
        juce::MessageBoxIconType type;
        // The room in pixels that an icon takes to the left of the text.
        int indent;
    };
    const Case cases[] = { { juce::MessageBoxIconType::NoIcon, 0 },
                           { juce::MessageBoxIconType::InfoIcon, 80 },
                           { juce::MessageBoxIconType::WarningIcon, 80 } };

    // Kept outside the loop because the two boxes are compared only after every case has been
    // painted.
    int warningGlow = 0, plainGlow = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.type);
        juce::AlertWindow alert ("Veltrim Message", "Some words to read", c.type);
        alert.setLookAndFeel (&lookAndFeel);
        // Whatever the box's text colour, the text is white.
        alert.setColour (juce::AlertWindow::textColourId, juce::Colours::red);
        alert.addButton ("Ok", 1);
        alert.setLookAndFeel (&lookAndFeel);

        const auto image = paintWith (lookAndFeel, alert);
        // The upper half holds the title and message and leaves out the button at the bottom,
        // whose own label could be mistaken for the text.
        const juce::Rectangle<int> textBand (0, 0, image.getWidth(), image.getHeight() / 2);

        // The whole box is searched, so any use of the red set above would show.
        EXPECT_EQ (countPixelsLike (image, juce::Colours::red, image.getBounds(), 60), 0);
        EXPECT_GT (countPixelsLike (image, juce::Colours::white, textBand, 60), 20);
        EXPECT_TRUE (pixelIs (image, 0, image.getHeight() / 2, juce::Colours::white, 4)) << "outline";

        // Beside an icon the text starts left-justified past the icon's room; without one it
        // is centred.
        if (c.type != juce::MessageBoxIconType::NoIcon)
        {
            const int textAreaLeft = 10;
            // Shrinking the area by 2 cuts off the white outline, which would otherwise be found
            // first, at column 0.
            const int textStart = leftmostPixelLike (image, juce::Colours::white, textBand.reduced (2));
            // With an icon the limits are 10 + 80 - 1 = 89 and, exclusive, 96. The slack to the
            // right allows for the blank space before the first letter's stroke.
            EXPECT_GE (textStart, textAreaLeft + c.indent - 1);
            EXPECT_LT (textStart, textAreaLeft + c.indent + 6);
        }

        // Away from the text and the button, the box is black with, for a warning, the faded logo.
        const juce::Rectangle<int> corner (1, 1, 60, 12);
        // Adds up red, green and blue over a 60 by 12 area that starts at (1, 1), just inside the
        // outline. Pure black adds nothing, so even a very faint logo makes the sum positive.
        int glow = 0;

        for (int y = corner.getY(); y < corner.getBottom(); ++y)
            for (int x = corner.getX(); x < corner.getRight(); ++x)
                glow += image.getPixelAt (x, y).getRed() + image.getPixelAt (x, y).getGreen() + image.getPixelAt (x, y).getBlue();

        if (c.type == juce::MessageBoxIconType::WarningIcon)
            warningGlow = glow;
        else if (c.type == juce::MessageBoxIconType::NoIcon)
            plainGlow = glow;

        alert.setLookAndFeel (nullptr);
    }

    // The plain box must be exactly black there; that is what lets any positive sum for the
    // warning count as the logo.
    EXPECT_EQ (plainGlow, 0);
    EXPECT_GT (warningGlow, 0);
}

TEST (VeltrimLookAndFeelWindows, TextEditorsAreTransparentWithWhiteText)
{
    VeltrimLookAndFeel lookAndFeel;
    juce::TextEditor editor;
    // Red is set on the editor itself, and a component's own colours win over those of its
    // look-and-feel, so a look-and-feel that only registered defaults would still show red.
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::red);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::red);
    editor.setSize (100, 30);

    const auto image = paintWith (lookAndFeel, editor);
    EXPECT_EQ (countPixelsLike (image, juce::Colours::red, image.getBounds(), 60), 0);
    // Read after painting: the editor's own red has been replaced, not just ignored while drawing.
    EXPECT_EQ (editor.findColour (juce::TextEditor::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (editor.findColour (juce::TextEditor::textColourId), juce::Colours::white);
    EXPECT_EQ (editor.findColour (juce::TextEditor::highlightedTextColourId), juce::Colours::white);
}

TEST (VeltrimLookAndFeelWindows, FileRowsShowColumnsOnlyWhenWide)
{
    VeltrimLookAndFeel lookAndFeel;
    // The thread is never started. It and the list exist only because a FileListComponent needs
    // them; the row's name, size and date are passed to the routine as text.
    juce::TimeSliceThread thread ("unused");
    juce::DirectoryContentsList list (nullptr, thread);
    juce::FileListComponent display (list);
    const int h = 20;

    struct Case
    {
        int width;
        bool directory;
        bool selected;
        bool columns;
    };
    // The limit lies between the first two cases: 451 pixels show the columns and 450 do not. A
    // directory shows none even at 600, and being selected does not hide a file's columns.
    const Case cases[] = { { 451, false, false, true }, { 450, false, false, false }, { 600, true, true, false }, { 600, false, true, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + (c.directory ? " dir" : " file"));
        const auto image = paintRoutine (c.width, h, [&] (juce::Graphics& g)
                                         { lookAndFeel.drawFileBrowserRow (g, c.width, h, juce::File(), "name.wav", nullptr, "1.2 MB", "1 Jan 2020",
                                                                           c.directory, c.selected, 0, display); });

        // The size column starts at 70% of the width: 0.7 * 451 = 315.7, so 316, which leaves 135
        // pixels to search for the grey text.
        const int sizeX = juce::roundToInt (0.7f * (float) c.width);
        const juce::Rectangle<int> columns (sizeX, 0, c.width - sizeX, h);
        EXPECT_EQ (countPixelsLike (image, juce::Colour (85, 85, 85), columns, 30) > 5, c.columns);

        // The folder outline stands in for a missing icon; a selected row is tinted.
        EXPECT_GT (image.getPixelAt (3, 12).getAlpha(), 0);
        // The point is close to the top right corner, clear of the texts, so only the tint of a
        // selected row reaches it.
        EXPECT_EQ (image.getPixelAt (c.width - 2, 1).getAlpha() > 0, c.selected);
    }
}

TEST (VeltrimLookAndFeelWindows, TableHeaderBackgroundAndColumns)
{
    VeltrimLookAndFeel lookAndFeel;
    juce::TableHeaderComponent header;
    header.addColumn ("Name", 1, 100);
    header.addColumn ("Size", 2, 60);
    // The columns end at 100 + 60 = 160, so in a header 200 wide the pixels at x = 180 show the
    // background alone.
    header.setSize (200, 30);

    const auto image = paintWith (lookAndFeel, header);

    // Black on top, the dark background fading to black below the middle.
    EXPECT_TRUE (pixelIs (image, 150, 5, juce::Colours::black, 2));
    // The middle of the 30 rows is 15, so row 16 is where the fade has only just begun; the
    // tolerance of 16 covers that first step. Row 27 is near the bottom and must be darker.
    EXPECT_TRUE (pixelIs (image, 180, 16, getDarkBackgroundColour(), 16));
    EXPECT_LT (image.getPixelAt (180, 27).getBrightness(), image.getPixelAt (180, 16).getBrightness());

    // Column names in cornflower blue.
    EXPECT_GT (countPixelsLike (image, juce::Colours::cornflowerblue, { 0, 0, 100, 30 }, 60), 5);
    // The second column covers x from 100 to 159. Searching each column by itself shows that both
    // names are drawn, not one of them twice as strongly.
    EXPECT_GT (countPixelsLike (image, juce::Colours::cornflowerblue, { 100, 0, 60, 30 }, 60), 5);
}
