/*
 * Keeps the overlaid tables on one value range, one zoom and one width, so that they line up.
 * Adding or filling a table may raise the zoom limit, and filling may also widen the shared range,
 * which is then passed to every table. A click changes the zoom, and setUnzoomedWidth() turns zoom
 * and viewer width into the bounds of this component and its tables. The viewer in turn reports
 * its visible part through viewChanged().
 */
#include "VeltrimTableManager.h"
#include "VeltrimTableViewer.h"
#include "gui/VeltrimGuiHelpers.h"

VeltrimTableManager::VeltrimTableManager (VeltrimTableViewer& owner)
    : viewer (owner)
{
}

VeltrimTableManager::~VeltrimTableManager() = default;

void VeltrimTableManager::addTable (const juce::String& name, int tableSize, juce::Colour colour)
{
    const int index = tables.size();
    auto* table = tables.add (new Table (tableSize, colour));
    table->setName (name);
    table->setBounds (getLocalBounds());
    table->setUnzoomedWidth (unzoomedWidth);
    table->setVisibleWidth ((float) viewer.getViewWidth());
    table->setZoom (zoom);
    addAndMakeVisible (table);
    // Clicks on a table or its children reach mouseDown() here too, so zooming works although the
    // tables cover this component.
    table->addMouseListener (this, true);

    bringTableToFront (index);
    updateMaxZoom (tableSize);
}

void VeltrimTableManager::updateMaxZoom (int tableSize)
{
    const float sizeTimes50 = 50.0f * (float) tableSize;

    if (largestSizeTimes50 < sizeTimes50)
    {
        largestSizeTimes50 = sizeTimes50;
        // For 1024 samples the limit is the root of 51200, cut to 226; as the zoom doubles, it
        // stops at 128. A size of 0 or less does not raise the limit.
        maxZoom = (int) std::sqrt (sizeTimes50);
    }
}

void VeltrimTableManager::bringTableToFront (int tableIndex)
{
    if (! juce::isPositiveAndBelow (tableIndex, tables.size()))
        return;

    if (tables.size() > 1)
    {
        // For a table just added the index is already the last, so the swap leaves the order alone
        // and the earlier tables keep their indexes.
        tables.swap (tableIndex, tables.size() - 1);

        if (auto* previous = tables[frontIndex])
        {
            previous->setFrontState (false);
            previous->setAlpha (0.7f);
        }
    }

    auto* front = tables.getLast();
    front->setFrontState (true);
    front->setAlpha (1.0f);
    front->toFront (false);
    frontIndex = tableIndex;
}

void VeltrimTableManager::fillTable (int tableIndex, const juce::Array<float>& values)
{
    auto* table = tables[tableIndex];

    if (table == nullptr)
        return;

    float highest = values.isEmpty() ? 0.0f : values.getFirst();
    float lowest = highest;

    for (const float value : values)
    {
        highest = juce::jmax (highest, value);
        lowest = juce::jmin (lowest, value);
    }

    // A constant table still gets a range, reaching to 0 (or, for zeros, from -1 to 1).
    if (highest == lowest)
    {
        if (lowest > 0.0f)
            lowest = 0.0f;
        else if (lowest < 0.0f)
            highest = 0.0f;
        else
        {
            lowest = -1.0f;
            highest = 1.0f;
        }
    }

    maximum = juce::jmax (maximum, highest);
    minimum = juce::jmin (minimum, lowest);
    range = maximum - minimum;

    for (auto* each : tables)
        each->setRange (maximum, minimum, range);

    table->setWaveform (values);
    updateMaxZoom (values.size());
}

void VeltrimTableManager::viewChanged (int viewX, int viewWidth)
{
    for (auto* table : tables)
    {
        table->setViewPositionX ((float) viewX);
        table->setVisibleWidth ((float) viewWidth);
    }
}

void VeltrimTableManager::setUnzoomedWidth (int width)
{
    unzoomedWidth = juce::jmax (0, width);

    // Room for the scroll bar that zooming in brings.
    const int height = juce::jmax (0, viewer.getHeight() - (zoom > 1 ? viewer.getScrollBarThickness() : 0));
    setBounds (0, 0, zoom * unzoomedWidth, height);

    for (auto* table : tables)
    {
        table->setUnzoomedWidth (unzoomedWidth);
        table->setBounds (getLocalBounds());
    }
}

void VeltrimTableManager::mouseDown (const juce::MouseEvent& event)
{
    const auto local = event.getEventRelativeTo (this);
    const int clickedX = local.x;
    const int viewBefore = viewer.getViewPositionX();
    int x = clickedX;

    if (2 * zoom <= maxZoom && local.mods.isLeftButtonDown())
    {
        zoom *= 2;
        x = 2 * clickedX;
    }
    else if (zoom >= 2 && local.mods.isRightButtonDown())
    {
        zoom /= 2;
        x = clickedX / 2;
    }

    // The new width must be set before the view position, which the viewport limits to the
    // content's size. Zooming from 1 to 2 with a click at 100 and the view at 0 gives x = 200 and
    // moves the view to 100, so the clicked point is still 100 from the left edge.
    setUnzoomedWidth (unzoomedWidth);
    viewer.setViewPosition (x - (clickedX - viewBefore), 0);

    for (auto* table : tables)
        table->setZoom (zoom);
}

void VeltrimTableManager::paint (juce::Graphics& g)
{
    g.fillAll (getDeepBackgroundColour());

    if (minimum < 0.0f && range > 0.0f)
    {
        // Values grow upwards while y grows downwards, hence the 1 minus. For a minimum of -0.2, a
        // range of 1.0 and a height of 100 the line is at 0.8 * 70 + 15 = 71.
        const float zeroY = (1.0f - (0.0f - minimum) / range) * bandHeight + bandTop;
        g.setColour (juce::Colour::fromRGBA (220, 220, 240, 255));
        g.drawLine (0.0f, zeroY, (float) getWidth(), zeroY, 0.3f);
    }
}

void VeltrimTableManager::resized()
{
    const auto h = (float) getHeight();
    bandTop = 0.15f * h;
    bandBottom = 0.85f * h;
    bandHeight = bandBottom - bandTop;
}
