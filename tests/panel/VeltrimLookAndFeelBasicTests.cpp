/*
 * Paints sliders, buttons, a window, menus and labels into off-screen images with
 * VeltrimLookAndFeelBasic and checks single pixels or whole images. The slider tests go through
 * BarSlider, which joins a slider to its look and feel, paints it and feeds it mouse presses;
 * thumbColumns then finds the thumb in the painted image. The other tests use paintWith or call
 * the drawing routines directly. The images made here start transparent, so an alpha of 0 means
 * that nothing was drawn at that pixel.
 */
#include <panel/lookandfeel/VeltrimLookAndFeel.h>
#include <panel/lookandfeel/VeltrimLookAndFeelBasic.h>
#include <gtest/gtest.h>

#include "PaintTestHelpers.h"

namespace
{
    using namespace PaintTestHelpers;

    struct BarSlider
    {
        BarSlider (juce::Slider::SliderStyle style, int width, int height)
        {
            slider.setLookAndFeel (&lookAndFeel);
            slider.setSliderStyle (style);
            slider.setRange (0.0, 1.0, 0.0);
            slider.setSize (width, height);
            VeltrimLookAndFeelBasic::prepareBarSlider (slider);
        }

        // Detaches the look and feel before either member is destroyed, since JUCE expects no
        // component to be using one that is being deleted.
        ~BarSlider() { slider.setLookAndFeel (nullptr); }

        juce::Image paint()
        {
            // An image needs at least one pixel each way, so a slider of zero size still gets
            // something to paint into.
            juce::Image image (juce::Image::ARGB, juce::jmax (1, slider.getWidth()), juce::jmax (1, slider.getHeight()), true);
            juce::Graphics g (image);
            slider.paintEntireComponent (g, false);
            return image;
        }

        // Calls the mouse handlers directly with a made-up left click at x, halfway down the
        // slider, so no window on the desktop is needed. x is in the slider's own pixels.
        void press (float x)
        {
            auto source = juce::Desktop::getInstance().getMainMouseSource();
            const auto now = juce::Time::getCurrentTime();
            const juce::Point<float> position (x, (float) slider.getHeight() / 2.0f);
            const juce::MouseEvent event (source, position, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                          &slider, &slider, now, position, now, 1, false);
            slider.mouseDown (event);
            // Ends the drag that mouseDown began, so the next press on the same slider starts
            // afresh.
            slider.mouseUp (event);
        }

        // Declared before the slider and so destroyed after it, which keeps the look and feel
        // alive for as long as the slider exists.
        VeltrimLookAndFeelBasic lookAndFeel;
        juce::Slider slider;
    };

    /** Columns at the thumb's height above the groove where something opaque is drawn. */
    juce::Range<int> thumbColumns (const juce::Image& image, int row)
    {
        int first = -1, last = -1;

        for (int x = 0; x < image.getWidth(); ++x)
        {
            if (image.getPixelAt (x, row).getAlpha() > 128)
            {
                if (first < 0)
                    first = x;

                last = x;
            }
        }

        // The end is one past the last column, so columns 0 to 13 give the range 0 to 14, with a
        // length of 14. A row with nothing opaque gives an empty range.
        return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
    }
}

//==============================================================================
TEST (VeltrimLookAndFeelBasic, BarThumbRunsAlongTheTrack)
{
    // The thumb is 0.7 of the height; the track is the left 65 % of the width.
    const int W = 200, H = 20;
    // For 200 by 20 the track is 130 wide and the thumb 14, so the thumb's left edge travels from
    // 0 to 116 and stands at 58 for a value of 0.5.
    const float tw = 0.65f * W, s = 0.7f * H;

    struct Case
    {
        juce::Slider::SliderStyle style;
        double value;
        float left;
    };
    // clang-format off
    const Case cases[] =
    {
        { juce::Slider::LinearHorizontal, 0.0, 0.0f },
        { juce::Slider::LinearHorizontal, 1.0, tw - s },
        { juce::Slider::LinearHorizontal, 0.5, 0.5f * (tw - s) },
        // Vertical sliders are laid out like horizontal ones.
        { juce::Slider::LinearVertical,   1.0, tw - s },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.value) + (c.style == juce::Slider::LinearVertical ? " vertical" : ""));
        BarSlider fixture (c.style, W, H);
        fixture.slider.setValue (c.value, juce::dontSendNotification);

        // Row 4 lies above the groove (30 % to 70 % of the height) and inside the thumb.
        const auto columns = thumbColumns (fixture.paint(), 4);
        EXPECT_NEAR (columns.getStart(), c.left, 1.0f);
        EXPECT_NEAR (columns.getEnd(), c.left + s, 1.0f);
    }
}

