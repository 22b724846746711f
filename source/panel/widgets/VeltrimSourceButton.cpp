/*
 * Turns a "source" description into a placed button whose clicks go to the context's button
 * listener, using the constructor inherited from VeltrimButton.
 */
#include "VeltrimSourceButton.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"

std::unique_ptr<PanelWidget> VeltrimSourceButton::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto widget = std::make_unique<VeltrimSourceButton> (description.getStringAttribute ("name"),
                                                         description.getStringAttribute ("caption"),
                                                         description.getItem (0),
                                                         description.getColourAttribute ("colour"),
                                                         juce::String());
    context.place (*widget, {});
    // Only the outer widget is renamed; the inner button, whose name the click listener goes by,
    // is left alone.
    widget->setName ("sourceButton");
    widget->getProperties().set ("plant", description.getStringAttribute ("plant"));
    widget->button->addListener (&context.buttonListener);
    return widget;
}
