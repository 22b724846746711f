/*
 * Creates a titled frame that can hold other widgets, and records what its drawing needs as
 * component properties. The constructor sets colours, title and a provisional line setting; the
 * build step then lets VeltrimPlantWindow decide where the frame goes, and writes the plant name
 * and the final line thickness.
 */
#include "VeltrimGroupbox.h"
#include "VeltrimPlantWindow.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"

VeltrimGroupbox::VeltrimGroupbox (const juce::String& name, const juce::String&, const juce::String& title,
                                  const juce::String& colour, const juce::String& fontColour, int line)
    : juce::GroupComponent (name, juce::String())
{
    toBack();

    // Without a colour text both colour ids stay unset, and the look and feel's own colours apply.
    if (colour.isNotEmpty())
    {
        setColour (juce::GroupComponent::outlineColourId, juce::Colour::fromString (colour));
        setColour (juce::GroupComponent::textColourId, juce::Colour::fromString (colour));
    }

    getProperties().set ("colour", colour);
    getProperties().set ("fontcolour", fontColour);
    setText (title);
    setWantsKeyboardFocus (false);
    // Reduces the thickness to 0 or 1. The build step later overwrites it with the full number: a
    // line of 3 is 1 here and 3 afterwards.
    getProperties().set ("groupLine", line == 0 ? 0 : 1);
    repaint();
    setName (name);
}

VeltrimGroupbox::~VeltrimGroupbox() = default;

std::unique_ptr<PanelWidget> VeltrimGroupbox::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto widget = std::make_unique<VeltrimGroupbox> (description.getStringAttribute ("name"),
                                                     description.getStringAttribute ("caption"),
                                                     description.getItem (0),
                                                     description.getColourAttribute ("colour"),
                                                     description.getColourAttribute ("fontcolour"),
                                                     truncateToInt (description.getNumberAttribute ("line")));

    // The 30 is the height of the launch button that a popup plant gets.
    VeltrimPlantWindow::placeContainer (*widget, description, context, 30, true);

    widget->getProperties().set ("plant", description.getStringAttribute ("plant"));
    // Has to follow the constructor, which stores only 0 or 1 under the same property name.
    widget->getProperties().set ("groupLine", truncateToInt (description.getNumberAttribute ("line")));
    return widget;
}

void VeltrimGroupbox::resized()
{
    // Repeats the constructor's setting, so that a change of size turns keyboard focus off again
    // if it was turned on in between.
    setWantsKeyboardFocus (false);
}
