#pragma once

#include "PanelWidget.h"

class WidgetDescription;
struct WidgetBuildContext;

/** A picture from a file, or a filled shape ("rounded", "ellipse" or "sharp") with an outline,
    that decorates the instrument and holds the widgets of a plant, placed relative to it and
    scaled by its "scaleX" and "scaleY" properties. A picture that cannot be read leaves the
    shape drawn. Message thread only.
*/
class VeltrimImage : public juce::Component,
                     public PanelWidget
{
public:
    /** Colours are colour texts (ARGB hexadecimal); the picture is read from the file at once
        (an empty path means none).
    */
    VeltrimImage (const juce::String& name, const juce::File& pictureFile, const juce::String& outline,
                  const juce::String& colour, const juce::String& shape, int line);
    ~VeltrimImage() override;

    /** Builds the widget of an "image" line and places it: on the panel (unless a multi-tab
        shows it), in its own plant, or in a plant window behind a 100 x 25 launch button for a
        popup plant. Its picture file is taken from the instrument's folder; one that cannot be
        read is told in the console.
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getComponent() noexcept override { return *this; }
    bool holdsPlant() const override { return true; }

    /** True when the picture was read: the widget shows it instead of its shape. */
    bool hasPicture() const noexcept { return picture.isValid(); }

    void paint (juce::Graphics& g) override;

private:
    juce::Image picture;
    int lineThickness = 0;
    juce::String colour, outline, shape;
    juce::File file;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimImage)
};
