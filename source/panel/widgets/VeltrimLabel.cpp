/*
 * Paints a fixed text at whatever size the panel gives it.
 */
#include "VeltrimLabel.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "gui/VeltrimGuiHelpers.h"

VeltrimLabel::VeltrimLabel (const juce::String& text, const juce::String& colour)
    : labelText (text), labelColour (colour)
{
}

VeltrimLabel::~VeltrimLabel() = default;

std::unique_ptr<PanelWidget> VeltrimLabel::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto label = std::make_unique<VeltrimLabel> (description.getStringAttribute ("text"),
                                                 description.getColourAttribute ("fontcolour"));
    context.place (*label, {});
    return label;
}

void VeltrimLabel::paint (juce::Graphics& g)
{
    auto font = getWidgetTextFont();
    // Set at each paint, so a resize needs no code of its own: a label 24 pixels high gets a font
    // of height 24.
    font.setHeight ((float) getHeight());

    g.setColour (juce::Colour::fromString (labelColour));
    g.setFont (font);
    // One line at a minimum scale of 1.0: a text too wide ends in an ellipsis.
    g.drawFittedText (labelText, 0, 0, getWidth(), getHeight(), juce::Justification::left, 1, 1.0f);
}
