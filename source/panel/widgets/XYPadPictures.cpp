/*
 * Draws an XY pad's still pictures and hands out the same copy again for equal arguments. Each
 * function packs its arguments into a key and passes cached() a lambda, which runs only when the
 * image cache holds nothing under that key. The lambdas capture by reference, which works because
 * cached() calls them before it returns. A further argument that changes a drawing must also go
 * into its key, or the cache would return the picture of another value.
 */
#include "XYPadPictures.h"
#include "gui/PictureCacheKeys.h"
#include "gui/VeltrimGuiHelpers.h"

namespace
{
    enum class Picture : juce::uint64
    {
        filledBall = 1,
        outlinedBall,
        canvasBackground,
        padBody,
        toggleIcon
    };

    /** A cache key from the values that decide a picture: the first is the picture's kind,
        which keeps the pad's pictures apart, and the seed keeps them apart from other widgets'.
    */
    juce::int64 makeKey (std::initializer_list<juce::uint64> values)
    {
        return PictureCacheKeys::make (0x5859506164506963ull, values);
    }

    using PictureCacheKeys::bitsOf;

    // A width or height of zero or less gives a null image and puts nothing into the cache, so
    // callers must be ready for an invalid picture.
    template <typename Draw>
    juce::Image cached (juce::int64 key, int width, int height, Draw&& draw)
    {
        auto image = juce::ImageCache::getFromHashCode (key);

        if (image.isNull() && width > 0 && height > 0)
        {
            // The image starts out fully transparent, so whatever the drawing leaves untouched,
            // such as the rounded corners, lets the background through.
            image = juce::Image (juce::Image::ARGB, width, height, true);

            {
                // The inner block destroys the Graphics before the image is cached, so that its
                // drawing is finished by then.
                juce::Graphics g (image);
                draw (g);
            }

            juce::ImageCache::addImageToCache (image, key);
        }

        return image;
    }

    /** A line in a gradient that is transparent at both ends and the colour at the proportion. */
    void drawFadingLine (juce::Graphics& g, juce::Line<float> line, juce::Colour colour, float proportion, float thickness)
    {
        juce::ColourGradient gradient (juce::Colours::transparentBlack, line.getStart(),
                                       juce::Colours::transparentBlack, line.getEnd(), false);
        // A gradient takes colour stops from 0 to 1 only, so a proportion outside that range moves
        // to the nearer end.
        gradient.addColour (juce::jlimit (0.0, 1.0, (double) proportion), colour);
        g.setGradientFill (gradient);
        g.drawLine (line, thickness);
    }
}

namespace XYPadPictures
{
    juce::Image getBall (bool outlined, float ballSize, juce::Colour colour)
    {
        // The side is cut to whole pixels: a ball size of 8 gives 8.96 and so 8. A size too small
        // to reach one pixel gives a null image.
        const int side = (int) (ballSize * 1.12f);
        const auto kind = outlined ? Picture::outlinedBall : Picture::filledBall;

        // The ball size itself is in the key, not the side, because sizes 7.2 and 8 both give a
        // side of 8 but differ in the drawing.
        return cached (makeKey ({ (juce::uint64) kind, bitsOf (ballSize), colour.getARGB() }), side, side, [&] (juce::Graphics& g)
                       {
            const auto b = ballSize;

            // The shadow: alpha components above 1 count as fully opaque.
            g.setColour (juce::Colour::fromFloatRGBA (0.0f, 0.0f, 0.0f, 80.0f));
            // The shadow lies 0.12 of the ball size to the right and down, so an opaque filled
            // ball leaves only its lower right rim visible.
            g.fillEllipse (0.12f * b, 0.12f * b, b, b);

            if (outlined)
            {
                g.setColour (colour.withMultipliedAlpha (0.5f));
                g.fillEllipse (0.3f * b, 0.3f * b, 0.4f * b, 0.4f * b);
                // The saturation stops at its maximum, so all but very pale colours give a fully
                // saturated ring.
                g.setColour (colour.withMultipliedSaturation (5.0f));
                // The stroke is centred on the ellipse, so the ring covers exactly the ball size:
                // for 8 the ellipse runs from 0.4 to 7.6, and half the 0.8 stroke reaches 0 and 8.
                g.drawEllipse (0.05f * b, 0.05f * b, 0.9f * b, 0.9f * b, 0.1f * b);
            }
            else
            {
                g.setColour (colour);
                g.fillEllipse (0.0f, 0.0f, (float) side, (float) side);
            } });
    }

