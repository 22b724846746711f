#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One function table of a table display, drawn over the whole (zoomed) width of the display's
    manager: as columns from each pixel's lowest to its highest sample while a pixel holds at
    least one sample, as line segments from sample to sample once samples are wider than a
    pixel. It shares its value range with the display's other tables and draws its scrubber, a
    play-position line. Message thread.
*/
class Table : public juce::Component
{
public:
    enum class DrawingMode
    {
        none,
        columns,
        lines
    };

    Table (int tableSize, juce::Colour colour);
    ~Table() override;

    /** The width of the display at zoom 1; the samples per pixel follow from it, and samples
        already given are drawn again for it.
    */
    void setUnzoomedWidth (int width);
    void setVisibleWidth (float width);
    void setViewPositionX (float x);
    void setRange (float maximum, float minimum, float range);

    /** Takes the samples (a table of another length becomes that long) and draws them. */
    void setWaveform (const juce::Array<float>& values);

    void setZoom (int zoom);
    void setZoomFactor (int zoom);
    void setFrontState (bool isInFront);

    /** The play position as a fraction of the width; 0 or less draws none. */
    void setScrubberPosition (float position);

    /** The pixel row of the value in the shared range. */
    float valueToY (float value) const;

    int getTableSize() const noexcept { return tableSize; }
    DrawingMode getDrawingMode() const noexcept { return drawingMode; }
    int getNumColumns() const noexcept { return columnTops.size(); }
    float getColumnTop (int column) const { return columnTops[column]; }
    float getColumnBottom (int column) const { return columnBottoms[column]; }
    float getSamplesPerPixel() const noexcept { return samplesPerPixel; }
    float getPixelsPerSample() const noexcept { return pixelsPerSample; }
    float getScrubberPosition() const noexcept { return scrubberPosition; }
    bool isInFront() const noexcept { return isFront; }
    juce::Colour getColour() const noexcept { return colour; }
    float getThickness() const noexcept { return thickness; }

    void mouseDown (const juce::MouseEvent&) override {}
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void updateSamplesPerPixel();
    void makeBuckets();
    void paintColumns (juce::Graphics& g, int firstVisible, int endVisible);
    void paintLines (juce::Graphics& g, int firstVisible, int endVisible);
    float scrubberX() const;

    float scrubberPosition = 0.0f;
    int tableSize = 0;
    float bandTop = 0.0f, bandBottom = 0.0f, bandHeight = 0.0f;
    float minimum = 0.0f, maximum = 0.0f, range = 0.0f;
    float zeroY = 0.0f;
    float zoom = 1.0f;
    float viewX = 0.0f, visibleWidth = 0.0f;
    juce::Array<float> values;
    juce::Array<float> bucketMaxima, bucketMinima;
    juce::Array<float> columnBottoms, columnTops;
    juce::Colour drawColour, colour;
    bool isFront = false;
    int unzoomedWidth = 0;
    float samplesPerPixel = 0.0f;
    DrawingMode drawingMode = DrawingMode::none;
    float pixelsPerSample = 0.0f;
    float thickness = 1.5f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Table)
};
