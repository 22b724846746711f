/*
 * Paints each widget from its component's current size, value and properties, keeping nothing
 * between calls. Menus and scroll bars go straight to the shared drawing functions, while buttons,
 * labels, linear sliders and the title bar are drawn here. For a linear slider, the layout, the
 * groove with its fill and the thumb all start from getBarTrackWidth, so the track that JUCE maps
 * the mouse to matches the painted bar. Painting the title bar can also change the window, which
 * is put off to a later message.
 */
#include "VeltrimLookAndFeelBasic.h"
#include "VeltrimLookAndFeelShared.h"

namespace
{
    // Just the two single-value styles count; bar, two-value and rotary styles answer false and
    // keep JUCE's own layout in getSliderLayout.
    bool isLinear (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearVertical;
    }

    /** The value's place along the range, 0 for a range without width. */
    float linearProportion (const juce::Slider& slider)
    {
        const double minimum = slider.getMinimum();
        const double maximum = slider.getMaximum();

        // Written as a negated comparison so that equal limits, and limits that are not numbers,
        // leave before the division.
        if (! (maximum > minimum))
            return 0.0f;

        // A value of 70 in a range from 20 to 220 gives 50 / 200 = 0.25.
        return (float) juce::jlimit (0.0, 1.0, (slider.getValue() - minimum) / (maximum - minimum));
    }

    // Like linearProportion, but through the slider's own mapping, so a skew factor counts: with
    // skew 0.5 on 0 to 100, the value 25 gives 0.5. The slider is not const because JUCE's mapping
    // method is not.
    float skewedProportion (juce::Slider& slider)
    {
        if (! (slider.getMaximum() > slider.getMinimum()))
            return 0.0f;

        return juce::jlimit (0.0f, 1.0f, (float) slider.valueToProportionOfLength (slider.getValue()));
    }
}

//==============================================================================
VeltrimLookAndFeelBasic::VeltrimLookAndFeelBasic() = default;
VeltrimLookAndFeelBasic::~VeltrimLookAndFeelBasic() = default;

// The one place that holds the 65 %: layout, groove and thumb all read it, so a change here moves
// the drawing and the mouse track together.
float VeltrimLookAndFeelBasic::getBarTrackWidth (const juce::Slider& slider)
{
    return 0.65f * (float) slider.getWidth();
}

void VeltrimLookAndFeelBasic::prepareBarSlider (juce::Slider& slider)
{
    // The quarter is cut to whole pixels, so a width of 250 gives 62. getSliderLayout works out
    // the same quarter and height of 15 for itself; change both together.
    slider.setTextBoxStyle (juce::Slider::TextBoxRight, true, (int) (0.25f * (float) slider.getWidth()), 15);
}

//==============================================================================
void VeltrimLookAndFeelBasic::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const int W = button.getWidth();
    const int H = button.getHeight();

    if (W <= 0 || H <= 0)
        return;

    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) W, (float) H);

    g.drawRoundedRectangle (area, 5.0f, 1.0f);
    g.setColour (getSurfaceColour());
    g.fillRoundedRectangle (area, 5.0f);

    g.setColour (getMidGreyColour());
    g.setFont (getWidgetTextFont());

    // The component name shows on the face; a text button's own text is drawn over it
    // afterwards, so a name that is that text would show twice, in two fonts. A text that
    // cannot be seen (a popup plant's launch button without a font colour) leaves the name as
    // the only reading.
    const auto* textButton = dynamic_cast<juce::TextButton*> (&button);
    const auto textIsSeen = [&]
    {
        // JUCE keeps separate text colours for the on and off states, so the test must look at the
        // one in use now.
        const auto textColourId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
        return ! textButton->findColour (textColourId).isTransparent();
    };

    // The null test must stay first: textIsSeen dereferences the pointer, and the short circuit
    // keeps it from running for a button that is no TextButton. A text button named "Save" with
    // the visible text "Save" skips the name; with the text "Store" it draws it.
    if (textButton == nullptr || button.getName() != textButton->getButtonText() || ! textIsSeen())
        g.drawFittedText (button.getName(), 4, 2, W - 8, H - 4, juce::Justification::centred, 2, 0.7f);

    // Keeps the grey set above and replaces its alpha, giving a faint rim. The half-pixel inset
    // keeps the one-pixel stroke inside the button.
    g.setOpacity (0.2f);
    g.drawRoundedRectangle (0.5f, 0.5f, (float) W - 1.0f, (float) H - 1.0f, 5.0f, 1.0f);
}

