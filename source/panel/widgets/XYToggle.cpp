/*
 * Paints a mode toggle by using its white icon as a stencil for the colour of the present state.
 * The icon is fetched in resized(), so it matches the current size and painting only has to tint
 * it.
 */
#include "XYToggle.h"
#include "XYPadPictures.h"
#include "gui/VeltrimGuiHelpers.h"

XYToggle::XYToggle (int toggleMode, juce::Colour colour)
    : mode (toggleMode), toggleColour (colour)
{
}

void XYToggle::resized()
{
    icon = XYPadPictures::getToggleIcon (mode, getWidth(), getHeight());
}

void XYToggle::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto corner = (float) (getHeight() / 5);

    g.setColour (getDeepBackgroundColour());
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);

    // The on state is tested first, so hovering brightens only a toggle that is off.
    const auto colour = getToggleState()                ? toggleColour
                        : shouldDrawButtonAsHighlighted ? getSurfaceColour().withMultipliedBrightness (2.0f)
                                                        : getSurfaceColour();
    g.setColour (colour);

    // The white icon's alpha filled with the colour: the icon shows in that colour.
    if (icon.isValid())
        g.drawImage (icon, 0, 0, getWidth(), getHeight(), 0, 0, icon.getWidth(), icon.getHeight(), true);

    // Only the opacity changes, so the outline keeps the icon's state colour.
    g.setOpacity (0.7f);
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, corner, 1.0f);
}
