#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>
#include <optional>

/** The one rule by which the numbers of a bounds clause place a widget inside its plant
    container, used by the panel's placement of every widget and by the edit mode's rewrite of
    the children of a resized container, so that what is written reads back as what was shown.

    A clause whose four numbers are all at most 1 is in fractions of the container's size.
    Otherwise each axis whose position and size are both below 1 is in fractions of the
    container's size along that axis, and every other axis is in pixels, multiplied by the
    container's scale along it (an image's "scaleX" and "scaleY"). So bounds(0.5, 0, 0.5, 1)
    takes the right half, bounds(0, 0, 200, 1) is a line one pixel high, and bounds(0, 0, 50,
    0.5) is 50 pixels wide and half as high as the container. Pure functions; any thread.
*/
namespace PlantPlacement
{
    struct Units
    {
        bool fractionalX = false, fractionalY = false;
    };

    /** The units of a clause's two axes. */
    Units getUnits (juce::Rectangle<float> clause) noexcept;

    /** The clause's bounds inside a container of the size and scale, before truncation. */
    juce::Rectangle<float> toContainer (juce::Rectangle<float> clause, float containerWidth, float containerHeight,
                                        float scaleX, float scaleY) noexcept;

    /** The clause's bounds in whole pixels: toContainer, each number truncated toward zero. */
    juce::Rectangle<int> toPixels (juce::Rectangle<float> clause, float containerWidth, float containerHeight,
                                   float scaleX, float scaleY) noexcept;

    /** The numbers to write in place of the written clause so that a child placed by it now
        lies at the pixel bounds, in the units the written clause uses: fractional axes keep
        their fractions (they follow the container by themselves), pixel numbers that still
        give their pixel are kept (nullopt), and the others get the shortest number that does.
        Order: left, top, width, height.
    */
    std::array<std::optional<double>, 4> toClause (juce::Rectangle<int> childBounds, juce::Rectangle<float> writtenClause,
                                                   float scaleX, float scaleY);
}
