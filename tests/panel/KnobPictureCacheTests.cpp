#include "PaintTestHelpers.h"
#include <panel/lookandfeel/VeltrimLookAndFeel.h>

namespace
{
    struct Knob
    {
        int size;
        juce::uint32 colour;
        double value;
        const char* tracker;
    };

    juce::Image paintKnob (VeltrimLookAndFeel& lookAndFeel, const Knob& knob)
    {
        juce::Slider slider;
        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setRange (0.0, 1.0, 0.0);
        slider.setSize (knob.size, knob.size);
        slider.setColour (juce::Slider::backgroundColourId, juce::Colour (knob.colour));
        slider.getProperties().set ("tracker", knob.tracker);
        slider.setValue (knob.value, juce::dontSendNotification);
        return PaintTestHelpers::paintWith (lookAndFeel, slider);
    }

    int countDifferentPixels (const juce::Image& a, const juce::Image& b)
    {
        int count = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    ++count;

        return count;
    }
}

// The parts of a knob that do not move are drawn once per size and colour and reused: a knob
// must look the same whichever knobs were drawn before it, and show its own colour and value.
TEST (KnobPictureCache, EveryKnobShowsItsOwnSizeColourAndValueWhateverWasDrawnBefore)
{
    // clang-format off
    const Knob knobs[] =
    {
        { 80, 0xffff0000, 0.25, "ff00ff00" },
        { 80, 0xff0000ff, 0.25, "ff00ff00" },   // same size, another colour
        { 80, 0xffff0000, 0.75, "ff00ff00" },   // same size and colour, another value
        { 80, 0xffff0000, 0.25, ""         },   // no tracker arc
        { 50, 0xffff0000, 0.25, "ff00ff00" },   // a 10-sided body
        { 33, 0xff0000ff, 0.60, "ff00ff00" },   // a small round knob
        { 33, 0xffff0000, 0.60, "ff00ff00" },
    };
    // clang-format on

    VeltrimLookAndFeel first;
    std::vector<juce::Image> alone;

    // Each knob drawn by a look and feel that has drawn nothing else before it.
    for (const auto& knob : knobs)
    {
        juce::ImageCache::releaseUnusedImages();
        VeltrimLookAndFeel fresh;
        alone.push_back (paintKnob (fresh, knob));
    }

    // Then all of them drawn in turn, twice, by one look and feel.
    for (int round = 0; round < 2; ++round)
    {
        for (size_t k = 0; k < std::size (knobs); ++k)
        {
            SCOPED_TRACE (juce::String (round) + "/" + juce::String ((int) k));
            EXPECT_EQ (countDifferentPixels (paintKnob (first, knobs[k]), alone[k]), 0);
        }
    }

    // The pictures really differ where their settings do.
    EXPECT_GT (countDifferentPixels (alone[0], alone[1]), 100); // colour
    EXPECT_GT (countDifferentPixels (alone[0], alone[2]), 20);  // value
    EXPECT_GT (countDifferentPixels (alone[0], alone[3]), 20);  // tracker arc
    EXPECT_GT (countDifferentPixels (alone[5], alone[6]), 50);  // colour of a small knob

    // The face shows the knob colour; a small knob's centre too.
    const auto centreOf = [] (const juce::Image& image, int size)
    {
        const int d = size - (int) getWidgetTextFont().getHeight();
        const int left = (int) ((size - d) / 2.0f + 0.5f);
        return image.getPixelAt (left + d / 2 + 3, d / 2 + 3);
    };
    EXPECT_TRUE (PaintTestHelpers::near (centreOf (alone[1], 80), juce::Colour (0xff0000ff), 70));
    EXPECT_TRUE (PaintTestHelpers::near (centreOf (alone[0], 80), juce::Colour (0xffff0000), 70));
    EXPECT_TRUE (PaintTestHelpers::near (centreOf (alone[5], 33), juce::Colour (0xff0000ff), 90));
}

TEST (KnobPictureCache, LinearSlidersDrawTheSameWhateverWasDrawnBefore)
{
    struct Linear
    {
        juce::Slider::SliderStyle style;
        int width, height;
        juce::uint32 thumb;
        double value;
    };
    const Linear sliders[] = { { juce::Slider::LinearHorizontal, 200, 40, 0xff0000ff, 0.3 },
                               { juce::Slider::LinearHorizontal, 200, 40, 0xffff0000, 0.8 },
                               { juce::Slider::LinearVertical, 40, 200, 0xff0000ff, 0.3 } };

    auto paint = [] (VeltrimLookAndFeel& lookAndFeel, const Linear& s)
    {
        juce::Slider slider;
        slider.setLookAndFeel (&lookAndFeel);
        slider.setSliderStyle (s.style);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setRange (0.0, 1.0, 0.0);
        slider.setSize (s.width, s.height);
        slider.setColour (juce::Slider::thumbColourId, juce::Colour (s.thumb));
        slider.getProperties().set ("tracker", "ff00ff00");
        slider.setValue (s.value, juce::dontSendNotification);
        slider.resized();
        return PaintTestHelpers::paintWith (lookAndFeel, slider);
    };

    std::vector<juce::Image> alone;

    for (const auto& s : sliders)
    {
        juce::ImageCache::releaseUnusedImages();
        VeltrimLookAndFeel fresh;
        alone.push_back (paint (fresh, s));
    }

    VeltrimLookAndFeel shared;

    for (int round = 0; round < 2; ++round)
        for (size_t k = 0; k < std::size (sliders); ++k)
            EXPECT_EQ (countDifferentPixels (paint (shared, sliders[k]), alone[k]), 0) << round << "/" << k;

    EXPECT_GT (countDifferentPixels (alone[0], alone[1]), 50);
}
