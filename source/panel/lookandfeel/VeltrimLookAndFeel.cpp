/*
 * Draws rotary and linear sliders with their captions and value readouts. The draw methods read
 * the name, colours and flags from the slider and its properties, get pictures from the create
 * methods and place them on the component. Parts that do not depend on the value come from JUCE's
 * image cache under a key hashed from what decides their look, and moving parts are painted on a
 * copy. getLinearTrackRange is the common source for where a linear track lies: layout, track and
 * thumb all use it, so a change there moves the three together.
 */
#include "VeltrimLookAndFeel.h"
#include "gui/PictureCacheKeys.h"

#include <cmath>
#include <initializer_list>
#include <optional>

namespace
{
    /** A colour stored as text in a component property, or nothing when the text is too short
        to be one (a single "0" is fully transparent black and counts as unset).
    */
    std::optional<juce::Colour> colourProperty (const juce::Component& component, const juce::Identifier& key)
    {
        const auto text = component.getProperties().getWithDefault (key, juce::var()).toString();

        // Lets callers tell "not set" from a real colour and choose their own fallback. Longer
        // text is read as hexadecimal with alpha first, such as "ff102030".
        if (text.length() < 2)
            return std::nullopt;

        return juce::Colour::fromString (text);
    }

    bool hasTextBox (const juce::Slider& slider)
    {
        return slider.getTextBoxPosition() != juce::Slider::NoTextBox;
    }

    bool isLinear (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearVertical;
    }

    /** Where the value 0 lies along the slider, for ranges that cross it; 0 otherwise. */
    float zeroPosition (juce::Slider& slider)
    {
        // A plain range from -10 to 30 gives 0.25. The conversion follows the slider's skew, so
        // the result matches where the thumb stands at 0. Ranges that start at 0 or above return
        // exactly 0, which the tracker gradient tests for.
        const auto minimum = slider.getMinimum();
        const auto maximum = slider.getMaximum();

        if (minimum < 0.0 && maximum > minimum)
            return (float) slider.valueToProportionOfLength (0.0);

        return 0.0f;
    }

    float proportion (juce::Slider& slider)
    {
        // An empty range has no meaningful proportion and would divide by zero, so it counts as
        // the start of the track.
        if (! (slider.getMaximum() > slider.getMinimum()))
            return 0.0f;

        return juce::jlimit (0.0f, 1.0f, (float) slider.valueToProportionOfLength (slider.getValue()));
    }

    juce::Colour fontColourOf (const juce::Slider& slider)
    {
        return colourProperty (slider, "fontcolour").value_or (getMidGreyColour());
    }

    //==============================================================================
    // The parts of the slider pictures that depend only on a size and a colour are drawn once
    // and kept in JUCE's image cache, which lets them go a few seconds after their last use.
    // Every repaint of a moving knob or slider then draws only what moved.
    enum class Picture
    {
        // The kind is hashed into the key, so that two kinds of picture with the same size and
        // colour do not share an entry.
        knobUnder = 1,
        knobTop,
        trackUnder,
        thumb,
        caption
    };

    /** A cache key made of the values that decide a picture; the seed keeps the look and
        feel's keys apart from the widgets' own pictures.
    */
    juce::int64 hashValues (std::initializer_list<juce::uint64> values)
    {
        return PictureCacheKeys::make (0x56656c7472696d4cull, values);
    }

    using PictureCacheKeys::bitsOf;

    /** The cache key of a picture of a kind, drawn at a size (in exact float pixels) with a
        colour and a flag.
    */
    juce::int64 pictureKey (Picture picture, float width, float height, juce::Colour colour, bool flag)
    {
        // The exact bits of the sizes go in because the drawing uses the fractions: 20.0 and 20.4
        // make images of the same whole size with slightly different contents.
        return hashValues ({ (juce::uint64) picture, bitsOf (width), bitsOf (height), colour.getARGB(), flag ? 1u : 0u });
    }

    template <typename Draw>
    juce::Image cachedPicture (juce::int64 key, Draw&& draw)
    {
        // The draw function runs only when the cache has no picture for the key. Whatever it
        // depends on must therefore be part of the key, or a stale picture is returned. The image
        // handed back shares its pixels with the cache, so a caller that wants to paint on it has
        // to copy it first.
        auto image = juce::ImageCache::getFromHashCode (key);

        if (image.isNull())
        {
            image = draw();

            // A failed picture is not stored, so the next call tries again.
            if (image.isValid())
                juce::ImageCache::addImageToCache (image, key);
        }

        return image;
    }