void VeltrimLookAndFeelBasic::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                             bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool, bool)
{
    VeltrimLookAndFeelShared::drawScrollbar (g, x, y, width, height, isScrollbarVertical, thumbStartPosition, thumbSize);
}

void VeltrimLookAndFeelBasic::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    VeltrimLookAndFeelShared::drawPopupMenuBackground (g, width, height);
}

void VeltrimLookAndFeelBasic::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                 bool isSeparator, bool, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                 const juce::String& text, const juce::String& shortcutKeyText,
                                                 const juce::Drawable*, const juce::Colour*)
{
    // An item without a tick passes a null image, which the shared function recognises with
    // isValid.
    VeltrimLookAndFeelShared::drawPopupMenuItem (g, area, isSeparator, isHighlighted, hasSubMenu, text, shortcutKeyText,
                                                 isTicked ? VeltrimLookAndFeelShared::createTickImage() : juce::Image());
}

void VeltrimLookAndFeelBasic::drawMenuBarBackground (juce::Graphics& g, int width, int height, bool, juce::MenuBarComponent&)
{
    VeltrimLookAndFeelShared::drawMenuBarBackground (g, width, height);
}

void VeltrimLookAndFeelBasic::drawMenuBarItem (juce::Graphics& g, int width, int height, int, const juce::String& itemText,
                                               bool isMouseOverItem, bool isMenuOpen, bool, juce::MenuBarComponent&)
{
    VeltrimLookAndFeelShared::drawMenuBarItem (g, width, height, itemText, isMouseOverItem, isMenuOpen);
}

//==============================================================================
void VeltrimLookAndFeelBasic::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) label.getWidth(), (float) label.getHeight());
    // While the label is edited its text editor shows the text.
    const bool showText = ! label.isBeingEdited();

    // A label whose parent is a slider is its value box: it gets left-aligned readout text and
    // ignores the "textColour" property.
    if (dynamic_cast<juce::Slider*> (label.getParentComponent()) != nullptr)
    {
        if (showText)
        {
            g.setColour (getMidGreyColour());
            g.setFont (getReadoutFont());
            g.drawText (label.getText(), area, juce::Justification::centredLeft, false);
        }

        return;
    }

    g.setColour (juce::Colours::transparentBlack);
    g.fillRoundedRectangle (area, (float) (label.getHeight() / 5));

    if (showText)
    {
        // With a minimum length of 1, an empty property counts as unset and the text stays grey.
        g.setColour (VeltrimLookAndFeelShared::colourProperty (label, "textColour", 1).value_or (getMidGreyColour()));
        g.setFont (getWidgetTextFont());
        g.drawText (label.getText(), area, juce::Justification::centred, false);
    }
}

//==============================================================================
juce::Slider::SliderLayout VeltrimLookAndFeelBasic::getSliderLayout (juce::Slider& slider)
{
    if (! isLinear (slider.getSliderStyle()))
        return juce::LookAndFeel_V2::getSliderLayout (slider);

    const int W = slider.getWidth();
    const int H = slider.getHeight();
    // For a slider of 200 by 30 the box is 50 by 15 at (150, 7) and the track ends at 130, which
    // leaves a gap of 20. The limits keep the box inside a slider lower than 15.
    const int boxWidth = juce::jlimit (0, W, (int) (0.25f * (float) W));
    const int boxHeight = juce::jlimit (0, H, 15);

    juce::Slider::SliderLayout layout;
    // At least one pixel each way, so a slider that has no size yet still gets a track that is not
    // empty.
    layout.sliderBounds = { 0, 0, juce::jmax (1, (int) getBarTrackWidth (slider)), juce::jmax (1, H) };
    layout.textBoxBounds = { W - boxWidth, (H - boxHeight) / 2, boxWidth, boxHeight };
    return layout;
}

