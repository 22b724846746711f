/*
 * Paints real juce::Slider objects into off-screen images through VeltrimLookAndFeel and judges
 * the result by sampling single pixels or counting matching ones. A test builds a
 * SliderOnLookAndFeel, sets its colours, properties and value, and only then calls paint(),
 * because the returned image is a snapshot of that moment. Two tests need no pixels: one sends
 * mouse presses to the slider, the other reads the value text. The sample coordinates are worked
 * out from the slider's size and the drawing's proportions, so a change to either moves them.
 */
#include <panel/lookandfeel/VeltrimLookAndFeel.h>
#include <gtest/gtest.h>

namespace
{
    struct SliderOnLookAndFeel
    {
        SliderOnLookAndFeel (juce::Slider::SliderStyle style, int width, int height)
        {
            slider.setLookAndFeel (&lookAndFeel);
            slider.setSliderStyle (style);
            // With no text box the whole component is left to the knob or track, which the
            // coordinates in the tests count on.
            slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
            slider.setRange (0.0, 1.0, 0.0);
            slider.setSize (width, height);
        }

        // Detaches the look-and-feel while both members still exist, since a destructor's body
        // runs before its members are destroyed.
        ~SliderOnLookAndFeel() { slider.setLookAndFeel (nullptr); }

        juce::Image paint()
        {
            // A juce::Image needs at least one pixel each way, so a 0 by 0 slider gets a 1 by 1
            // image. The image starts cleared, so a pixel nothing was drawn on has alpha 0.
            juce::Image image (juce::Image::ARGB, juce::jmax (1, slider.getWidth()), juce::jmax (1, slider.getHeight()), true);
            juce::Graphics g (image);
            slider.paintEntireComponent (g, false);
            return image;
        }

        // Declared before the slider, so it is destroyed after it.
        VeltrimLookAndFeel lookAndFeel;
        juce::Slider slider;
    };

    bool isMostly (juce::Colour pixel, juce::Colour wanted)
    {
        // The 8-bit channels are subtracted as int, so a difference may be negative before
        // std::abs. The limit of 70 per channel leaves room for shading and smoothed edges. The
        // alpha test rejects untouched pixels, which would otherwise pass as near-black.
        return std::abs (pixel.getRed() - wanted.getRed()) < 70 && std::abs (pixel.getGreen() - wanted.getGreen()) < 70 && std::abs (pixel.getBlue() - wanted.getBlue()) < 70 && pixel.getAlpha() > 150;
    }

    int countPixelsLike (const juce::Image& image, juce::Colour wanted)
    {
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (isMostly (image.getPixelAt (x, y), wanted))
                    ++count;

        return count;
    }
}

TEST (VeltrimLookAndFeel, KnobFaceAndTrackerArc)
{
    const auto knob = juce::Colours::red;
    const auto tracker = juce::Colour (0xff00ff00);

    struct Case
    {
        int size;
        double value;
        const char* trackerText;
        bool arcAtTop;
    };
    // clang-format off
    const Case cases[] =
    {
        { 80, 1.0, "ff00ff00", true },    // full sweep passes 12 o'clock
        { 80, 0.0, "ff00ff00", false },   // at the minimum the arc has no length
        { 80, 1.0, "",         false },   // no tracker colour: no arc
        { 80, 1.0, "0",        false },   // a one-character colour counts as absent
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.value) + " " + c.trackerText);
        SliderOnLookAndFeel fixture (juce::Slider::RotaryVerticalDrag, c.size, c.size);
        fixture.slider.setColour (juce::Slider::backgroundColourId, knob);
        fixture.slider.getProperties().set ("tracker", c.trackerText);
        fixture.slider.setValue (c.value, juce::dontSendNotification);
        const auto image = fixture.paint();

        // Without a text box the knob sits above a caption line of the widget font's height.
        const int d = c.size - (int) getWidgetTextFont().getHeight();
        // For a font 14 pixels high, d is 80 - 14 = 66, left is (int) (7.0 + 0.5) = 7, and the
        // centre is at (7 + 33, 33) = (40, 33).
        const int left = (int) ((c.size - d) / 2.0f + 0.5f);
        const int centreX = left + d / 2;
        const int centreY = d / 2;

        EXPECT_TRUE (isMostly (image.getPixelAt (centreX + 3, centreY + 3), knob)) << image.getPixelAt (centreX + 3, centreY + 3).toString();
        // Looks for the arc straight above the centre, 7.5% of the diameter down from the top:
        // with d = 66 that is row (int) (4.95 + 0.5) = 5. Comparing with the flag also fails a
        // case where an arc appears unasked.
        EXPECT_EQ (isMostly (image.getPixelAt (centreX, (int) (0.075f * d + 0.5f)), tracker), c.arcAtTop);
        EXPECT_FALSE (fixture.slider.getLocalBounds().isEmpty());
    }
}

