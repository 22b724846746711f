/*
 * Lays out level meters in a row and draws each as a bar over a background rendered in advance.
 * The constructor turns the configuration into meters, the outer resized shares the width among
 * the groups, and setMeterLevel hands a level to one meter. There levelToRow finds the pixel row,
 * setLevel marks the changed rows for repainting, and paint draws from the stored row. The two
 * meters of a pair share the same bounds: the left draws the background for both, and the right,
 * in front, adds its own bar.
 */
#include "VUComponent.h"
#include "gui/VeltrimGuiHelpers.h"

// For { 2, 1, 3 } the 3 is skipped and the meters are left 0, right 1 and mono 2, in two groups of
// 2.25 units together.
VUComponent::VUComponent (const juce::Array<int>& configuration)
{
    for (const int entry : configuration)
    {
        if (entry != 1 && entry != 2)
            continue;

        // Only accepted entries are kept, because resized walks meterConfig and meters in step.
        meterConfig.add (entry);
        ++numGroups;
        totalChannels += entry;
        totalUnits += entry == 1 ? 1.0f : 1.25f;

        if (entry == 1)
        {
            addAndMakeVisible (meters.add (new VUMeter (VUMeter::mono)));
        }
        else
        {
            auto* left = meters.add (new VUMeter (VUMeter::stereoLeft));
            auto* right = meters.add (new VUMeter (VUMeter::stereoRight));
            right->setClipLightPartner (left);
            left->setClipLightPartner (right);
            addAndMakeVisible (left);
            addAndMakeVisible (right);
        }
    }
}

VUComponent::~VUComponent() = default;

void VUComponent::setMeterLevel (int meterIndex, float level)
{
    // OwnedArray's operator[] gives null for an index out of range.
    if (auto* meter = meters[meterIndex])
        meter->setLevel (level);
}

void VUComponent::resized()
{
    // Without groups totalUnits is 0 and the division below would have no usable result.
    if (numGroups == 0)
        return;

    // For { 1, 2 } at width 200 the gap is 14 and 186 remains for 2.25 units: the mono meter gets
    // 82 pixels at x = 0, the pair 103 at x = 96.
    const auto width = (float) getWidth();
    const float gap = width * 0.07f;
    const float available = width - (float) (numGroups - 1) * gap;
    const float unit = available / totalUnits;
    const float stereoWidth = numGroups == 1 && meterConfig[0] == 2 ? available : unit * 1.25f;

    float x = 0.0f;
    int meter = 0;

    for (const int entry : meterConfig)
    {
        const float groupWidth = entry == 1 ? unit : stereoWidth;

        for (int k = 0; k < entry; ++k)
            meters[meter++]->setBounds ((int) x, 0, (int) groupWidth, getHeight());

        x += groupWidth + gap;
    }
}

//==============================================================================
VUComponent::VUMeter::VUMeter (int type)
    : meterType (type)
{
}

VUComponent::VUMeter::~VUMeter() = default;

int VUComponent::VUMeter::getBarX() const noexcept
{
    return meterType == stereoRight ? barX + barWidth + 1 : barX;
}

juce::Rectangle<int> VUComponent::VUMeter::getBarArea() const
{
    return { getBarX(), zoneY[0], barWidth, juce::jmax (0, meterLength) };
}

// Measured from barX, not getBarX(), so both meters of a pair give the same rectangle, across both
// bars and the pixel between them.
juce::Rectangle<int> VUComponent::VUMeter::getClipLightArea() const
{
    return { barX, topMargin, meterType == mono ? barWidth : 2 * barWidth + 1, clipHeight };
}

// Joins the marks by straight lines, each zone with its own scale. At height 112 the zone rows are
// 7, 17, 27, 57, 82 and 97; level 0.05 lies between 0.009 and 0.09, so its row is 97 - (int) (15 *
// 0.041 / 0.081) = 90.
int VUComponent::VUMeter::levelToRow (float newLevel) const
{
    // NaN and negative levels leave the bar where it is.
    if (! (newLevel >= 0.0f))
        return levelY;

    newLevel = juce::jmin (newLevel, 1.0f);
    const auto& z = zoneY;
    const auto& t = levelThresholds;

    auto along = [newLevel] (int from, int to, float low, float high)
    { return from - (int) ((float) (from - to) * (newLevel - low) / (high - low)); };

    // The tests run from the lowest zone upwards, so each one relies on those before it for its
    // lower bound.
    if (newLevel < t[4])
        return along (bottomY, z[5], 0.0f, t[4]);
    if (newLevel < t[3])
        return along (z[5], z[4], t[4], t[3]);
    if (newLevel < t[2])
        return along (z[4], z[3], t[3], t[2]);
    if (newLevel < t[1])
        return along (z[3], z[2], t[2], t[1]);
    if (newLevel < t[0])
        return along (z[2], z[1], t[1], t[0]);

    // From 0.9 to 1 the factor runs from 0 to 1: level 0.95 lands halfway between z[1] and z[0].
    return z[1] - (int) ((float) (z[1] - z[0]) * (newLevel * 10.0f - 9.0f));
}