    /** A slider's caption: the text in the colour, placed in the area. The text is drawn once
        into a picture that keeps the area's fraction of a pixel, so that the picture put at
        the whole pixel lands where the text itself would.
    */
    void drawCaption (juce::Graphics& g, const juce::String& text, juce::Colour colour,
                      juce::Rectangle<float> area, juce::Justification justification)
    {
        const auto font = getWidgetTextFont();
        constexpr int margin = 2; // antialiased edges, and glyphs that reach past the box
        // An area starting at x 10.25 gives the origin 8 and a local x of 2.25, so the quarter
        // pixel is kept inside the picture. A start at -0.5 is cut to 0, giving the origin -2 and
        // a local x of 1.5, which is still inside.
        const auto origin = area.getPosition().toInt() - juce::Point<int> (margin, margin);
        const auto local = area - origin.toFloat();
        const int width = (int) std::ceil (local.getRight()) + margin;
        const int height = (int) std::ceil (local.getBottom()) + margin;

        // The local position is hashed, not the one on the slider, so equal captions at different
        // whole pixels share a picture. Typeface, height and style are included so that a change
        // of font does not bring back old text.
        const auto key = hashValues ({ (juce::uint64) Picture::caption, (juce::uint64) text.hashCode64(),
                                       bitsOf (local.getX()), bitsOf (local.getY()), bitsOf (local.getWidth()),
                                       bitsOf (local.getHeight()), colour.getARGB(), (juce::uint64) justification.getFlags(),
                                       (juce::uint64) font.getTypefaceName().hashCode64(), bitsOf (font.getHeight()),
                                       (juce::uint64) font.getStyleFlags() });

        const auto picture = cachedPicture (key, [&]
                                            {
            // At least one pixel each way, since an image cannot have an empty size.
            juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
            juce::Graphics ig (image);
            ig.setColour (colour);
            ig.setFont (font);
            ig.drawText (text, local, justification, false);
            return image; });

        g.drawImageAt (picture, origin.x, origin.y);
    }

    /** The knob's face and what lies just around it, over the turning body: a dark rim, the
        soft inner shadow and the face's gradient in the knob colour.
    */
    void drawKnobTop (juce::Graphics& g, float d, juce::Colour knobColour, bool small)
    {
        g.setColour (juce::Colour::fromRGBA (0, 0, 0, 180));
        g.fillEllipse (0.185f * d, 0.185f * d, 0.65f * d, 0.65f * d);

        // Nine black discs build the soft shadow, each shifted down and to the right by s. The
        // first has s = 0.09, alpha 0.18 and reaches 0.19 + 0.09 + 0.62 = 0.9 of the diameter; the
        // last has s = 0.01 and alpha 0.02. The reach of 0.9d is what the cropped top layer relies
        // on, so a larger step needs a larger picture there.
        for (int step = 9; step >= 1; --step)
        {
            const float s = (float) step / 100.0f;
            g.setColour (juce::Colours::black.withAlpha (2.0f * s));
            g.fillEllipse ((0.19f + s) * d, (0.19f + s) * d, 0.62f * d, 0.62f * d);
        }

        // The gradient starts white outside the upper left and reaches the knob colour at the
        // centre. The alpha is forced to 1 because the face must hide the hole that
        // createRotarySliderImage leaves in the turning body.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white, -0.2f * d, -0.2f * d,
                                                 knobColour.withAlpha (1.0f), 0.5f * d, 0.5f * d, false));

        // Small knobs get a wider face, 0.8d instead of 0.62d: 16 pixels and not about 12 at a
        // diameter of 20.
        if (small)
            g.fillEllipse (0.1f * d, 0.1f * d, 0.8f * d, 0.8f * d);
        else
            g.fillEllipse (0.19f * d, 0.19f * d, 0.62f * d, 0.62f * d);
    }

    /** What lies under the tracker arc and the turning body: the outer ring and the drop
        shadow. For a small knob, everything but its pointer.
    */
    juce::Image getKnobUnderLayer (int diameter, juce::Colour knobColour)
    {
        // A small knob does not turn its round body: all of it but the pointer stays as it is.
        const bool small = diameter <= 25;

        // The knob colour enters the key only for small knobs, as only their picture uses it.
        // Larger knobs of one size share a single picture whatever their colour.
        return cachedPicture (pictureKey (Picture::knobUnder, (float) diameter, (float) diameter, small ? knobColour : juce::Colour(), false), [&]
                              {
        juce::Image image (juce::Image::ARGB, diameter, diameter, true);
        juce::Graphics g (image);
        const float d = (float) diameter;

        if (! small)
        {
            g.setColour (juce::Colour::fromRGBA (150, 165, 170, 150));
            g.drawEllipse (0.5f, 0.5f, d - 1.0f, d - 1.0f, 1.0f);
        }

        // The shadow disc runs from 0.17d to 0.87d, so it sits a little below and to the right of
        // the centre.
        g.setColour (juce::Colour::fromRGBA (0, 0, 0, 150));
        g.fillEllipse (0.17f * d, 0.17f * d, 0.7f * d, 0.7f * d);

        if (small)
        {
            // A small knob is finished here except for the pointer: body, then rim, shadow and
            // face on top.
            g.setGradientFill (juce::ColourGradient (juce::Colours::white, 0.0f, 0.0f, juce::Colours::black, 0.8f * d, 0.8f * d, false));
            g.fillEllipse (0.0f, 0.0f, d, d);
            drawKnobTop (g, d, knobColour, true);
        }

        return image; });
    }

    /** Where the top layer's picture lies in the knob: its drawing stays between 0.185d and
        0.9d, so the picture covers only that square (with a pixel for the edges).
    */
    int getKnobTopLayerOffset (int diameter)
    {
        // At a diameter of 100 this is 18 - 1 = 17. The picture is drawn with this offset and
        // placed with it, so both places have to call this function.
        return juce::jmax (0, (int) (0.185f * (float) diameter) - 1);
    }

    juce::Image getKnobTopLayer (int diameter, juce::Colour knobColour)
    {
        return cachedPicture (pictureKey (Picture::knobTop, (float) diameter, (float) diameter, knobColour, false), [&]
                              {
            const int offset = getKnobTopLayerOffset (diameter);
            // At a diameter of 100 the far edge is 90 + 1 = 91, which gives a picture of 91 - 17 =
            // 74 pixels. The diameter caps the edge for the smallest knobs.
            const int size = juce::jmin (diameter, (int) std::ceil (0.9f * (float) diameter) + 1) - offset;
            juce::Image image (juce::Image::ARGB, juce::jmax (1, size), juce::jmax (1, size), true);
            juce::Graphics g (image);
            // Shifts the drawing so that drawKnobTop can go on using the coordinates of the whole
            // knob.
            g.setOrigin (-offset, -offset);
            drawKnobTop (g, (float) diameter, knobColour, false);
            return image; });
    }
}

