#include <panel/lookandfeel/VeltrimLookAndFeel.h>
#include <gtest/gtest.h>

#include "PaintTestHelpers.h"

using namespace PaintTestHelpers;

//==============================================================================
TEST (VeltrimLookAndFeelButtons, FaceColourShadowAndGloss)
{
    VeltrimLookAndFeel lookAndFeel;

    struct Case
    {
        const char* colour;
        bool down;
        juce::Colour face;
        bool shadow;
    };
    // clang-format off
    const Case cases[] =
    {
        { "ffff0000", false, juce::Colours::red,               true  },
        { "ffff0000", true,  juce::Colours::red,               false },
        // Without a colour the face is transparent: the dark base shows through it.
        { nullptr,    false, juce::Colour (10, 10, 10),        true  },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.colour == nullptr ? "no colour" : c.colour) + (c.down ? " down" : " up"));
        juce::TextButton button ("b");
        button.setSize (100, 40);

        if (c.colour != nullptr)
            button.getProperties().set ("colour", c.colour);

        if (c.down)
            button.setState (juce::Button::buttonDown);

        const auto image = paintWith (lookAndFeel, button);

        // The gradient starts in the face colour at the top left, below the gloss.
        EXPECT_TRUE (pixelIs (image, 6, 6, c.face, 40));
        // It darkens toward the middle.
        if (c.colour != nullptr)
        {
            EXPECT_LT (image.getPixelAt (48, 19).getRed(), image.getPixelAt (6, 6).getRed());
        }

        // The raised face casts its shadow right of and below the base; a pressed one does not.
        EXPECT_EQ (image.getPixelAt (97, 20).getAlpha() > 100, c.shadow) << image.getPixelAt (97, 20).toString();
        EXPECT_EQ (image.getPixelAt (50, 38).getAlpha() > 100, c.shadow) << image.getPixelAt (50, 38).toString();
        // Nothing beyond the last shadow step.
        EXPECT_EQ (image.getPixelAt (99, 0).getAlpha(), 0);
    }
}

TEST (VeltrimLookAndFeelButtons, ToggleOnAndOff)
{
    VeltrimLookAndFeel lookAndFeel;
    const auto green = juce::Colour (0xff00ff00);

    struct Case
    {
        bool rectangular;
        bool on;
    };
    const Case cases[] = { { true, true }, { true, false }, { false, true }, { false, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rectangular ? "rect " : "round ") + (c.on ? "on" : "off"));
        juce::ToggleButton toggle;
        toggle.setSize (40, 40);
        toggle.getProperties().set ("colour", "ff00ff00");
        toggle.getProperties().set ("isRect", c.rectangular);
        toggle.setToggleState (c.on, juce::dontSendNotification);

        const auto centre = paintWith (lookAndFeel, toggle).getPixelAt (20, 20);

        if (c.rectangular && c.on)
            EXPECT_TRUE (near (centre, green, 30)) << centre.toString();
        else if (c.on)
            EXPECT_TRUE (centre.getGreen() > 200 && centre.getRed() < centre.getGreen()) << centre.toString();
        else
            EXPECT_LT (centre.getBrightness(), 0.3f) << centre.toString();
    }
}

TEST (VeltrimLookAndFeelButtons, ToggleBoxWidthFollowsText)
{
    VeltrimLookAndFeel lookAndFeel;

    for (const bool hasText : { false, true })
    {
        SCOPED_TRACE (hasText);
        juce::ToggleButton toggle (hasText ? "Loop" : "");
        toggle.setSize (200, 40);
        toggle.getProperties().set ("colour", "ff00ff00");
        toggle.getProperties().set ("isRect", true);
        toggle.setToggleState (true, juce::dontSendNotification);

        const auto image = paintWith (lookAndFeel, toggle);
        // A box beside a text is square; without a text it spans the button.
        EXPECT_TRUE (pixelIs (image, 20, 20, juce::Colour (0xff00ff00), 30));
        EXPECT_EQ (near (image.getPixelAt (180, 20), juce::Colour (0xff00ff00), 30), ! hasText);
        EXPECT_EQ (image.getPixelAt (185, 36).getAlpha() > 0, ! hasText);
    }
}

TEST (VeltrimLookAndFeelButtons, ToggleWithoutColourIsFaintBlack)
{
    const auto image = VeltrimLookAndFeel::createToggleImage (40.0f, 40.0f, true, juce::Colour::fromRGBA (0, 0, 0, 85), true);
    const auto centre = image.getPixelAt (20, 20);
    EXPECT_LT (centre.getBrightness(), 0.3f);
    EXPECT_GT (centre.getAlpha(), 0);
}