TEST (VeltrimLookAndFeelBasic, ValueBarGrooveAndTextBox)
{
    BarSlider fixture (juce::Slider::LinearHorizontal, 200, 20);
    fixture.slider.setValue (1.0, juce::dontSendNotification);
    const auto full = fixture.paint();

    fixture.slider.setValue (0.0, juce::dontSendNotification);
    const auto empty = fixture.paint();

    // In the groove, left of the thumb's reach at the maximum: the value bar or the groove.
    EXPECT_GT (full.getPixelAt (60, 10).getBlue(), 150) << full.getPixelAt (60, 10).toString();
    // Column 60 lies clear of the thumb in both images: the thumb covers 0 to 14 at the minimum
    // and 116 to 130 at the maximum.
    EXPECT_TRUE (near (empty.getPixelAt (60, 10), juce::Colour (20, 20, 20), 6)) << empty.getPixelAt (60, 10).toString();
    // Nothing is drawn between the track and the text box.
    EXPECT_EQ (empty.getPixelAt (140, 4).getAlpha(), 0);

    EXPECT_EQ (fixture.slider.getTextBoxPosition(), juce::Slider::TextBoxRight);
    EXPECT_FALSE (fixture.slider.isTextBoxEditable());

    const auto layout = fixture.lookAndFeel.getSliderLayout (fixture.slider);
    // The track ends at 130 and the text box starts at 150, so column 140, tested above, lies in
    // the gap between them.
    EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (150, 2, 50, 15));
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 0, 130, 20));

    // Painting leaves the slider's state alone.
    EXPECT_TRUE (fixture.slider.isEnabled());
    EXPECT_EQ (fixture.slider.getValue(), 0.0);
}

TEST (VeltrimLookAndFeelBasic, PressingTheBarSetsTheValue)
{
    BarSlider fixture (juce::Slider::LinearHorizontal, 200, 20);
    fixture.slider.setRange (0.0, 10.0, 0.0);

    struct Case
    {
        float x;
        double expected;
    };
    // A press counts along the whole track of 130 pixels, not the thumb's travel of 116: 13 / 130
    // * 10 is 1. Each position leads to a value other than the one before, so a press that did
    // nothing would fail.
    const Case cases[] = { { 65.0f, 5.0 }, { 13.0f, 1.0 }, { 0.0f, 0.0 }, { 130.0f, 10.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        fixture.press (c.x);
        EXPECT_NEAR (fixture.slider.getValue(), c.expected, 1.0e-6);
    }
}

TEST (VeltrimLookAndFeelBasic, DegenerateSlidersSurvive)
{
    // No pixels are compared in this loop; the painting only has to finish for sizes that leave
    // the track or thumb little or no room.
    for (auto style : { juce::Slider::LinearHorizontal, juce::Slider::LinearVertical })
        for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (1, 1), juce::Point<int> (200, 0), juce::Point<int> (0, 20) })
        {
            BarSlider fixture (style, size.x, size.y);
            fixture.paint();
        }

    // A range without width puts the thumb at the start instead of dividing by zero.
    BarSlider fixture (juce::Slider::LinearHorizontal, 200, 20);
    fixture.slider.setRange (0.5, 0.5, 0.0);
    fixture.slider.setValue (0.5, juce::dontSendNotification);
    // Makes sure that JUCE kept the empty range; otherwise the checks below would describe an
    // ordinary slider.
    ASSERT_EQ (fixture.slider.getMinimum(), fixture.slider.getMaximum());

    const auto columns = thumbColumns (fixture.paint(), 4);
    EXPECT_EQ (columns.getStart(), 0);
    EXPECT_NEAR (columns.getEnd(), 14, 1);
}

TEST (VeltrimLookAndFeelBasic, FlatButtonsIgnoreTheirState)
{
    VeltrimLookAndFeelBasic lookAndFeel;
    juce::TextButton button ("name");
    button.setButtonText ({});
    button.setSize (100, 30);

    const auto normal = paintWith (lookAndFeel, button);
    EXPECT_TRUE (near (normal.getPixelAt (95, 15), getSurfaceColour(), 4)) << normal.getPixelAt (95, 15).toString();

    for (const auto state : { juce::Button::buttonOver, juce::Button::buttonDown })
    {
        button.setState (state);
        const auto image = paintWith (lookAndFeel, button);

        // Stops at the first difference instead of reporting up to 3000 of them for a 100 by 30
        // button.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ (image.getPixelAt (x, y), normal.getPixelAt (x, y)) << x << ", " << y;
    }
}

