/*
 * Opens a window with a page from the instrument's folder when its button is clicked. The widget
 * listens to its own inner button, and the build step supplies the processor, the look and feel
 * and the file name that a click needs. The window is created on the first click and then kept for
 * later ones.
 */
#include "VeltrimInfoButton.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

VeltrimInfoButton::VeltrimInfoButton (const juce::String& caption, const juce::String& buttonText,
                                      const juce::String& colour, const juce::String& fontColour)
    : VeltrimButton ("infoButton", caption, buttonText, colour, fontColour)
{
    // Renames only the inner button; the base constructor had given it the name "infoButton".
    button->setName ("infobutton");
    button->addListener (this);
}

VeltrimInfoButton::~VeltrimInfoButton()
{
    // The button belongs to the base class and outlives this part of the object, so it must not
    // keep a pointer to it.
    button->removeListener (this);

    // The look and feel is borrowed from the panel, so the window lets go of it before it is
    // destroyed.
    if (infoWindow != nullptr)
        infoWindow->setLookAndFeel (nullptr);
}

std::unique_ptr<PanelWidget> VeltrimInfoButton::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto widget = std::make_unique<VeltrimInfoButton> (description.getStringAttribute ("caption"),
                                                       description.getItem (0),
                                                       description.getColourAttribute ("colour"),
                                                       description.getColourAttribute ("fontcolour"));
    // Both are kept as plain pointers that this widget does not own; they must stay valid for as
    // long as it can be clicked.
    widget->processor = &context.processor;
    widget->windowLookAndFeel = &context.panelLookAndFeel;
    context.place (*widget, {});

    // Stored on the inner button, where getPage reads it. The panel's click listener is not
    // attached in this build step.
    widget->button->getProperties().set ("filename", description.getStringAttribute ("file"));
    widget->getProperties().set ("plant", description.getStringAttribute ("plant"));
    return widget;
}

juce::File VeltrimInfoButton::getPage() const
{
    // Only the first 1024 characters of the name are used.
    const auto fileName = button->getProperties().getWithDefault ("filename", juce::String()).toString().substring (0, 1024);
    return processor != nullptr ? processor->getInstrumentFolder().getChildFile (fileName) : juce::File();
}

void VeltrimInfoButton::buttonClicked (juce::Button*)
{
    // While the layout is being edited, a click opens nothing.
    if (processor != nullptr && processor->isLayoutEditing())
        return;

    // The page is looked up only here, so a file name changed after the first click does not reach
    // the existing window.
    if (infoWindow == nullptr)
    {
        infoWindow = std::make_unique<InfoWindow> (getPage());
        infoWindow->setLookAndFeel (windowLookAndFeel);
        infoWindow->centreWithSize (600, 400);
    }

    infoWindow->setVisible (true);
    // Also gives the window keyboard focus, and raises it if it was already open behind others.
    infoWindow->toFront (true);
}
