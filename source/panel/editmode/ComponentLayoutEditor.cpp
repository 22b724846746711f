/*
 * Covers the widget panel with one alias per child and keeps the two in step. Binding a panel fits
 * the overlay to it, which in turn throws away the old aliases and makes new ones; a later size
 * change only lets the existing aliases follow their widgets. The overlay owns the aliases but not
 * the panel.
 */
#include "ComponentLayoutEditor.h"

#include <typeinfo>

ComponentLayoutEditor::ComponentLayoutEditor()
{
    setColour (overlayColourId, juce::Colour (0xffd3d3d3).withAlpha (0.2f));
    setColour (aliasColourId, juce::Colours::white.withAlpha (0.5f));

    // The aliases take the clicks; a click on bare overlay reaches the panel's add menu.
    setInterceptsMouseClicks (false, true);
}

ComponentLayoutEditor::~ComponentLayoutEditor()
{
    aliases.clear();
}

void ComponentLayoutEditor::setTargetPanel (juce::Component* targetPanel)
{
    jassert (targetPanel != nullptr);
    // Bounds are relative to the parent, so copying them lays the overlay over the target only
    // when both have the same parent.
    jassert (targetPanel->getParentComponent() == getParentComponent());

    // The target belongs to whoever created it (the instrument panel); rebinding only lets go.
    target = targetPanel;
    fitToTargetPanel();
}

void ComponentLayoutEditor::fitToTargetPanel()
{
    if (target == nullptr)
        return;

    if (auto* parent = target->getParentComponent())
        parent->addAndMakeVisible (this, -1);

    setBounds (target->getBounds());
    // Comes after setBounds, whose resized() call still works on the old aliases.
    rebuildAliases();
}

void ComponentLayoutEditor::rebuildAliases()
{
    aliases.clear();

    if (target == nullptr)
        return;

    for (int i = 0; i < target->getNumChildComponents(); ++i)
    {
        auto* child = target->getChildComponent (i);
        // Dereferencing the child makes typeid report its actual class and not juce::Component;
        // ChildAlias searches this text for the container types.
        const auto typeName = juce::String (typeid (*child).name());
        auto* alias = createAliasFor (child, typeName, i);

        alias->getProperties().set ("plantX", (int) child->getProperties().getWithDefault ("plantX", 0));
        alias->getProperties().set ("plantY", (int) child->getProperties().getWithDefault ("plantY", 0));

        // The array takes ownership of the pointer that createAliasFor returned.
        aliases.add (alias);
        addAndMakeVisible (alias, -1);
    }
}

ChildAlias* ComponentLayoutEditor::createAliasFor (juce::Component* child, const juce::String& typeName, int index)
{
    return new ChildAlias (child, typeName, index);
}

void ComponentLayoutEditor::enablementChanged()
{
    setVisible (isEnabled());
}

void ComponentLayoutEditor::paint (juce::Graphics&)
{
}

void ComponentLayoutEditor::resized()
{
    // Overlay and panel share the same origin, so a widget's bounds serve its alias unchanged.
    for (auto* alias : aliases)
        alias->followTarget();
}
