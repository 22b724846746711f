#include "Table.h"

Table::Table (int size, juce::Colour tableColour)
    : tableSize (juce::jmax (0, size)),
      drawColour (tableColour),
      colour (tableColour)
{
}

Table::~Table() = default;

void Table::setUnzoomedWidth (int width)
{
    width = juce::jmax (0, width);

    if (width == unzoomedWidth)
        return;

    unzoomedWidth = width;
    updateSamplesPerPixel();

    // The buckets were made for the old width (or not at all, while its pixels were wider
    // than the samples): the samples are drawn again at the new one.
    if (! values.isEmpty())
    {
        makeBuckets();
        setZoomFactor ((int) zoom);
    }
}

void Table::updateSamplesPerPixel()
{
    // Whole samples per pixel: a table shorter than the display has none and is drawn as lines.
    samplesPerPixel = unzoomedWidth > 0 ? (float) (tableSize / unzoomedWidth) : 0.0f;
}

void Table::setVisibleWidth (float width)
{
    visibleWidth = width;
}

void Table::setViewPositionX (float x)
{
    viewX = x;
}

void Table::setRange (float newMaximum, float newMinimum, float newRange)
{
    if (newMaximum == maximum && newMinimum == minimum && newRange == range)
        return;

    maximum = newMaximum;
    minimum = newMinimum;
    range = newRange;

    // The columns hold pixel rows of the old range.
    if (! values.isEmpty())
    {
        zeroY = valueToY (0.0f);
        setZoomFactor ((int) zoom);
    }
}

float Table::valueToY (float value) const
{
    if (! (range > 0.0f))
        return bandTop + bandHeight / 2.0f;

    return (1.0f - (value - minimum) / range) * bandHeight + bandTop;
}

void Table::setWaveform (const juce::Array<float>& newValues)
{
    values = newValues;

    // A table that Csound made after the display was built, or made again with another
    // length, is drawn at the length it has now.
    if (values.size() != tableSize)
    {
        tableSize = values.size();
        updateSamplesPerPixel();
    }

    zeroY = valueToY (0.0f);
    makeBuckets();
    setZoomFactor ((int) zoom);
}

void Table::makeBuckets()
{
    bucketMaxima.clearQuick();
    bucketMinima.clearQuick();

    if (samplesPerPixel < 1.0f || unzoomedWidth <= 0 || tableSize <= 0)
        return;

    // Buckets at the unzoomed resolution, whatever the zoom when the samples arrive.
    const float d = (float) tableSize / ((float) unzoomedWidth * samplesPerPixel);
    const int span = (int) d;
    const int numBuckets = (int) std::ceil ((float) tableSize / d);
    bucketMaxima.ensureStorageAllocated (numBuckets);
    bucketMinima.ensureStorageAllocated (numBuckets);

    for (int bucket = 0;; ++bucket)
    {
        const auto first = (int) ((float) bucket * d);

        if (first >= tableSize)
            break;

        float highest = values.getUnchecked (first), lowest = highest;

        for (int s = first + 1; s <= first + span; ++s)
        {
            const float sample = s < tableSize ? values.getUnchecked (s) : 0.0f;
            highest = juce::jmax (highest, sample);
            lowest = juce::jmin (lowest, sample);
        }

        bucketMaxima.add (highest);
        bucketMinima.add (lowest);
    }
}

void Table::setZoom (int newZoom)
{
    zoom = (float) newZoom;
    setZoomFactor (newZoom);
}

void Table::setZoomFactor (int z)
{
    z = juce::jmax (1, z);

    if (samplesPerPixel >= 1.0f && samplesPerPixel >= (float) z)
    {
        columnTops.clearQuick();
        columnBottoms.clearQuick();

        const int bucketsPerColumn = juce::jmax (1, (int) (samplesPerPixel / (float) z));
        const int numBuckets = bucketMaxima.size();

        for (int s = 0; s < numBuckets; s += bucketsPerColumn)
        {
            float highest = bucketMaxima.getUnchecked (s), lowest = bucketMinima.getUnchecked (s);

            for (int b = s + 1; b < juce::jmin (s + bucketsPerColumn, numBuckets); ++b)
            {
                highest = juce::jmax (highest, bucketMaxima.getUnchecked (b));
                lowest = juce::jmin (lowest, bucketMinima.getUnchecked (b));
            }

            columnTops.add (valueToY (highest));
            columnBottoms.add (valueToY (lowest));
        }

        drawingMode = columnTops.isEmpty() ? DrawingMode::none : DrawingMode::columns;
    }
    else
    {
        pixelsPerSample = tableSize > 0 ? (float) z * (float) unzoomedWidth / (float) tableSize : 0.0f;
        drawingMode = values.size() > 1 && pixelsPerSample > 0.0f ? DrawingMode::lines : DrawingMode::none;
    }

    repaint();
}