void VeltrimLookAndFeelBasic::drawLinearSliderBackground (juce::Graphics& g, int, int, int, int, float, float, float,
                                                          juce::Slider::SliderStyle, juce::Slider& slider)
{
    const float W = (float) slider.getWidth();
    const float H = (float) slider.getHeight();
    const float tw = getBarTrackWidth (slider);

    if (tw <= 0.0f || H <= 0.0f)
        return;

    const float corner = H / 20.0f;

    g.setColour (juce::Colour (20, 20, 20));
    // The groove fills the middle 40 % of the height: from 9 to 21 in a slider 30 high.
    g.fillRoundedRectangle (0.0f, 0.3f * H, tw, 0.4f * H, corner);
    g.setColour (juce::Colour (10, 10, 10));
    g.drawRoundedRectangle (0.5f, 0.3f * H + 0.25f, tw - 0.5f, 0.4f * H - 0.5f, corner, 0.25f);

    // One pixel less than the value's share leaves half a pixel free at either end. A track of 130
    // at one half gives 64, painted from 0.5 to 64.5; at the minimum the result is -1 and the fill
    // is left out.
    const float barWidth = skewedProportion (slider) * tw - 1.0f;

    if (barWidth > 0.0f && W > 0.0f)
    {
        const juce::Rectangle<float> bar (0.5f, 0.3f * H + 0.5f, barWidth, 0.4f * H - 1.0f);
        auto barColour = juce::Colours::cornflowerblue.withMultipliedAlpha (0.8f);

        // Cornflower blue already has a brightness of about 0.93, so doubling it meets the limit
        // of 1.0 and the pressed bar looks slightly lighter.
        if (slider.isMouseButtonDown())
            barColour = barColour.withBrightness (juce::jmin (1.0f, 2.0f * barColour.getBrightness()));

        g.setColour (barColour);
        g.fillRoundedRectangle (bar, corner);
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (bar, corner, 1.0f);
    }
}

void VeltrimLookAndFeelBasic::drawLinearSliderThumb (juce::Graphics& g, int, int, int, int, float, float, float,
                                                     juce::Slider::SliderStyle, juce::Slider& slider)
{
    const float H = (float) slider.getHeight();
    const float s = 0.7f * H;
    const float tw = getBarTrackWidth (slider);

    if (s < 1.0f || tw <= 0.0f)
        return;

    const float q = linearProportion (slider);
    // Equals q * (tw - s), which keeps the square inside the track: with a track of 130 and a
    // thumb of 21 it runs from 0 to 109, where its right edge meets 130.
    const float x = q * tw - q * s;
    const float y = (float) (slider.getHeight() / 2) - s / 2.0f;
    const float corner = H / 20.0f;

    g.setGradientFill (juce::ColourGradient (juce::Colour (30, 30, 30), x, y, juce::Colours::black, x + s, s, false));
    g.fillRoundedRectangle (x, y, s, s, corner);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, s - 1.0f, s - 1.0f, corner, 1.0f);
}

//==============================================================================
void VeltrimLookAndFeelBasic::drawResizableWindowBorder (juce::Graphics&, int, int, const juce::BorderSize<int>&,
                                                         juce::ResizableWindow&)
{
}

void VeltrimLookAndFeelBasic::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int width, int height,
                                                          int, int titleSpaceW, const juce::Image*, bool)
{
    // The drawn title bar needs a window of its own look that paints every pixel. Changing the
    // window's peer while it paints is not safe, so the switch happens just after the paint.
    if (window.isUsingNativeTitleBar() || ! window.isOpaque())
    {
        juce::Component::SafePointer<juce::DocumentWindow> safeWindow (&window);
        // The window may be deleted before the message runs, hence the SafePointer and its null
        // test. Both settings together make the condition above false, so later paints post
        // nothing more; the present paint goes on and draws the bar regardless.
        juce::MessageManager::callAsync ([safeWindow]
                                         {
            if (safeWindow != nullptr)
            {
                safeWindow->setUsingNativeTitleBar (false);
                safeWindow->setOpaque (true);
            } });
    }

    if (width <= 0 || height <= 0)
        return;

    // Taller than the bar, so that only the top corners are rounded.
    g.setColour (getSurfaceColour().brighter (0.4f));
    // With a height of 26 the shape reaches 46, and its lower corners start to curve at 36, below
    // the bar.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height + 20.0f, 10.0f);
    VeltrimLookAndFeelShared::drawTitleText (g, window.getName(), width, height, titleSpaceW);
}
