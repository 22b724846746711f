/*
 * Draws either a picture stretched over the widget or one of three outlined shapes, and can hold a
 * plant's widgets. The build step resolves the file, and the constructor loads it once; whether
 * that gave a valid image decides what paint does from then on. A file that was named but could
 * not be read is reported to the console, and the shape takes its place. The colours stay as texts
 * and are parsed whenever a shape is painted.
 */
#include "VeltrimImage.h"
#include "VeltrimPlantWindow.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

VeltrimImage::VeltrimImage (const juce::String& name, const juce::File& pictureFile, const juce::String& outlineColour,
                            const juce::String& fillColour, const juce::String& shapeName, int line)
    : juce::Component (name),
      lineThickness (line),
      colour (fillColour),
      outline (outlineColour),
      shape (shapeName),
      file (pictureFile)
{
    // The image comes from JUCE's shared cache; a file that cannot be decoded gives an invalid
    // image, which hasPicture reports as false.
    if (file != juce::File())
        picture = juce::ImageCache::getFromFile (file);

    setWantsKeyboardFocus (false);
}

VeltrimImage::~VeltrimImage() = default;

std::unique_ptr<PanelWidget> VeltrimImage::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    const auto name = description.getStringAttribute ("name");
    const auto fileText = description.getStringAttribute ("file");

    // Relative to the instrument: the process's working directory belongs to no instrument.
    const auto pictureFile = fileText.length() < 2 ? juce::File()
                                                   : context.processor.getInstrumentFolder().getChildFile (fileText);

    auto widget = std::make_unique<VeltrimImage> (name, pictureFile, description.getColourAttribute ("outline"),
                                                  description.getColourAttribute ("colour"),
                                                  description.getStringAttribute ("shape"),
                                                  truncateToInt (description.getNumberAttribute ("line")));

    // Speaks up only when a file was asked for, and tells a missing file from one that exists but
    // cannot be decoded.
    if (pictureFile != juce::File() && ! widget->hasPicture())
        context.tellOnce ("Image " + name + ": cannot read the picture " + pictureFile.getFullPathName() + (pictureFile.existsAsFile() ? "" : " (no such file)") + "; its shape is drawn instead.");

    // The 25 is the launch button's height for a popup plant. A "tabbed" value of 1 or more makes
    // the last argument false, which keeps the image off the panel for a multi-tab to show.
    VeltrimPlantWindow::placeContainer (*widget, description, context, 25, description.getNumberAttribute ("tabbed") < 1.0f);

    widget->getProperties().set ("scaleY", description.getNumberAttribute ("scaleY"));
    widget->getProperties().set ("scaleX", description.getNumberAttribute ("scaleX"));
    widget->getProperties().set ("plant", description.getStringAttribute ("plant"));
    // Comes after placing because toBack reorders a component among its siblings, so it needs a
    // parent to have an effect.
    widget->toBack();
    return widget;
}

void VeltrimImage::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    if (picture.isValid())
    {
        // Scales the whole picture to the widget's size, without keeping its proportions.
        g.drawImage (picture, 0, 0, getWidth(), getHeight(), 0, 0, picture.getWidth(), picture.getHeight(), false);
        return;
    }

    // A negative thickness counts as 0, which draws no outline and lets the fill reach the edges.
    const auto thickness = (float) juce::jmax (0, lineThickness);
    const auto outlineColour = juce::Colour::fromString (outline);
    const auto fillColour = juce::Colour::fromString (colour);

    // The outline's stroke lies inside the bounds, so that a line of thickness t shows t pixels
    // wide and meets the fill, which starts t pixels in.
    const juce::Rectangle<float> outer (thickness * 0.5f, thickness * 0.5f, width - thickness, height - thickness);
    // For a 100 x 50 widget with thickness 4, the outline's path is 96 x 46 starting at (2, 2), so
    // its stroke covers pixels 0 to 4, and the fill is 92 x 42 starting at (4, 4).
    const juce::Rectangle<float> inner (thickness, thickness, width - 2.0f * thickness, height - 2.0f * thickness);
    const bool hasOutline = thickness > 0.0f && outer.getWidth() > 0.0f && outer.getHeight() > 0.0f;
    // A thick line can use up the inside: at 10 pixels wide and thickness 5 the inner width is 0,
    // so only the outline is drawn.
    const bool hasInside = inner.getWidth() > 0.0f && inner.getHeight() > 0.0f;

    // The names are searched for within the text, with case mattering, and the first match wins. A
    // text with none of the three draws nothing.
    if (shape.contains ("rounded"))
    {
        // The corner radius follows the width alone: 2 pixels at a width of 100, whatever the
        // height.
        const auto corner = width * 0.02f;
        g.setColour (outlineColour);

        if (hasOutline)
            g.drawRoundedRectangle (outer, corner, thickness);

        g.setColour (fillColour);

        if (hasInside)
            g.fillRoundedRectangle (inner, corner);
    }
    else if (shape.contains ("ellipse"))
    {
        g.setColour (outlineColour);

        if (hasOutline)
            g.drawEllipse (outer, thickness);

        g.setColour (fillColour);

        if (hasInside)
            g.fillEllipse (inner);
    }
    else if (shape.contains ("sharp"))
    {
        g.setColour (outlineColour);

        // Uses the full bounds, not the inset rectangle, because drawRect puts its line inside the
        // rectangle it is given.
        if (thickness > 0.0f && width > 0.0f && height > 0.0f)
            g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, width, height), thickness);

        g.setColour (fillColour);

        if (hasInside)
            g.fillRect (inner);
    }
}
