#pragma once

#include "ChildAlias.h"

/** The edit-mode overlay: a transparent layer laid exactly over the panel that holds the
    widgets, with one alias per widget while it is enabled. Clicks on empty overlay area fall
    through to the component below. Message thread only.
*/
class ComponentLayoutEditor : public juce::Component
{
public:
    /** Colour ids of the overlay; the aliases fill themselves with aliasColourId. */
    enum ColourIds
    {
        overlayColourId = 0,
        aliasColourId = 1
    };

    ComponentLayoutEditor();
    ~ComponentLayoutEditor() override;

    /** Binds the overlay to the component it covers (a sibling of the overlay). */
    void setTargetPanel (juce::Component* targetPanel);

    /** Takes the target's bounds and rebuilds the aliases. */
    void fitToTargetPanel();

    /** Deletes every alias and makes one per child of the target, in child order. */
    void rebuildAliases();

    /** Creates the alias of one widget; derived overlays may make their own kind. */
    virtual ChildAlias* createAliasFor (juce::Component* child, const juce::String& typeName, int index);

    int getNumAliases() const { return aliases.size(); }
    ChildAlias* getAlias (int index) const { return aliases[index]; }

    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Component::SafePointer<juce::Component> target;
    juce::OwnedArray<ChildAlias> aliases;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentLayoutEditor)
};
