/*
 * Paints a separator from two overlapping fills.
 */
#include "VeltrimLine.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "gui/VeltrimGuiHelpers.h"

VeltrimLine::VeltrimLine (const juce::String& colour)
    : lineColour (juce::Colour::fromString (colour))
{
}

VeltrimLine::~VeltrimLine() = default;

std::unique_ptr<PanelWidget> VeltrimLine::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto line = std::make_unique<VeltrimLine> (description.getColourAttribute ("colour"));
    context.place (*line, {});
    line->getProperties().set ("plant", description.getStringAttribute ("plant"));
    return line;
}

void VeltrimLine::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (lineColour);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 1.0f);
    g.setColour (getDarkBackgroundColour());
    // Has to come second: on a line of 100 by 3 it covers 99 by 2 and leaves the colour beneath
    // visible at the edge.
    g.fillRoundedRectangle (0.0f, 0.0f, w - 1.0f, h - 1.0f, 1.0f);
}

void VeltrimLine::resized()
{
    // The alpha belongs to the component, so it fades both fills together; setting the same value
    // again changes nothing.
    setAlpha (0.7f);
}