    juce::Image getCanvasBackground (int width, int height)
    {
        return cached (makeKey ({ (juce::uint64) Picture::canvasBackground, (juce::uint64) width, (juce::uint64) height }), width, height,
                       [&] (juce::Graphics& g)
                       {
            g.setColour (getDarkBackgroundColour());
            g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 5.0f);

            // The cross is brightest in the middle and fades towards the edges.
            const auto middleX = (float) (width / 2);
            // Whole-number halves put the lines on whole coordinates: a height of 101 gives 50.
            const auto middleY = (float) (height / 2);
            drawFadingLine (g, { middleX, 0.0f, middleX, (float) height }, getSurfaceColour(), 0.5f, 1.0f);
            drawFadingLine (g, { 0.0f, middleY, (float) width, middleY }, getSurfaceColour(), 0.5f, 1.0f); });
    }

    juce::Image getPadBody (int width, int height, int canvasRight, const juce::String& title, juce::Colour fontColour)
    {
        // The title enters the key as its 64-bit hash. The canvas's right edge belongs there too,
        // since it decides both where the title ends and how much of it fits.
        const auto key = makeKey ({ (juce::uint64) Picture::padBody, (juce::uint64) width, (juce::uint64) height,
                                    (juce::uint64) canvasRight, (juce::uint64) title.hashCode64(), fontColour.getARGB() });

        return cached (key, width, height, [&] (juce::Graphics& g)
                       {
            const auto w = (float) width;
            const auto h = (float) height;
            g.setColour (getSurfaceColour());
            g.fillRoundedRectangle (0.0f, 0.0f, w, h, 5.0f);

            const auto t = getOutlineThickness();
            g.setColour (getFaintOutlineColour());
            // Moving the rectangle in by half the thickness keeps the whole stroke inside the
            // picture.
            g.drawRoundedRectangle (t / 2.0f, t / 2.0f, w - t, h - t, 5.0f, t);

            const auto font = getWidgetTextFont();
            // The title may reach from the pad's middle to the canvas's right edge: with a width
            // of 200 and an edge at 190 it has 90 pixels.
            const auto shown = truncateToWidth (title, font, (float) (canvasRight - width / 2));
            const auto textWidth = font.getStringWidthFloat (shown);
            g.setColour (fontColour);
            g.setFont (font);
            g.drawText (shown, (int) ((float) canvasRight - textWidth), (int) (h - (font.getHeight() + 3.0f)),
                        (int) textWidth, (int) font.getHeight(), juce::Justification::left, false); });
    }

    juce::Image getToggleIcon (int mode, int width, int height)
    {
        const auto key = makeKey ({ (juce::uint64) Picture::toggleIcon, (juce::uint64) mode, (juce::uint64) width, (juce::uint64) height });

        return cached (key, width, height, [&] (juce::Graphics& g)
                       {
            const auto w = (float) width;
            const auto h = (float) height;
            g.setColour (juce::Colours::white);

            if (mode == 0)
            {
                // A line with the ball beside it: the ball leaves in the line's direction.
                g.drawLine (0.2f * w, 0.8f * h, 0.7f * w, 0.2f * h, 0.04f * w);
                // Both diameters come from the width, so the ball stays round when the toggle is
                // not square.
                g.fillEllipse (0.6f * w, 0.45f * h, 0.2f * w, 0.2f * w);
            }
            else
            {
                // A line with the ball on it: the ball travels along the line.
                const juce::Line<float> line (0.2f * w, 0.8f * h, 0.8f * w, 0.2f * h);
                g.drawLine (line, 0.05f * w);
                // On a 20 by 20 icon the line runs from (4, 16) to (16, 4), and 0.6 of the way is
                // (11.2, 8.8), the centre of a ball 4 wide.
                const auto onLine = line.getPointAlongLineProportionally (0.6f);
                g.fillEllipse (onLine.x - 0.1f * w, onLine.y - 0.1f * w, 0.2f * w, 0.2f * w);
            } });
    }
}
