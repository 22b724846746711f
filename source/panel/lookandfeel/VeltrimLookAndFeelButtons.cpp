// Buttons, toggles, combo boxes, labels and group boxes of the main look and feel.

#include "VeltrimLookAndFeel.h"
#include "VeltrimLookAndFeelShared.h"

using VeltrimLookAndFeelShared::colourProperty;

namespace
{
    /** The dark base and, for a raised face, the four shadow steps under it (alphas 255, 127,
        85 and 63), over the rounded rectangle of 95 % of the picture.
    */
    void drawBaseAndShadow (juce::Graphics& g, float w, float h, bool raised)
    {
        // The radius follows the height alone, so a wide button keeps the same rounding as a
        // narrow one of equal height.
        const float corner = 0.1f * h;

        g.setColour (juce::Colour::fromRGBA (10, 10, 10, 255));
        g.fillRoundedRectangle (0.0f, 0.0f, 0.95f * w, 0.95f * h, corner);

        // A pressed face stops here; without the shadow it looks sunk in.
        if (! raised)
            return;

        // Each step shifts the shape by a further 1 % of the size. The last one ends at 0.04 +
        // 0.95 = 0.99, so the shadow fits into the strip that the 95 % base leaves free at the
        // right and bottom.
        for (int step = 1; step <= 4; ++step)
        {
            const float s = (float) step / 100.0f;
            // The cast picks the overload that takes an alpha from 0 to 255; as a float the number
            // would be read on a scale from 0 to 1.
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) (255 / step)));
            g.fillRoundedRectangle (s * w, s * h, 0.95f * w, 0.95f * h, corner);
        }
    }

    /** The gloss: whitesmoke fading to transparent white down the top tenth and across the
        left tenth of the picture's height.
    */
    void drawGloss (juce::Graphics& g, float w, float h, float opacity)
    {
        const float corner = 0.1f * h;

        // Past its end point a gradient keeps its last colour, here transparent, so filling the
        // whole shape tints just the top strip.
        g.setGradientFill (juce::ColourGradient (juce::Colours::whitesmoke, 0.0f, 0.0f,
                                                 juce::Colours::transparentWhite, 0.0f, 0.1f * h, false));
        // Must follow setGradientFill, because setting a new fill replaces the opacity too. The
        // second pass needs its own call for the same reason.
        g.setOpacity (opacity);
        g.fillRoundedRectangle (0.0f, 0.0f, 0.95f * w, 0.95f * h, corner);

        // This strip is also measured by the height, so both have the same thickness on a wide
        // button. They overlap at the top left, which becomes the brightest spot.
        g.setGradientFill (juce::ColourGradient (juce::Colours::whitesmoke, 0.0f, 0.0f,
                                                 juce::Colours::transparentWhite, 0.1f * h, 0.0f, false));
        g.setOpacity (opacity);
        g.fillRoundedRectangle (0.0f, 0.0f, 0.95f * w, 0.95f * h, corner);
    }
}

//==============================================================================
juce::Image VeltrimLookAndFeel::createButtonImage (float width, float height, bool isButtonDown, juce::Colour faceColour)
{
    // A size below one whole pixel gives a null image, which the paint methods test with isValid
    // before drawing.
    if ((int) width < 1 || (int) height < 1)
        return {};

    // The last argument clears the pixels, so the area outside the rounded shapes stays
    // transparent.
    juce::Image image (juce::Image::ARGB, (int) width, (int) height, true);
    juce::Graphics g (image);
    const float w = width;
    const float h = height;

    drawBaseAndShadow (g, w, h, ! isButtonDown);

    // The shade runs from the top left corner to the centre, and the rest of the face keeps the
    // darker end colour.
    g.setGradientFill (juce::ColourGradient (faceColour, 0.0f, 0.0f, faceColour.darker (0.4f), 0.5f * w, 0.5f * h, false));
    // The face lies inside the base and leaves a dark rim: in a picture 100 wide it spans 1 to 94,
    // the base 0 to 95 and the shadow goes on to 99. It has to be painted after both.
    g.fillRoundedRectangle (0.01f * w, 0.01f * h, 0.93f * w, 0.93f * h, 0.1f * h);

    drawGloss (g, w, h, isButtonDown ? 0.1f : 0.3f);
    return image;
}

