// Labels, lines and transport controls: widgets that only show something and carry no channel.

#include "PanelTestHelpers.h"
#include "PaintTestHelpers.h"
#include <gui/VeltrimGuiHelpers.h>
#include <panel/widgets/TransportButtonImage.h>
#include <panel/widgets/VeltrimLabel.h>
#include <panel/widgets/VeltrimLine.h>
#include <panel/widgets/VeltrimTransportControl.h>

using PaintTestHelpers::paint;
using PaintTestHelpers::pixelIs;
using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }
}

TEST (TransportControl, ButtonsSitInARowAndShowTheirNinePictures)
{
    Instrument instrument (makeCsd ("transport bounds(10, 10, 100, 40)"));
    auto* transport = dynamic_cast<VeltrimTransportControl*> (instrument.panel->getLayoutWidget (0));
    ASSERT_NE (transport, nullptr);

    struct Case
    {
        juce::ImageButton* button;
        const char* kind;
        juce::Rectangle<int> bounds;
    };

    const Case cases[] = {
        { transport->skipToStartButton.get(), "skip_start", { 6, 6, 25, 27 } },
        { transport->playButton.get(), "play", { 37, 6, 25, 27 } },
        { transport->skipToEndButton.get(), "skip_end", { 68, 6, 25, 27 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        EXPECT_EQ (c.button->getBounds(), c.bounds);

        const juce::String kind (c.kind);
        EXPECT_TRUE (samePixels (c.button->getNormalImage(), drawTransportButtonImage (kind + "_normal")));
        EXPECT_TRUE (samePixels (c.button->getOverImage(), drawTransportButtonImage (kind + "_hover")));
        EXPECT_TRUE (samePixels (c.button->getDownImage(), drawTransportButtonImage (kind + "_down")));
    }

    // Play toggles, and while on shows the pause sign; nothing reaches Csound.
    auto& play = *transport->playButton;
    instrument.processor->getChannelEventQueue().clearEvents();
    play.triggerClick();
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    play.setState (juce::Button::buttonNormal); // a click flashes the button down for a moment
    EXPECT_TRUE (play.getToggleState());
    EXPECT_EQ (instrument.processor->getChannelEventQueue().getEventCount(), 0);

    // The pause sign's bars, scaled into the button: at 35 % and 65 % of its width, blue; the
    // middle, where the play triangle would be, not.
    const auto pressed = paint (play);
    const int middleRow = play.getHeight() / 2;
    const auto blue = juce::Colours::cornflowerblue.withBrightness (1.0f);
    EXPECT_TRUE (pixelIs (pressed, (int) (0.35f * (float) play.getWidth()), middleRow, blue, 40));
    EXPECT_FALSE (PaintTestHelpers::near (pressed.getPixelAt (play.getWidth() / 2, middleRow), blue, 40));

    play.triggerClick();
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    play.setState (juce::Button::buttonNormal);
    EXPECT_FALSE (play.getToggleState());
    EXPECT_TRUE (pixelIs (paint (play), play.getWidth() / 2, middleRow, getMidGreyColour(), 20));
}

TEST (Line, ShowsItsColourOnlyAlongItsBottomAndRightEdgesAtSevenTenthsOpacity)
{
    Instrument instrument (makeCsd ("line bounds(10, 10, 180, 10), colour(255, 0, 0)\nline bounds(10, 40, 180, 2), colour(255, 0, 0)"));
    auto* line = dynamic_cast<VeltrimLine*> (instrument.panel->getLayoutWidget (0));
    auto* thin = dynamic_cast<VeltrimLine*> (instrument.panel->getLayoutWidget (1));
    ASSERT_TRUE (line != nullptr && thin != nullptr);
    EXPECT_NEAR (line->getAlpha(), 0.7f, 0.005f);
    EXPECT_EQ (line->getBounds(), juce::Rectangle<int> (10, 10, 180, 10));

    const auto image = paint (*line);
    const auto edge = juce::Colours::red.withAlpha (0.7f);
    const auto face = getDarkBackgroundColour().withMultipliedAlpha (0.7f);

    EXPECT_TRUE (pixelIs (image, 90, 9, edge, 8));  // the bottom row
    EXPECT_TRUE (pixelIs (image, 179, 5, edge, 8)); // the right column
    EXPECT_TRUE (pixelIs (image, 90, 4, face, 8));  // everything else
    EXPECT_TRUE (pixelIs (image, 5, 5, face, 8));

    // A line of the default 2-pixel height: its colour in the bottom row only.
    const auto thinImage = paint (*thin);
    EXPECT_TRUE (pixelIs (thinImage, 90, 1, edge, 8));
    EXPECT_TRUE (pixelIs (thinImage, 90, 0, face, 8));
}

TEST (Label, DrawsOneLeftAlignedLineAsHighAsItselfInItsFontColour)
{
    Instrument instrument (makeCsd ("label bounds(10, 10, 200, 16), text(\"Level\"), fontcolour(255, 255, 0)\n"
                                    "label bounds(10, 40, 60, 16), text(\"A label much too long for it\")"));
    auto* label = dynamic_cast<VeltrimLabel*> (instrument.panel->getLayoutWidget (0));
    auto* longLabel = dynamic_cast<VeltrimLabel*> (instrument.panel->getLayoutWidget (1));
    ASSERT_TRUE (label != nullptr && longLabel != nullptr);

    const auto image = paint (*label);
    int leftmost = image.getWidth(), rightmost = -1, top = image.getHeight(), bottom = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (PaintTestHelpers::near (image.getPixelAt (x, y), juce::Colours::yellow, 60))
            {
                leftmost = juce::jmin (leftmost, x);
                rightmost = juce::jmax (rightmost, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }

    // At the left edge, in a font 16 pixels high: as wide as the text in that font.
    auto font = getWidgetTextFont();
    font.setHeight (16.0f);
    EXPECT_LE (leftmost, 2);
    EXPECT_NEAR (rightmost - leftmost + 1, font.getStringWidthFloat ("Level"), 4.0f);
    EXPECT_GE (bottom - top + 1, 10) << "the capitals nearly fill the height";

    // A text too long for its label is cut, not squeezed: what shows is as wide as the label.
    const auto cut = paint (*longLabel);
    int inkRight = -1;

    for (int y = 0; y < cut.getHeight(); ++y)
        for (int x = 0; x < cut.getWidth(); ++x)
            if (cut.getPixelAt (x, y).getAlpha() > 128)
                inkRight = juce::jmax (inkRight, x);

    EXPECT_GT (inkRight, 50);
}