void VUComponent::VUMeter::setLevel (float newLevel)
{
    // For NaN or a negative level this is the current row, so the difference below is 0 and no bar
    // rows are repainted.
    const int row = levelToRow (newLevel);

    if (newLevel >= 1.0f && ! clipped)
    {
        clipped = true;
        repaint (getClipLightArea());
    }

    if (newLevel >= 0.0f)
        level = juce::jmin (newLevel, 1.0f);

    // Only the rows between the old and the new top change.
    const int diff = previousLevelY - row;

    if (diff > 0)
        repaint (getBarX(), row, barWidth, diff);
    else if (diff < 0)
        repaint (getBarX(), previousLevelY, barWidth, -diff);

    previousLevelY = levelY = row;
}

// Either meter of a pair can have lit the shared light, so both flags must go out; a mono meter's
// partner is null.
void VUComponent::VUMeter::clearClipLight()
{
    for (auto* meter : { this, clipLightPartner })
    {
        if (meter != nullptr && meter->clipped)
        {
            meter->clipped = false;
            meter->repaint (meter->getClipLightArea());
        }
    }
}

// Takes clicks in the middle three fifths of the width, at any height. In a pair the right meter
// lies in front and gets them, and clearClipLight reaches the left one.
void VUComponent::VUMeter::mouseDown (const juce::MouseEvent& event)
{
    const auto w = (float) getWidth();
    const auto x = (float) event.x;

    if (x >= w / 5.0f && x <= 0.8f * w && event.y >= 0 && event.y <= getHeight())
        clearClipLight();
}

void VUComponent::VUMeter::paint (juce::Graphics& g)
{
    if (meterImage.isValid())
        g.drawImage (meterImage, getLocalBounds().toFloat());

    // The whole bar, whatever part of it is being repainted: a repaint of any size shows the
    // current level.
    if (levelY < bottomY)
    {
        g.setGradientFill (meterGradient);
        // Opacity belongs to the current fill, so it is set after the gradient.
        g.setOpacity (0.7f);
        g.fillRect (getBarX(), levelY, barWidth, bottomY - levelY);
    }

    if (clipped)
    {
        g.setColour (clipColour);
        g.fillRect (getClipLightArea());
    }
}

void VUComponent::VUMeter::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    bottomY = h - 5;
    meterLength = bottomY - (topMargin + clipHeight);
    // A pair is 1.25 times as wide as a mono meter, and dividing by that keeps the bars equally
    // wide: 100 / 5 and 125 / 1.25 / 5 both give 20.
    barWidth = meterType == mono ? w / 5 : (int) ((float) w / 1.25f / 5.0f);
    barX = w / 5;

    zoneY[0] = bottomY - meterLength;
    int zone = 1;

    for (const float fraction : { 0.9f, 0.8f, 0.5f, 0.25f, 0.1f })
        zoneY[(size_t) zone++] = (int) ((float) bottomY - (float) meterLength * fraction);

    // The layout resets the bar to the bottom; the next level raises it again.
    levelY = previousLevelY = bottomY;

    meterGradient = makeLevelGradient ((float) bottomY, (float) topMargin);

    // Must come last: it reads the rows, bar sizes and gradient set above.
    renderBackground();
}

void VUComponent::VUMeter::renderBackground()
{
    const int w = getWidth();
    const int h = getHeight();

    // The right meter of a pair draws only its bar; the left one draws the scale of both.
    if (meterType == stereoRight || w <= 0 || h <= 0)
    {
        meterImage = {};
        return;
    }

    meterImage = juce::Image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (meterImage);

    g.setColour (juce::Colour::fromRGBA (10, 10, 15, 255));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 2.0f);

    g.setColour (juce::Colours::white);
    g.setFont ((float) juce::jmin ((int) ((float) h * 0.05f), 15));
    const int markX = meterType == mono ? (int) ((float) w * 0.4f) : (int) ((float) w * 0.4f * 1.25f);
    const char* const marks[] = { "+3", "0", "-3", "-10", "-20", "-40" };

    // The marks pair up with zoneY by index, so both need the same length and order; each text box
    // is 10 rows high, centred on its row.
    for (size_t k = 0; k < zoneY.size(); ++k)
        g.drawText (marks[k], markX, zoneY[k] - 5, (int) ((float) w * 0.4f), 10, juce::Justification::horizontallyCentred, false);

    const int pairs = meterType == stereoLeft ? 2 : 1;

    for (int k = 0; k < pairs; ++k)
    {
        // The same offset as in getBarX(), so the second track lies under the right meter's bar.
        const int x = barX + k * (barWidth + 1);

        g.setGradientFill (meterGradient);
        g.setOpacity (0.1f);
        g.fillRect (x, clipHeight, barWidth, juce::jmax (0, meterLength));

        g.setColour (clipColour.withAlpha (0.2f));
        g.fillRect (x, topMargin, barWidth, clipHeight);
    }
}