//==============================================================================
VeltrimLookAndFeel::VeltrimLookAndFeel()
{
    setColour (juce::AlertWindow::backgroundColourId, getDeepBackgroundColour());
    setColour (juce::AlertWindow::textColourId, juce::Colour (200, 200, 200));
    setColour (juce::AlertWindow::outlineColourId, juce::Colours::white);
    setColour (juce::DirectoryContentsDisplayComponent::textColourId, juce::Colours::whitesmoke);
    setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, juce::Colours::red);
}

VeltrimLookAndFeel::~VeltrimLookAndFeel() = default;

juce::String VeltrimLookAndFeel::getSliderValueText (juce::Slider& slider)
{
    // The property is clamped before it goes into the format string, so the format stays valid.
    // With 2 decimal places the format is "%.2f" and 3.14159 reads "3.14"; without the property
    // the value is shown with no decimals.
    const int digits = juce::jlimit (0, 10, (int) slider.getProperties().getWithDefault ("decimalPlaces", 0));
    return juce::String::formatted ("%." + juce::String (digits) + "f", slider.getValue());
}

// The stretch the thumb's centre can travel, along the slider's direction. It stops half a thumb
// short of each end and leaves out the space for caption, readout and text box, so the drawing
// methods must put those where this method reserves room.
juce::Range<float> VeltrimLookAndFeel::getLinearTrackRange (juce::Slider& slider)
{
    const float W = (float) slider.getWidth();
    const float H = (float) slider.getHeight();
    const bool captioned = slider.getName().isNotEmpty();

    if (slider.getSliderStyle() == juce::Slider::LinearVertical)
    {
        // For a slider of 40 x 200, across is 40 and the thumb 20, so before any text is allowed
        // for the track runs from 10 to 190. A slider at least twice as wide as high uses half its
        // height instead.
        const float across = W * 0.5f < H ? W : (float) (int) (H * 0.5f);
        const float thumb = 0.5f * across;
        float top = thumb / 2.0f;
        float bottom = H - thumb / 2.0f;

        if (! hasTextBox (slider))
        {
            // Without a text box the value appears above the thumb, so a line is kept free at the
            // top for the highest position, and the caption goes to the bottom. With a text box
            // the caption moves to the top and the box takes the bottom.
            top += getReadoutFont().getHeight();

            if (captioned)
                bottom -= getWidgetTextFont().getHeight();
        }
        else
        {
            if (captioned)
                top += getWidgetTextFont().getHeight();

            bottom -= (float) slider.getTextBoxHeight();
        }

        // On a slider too short for its texts the end would fall before the start; the range then
        // becomes empty and not negative.
        return { top, juce::jmax (top, bottom) };
    }

    // At 200 x 30, along is 30 and the thumb 15, so the track runs from 7.5 to 192.5. A caption
    // takes the left fifth and moves the start to 47.5, and a text box shortens the right end by
    // its width.
    const float along = W * 0.5f < H ? (float) (int) (W * 0.5f) : H;
    const float thumb = 0.5f * along;
    float start = thumb / 2.0f + (captioned ? 0.2f * W : 0.0f);
    float end = W - thumb / 2.0f - (hasTextBox (slider) ? (float) slider.getTextBoxWidth() : 0.0f);

    return { start, juce::jmax (start, end) };
}