// Paints either a flat key or a round lamp. Both are stacked from back to front, so the order of
// the fills decides what stays visible.
juce::Image VeltrimLookAndFeel::createToggleImage (float width, float height, bool on, juce::Colour colour, bool rectangular)
{
    if ((int) width < 1 || (int) height < 1)
        return {};

    juce::Image image (juce::Image::ARGB, (int) width, (int) height, true);
    juce::Graphics g (image);
    const float w = width;
    const float h = height;

    if (rectangular)
    {
        // A toggle that is on counts as pressed in and so has no shadow.
        drawBaseAndShadow (g, w, h, ! on);

        if (on)
        {
            g.setColour (colour);
        }
        else
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour::fromRGBA (25, 25, 28, 255), 0.0f, 0.0f,
                                                     juce::Colour::fromRGBA (15, 15, 18, 255), 0.5f * w, 0.5f * h, false));
        }

        g.fillRoundedRectangle (0.01f * w, 0.01f * h, 0.93f * w, 0.93f * h, 0.1f * h);
        drawGloss (g, w, h, on ? 0.4f : 0.2f);
        return image;
    }

    // The white end lies outside the picture, so the rim starts at a light grey at the top left
    // and darkens towards the bottom right.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white, -0.3f * w, -0.3f * h,
                                             juce::Colours::black, 0.8f * w, 0.8f * h, false));
    g.fillEllipse (0.0f, 0.0f, w, h);

    // Covers all but the outer 4 %, which remains as the lit rim. The lamp then leaves a grey ring
    // of 5 % inside it.
    g.setColour (juce::Colour (70, 70, 70));
    g.fillEllipse (0.04f * w, 0.04f * h, 0.92f * w, 0.92f * h);

    if (on)
    {
        // A radial gradient, pale at (0.4, 0.4) and at full colour by (0.8, 0.8). The lamp's edge
        // lies at about 0.79 on that diagonal, so the full colour is reached just at the lower
        // right.
        g.setGradientFill (juce::ColourGradient (colour.withSaturation (0.2f), 0.4f * w, 0.4f * h,
                                                 colour, 0.8f * w, 0.8f * h, true));
        g.fillEllipse (0.09f * w, 0.09f * h, 0.82f * w, 0.82f * h);
    }
    else
    {
        g.setColour (juce::Colours::black);
        g.fillEllipse (0.09f * w, 0.09f * h, 0.82f * w, 0.82f * h);

        // The second point lies close to the first, which makes a small, soft highlight on the
        // dark lamp; beyond it the darkened colour fills the rest.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white, 0.4f * w, 0.4f * h,
                                                 colour.darker (0.9f), 0.3f * w, 0.3f * h, true));
        g.setOpacity (0.4f);
        g.fillEllipse (0.1f * w, 0.1f * h, 0.8f * w, 0.8f * h);
    }

    return image;
}

//==============================================================================
void VeltrimLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool, bool shouldDrawButtonAsDown)
{
    // Without a "colour" the face is transparent black: only base, shadow and gloss show.
    const auto face = juce::Colour::fromString (button.getProperties().getWithDefault ("colour", juce::var()).toString());
    // The picture is built anew at each paint, so a changed "colour" property or size shows at the
    // next repaint.
    const auto image = createButtonImage ((float) button.getWidth(), (float) button.getHeight(), shouldDrawButtonAsDown, face);

    if (image.isValid())
        g.drawImageAt (image, 0, 0);
}

void VeltrimLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    const float W = (float) button.getWidth();
    const float H = (float) button.getHeight();
    const auto font = getWidgetTextFont();
    const float fh = font.getHeight();
    // The text may take 80 % of the width, the same share as the box it is centred in below.
    const auto text = truncateToWidth (button.getButtonText(), font, 0.8f * W);

    // The minimum of 3 makes the short default "0" count as unset, so the text is grey and not
    // transparent.
    auto colour = colourProperty (button, "fontcolour", 3).value_or (getMidGreyColour());
    float x = 0.1f * W;

    if (shouldDrawButtonAsDown)
    {
        colour = colour.brighter (0.3f);
        // Moves the text left by half a percent of the width while pressed: from 20 to 19 on a
        // button 200 wide.
        x = 0.095f * W;
    }

    g.setColour (colour);
    g.setFont (font);
    g.drawText (text, juce::Rectangle<float> (x, H * 0.5f - fh * 0.5f, 0.8f * W, fh), juce::Justification::centred, false);
}

void VeltrimLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const int W = button.getWidth();
    const int H = button.getHeight();
    const auto text = button.getButtonText();
    // With a text the picture is a square at the left; without one it fills the whole button.
    const int boxWidth = text.isNotEmpty() ? H : W;

    // A minimum of 1 accepts even "0" as a colour, unlike the font colour below, which needs two
    // characters. Unset or empty gives translucent black.
    const auto colour = colourProperty (button, "colour", 1).value_or (juce::Colour::fromRGBA (0, 0, 0, 85));
    const bool rectangular = (bool) button.getProperties().getWithDefault ("isRect", false);

    const auto image = createToggleImage ((float) boxWidth, (float) H, button.getToggleState(), colour, rectangular);

    if (image.isValid())
        g.drawImageAt (image, 0, 0);

    if (text.isNotEmpty())
    {
        const auto font = getWidgetTextFont();
        g.setColour (colourProperty (button, "fontcolour", 2).value_or (getMidGreyColour()));
        g.setFont (font);
        // For a toggle of 120 by 20 the text starts at 25 and is cut to the remaining 95. The box
        // given to drawText is wider than that, but left alignment makes the cut width the one
        // that counts.
        g.drawText (truncateToWidth (text, font, (float) (W - (boxWidth + 5))), boxWidth + 5, 0, W, H,
                    juce::Justification::centredLeft, false);
    }
}

//==============================================================================
void VeltrimLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                       juce::ComboBox& box)
{
    if (width <= 0 || height <= 0)
        return;

    // The chosen item's text is not drawn here: it sits in the box's child label and comes through
    // drawLabel.
    const float w = (float) width;
    const float h = (float) height;
    // Half the width for a narrow box, so 30 gives 15. At 40 the half would be 20 as well, so the
    // arrow does not jump in size there.
    const float arrowWidth = width < 40 ? (float) (width / 2) : 20.0f;

    g.setColour (colourProperty (box, "colour", 3).value_or (getDeepBackgroundColour()));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 0.1f * h);

    const float t = getOutlineThickness();
    g.setColour (getFaintOutlineColour());
    // A stroke is centred on its path; the inset of half the thickness keeps all of it inside the
    // box.
    g.drawRoundedRectangle (t / 2.0f, t / 2.0f, w - t, h - t, 0.1f * h, t);

    g.setColour (colourProperty (box, "fontcolour", 3).value_or (getMidGreyColour()));
    // A shaft of no thickness leaves just the arrow's head, pointing down.
    g.drawArrow ({ w - arrowWidth / 2.0f, 0.3f * h, w - arrowWidth / 2.0f, 0.7f * h }, 0.0f, 0.4f * arrowWidth, 0.4f * h);
}

void VeltrimLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const float W = (float) label.getWidth();
    const float H = (float) label.getHeight();
    // Whole-number division: a height of 24 gives a radius of 4.
    const float corner = (float) (label.getHeight() / 5);
    const juce::Rectangle<float> area (0.0f, 0.0f, W, H);
    auto* parent = label.getParentComponent();

    // While the label is edited its text editor shows the text.
    const bool showText = ! label.isBeingEdited();

    // The value box of a slider keeps its background and outline while it is edited; just the text
    // is held back.
    if (dynamic_cast<juce::Slider*> (parent) != nullptr)
    {
        g.setColour (getDeepBackgroundColour().withAlpha (0.7f));
        g.fillRoundedRectangle (area, corner);

        if (showText)
        {
            g.setColour (juce::Colours::whitesmoke);
            g.setFont (getReadoutFont());
            g.drawText (label.getText(), area, juce::Justification::centred, false);
        }

        const float t = getOutlineThickness();
        g.setColour (getFaintOutlineColour());
        g.drawRoundedRectangle (t / 2.0f, t / 2.0f, W - t, H - t, corner, t);
        return;
    }

    g.setColour (juce::Colours::transparentBlack);
    g.fillRoundedRectangle (area, corner);

    auto* box = dynamic_cast<juce::ComboBox*> (parent);

    // JUCE's alert window carries a label that only screen readers should find, with every
    // colour made transparent: drawing it in grey would write the message twice. A combo box
    // hands its label the panel's text colour, which says nothing of that.
    const bool meantToBeUnseen = box == nullptr && label.findColour (juce::Label::textColourId).isTransparent();

    if (! showText || meantToBeUnseen)
        return;

    // The property is "fontcolour" on a combo box but "fontColour" on other labels. Property names
    // are case-sensitive, so one does not stand in for the other.
    juce::Colour textColour = getMidGreyColour();

    // A combo box whose font colour is the untouched default ("0", transparent black) shows its
    // item in grey; a colour written out has at least three characters.
    if (box != nullptr)
        textColour = colourProperty (*box, "fontcolour", 3).value_or (getMidGreyColour());
    else
        textColour = colourProperty (label, "fontColour", 1).value_or (getMidGreyColour());

    g.setColour (textColour);
    g.setFont (getWidgetTextFont());
    g.drawText (label.getText(), area, juce::Justification::centred, false);
}

void VeltrimLookAndFeel::drawGroupComponentOutline (juce::Graphics& g, int width, int height, const juce::String&,
                                                    const juce::Justification&, juce::GroupComponent& group)
{
    if (width <= 0 || height <= 0)
        return;

    const float w = (float) width;
    const float h = (float) height;

    g.setColour (colourProperty (group, "colour", 2).value_or (getSurfaceColour()));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 5.0f);

    g.setColour (getMidGreyColour().withAlpha (0.1f));
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 5.0f, 1.0f);

    // Comes before the title is laid out, so that the fallback is in place for characters the
    // heading font lacks.
    VeltrimLookAndFeelShared::useInterfaceFallbackFont();
    const auto font = getHeadingFont();
    const auto titleColour = colourProperty (group, "fontcolour", 2).value_or (getMidGreyColour());

    g.setColour (titleColour);
    g.setFont (font);
    g.drawText (truncateToWidth (group.getText(), font, w), juce::Rectangle<float> (0.0f, 5.0f, w, font.getHeight()),
                juce::Justification::centred, false);

    // Unset counts as 0, so the rule under the title appears just for groups that ask for it.
    if ((int) group.getProperties().getWithDefault ("groupLine", 0) != 0)
    {
        g.setColour (titleColour);
        g.drawLine (10.0f, 20.0f, w - 10.0f, 20.0f, 0.2f);
    }

    // Four dots of 4 pixels, each 2 pixels from its nearest edges: h - 6 plus the size of 4 ends
    // at h - 2. They come last, on top of the panel.
    g.setColour (getDarkBackgroundColour().withAlpha (0.7f));

    for (const auto& corner : { juce::Point<float> (2.0f, 2.0f), { 2.0f, h - 6.0f }, { w - 6.0f, 2.0f }, { w - 6.0f, h - 6.0f } })
        g.fillEllipse (corner.x, corner.y, 4.0f, 4.0f);
}
