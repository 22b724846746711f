/*
 * Draws each named transport button picture and checks chosen pixels instead of comparing whole
 * images. A table pairs every picture name with a state, points inside its symbol and points
 * beside it. One test walks that table and lets the state decide the expected symbol colour,
 * background and edge. The other passes names outside the table and expects a clear picture of the
 * same size.
 */
#include <panel/widgets/TransportButtonImage.h>
#include <gui/VeltrimGuiHelpers.h>
#include <gtest/gtest.h>

#include "PaintTestHelpers.h"

using namespace PaintTestHelpers;

namespace
{
    enum class State
    {
        normal,
        hover,
        down
    };

    // The points are fixed pixel positions in a 100 by 100 picture, so they hold for that size
    // only.
    struct PictureCase
    {
        const char* name;
        State state;
        std::vector<juce::Point<int>> symbol; // pixels inside the symbol
        std::vector<juce::Point<int>> around; // pixels beside it, outside every shape
    };

    // Pixels chosen well inside or well outside the shapes, so that edge smoothing never decides.
    const std::vector<juce::Point<int>> playSymbol { { 40, 50 }, { 33, 30 }, { 60, 50 } };
    const std::vector<juce::Point<int>> playAround { { 75, 50 }, { 22, 50 }, { 50, 25 } };
    // The gap at (50, 50), listed as clear below, tells the two bars from the play sign, which
    // covers the centre.
    const std::vector<juce::Point<int>> pauseSymbol { { 35, 50 }, { 65, 50 }, { 35, 25 }, { 65, 75 } };
    const std::vector<juce::Point<int>> pauseAround { { 50, 50 }, { 25, 50 }, { 75, 50 }, { 35, 85 } };
    const std::vector<juce::Point<int>> skipEndSymbol { { 30, 50 }, { 75, 50 }, { 75, 25 } };
    const std::vector<juce::Point<int>> skipEndAround { { 65, 50 }, { 15, 50 }, { 85, 50 } };
    // These are the skip end points turned half a circle, (x, y) to (100 - x, 100 - y): (75, 25)
    // becomes (25, 75). Move a point in one pair of lists and its partner has to follow.
    const std::vector<juce::Point<int>> skipStartSymbol { { 70, 50 }, { 25, 50 }, { 25, 75 } };
    const std::vector<juce::Point<int>> skipStartAround { { 35, 50 }, { 15, 50 }, { 85, 50 } };

    const PictureCase pictureCases[] = {
        { "play_normal", State::normal, playSymbol, playAround },
        { "play_hover", State::hover, playSymbol, playAround },
        // Pressed, the play button shows a pause sign.
        { "play_down", State::down, pauseSymbol, pauseAround },
        { "skip_start_normal", State::normal, skipStartSymbol, skipStartAround },
        { "skip_start_hover", State::hover, skipStartSymbol, skipStartAround },
        { "skip_start_down", State::down, skipStartSymbol, skipStartAround },
        { "skip_end_normal", State::normal, skipEndSymbol, skipEndAround },
        { "skip_end_hover", State::hover, skipEndSymbol, skipEndAround },
        { "skip_end_down", State::down, skipEndSymbol, skipEndAround },
    };

    // An image without pixels also counts as transparent, so callers check the size separately.
    bool isFullyTransparent (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;

        return true;
    }
}

TEST (TransportButtonImage, EachOfTheNinePicturesShowsItsSymbolInItsState)
{
    const auto pressedBlue = juce::Colours::cornflowerblue.withBrightness (1.0f);
    const auto pressedBackground = juce::Colours::black.withAlpha (0.4f);

    for (const auto& c : pictureCases)
    {
        SCOPED_TRACE (c.name);
        const auto image = drawTransportButtonImage (c.name);
        // Reading a pixel outside an image gives a transparent colour, so a smaller picture could
        // pass the clear-pixel checks by accident. A failure here ends the whole test, leaving
        // later pictures unchecked.
        ASSERT_EQ (image.getWidth(), 100);
        ASSERT_EQ (image.getHeight(), 100);

        for (const auto point : c.symbol)
            EXPECT_TRUE (pixelIs (image, point.x, point.y, c.state == State::down ? pressedBlue : getMidGreyColour(), 4));

        // Beside the symbol: nothing, or the pressed state's dark background.
        for (const auto point : c.around)
        {
            if (c.state == State::down)
                EXPECT_TRUE (pixelIs (image, point.x, point.y, pressedBackground, 4));
            else
                EXPECT_EQ (image.getPixelAt (point.x, point.y).getAlpha(), 0) << point.toString();
        }

        // Hovered and pressed pictures have a shaded outline along their edges; the normal one
        // leaves the edges clear.
        const auto topEdge = image.getPixelAt (50, 1);
        const auto leftEdge = image.getPixelAt (1, 50);

        if (c.state == State::normal)
        {
            EXPECT_EQ (topEdge.getAlpha(), 0);
            EXPECT_EQ (leftEdge.getAlpha(), 0);
        }
        else
        {
            // The pressed background alone has an alpha of about 102 (0.4 * 255), so a limit of
            // 110 passes only if the outline adds to it. Hovered pictures have no background, so
            // 30 is enough.
            EXPECT_GT (topEdge.getAlpha(), c.state == State::down ? 110 : 30) << topEdge.toString();
            EXPECT_GT (leftEdge.getAlpha(), c.state == State::down ? 110 : 30) << leftEdge.toString();
            // Alpha alone would accept a light outline too; this requires a dark one.
            EXPECT_LT (topEdge.getBrightness(), 0.3f);
        }
    }
}

TEST (TransportButtonImage, AnyOtherNameGivesAClearPicture)
{
    // Names must match exactly: a capital letter, a missing state, an unknown button or a trailing
    // space each gives no symbol.
    for (const auto* name : { "", "Play_normal", "play", "stop_normal", "play_normal " })
    {
        SCOPED_TRACE (name);
        const auto image = drawTransportButtonImage (name);
        EXPECT_EQ (image.getWidth(), 100);
        EXPECT_EQ (image.getHeight(), 100);
        EXPECT_TRUE (isFullyTransparent (image));
    }
}
