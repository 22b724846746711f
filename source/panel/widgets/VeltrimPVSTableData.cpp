#include "VeltrimPVSTableData.h"
#include "gui/VeltrimGuiHelpers.h"

VeltrimPVSTableData::VeltrimPVSTableData (int minimumFrequency, int maximumFrequency)
    : minFrequency (minimumFrequency),
      maxFrequency (maximumFrequency),
      frequencyRange (maximumFrequency - minimumFrequency)
{
    setInterceptsMouseClicks (false, false);
}

VeltrimPVSTableData::~VeltrimPVSTableData() = default;

void VeltrimPVSTableData::setFrame (const juce::Array<float>& bins)
{
    frame = bins;
    repaint();
}

void VeltrimPVSTableData::resized()
{
    plotGradient = makeLevelGradient ((float) getHeight(), 0.0f);
    renderGrid();
}

void VeltrimPVSTableData::renderGrid()
{
    const int w = getWidth(), h = getHeight();

    if (w < 1 || h < 1)
    {
        gridImage = {};
        return;
    }

    gridImage = juce::Image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (gridImage);
    g.setColour (getMidGreyColour());

    for (int i = 0; i <= 8; ++i)
    {
        const float p = (float) i * 0.125f;
        g.drawLine ((float) w * p, 0.0f, (float) w * p, (float) h, 0.1f);
        g.drawLine (0.0f, (float) h * p, (float) w, (float) h * p, 0.1f);
    }
}

void VeltrimPVSTableData::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    if (gridImage.isValid())
        g.drawImage (gridImage, 0, 0, getWidth(), getHeight(), 0, 0, gridImage.getWidth(), gridImage.getHeight());

    if (frequencyRange <= 0)
        return;

    g.setGradientFill (plotGradient);

    // A line of thickness 1 from the amplitude down to the axis, filled as the rectangle it
    // covers: the same pixels as a stroked line, at a fraction of the cost for a full frame.
    for (int i = 0; i + 1 < frame.size(); i += 2)
    {
        const float amplitude = frame.getUnchecked (i);
        const float binFrequency = frame.getUnchecked (i + 1);

        // The frequency is compared whole, as truncated; a value far outside (or not a number)
        // is never converted.
        if (! (amplitude > 0.0f && amplitude <= 1.0f) || ! (binFrequency > (float) minFrequency - 1.0f && binFrequency < (float) maxFrequency + 1.0f))
            continue;

        const int frequency = (int) binFrequency;

        if (frequency < minFrequency || frequency > maxFrequency)
            continue;

        const float x = w * (float) (frequency - minFrequency) / (float) frequencyRange;
        const float top = h - h * amplitude;
        g.fillRect (juce::Rectangle<float> (x - 0.5f, top, 1.0f, h - top));
    }
}