TEST (VeltrimLookAndFeelBasic, FlatButtonsDrawTheirNameOnlyWhereItIsNotTheirText)
{
    VeltrimLookAndFeelBasic lookAndFeel;

    /** A button as the directory list makes its own, white text on a translucent face; a popup
        plant's launch button has a transparent text unless its line gives a font colour.
    */
    auto paintButton = [&] (const juce::String& name, const juce::String& text, juce::Colour textColour)
    {
        juce::TextButton button (name);
        // A TextButton starts with its name as its text, so the text is set even when it is empty.
        button.setButtonText (text);
        button.setColour (juce::TextButton::textColourOffId, textColour);
        button.setSize (110, 25);
        return paintWith (lookAndFeel, button);
    };

    // Walks the extent of the first image only, so both must have the same size; paintButton makes
    // them 110 by 25.
    auto sameImage = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    };

    struct Case
    {
        const char* name;
        const char* text;
        juce::Colour textColour;
        bool showsName; // besides the text
    };

    // Three kinds of row: a visible text equal to the name, where the name adds nothing; a
    // different or empty text, where the name is drawn as well; and a transparent text equal to
    // the name, where the name stands in for it.
    const Case cases[] = {
        { "Update Tables", "Update Tables", juce::Colours::white, false },
        { "Add Bank", "Add Bank", juce::Colours::white, false },
        { "Speed", "Go", juce::Colours::white, true },
        { "Speed", "", juce::Colours::white, true },
        // The text cannot be seen, so the name is what shows: the button never reads blank.
        { "echo", "echo", juce::Colours::transparentBlack, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name + juce::String (" / ") + c.text);
        const auto textAlone = paintButton ({}, c.text, c.textColour);
        const auto nameAlone = paintButton (c.name, {}, c.textColour);
        const auto image = paintButton (c.name, c.text, c.textColour);

        // Drawn once, the text is just the text; a name of its own shows too.
        EXPECT_EQ (sameImage (image, textAlone), ! c.showsName);
        // Guards the comparison above: if a name left no mark at all, buttons with and without one
        // would look the same and prove nothing.
        EXPECT_FALSE (sameImage (nameAlone, paintButton ({}, {}, c.textColour)));
    }
}

TEST (VeltrimLookAndFeelBasic, RoundedTitleBar)
{
    VeltrimLookAndFeelBasic lookAndFeel;
    // The last argument keeps the window off the desktop, so it exists only to be painted into the
    // image.
    juce::DocumentWindow window ("Title", juce::Colours::red, juce::DocumentWindow::allButtons, false);
    window.setLookAndFeel (&lookAndFeel);
    window.setSize (300, 200);

    const auto image = paintWith (lookAndFeel, window);
    // The fill is translucent: it tints the window's own background.
    const auto fill = juce::Colours::red.overlaidWith (getSurfaceColour().brighter (0.4f));
    const int barMiddle = window.getTitleBarHeight() / 2;

    EXPECT_TRUE (near (image.getPixelAt (8, barMiddle), fill, 4)) << image.getPixelAt (8, barMiddle).toString();
    // Only the top corners are rounded: the window shows through there.
    EXPECT_FALSE (near (image.getPixelAt (1, 1), fill, 30)) << image.getPixelAt (1, 1).toString();
    EXPECT_TRUE (near (image.getPixelAt (1, window.getTitleBarHeight() - 1), fill, 4));
}

TEST (VeltrimLookAndFeelBasic, MenusAndScrollbarsMatchTheMainLook)
{
    VeltrimLookAndFeel main;
    VeltrimLookAndFeelBasic basic;
    juce::ScrollBar scrollbar (true);

    // The parameter type is a base shared by both looks, so the same call runs on each. The
    // routines cover the menu background, a highlighted and ticked item with a shortcut and
    // submenu, a separator, and a horizontal scrollbar with a thumb of 40 at 10.
    const std::function<void (juce::LookAndFeel_V2&, juce::Graphics&)> routines[] = {
        [] (juce::LookAndFeel_V2& lf, juce::Graphics& g)
        { lf.drawPopupMenuBackground (g, 120, 24); },
        [] (juce::LookAndFeel_V2& lf, juce::Graphics& g)
        { lf.drawPopupMenuItem (g, { 0, 0, 120, 24 }, false, true, true, true, true, "Item", "ctrl+E", nullptr, nullptr); },
        [] (juce::LookAndFeel_V2& lf, juce::Graphics& g)
        { lf.drawPopupMenuItem (g, { 0, 0, 120, 24 }, true, true, false, false, false, "", "", nullptr, nullptr); },
        [&] (juce::LookAndFeel_V2& lf, juce::Graphics& g)
        { lf.drawScrollbar (g, scrollbar, 0, 0, 120, 24, false, 10, 40, false, false); },
    };

    for (const auto& routine : routines)
    {
        // Separate images and Graphics objects give both looks the same blank start, so a colour
        // or font set by one cannot reach the other.
        juce::Image a (juce::Image::ARGB, 120, 24, true), b (juce::Image::ARGB, 120, 24, true);
        {
            juce::Graphics g (a);
            routine (main, g);
        }
        {
            juce::Graphics g (b);
            routine (basic, g);
        }

        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ (a.getPixelAt (x, y), b.getPixelAt (x, y)) << x << ", " << y;
    }
}

TEST (VeltrimLookAndFeelBasic, LabelsTakeTheirTextColour)
{
    VeltrimLookAndFeelBasic lookAndFeel;
    juce::Label label ("l", "WWWW");
    label.setSize (80, 20);
    // The colour is hex text with alpha first, here opaque red, and is passed as a component
    // property rather than through a JUCE colour id.
    label.getProperties().set ("textColour", "ffff0000");

    const auto image = paintWith (lookAndFeel, label);
    int red = 0;

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x)
            if (near (image.getPixelAt (x, y), juce::Colours::red, 60))
                ++red;

    // A handful of nearly red pixels is enough, since glyph shapes and soft edges depend on the
    // font in use.
    EXPECT_GT (red, 5);
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
}
