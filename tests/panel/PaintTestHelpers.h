#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>
#include <functional>

/** Painting into images and reading their pixels, for the look-and-feel tests. */
namespace PaintTestHelpers
{
    /** Paints a component (and its children) as it stands into a transparent image of its size. */
    inline juce::Image paint (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    /** Paints a component (and its children) with the look and feel into an image. */
    template <typename ComponentType>
    juce::Image paintWith (juce::LookAndFeel& lookAndFeel, ComponentType& component)
    {
        component.setLookAndFeel (&lookAndFeel);
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        {
            juce::Graphics g (image);
            component.paintEntireComponent (g, false);
        }
        /* Leaves the component with no look and feel of its own, even if the caller had set one
           before. */
        component.setLookAndFeel (nullptr);
        return image;
    }

    /** Paints one look-and-feel routine into a fresh transparent image. */
    inline juce::Image paintRoutine (int width, int height, const std::function<void (juce::Graphics&)>& routine)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        routine (g);
        return image;
    }

    /* Alpha counts like the other channels. With the default tolerance of 12, a wanted red of 255
       accepts 243 to 255. */
    inline bool near (juce::Colour pixel, juce::Colour wanted, int tolerance = 12)
    {
        return std::abs (pixel.getRed() - wanted.getRed()) <= tolerance && std::abs (pixel.getGreen() - wanted.getGreen()) <= tolerance && std::abs (pixel.getBlue() - wanted.getBlue()) <= tolerance && std::abs (pixel.getAlpha() - wanted.getAlpha()) <= tolerance;
    }

    /* Returns an AssertionResult, so a failing EXPECT_TRUE prints the position and both colours. */
    inline ::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour wanted, int tolerance = 12)
    {
        const auto pixel = image.getPixelAt (x, y);

        if (near (pixel, wanted, tolerance))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << pixel.toString()
                                             << ", wanted " << wanted.toString();
    }
}