juce::Slider::SliderLayout VeltrimLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    // Only the two plain linear styles use the track range; the others keep JUCE's own layout.
    if (! isLinear (slider.getSliderStyle()))
        return juce::LookAndFeel_V2::getSliderLayout (slider);

    const int W = slider.getWidth();
    const int H = slider.getHeight();
    const auto track = getLinearTrackRange (slider);
    // Clamped so that a box larger than the slider does not stick out of it.
    const int boxWidth = juce::jlimit (0, W, slider.getTextBoxWidth());
    const int boxHeight = juce::jlimit (0, H, slider.getTextBoxHeight());

    juce::Slider::SliderLayout layout;

    if (slider.getSliderStyle() == juce::Slider::LinearVertical)
    {
        // JUCE turns mouse positions into values along these bounds, so they have to match the
        // track that is drawn. The length is at least 1, which keeps that conversion away from an
        // empty span.
        layout.sliderBounds = { 0, (int) track.getStart(), W, juce::jmax (1, (int) track.getLength()) };

        if (hasTextBox (slider))
            layout.textBoxBounds = { (W - boxWidth) / 2, H - boxHeight, boxWidth, boxHeight };
    }
    else
    {
        layout.sliderBounds = { (int) track.getStart(), 0, juce::jmax (1, (int) track.getLength()), H };

        if (hasTextBox (slider))
            layout.textBoxBounds = { W - boxWidth, (H - boxHeight) / 2, boxWidth, boxHeight };
    }

    return layout;
}

//==============================================================================
void VeltrimLookAndFeel::drawRotarySlider (juce::Graphics& g, int, int, int, int, float sliderPosProportional,
                                           float, float, juce::Slider& slider)
{
    // The rectangle passed in is ignored: the picture is laid out over the whole component,
    // including the space of caption and text box.
    const int W = slider.getWidth();
    const int H = slider.getHeight();

    const auto knobColour = slider.findColour (juce::Slider::backgroundColourId);
    const auto trackerColour = colourProperty (slider, "tracker");
    // Without a colour of its own the value contrasts with the knob colour, which is the
    // background of its box.
    const auto valueColour = colourProperty (slider, "valueFontColour").value_or (knobColour.contrasting (1.0f));
    const bool valueAlwaysOn = (int) slider.getProperties().getWithDefault ("valueAlwaysOn", 0) != 0;

    const auto readoutFont = getReadoutFont();
    const auto captionFont = getWidgetTextFont();
    const auto fullCaption = slider.getName();
    // The width of the full caption sets the box even when the text is shortened. With W = 60 and
    // a full width of 100 the box runs from -20 to 80, and the shortened text, centred in it,
    // still sits around 30, the middle of the slider.
    const float nw = captionFont.getStringWidthFloat (fullCaption);
    const auto caption = truncateToWidth (fullCaption, captionFont, (float) W);

    float top = 0.0f;
    float bottom = (float) H;
    const float fh = captionFont.getHeight();

    if (! hasTextBox (slider))
    {
        if (caption.isNotEmpty())
            drawCaption (g, caption, fontColourOf (slider),
                         { (float) (W / 2) - nw / 2.0f, (float) H - fh, nw, fh }, juce::Justification::centred);

        // The caption's line is kept free even when there is no caption, so knobs of equal height
        // keep the same size.
        bottom -= fh;
    }
    else
    {
        bottom -= (float) slider.getTextBoxHeight();

        if (caption.isNotEmpty())
            drawCaption (g, caption, fontColourOf (slider),
                         { (float) (W / 2) - nw / 2.0f, 0.0f, nw, fh }, juce::Justification::centred);

        top += fh;
    }

    const float diameter = bottom - top;

    // No room is left for a knob, so the value readout is skipped as well.
    if (diameter < 1.0f)
        return;

    const float left = ((float) W - diameter) / 2.0f + 0.5f;
    const float zero = zeroPosition (slider);
    const float pointerOpacity = slider.isMouseOverOrDragging() ? 0.4f : 1.0f;

    // An unset tracker is passed as a default colour together with a false flag, and the flag is
    // what decides whether the arc is drawn.
    const auto knob = createRotarySliderImage ((int) diameter, knobColour, trackerColour.value_or (juce::Colour()),
                                               juce::jlimit (0.0f, 1.0f, sliderPosProportional), zero,
                                               trackerColour.has_value(), pointerOpacity);
    g.drawImageAt (knob, (int) left, (int) top);

    // With a text box the value is already visible, so hovering adds nothing; the valueAlwaysOn
    // property shows it in either case.
    if ((! hasTextBox (slider) && slider.isMouseOver()) || valueAlwaysOn)
    {
        const auto valueText = truncateToWidth (getSliderValueText (slider), readoutFont, (float) W);
        const float vw = readoutFont.getStringWidthFloat (valueText);
        const float vh = readoutFont.getHeight();
        const juce::Rectangle<float> box ((float) (W / 2) - vw / 2.0f, diameter / 2.0f - vh / 2.0f, vw, vh);

        g.setColour (knobColour);
        g.fillRoundedRectangle (box, vh / 5.0f);
        g.setColour (valueColour);
        g.setFont (readoutFont);
        g.drawText (valueText, box, juce::Justification::centred, false);
    }
}

void VeltrimLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int, int, int, int,
                                                     float, float, float,
                                                     juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (! isLinear (style))
        return;

    const float W = (float) slider.getWidth();
    const float H = (float) slider.getHeight();
    const auto trackerColour = colourProperty (slider, "tracker");
    const auto captionFont = getWidgetTextFont();
    const float fh = captionFont.getHeight();
    const auto fullCaption = slider.getName();
    const float zero = zeroPosition (slider);
    // The track picture covers the whole range, so the value is needed as a proportion; the pixel
    // positions that JUCE passes in are not used.
    const float position = proportion (slider);
    const auto track = getLinearTrackRange (slider);

    if (style == juce::Slider::LinearHorizontal)
    {
        // The width of 0.2 W equals the share that getLinearTrackRange takes off the start. The
        // two have to change together, or the caption runs into the track.
        if (fullCaption.isNotEmpty())
            drawCaption (g, truncateToWidth (fullCaption, captionFont, 0.2f * W), fontColourOf (slider),
                         { 0.0f, (float) ((int) H / 2) - fh / 2.0f, 0.2f * W, fh }, juce::Justification::centredLeft);

        const auto image = createLinearSliderTrackImage (track.getLength(), H, position, zero,
                                                         trackerColour.has_value(), false,
                                                         trackerColour.value_or (juce::Colour()));
        // The image is null when the track is less than a pixel long or high.
        if (image.isValid())
            g.drawImageAt (image, (int) track.getStart(), 0);

        return;
    }

    const float nw = captionFont.getStringWidthFloat (fullCaption);
    const auto caption = truncateToWidth (fullCaption, captionFont, W);

    if (caption.isNotEmpty())
    {
        // Bottom without a text box, top with one: the same places that getLinearTrackRange leaves
        // free.
        const float captionTop = hasTextBox (slider) ? 0.0f : H - fh;
        drawCaption (g, caption, fontColourOf (slider),
                     { (float) ((int) W / 2) - nw / 2.0f, captionTop, nw, fh }, juce::Justification::centred);
    }

    // The track length is the picture's height here, and the picture is placed at the start of the
    // track.
    const auto image = createLinearSliderTrackImage (W, track.getLength(), position, zero,
                                                     trackerColour.has_value(), true,
                                                     trackerColour.value_or (juce::Colour()));
    if (image.isValid())
        g.drawImageAt (image, 0, (int) track.getStart());
}

void VeltrimLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int, int, int, int,
                                                float, float, float,
                                                juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (! isLinear (style))
        return;

    const float W = (float) slider.getWidth();
    const float H = (float) slider.getHeight();
    const auto thumbColour = slider.findColour (juce::Slider::thumbColourId);
    const float position = proportion (slider);
    const auto track = getLinearTrackRange (slider);
    const float L = track.getLength();

    const auto readoutFont = getReadoutFont();
    const float fr = readoutFont.getHeight();
    // The readout stands in for the text box, so it appears only when there is none and the mouse
    // is over the slider.
    const bool showReadout = ! hasTextBox (slider) && slider.isMouseOver();
    const auto valueText = getSliderValueText (slider);
    const float textWidth = readoutFont.getStringWidthFloat (valueText);
    const float bw = textWidth + 2.0f;

    if (style == juce::Slider::LinearHorizontal)
    {
        // The same rule as in getLinearTrackRange, so that t equals the thumb size for which the
        // track leaves room at both ends.
        const float along = W * 0.5f < H ? (float) (int) (W * 0.5f) : H;
        const float t = 0.5f * along;
        // The thumb's centre lies on the track. At 200 x 30 without caption or box, L is 185 and t
        // is 15: position 0 puts the left edge at 0, 0.5 puts it at 92.5, and 1 puts it at 185,
        // where the right edge just meets 200.
        const float thumbX = position * L + track.getStart() - t / 2.0f;
        const float thumbY = (float) ((int) along / 2) - t / 2.0f;

        const auto image = createLinearSliderThumbImage (t, t, thumbColour, false);
        if (image.isValid())
            g.drawImageAt (image, (int) thumbX, (int) thumbY);

        if (showReadout)
        {
            // The box slides so that it stays inside the slider and is not centred on the thumb.
            // With the same numbers its left edge is at 3.75 for position 0, and its right edge is
            // at 196.25 for position 1, however wide the text is.
            const float bx = position * (t / 2.0f + L - bw) + track.getStart() - t / 4.0f;
            g.setColour (getDeepBackgroundColour());
            g.fillRoundedRectangle (bx, 0.0f, bw, fr, fr / 5.0f);
            g.setColour (juce::Colours::whitesmoke);
            g.setFont (readoutFont);
            g.drawText (valueText, juce::Rectangle<float> (bx + 1.0f, 0.0f, textWidth, fr), juce::Justification::centred, false);
        }

        return;
    }

    const float across = H * 0.5f < W ? (float) (int) (H * 0.5f) : W;
    const float t = 0.5f * across;
    // Pixels count downwards and values upwards, so position 1 lies at the start of the track,
    // near the top, and position 0 at its end.
    const float centreY = (1.0f - position) * L + track.getStart();
    const float centreX = (float) ((int) across / 2);

    const auto image = createLinearSliderThumbImage (t, t, thumbColour, true);
    if (image.isValid())
        g.drawImageAt (image, (int) (centreX - t / 2.0f), (int) (centreY - t / 2.0f));

    if (showReadout)
    {
        // The box sits directly on top of the thumb. At 40 x 200 and position 1 the centre is at
        // 10 plus the readout's height, so boxY is 0 and the text just fits in the line kept free
        // for it.
        const float boxY = centreY - (fr + t / 2.0f);
        g.setColour (getDeepBackgroundColour());
        g.fillRoundedRectangle (centreX - bw / 2.0f, boxY, bw, fr, 2.0f);
        g.setColour (juce::Colours::whitesmoke);
        g.setFont (readoutFont);
        g.drawText (valueText, juce::Rectangle<float> (centreX - textWidth / 2.0f, boxY, textWidth, fr),
                    juce::Justification::centred, false);
    }
}

