/*
 * Converts the four numbers of a bounds clause into pixels inside a container, and back again.
 * Both directions take the units of the axes from getUnits, so they read a clause alike. The way
 * back tests a number with pixelOf, which repeats the float multiplication and truncation of
 * toContainer and toPixels, and searches for a new number only when the written one no longer
 * gives the wanted pixel. Nothing is stored between calls.
 */
#include "PlantPlacement.h"
#include "engine/VeltrimUtils.h"

#include <cmath>

namespace
{
    /** One pixel number of a clause, as the placement computes it (in float, then truncated). */
    int pixelOf (double clauseNumber, float scale) noexcept
    {
        // The product is taken in float because toContainer multiplies floats; in double, a
        // product close to a whole number could truncate to another pixel.
        return truncateToInt ((double) ((float) clauseNumber * scale));
    }

    /** The number with the fewest decimals that gives the pixel once scaled and truncated. */
    double findClauseNumber (int pixel, float scale)
    {
        // At scale 1 the pixel is its own number, and a zero, infinite or NaN scale gives no
        // usable quotient.
        if (scale == 1.0f || scale == 0.0f || ! std::isfinite (scale))
            return pixel;

        // Truncation toward zero: aim for the middle of the numbers that give the pixel.
        const double target = ((double) pixel + (pixel >= 0 ? 0.5 : -0.5)) / (double) scale;

        // Pixel 33 at scale 2 has the target 16.75: 16 and 17 give 32 and 34, then 16.7 gives
        // 33.4, which truncates to 33 and is returned.
        for (int decimals = 0; decimals <= 6; ++decimals)
        {
            const double step = std::pow (10.0, decimals);

            for (const double candidate : { std::floor (target * step) / step, std::ceil (target * step) / step })
                if (pixelOf (candidate, scale) == pixel)
                    return candidate;
        }

        return target;
    }
}

namespace PlantPlacement
{
    Units getUnits (juce::Rectangle<float> clause) noexcept
    {
        const auto left = clause.getX(), top = clause.getY(), width = clause.getWidth(), height = clause.getHeight();

        if (left <= 1.0f && top <= 1.0f && width <= 1.0f && height <= 1.0f)
            return { true, true };

        return { left < 1.0f && width < 1.0f, top < 1.0f && height < 1.0f };
    }

    juce::Rectangle<float> toContainer (juce::Rectangle<float> clause, float containerWidth, float containerHeight,
                                        float scaleX, float scaleY) noexcept
    {
        const auto units = getUnits (clause);
        // In a container of 400 by 300 at scale 2, bounds(0, 0, 50, 0.5) becomes 100 wide (50 * 2)
        // and 150 high (0.5 * 300).
        const auto factorX = units.fractionalX ? containerWidth : scaleX;
        const auto factorY = units.fractionalY ? containerHeight : scaleY;

        return { clause.getX() * factorX, clause.getY() * factorY, clause.getWidth() * factorX, clause.getHeight() * factorY };
    }

    juce::Rectangle<int> toPixels (juce::Rectangle<float> clause, float containerWidth, float containerHeight,
                                   float scaleX, float scaleY) noexcept
    {
        const auto placed = toContainer (clause, containerWidth, containerHeight, scaleX, scaleY);
        return { truncateToInt (placed.getX()), truncateToInt (placed.getY()), truncateToInt (placed.getWidth()),
                 truncateToInt (placed.getHeight()) };
    }

    std::array<std::optional<double>, 4> toClause (juce::Rectangle<int> childBounds, juce::Rectangle<float> writtenClause,
                                                   float scaleX, float scaleY)
    {
        const auto units = getUnits (writtenClause);
        const double written[] = { writtenClause.getX(), writtenClause.getY(), writtenClause.getWidth(), writtenClause.getHeight() };
        const int pixels[] = { childBounds.getX(), childBounds.getY(), childBounds.getWidth(), childBounds.getHeight() };
        std::array<std::optional<double>, 4> clause {};

        for (int k = 0; k < 4; ++k)
        {
            const bool isX = k % 2 == 0;
            const auto scale = isX ? scaleX : scaleY;

            // At scale 2 a written 16.6 gives 33.2, so it stays when the child lies at pixel 33.
            const bool keeps = (isX ? units.fractionalX : units.fractionalY) || pixelOf (written[k], scale) == pixels[k];

            if (! keeps)
                clause[(size_t) k] = findClauseNumber (pixels[k], scale);
        }

        return clause;
    }
}