void Table::setFrontState (bool isInFront)
{
    isFront = isInFront;
    thickness = isInFront ? 3.0f : 1.5f;
}

float Table::scrubberX() const
{
    return (float) getWidth() * scrubberPosition;
}

void Table::setScrubberPosition (float position)
{
    if (position == scrubberPosition)
        return;

    // Only the strips of the old and the new line change.
    if (scrubberPosition > 0.0f)
        repaint ((int) scrubberX() - 2, 0, 4, getHeight());

    scrubberPosition = position;

    if (scrubberPosition > 0.0f)
        repaint ((int) scrubberX() - 2, 0, 4, getHeight());
}

void Table::paint (juce::Graphics& g)
{
    drawColour = isFront ? colour.withMultipliedSaturation (3.0f) : colour;

    // What is repainted, in this table's pixels: a scrubber's strip needs only its columns.
    const auto clip = g.getClipBounds();
    const int firstVisible = juce::jmax ((int) viewX, clip.getX() - 2);
    const int endVisible = juce::jmin ((int) (viewX + visibleWidth) + 1, clip.getRight() + 2);

    if (drawingMode == DrawingMode::columns)
        paintColumns (g, firstVisible, endVisible);
    else if (drawingMode == DrawingMode::lines)
        paintLines (g, firstVisible, endVisible);

    if (scrubberPosition > 0.0f)
    {
        const float x = scrubberX();
        g.setColour (drawColour);
        g.drawLine (x, 0.0f, x, (float) getHeight(), 2.0f);
    }
}

void Table::paintColumns (juce::Graphics& g, int firstVisible, int endVisible)
{
    // Column i lies at pixel i of the table's (zoomed) width.
    const int numColumns = columnTops.size();
    const int first = juce::jlimit (0, numColumns, firstVisible);
    const int end = juce::jlimit (first, numColumns, endVisible);
    const bool fillsTowardsZero = tableSize <= 4096;
    const auto fillColour = drawColour.withAlpha (0.1f);

    for (int i = first; i < end; ++i)
    {
        // Each column reaches the next one, so that steep slopes stay joined.
        float top = columnTops.getUnchecked (i), bottom = columnBottoms.getUnchecked (i);

        if (i + 1 < numColumns)
        {
            top = juce::jmin (top, columnBottoms.getUnchecked (i + 1));
            bottom = juce::jmax (bottom, columnTops.getUnchecked (i + 1));
        }

        if (bottom - top < 0.4f)
        {
            const float grow = (0.4f - (bottom - top)) / 2.0f;
            top -= grow;
            bottom += grow;
        }

        if (std::isnan (top) || std::isnan (bottom))
            continue;

        g.setColour (drawColour);
        g.drawVerticalLine (i, top - thickness / 2.0f, bottom + thickness / 2.0f);

        if (fillsTowardsZero && zeroY != bottom)
        {
            g.setColour (fillColour);
            g.drawVerticalLine (i, juce::jmin (zeroY, bottom), juce::jmax (zeroY, bottom));
        }
    }
}

void Table::paintLines (juce::Graphics& g, int firstVisible, int endVisible)
{
    const int last = values.size() - 1;
    const int first = juce::jlimit (0, last, (int) ((float) firstVisible / pixelsPerSample));
    const int end = juce::jlimit (first, last, (int) std::ceil ((float) endVisible / pixelsPerSample) + 1);

    g.setColour (drawColour);

    for (int j = first + 1; j <= end; ++j)
    {
        const float x = (float) (j - 1) * pixelsPerSample;
        const float y = valueToY (values.getUnchecked (j));
        g.drawLine (x, valueToY (values.getUnchecked (j - 1)), x + pixelsPerSample, y, thickness);

        // Samples far enough apart are marked.
        if (pixelsPerSample > 4.0f)
            g.drawVerticalLine ((int) (x + pixelsPerSample), y - 3.0f, y + 3.0f);
    }
}

void Table::resized()
{
    const auto h = (float) getHeight();
    bandTop = 0.15f * h;
    bandBottom = 0.85f * h;
    bandHeight = bandBottom - bandTop;

    // The columns and the zero line are pixel rows of the old height.
    if (! values.isEmpty())
    {
        zeroY = valueToY (0.0f);
        setZoomFactor ((int) zoom);
    }
}