//==============================================================================
juce::Image VeltrimLookAndFeel::createRotarySliderImage (int diameter, juce::Colour knobColour,
                                                         juce::Colour trackerColour, float position,
                                                         float zero, bool drawTracker, float pointerOpacity)
{
    // A null image; drawRotarySlider returns before it can ask for such a size.
    if (diameter < 1)
        return {};

    // The layers that do not move with the value come from the cache; what moves (the tracker
    // arc, the turning body, the pointer) is drawn over and between them.
    auto image = getKnobUnderLayer (diameter, knobColour).createCopy();
    // Paints on the copy made above. Drawing on the cached layer itself would leave this knob's
    // pointer and arc in the picture shared by others of its size.
    juce::Graphics g (image);

    const float d = (float) diameter;
    const float c = (float) (diameter / 2);
    // Turns a position from 0 to 1 into an angle in radians. Arc, body and pointer all use it, so
    // they move together.
    const float k = knobSweep;

    if (diameter > 25)
    {
        if (drawTracker)
        {
            juce::Path arc;
            // The arc ends at the angle to which the pointer is turned below, so the two meet at
            // the value. At position 0.5 that angle is 0, straight up. Its start moves with zero,
            // so a range that crosses 0 fills from there and not from the minimum.
            arc.addArc (0.075f * d, 0.075f * d, 0.85f * d, 0.85f * d, zero * k - 2.6167f, (position - 0.5f) * k, true);
            g.setColour (trackerColour.withMultipliedAlpha (0.7f));
            g.strokePath (arc, juce::PathStrokeType (0.05f * d, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        }

        juce::Path body;
        // The body is a polygon so that its corners show the turning; a circle would look still.
        // Knobs of 40 pixels or more get two more sides.
        body.addPolygon ({ c, c }, diameter >= 40 ? 12 : 10, 0.35f * d, 0.0f);
        body.applyTransform (juce::AffineTransform::rotation (position * k, c, c));

        // The opaque face (radius 0.31d) covers the body's middle whatever lies under it, so
        // the middle is left out of the fill, with two pixels to spare for the face's edge.
        if (const float hidden = 0.31f * d - 2.0f; hidden > 0.0f)
        {
            // With even-odd filling the ellipse inside the polygon becomes a hole. At d = 100 the
            // hole has a radius of 29 under a face of radius 31, so the edge of the hole stays
            // hidden.
            body.setUsingNonZeroWinding (false);
            body.addEllipse (c - hidden, c - hidden, 2.0f * hidden, 2.0f * hidden);
        }

        // Only the path was rotated, not the gradient, so the light keeps coming from the upper
        // left while the body turns.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white, 0.0f, 0.0f, juce::Colours::black, 0.8f * d, 0.8f * d, false));
        g.fillPath (body);

        const int topOffset = getKnobTopLayerOffset (diameter);
        g.drawImageAt (getKnobTopLayer (diameter, knobColour), topOffset, topOffset);
    }

    juce::Path pointer;

    // Both shapes are drawn pointing straight up from near the centre, in the same fractions as
    // the face, and are turned to the value afterwards.
    if (diameter <= 25)
        pointer.addRectangle (0.47f * d, 0.1f * d, 0.06f * d, 0.3f * d);
    else
        pointer.addRoundedRectangle (0.47f * d, 0.19f * d, 0.06f * d, 0.22f * d, 0.01f * d, 0.05f * d);

    // Subtracting 0.5 puts the middle of the range at the top, with equal swings to both sides.
    pointer.applyTransform (juce::AffineTransform::rotation ((position - 0.5f) * k, c, c));
    g.setColour (knobColour.contrasting (1.0f).withAlpha (pointerOpacity));
    g.fillPath (pointer);

    return image;
}

juce::Image VeltrimLookAndFeel::createLinearSliderTrackImage (float width, float height, float position,
                                                              float zero, bool drawTracker, bool vertical,
                                                              juce::Colour trackerColour)
{
    // Tests the truncated sizes, since those are the ones given to the image: a length of 0.9
    // counts as empty.
    if ((int) width < 1 || (int) height < 1)
        return {};

    const float w = width;
    const float h = height;

    // The ticks and the groove stay as they are; only the tracker line follows the value.
    auto groove = cachedPicture (pictureKey (Picture::trackUnder, w, h, {}, vertical), [&]
                                 {
        juce::Image image (juce::Image::ARGB, (int) width, (int) height, true);
        juce::Graphics g (image);

        if (! vertical)
        {
            g.setColour (juce::Colours::whitesmoke.withAlpha (0.3f));

            // Ticks at each tenth but the fifth, which gets the longer and stronger line below. At
            // a width of 200 they lie at 20, 40, 60, 80, 120 and so on.
            for (int i = 1; i < 10; ++i)
                if (i != 5)
                    g.drawLine ((float) i * w / 10.0f, 0.3f * h, (float) i * w / 10.0f, 0.7f * h, 0.7f);

            g.setColour (juce::Colours::whitesmoke.withAlpha (0.6f));
            g.drawLine (w / 2.0f, 0.25f * h, w / 2.0f, 0.75f * h, 1.5f);

            g.setColour (juce::Colours::whitesmoke.withAlpha (0.1f));
            // The pale bar goes first and the dark groove covers most of it. The groove lies
            // 0.015h higher and ends 1% sooner, so a thin light edge shows below and at the right.
            g.fillRoundedRectangle (0.0f, 0.44f * h, w, 0.15f * h, 0.05f * h);

            g.setColour (juce::Colour::fromRGBA (5, 5, 5, 255));
            g.fillRoundedRectangle (0.0f, 0.425f * h, 0.99f * w, 0.15f * h, 0.05f * h);
        }
        else
        {
            g.setColour (juce::Colours::whitesmoke.withAlpha (0.3f));

            // The same drawing as the horizontal one with the axes swapped; a change to one branch
            // needs its counterpart in the other.
            for (int i = 1; i < 10; ++i)
                if (i != 5)
                    g.drawLine (0.3f * w, (float) i * h / 10.0f, 0.7f * w, (float) i * h / 10.0f, 0.7f);

            g.setColour (juce::Colours::whitesmoke.withAlpha (0.6f));
            g.drawLine (0.25f * w, h / 2.0f, 0.75f * w, h / 2.0f, 1.5f);

            g.setColour (juce::Colours::whitesmoke.withAlpha (0.1f));
            g.fillRoundedRectangle (0.44f * w, 0.0f, 0.15f * w, h, 0.05f * w);

            g.setColour (juce::Colour::fromRGBA (5, 5, 5, 255));
            g.fillRoundedRectangle (0.425f * w, 0.0f, 0.15f * w, 0.99f * h, 0.05f * w);
        }

        return image; });

    // This is the cached picture itself, not a copy, so callers may place it but must not paint on
    // it.
    if (! drawTracker)
        return groove;

    auto image = groove.createCopy();
    juce::Graphics g (image);

    auto trackerGradient = [&] (juce::Point<float> from, juce::Point<float> to, juce::Point<float> zeroFadeEnd)
    {
        // The comparison is exact on purpose of zeroPosition's result, which is a literal 0 for
        // ranges that do not go below zero. The colour then fades in over the first tenth of the
        // track.
        if (zero == 0.0f)
            return juce::ColourGradient (juce::Colours::transparentBlack, from, trackerColour, zeroFadeEnd, false);

        juce::ColourGradient gradient (trackerColour, from, trackerColour, to, false);
        // For ranges that cross zero the colour fades out around it: with zero at 0.5 the stops
        // are full colour at 0.45, transparent at 0.5 and full colour at 0.55. The limits keep the
        // stops within 0 to 1 when zero lies near an end.
        gradient.addColour (juce::jlimit (0.0, 1.0, (double) zero), juce::Colours::transparentBlack);
        gradient.addColour (juce::jlimit (0.0, 1.0, (double) zero + 0.05), trackerColour);
        gradient.addColour (juce::jlimit (0.0, 1.0, (double) zero - 0.05), trackerColour);
        return gradient;
    };

    if (! vertical)
    {
        g.setGradientFill (trackerGradient ({ 0.0f, 0.0f }, { w, 0.0f }, { 0.1f * w, 0.0f }));
        // Opacity applies to the current fill, so it has to be set after the gradient.
        g.setOpacity (0.9f);
        // Runs from zero to the value in either direction. With zero at 0.25, position 0.75 and w
        // = 200 it covers 50 to 150; a negative value draws to the left of 50.
        g.drawLine (zero * w, 0.5f * h, position * w, 0.5f * h, 0.05f * h);
    }
    else
    {
        // The gradient starts at the bottom, where the minimum is, so its stops agree with the
        // flipped coordinates of the line below.
        g.setGradientFill (trackerGradient ({ 0.0f, h }, { 0.0f, 0.0f }, { 0.0f, 0.9f * h }));
        g.setOpacity (0.9f);
        g.drawLine (0.5f * w, (1.0f - position) * h, 0.5f * w, (1.0f - zero) * h, 0.05f * w);
    }

    return image;
}

juce::Image VeltrimLookAndFeel::createLinearSliderThumbImage (float width, float height,
                                                              juce::Colour thumbColour, bool vertical)
{
    // Thumbs under a pixel give a null image, which drawLinearSliderThumb tests for.
    if ((int) width < 1 || (int) height < 1)
        return {};

    // The thumb looks the same wherever it is: one picture per size and colour.
    return cachedPicture (pictureKey (Picture::thumb, width, height, thumbColour, vertical), [&]
                          {
    juce::Image image (juce::Image::ARGB, (int) width, (int) height, true);
    juce::Graphics g (image);
    const float w = width;
    const float h = height;

    // The gradient runs from white to this colour. Capping the brightness at 0.9 keeps a white
    // thumb from turning into a flat disc without shading.
    const float brightness = juce::jmin (0.9f, thumbColour.getBrightness());
    const juce::ColourGradient fill (juce::Colours::white, 0.0f, 0.0f,
                                     thumbColour.withBrightness (brightness), w / 2.0f, h / 2.0f, false);

    // The ellipse is longer across the track than along it: for a vertical slider 0.8w wide and
    // 0.6h high, for a horizontal one the reverse.
    const auto ellipse = vertical ? juce::Rectangle<float> (0.1f * w, 0.2f * h, 0.8f * w, 0.6f * h)
                                  : juce::Rectangle<float> (0.2f * w, 0.1f * h, 0.6f * w, 0.8f * h);

    // Two shadows, a dark one 1 pixel away and a paler one 3 pixels away, are drawn before the
    // thumb so that it covers their middle. The distances are in pixels and do not grow with the
    // thumb.
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.fillEllipse (ellipse.translated (1.0f, 1.0f));
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillEllipse (ellipse.translated (3.0f, 3.0f));
    g.setGradientFill (fill);
    g.fillEllipse (ellipse);

    return image; });
}
