#include "VeltrimPlantWindow.h"
#include "VeltrimButton.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"

VeltrimPlantWindow::VeltrimPlantWindow (const juce::String& title, juce::Colour background)
    : juce::DocumentWindow (title, background, juce::DocumentWindow::closeButton, true)
{
    setTitleBarHeight (titleBarHeight);
}

VeltrimPlantWindow::~VeltrimPlantWindow() = default;

void VeltrimPlantWindow::closeButtonPressed()
{
    setVisible (false);
    setAlwaysOnTop (false);
}

void VeltrimPlantWindow::placeContainer (PanelWidget& container, const WidgetDescription& description,
                                         WidgetBuildContext& context, int launchButtonHeight, bool showOnPanel)
{
    auto& component = container.getComponent();
    const auto bounds = description.getBoundsRect();

    // A container inside another plant is placed as any of that plant's widgets, popup or not.
    if (description.getStringAttribute ("reltoplant").isNotEmpty())
    {
        context.place (container, {});
        return;
    }

    if ((int) description.getNumberAttribute ("button") == 0)
    {
        if (showOnPanel)
            context.place (container, {});
        else
            component.setBounds (bounds);

        return;
    }

    const auto plantName = description.getStringAttribute ("plant");
    auto launchButton = std::make_unique<VeltrimButton> (plantName, juce::String(), plantName,
                                                         getSurfaceColour().toString(), juce::String());
    launchButton->setBounds (bounds.getX(), bounds.getY(), 100, launchButtonHeight);

    auto& button = *launchButton->button;
    button.addListener (&context.buttonListener);
    button.setLookAndFeel (&context.basicLookAndFeel);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour::fromString (description.getColourAttribute ("fill")));

    // The plainer look and feel draws the button's name itself; the text drawn over it takes
    // the line's font colour, transparent unless the line gives one.
    const auto fontColour = juce::Colour::fromString (description.getColourAttribute ("fontcolour"));
    button.setColour (juce::TextButton::textColourOffId, fontColour);
    button.setColour (juce::TextButton::textColourOnId, fontColour);

    // The container leaves the panel's component tree, so it takes the panel's look and feel.
    component.setBounds (bounds);
    component.setLookAndFeel (&context.panelLookAndFeel);

    auto window = std::make_unique<VeltrimPlantWindow> (plantName, juce::Colour (0xff000000));
    window->setLookAndFeel (&context.panelLookAndFeel);
    window->setAlwaysOnTop (true);
    window->centreWithSize (bounds.getWidth(), bounds.getHeight() + titleBarHeight);
    window->setContentNonOwned (&component, true);

    const int index = context.addPopupPlant (std::move (launchButton), std::move (window));
    button.getProperties().set ("index", index);
}