TEST (VeltrimLookAndFeel, SmallKnobHasNoTrackerArc)
{
    SliderOnLookAndFeel fixture (juce::Slider::RotaryVerticalDrag, 36, 36);
    fixture.slider.setColour (juce::Slider::backgroundColourId, juce::Colours::red);
    fixture.slider.getProperties().set ("tracker", "ff00ff00");
    fixture.slider.setValue (1.0, juce::dontSendNotification);
    // The test is about knobs at most 25 pixels across. A widget font less than 11 pixels high
    // would make this one larger, so the test stops here instead of checking the wrong size.
    ASSERT_LE (36 - (int) getWidgetTextFont().getHeight(), 25);

    EXPECT_EQ (countPixelsLike (fixture.paint(), juce::Colour (0xff00ff00)), 0);
}

TEST (VeltrimLookAndFeel, LinearTrackFillAndThumb)
{
    SliderOnLookAndFeel fixture (juce::Slider::LinearHorizontal, 200, 40);
    fixture.slider.setColour (juce::Slider::thumbColourId, juce::Colours::blue);
    fixture.slider.getProperties().set ("tracker", "ffff0000");
    fixture.slider.setValue (0.5, juce::dontSendNotification);
    // The size has not changed since the constructor, so the layout is asked for again by hand.
    fixture.slider.resized();

    // The thumb is half the slider's height; the track runs between the thumb's half widths.
    const auto track = VeltrimLookAndFeel::getLinearTrackRange (fixture.slider);
    // The thumb is 40 / 2 = 20 wide, so the track loses 10 pixels at each end: 10 to 200 - 10 =
    // 190.
    EXPECT_FLOAT_EQ (track.getStart(), 10.0f);
    EXPECT_FLOAT_EQ (track.getEnd(), 190.0f);

    const auto image = fixture.paint();
    // The value 0.5 puts the thumb's centre at 10 + 0.5 * 180 = 100. Pixel 55 is then on the
    // filled part, 160 on the unfilled part and 100 on the thumb itself.
    EXPECT_TRUE (isMostly (image.getPixelAt (55, 20), juce::Colours::red)) << image.getPixelAt (55, 20).toString();
    EXPECT_TRUE (isMostly (image.getPixelAt (160, 20), juce::Colour (5, 5, 5))) << image.getPixelAt (160, 20).toString();
    EXPECT_TRUE (isMostly (image.getPixelAt (100, 20), juce::Colours::blue.withBrightness (0.9f))) << image.getPixelAt (100, 20).toString();

    // Painting leaves the slider usable.
    EXPECT_TRUE (fixture.slider.isEnabled());
    EXPECT_EQ (fixture.slider.getHeight(), 40);

    fixture.slider.getProperties().remove ("tracker");
    EXPECT_FALSE (isMostly (fixture.paint().getPixelAt (55, 20), juce::Colours::red));
}

