#include "VeltrimMultiTab.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

VeltrimMultiTab::VeltrimMultiTab (const juce::String& name)
    : juce::Component (name)
{
    multiTabs.setOutline (0);
    addAndMakeVisible (multiTabs);
}

VeltrimMultiTab::~VeltrimMultiTab() = default;

std::unique_ptr<PanelWidget> VeltrimMultiTab::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto multiTab = std::make_unique<VeltrimMultiTab> (description.getStringAttribute ("name"));

    // Placed before it takes its tabs, so that a container that ends up holding the multi-tab
    // is known and kept out of it.
    context.place (*multiTab, {});

    const auto tabColour = juce::Colour::fromString (description.getColourAttribute ("colour"));
    auto& processor = context.processor;

    for (const auto& item : description.getItems())
    {
        const auto plantName = item.trim();

        if (plantName.isEmpty())
            continue;

        for (int j = 0; j < processor.getLayoutDescriptionCount(); ++j)
        {
            const auto& other = processor.getLayoutDescription (j);

            if (truncateToInt (other.getNumberAttribute ("tabbed")) != 1 || other.getStringAttribute ("plant") != plantName)
                continue;

            // The widget of description j itself: a line without a widget (a host-information
            // line, an unknown word) has none, and a line after this one none yet.
            auto* widget = context.findLayoutWidget (j);

            if (widget == nullptr)
                continue;

            // A plant the multi-tab stands in cannot also be shown inside it: it would become
            // its own ancestor.
            auto& container = widget->getComponent();

            if (&container == multiTab.get() || container.isParentOf (multiTab.get()))
                continue;

            multiTab->addPlant (plantName, tabColour, container);
        }
    }

    multiTab->getProperties().set ("plant", description.getStringAttribute ("plant"));
    return multiTab;
}

void VeltrimMultiTab::addPlant (const juce::String& plantName, juce::Colour tabColour, juce::Component& container)
{
    // The tabs make a container their child only while its tab is current and leave the
    // others where they are: each is taken off the panel and hidden here, so that it shows
    // only inside its tab.
    if (auto* parent = container.getParentComponent())
        parent->removeChildComponent (&container);

    container.setVisible (false);
    multiTabs.addTab (plantName, tabColour, &container, false);
}

void VeltrimMultiTab::resized()
{
    multiTabs.setBounds (getLocalBounds());
}