TEST (VeltrimLookAndFeelButtons, ComboArrowSitsInItsArea)
{
    VeltrimLookAndFeel lookAndFeel;
    const auto red = juce::Colour (0xffff0000);

    struct Case
    {
        int width;
        float arrowCentre;
    };
    // Narrow boxes give the arrow half their width; from 40 pixels on it takes 20.
    const Case cases[] = { { 30, 22.5f }, { 100, 90.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        juce::ComboBox box;
        box.setSize (c.width, 40);
        box.getProperties().set ("colour", "ff0000ff");
        box.getProperties().set ("fontcolour", "ffff0000");

        const auto image = paintWith (lookAndFeel, box);
        const int x = (int) c.arrowCentre;
        EXPECT_TRUE (pixelIs (image, x, 15, red, 60));
        EXPECT_FALSE (near (image.getPixelAt (x, 32), red, 60)) << "the arrow ends at 70 % of the height";
        EXPECT_FALSE (near (image.getPixelAt (x - 8, 15), red, 60));
        EXPECT_TRUE (pixelIs (image, 4, 36, juce::Colour (0xff0000ff), 30)) << "background colour";
    }

    // Without colours the box is the deep background with a mid-grey arrow.
    juce::ComboBox plain;
    plain.setSize (100, 40);
    const auto image = paintWith (lookAndFeel, plain);
    EXPECT_TRUE (pixelIs (image, 4, 36, getDeepBackgroundColour(), 20));
    EXPECT_TRUE (pixelIs (image, 90, 15, getMidGreyColour(), 60));
}

TEST (VeltrimLookAndFeelButtons, GroupPanelLineAndCornerDots)
{
    VeltrimLookAndFeel lookAndFeel;

    struct Case
    {
        juce::var line;
        const char* colour;
        juce::Colour panel;
        bool lineDrawn;
    };
    // clang-format off
    const Case cases[] =
    {
        { juce::var(), nullptr,    getSurfaceColour(),   false },
        { 0,           "ff000000", juce::Colours::black, false },
        { 1,           "ff000000", juce::Colours::black, true  },
        { 2,           "ff000000", juce::Colours::black, true  },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line.toString());
        juce::GroupComponent group ("g", {});
        group.setSize (200, 100);
        group.getProperties().set ("fontcolour", "ffffffff");

        if (! c.line.isVoid())
            group.getProperties().set ("groupLine", c.line);

        if (c.colour != nullptr)
            group.getProperties().set ("colour", c.colour);

        const auto image = paintWith (lookAndFeel, group);
        EXPECT_TRUE (pixelIs (image, 100, 60, c.panel, 6));

        // The title line is thin: a faint trace of the title colour on the panel.
        const int lineLight = juce::jmax (image.getPixelAt (100, 19).getRed(), image.getPixelAt (100, 20).getRed());
        EXPECT_EQ (lineLight > c.panel.getRed() + 10, c.lineDrawn) << lineLight;

        // Dark dots in the corners, darker than the panel only where it is lighter.
        if (c.colour == nullptr)
        {
            EXPECT_LT (image.getPixelAt (4, 4).getBrightness(), c.panel.getBrightness());
        }
    }
}

TEST (VeltrimLookAndFeelButtons, LabelsByParent)
{
    VeltrimLookAndFeel lookAndFeel;

    juce::Slider slider;
    slider.setLookAndFeel (&lookAndFeel);
    slider.setSize (100, 40);
    slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 60, 20);
    slider.resized();

    juce::Label* valueBox = nullptr;

    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            valueBox = label;

    ASSERT_NE (valueBox, nullptr);
    valueBox->setText ({}, juce::dontSendNotification);
    valueBox->setSize (60, 20);

    juce::Image image (juce::Image::ARGB, 60, 20, true);
    {
        juce::Graphics g (image);
        lookAndFeel.drawLabel (g, *valueBox);
    }

    // A slider's value box: the deep background at 70 % inside a faint outline.
    EXPECT_TRUE (pixelIs (image, 30, 10, getDeepBackgroundColour().withAlpha (0.7f), 6));
    slider.setLookAndFeel (nullptr);

    // Any other label leaves its background transparent.
    juce::Label plain ("l", {});
    plain.setSize (60, 20);
    EXPECT_EQ (paintWith (lookAndFeel, plain).getPixelAt (30, 10).getAlpha(), 0);

    // A label whose own text colour is transparent draws no text: JUCE's alert window keeps
    // its message in such a label for screen readers, over the drawn message.
    juce::Label unseen ("l", "WWWWWWWWWW");
    unseen.setSize (100, 20);
    unseen.setColour (juce::Label::textColourId, juce::Colours::transparentBlack);
    const auto unseenImage = paintWith (lookAndFeel, unseen);

    for (int x = 0; x < 100; ++x)
        ASSERT_EQ (unseenImage.getPixelAt (x, 10).getAlpha(), 0) << "at x = " << x;
}

TEST (VeltrimLookAndFeelButtons, DegenerateSizesMakeNoImages)
{
    for (const auto size : { juce::Point<float> (0.0f, 10.0f), { 10.0f, 0.0f }, { -5.0f, -5.0f }, { 0.5f, 0.5f } })
    {
        for (const bool rectangular : { false, true })
            EXPECT_FALSE (VeltrimLookAndFeel::createToggleImage (size.x, size.y, true, juce::Colours::red, rectangular).isValid());
    }

    VeltrimLookAndFeel lookAndFeel;
    juce::TextButton button ("b");
    juce::ToggleButton toggle ("t");
    juce::ComboBox box;
    juce::GroupComponent group ("g", "Caption");

    juce::Component* components[] = { &button, &toggle, &box, &group };

    for (auto* component : components)
    {
        for (const auto size : { juce::Point<int> (0, 0), { 1, 1 }, { 0, 30 }, { 30, 0 } })
        {
            component->setSize (size.x, size.y);
            paintWith (lookAndFeel, *component);
        }
    }
}

TEST (VeltrimLookAndFeelButtons, TextStaysVisibleAfterGroupTitles)
{
    // Group titles and window titles ask for the interface's fallback face; where the system
    // lacks it, every later text must still find a face.
    VeltrimLookAndFeel lookAndFeel;
    juce::GroupComponent group ("g", "Caption");
    group.setSize (120, 60);
    paintWith (lookAndFeel, group);

    juce::Image image (juce::Image::ARGB, 80, 20, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (getWidgetTextFont());
        g.drawText ("Text", 0, 0, 80, 20, juce::Justification::centred, false);
    }

    int painted = 0;

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                ++painted;

    EXPECT_GT (painted, 20);
}