TEST (VeltrimLookAndFeel, PressingTheTrackFollowsTheDrawnTrack)
{
    SliderOnLookAndFeel fixture (juce::Slider::LinearHorizontal, 200, 40);
    fixture.slider.setRange (0.0, 10.0, 0.0);
    fixture.slider.resized();

    struct Case
    {
        float x;
        double expected;
    };
    // On the track from 10 to 190, x = 55 gives (55 - 10) / 180 = 0.25 of the range, so 2.5. The
    // presses at 6 and 194 fall outside the track and are held to its ends. Each expected value
    // differs from the one before, so a press without effect fails.
    const Case cases[] = { { 100.0f, 5.0 }, { 55.0f, 2.5 }, { 6.0f, 0.0 }, { 194.0f, 10.0 } };

    auto source = juce::Desktop::getInstance().getMainMouseSource();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        const auto now = juce::Time::getCurrentTime();
        const juce::Point<float> position (c.x, 20.0f);
        const juce::MouseEvent event (source, position, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      &fixture.slider, &fixture.slider, now, position, now, 1, false);
        // The handlers are called directly with a made-up event. The release ends the drag, so the
        // next case starts with a fresh press.
        fixture.slider.mouseDown (event);
        fixture.slider.mouseUp (event.withNewPosition (position));
        EXPECT_NEAR (fixture.slider.getValue(), c.expected, 1.0e-6);
    }
}

TEST (VeltrimLookAndFeel, ValueTextDigits)
{
    SliderOnLookAndFeel fixture (juce::Slider::LinearHorizontal, 200, 40);
    fixture.slider.setValue (0.5, juce::dontSendNotification);

    struct Case
    {
        juce::var digits;
        const char* expected;
    };
    // Without the property, or with a negative count, 0.5 is written with no decimals as "0". A
    // count of 500 is held to ten digits.
    const Case cases[] = { { juce::var(), "0" }, { 3, "0.500" }, { -4, "0" }, { 500, "0.5000000000" } };

    for (const auto& c : cases)
    {
        // The slider is shared by all cases, so a void entry has to remove what an earlier case
        // may have set.
        if (c.digits.isVoid())
            fixture.slider.getProperties().remove ("decimalPlaces");
        else
            fixture.slider.getProperties().set ("decimalPlaces", c.digits);

        EXPECT_EQ (VeltrimLookAndFeel::getSliderValueText (fixture.slider), c.expected);
    }
}

TEST (VeltrimLookAndFeel, DegenerateSlidersPaintNothingAndSurvive)
{
    for (auto style : { juce::Slider::RotaryVerticalDrag, juce::Slider::LinearHorizontal, juce::Slider::LinearVertical })
    {
        // In the 3 by 200 size, half the height is 100 pixels, far more than the width a
        // horizontal thumb would have to fit into.
        for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (1, 1), juce::Point<int> (3, 200) })
        {
            SliderOnLookAndFeel fixture (style, size.x, size.y);
            fixture.slider.getProperties().set ("tracker", "ffff0000");
            // The image is not examined: the loop passes if painting returns.
            fixture.paint();
        }
    }

    // A range with no width (minimum = maximum) draws its thumb at the start of the track and
    // no tracker, instead of placing them by a division by zero.
    SliderOnLookAndFeel fixture (juce::Slider::LinearHorizontal, 200, 40);
    fixture.slider.setColour (juce::Slider::thumbColourId, juce::Colours::blue);
    fixture.slider.getProperties().set ("tracker", "ffff0000");
    fixture.slider.setRange (0.5, 0.5, 0.0);
    fixture.slider.setValue (0.5, juce::dontSendNotification);
    fixture.slider.resized();
    // Confirms that the slider kept the empty range, without which the pixels below would prove
    // nothing about it.
    ASSERT_EQ (fixture.slider.getMinimum(), fixture.slider.getMaximum());

    const auto image = fixture.paint();
    const auto thumbColour = juce::Colours::blue.withBrightness (0.9f);
    EXPECT_TRUE (isMostly (image.getPixelAt (10, 20), thumbColour)) << image.getPixelAt (10, 20).toString();
    EXPECT_FALSE (isMostly (image.getPixelAt (100, 20), thumbColour)) << image.getPixelAt (100, 20).toString();
    EXPECT_EQ (countPixelsLike (image, juce::Colours::red), 0);
}
