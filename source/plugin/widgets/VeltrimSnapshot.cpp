/*
 * Offers a preset list and a save button, and turns each use of them into an action message for
 * the panel, which cuts the message apart at its separators. The builder registers the listener
 * before it selects the initial entry, and that selection is reported later through the same path
 * as a user's choice.
 */
#include "VeltrimSnapshot.h"
#include "WidgetBuildContext.h"
#include "WidgetDescription.h"

VeltrimSnapshot::VeltrimSnapshot (const juce::String& name, const juce::String& caption, const juce::String& presetName,
                                  bool isMaster)
    : CaptionedWidget (name + "|snapshot:"),
      preset (presetName + "|snapshot:"),
      masterSnap (isMaster)
{
    combo = std::make_unique<juce::ComboBox> (getName());
    combo->addListener (this);
    button = std::make_unique<juce::TextButton> ("Snapshot");
    button->addListener (this);

    addAndMakeVisible (combo.get());
    addAndMakeVisible (groupbox.get());
    addAndMakeVisible (button.get());
    groupbox->setVisible (false);
    groupbox->setColour (juce::GroupComponent::outlineColourId, juce::Colours::white);
    groupbox->setColour (juce::GroupComponent::textColourId, juce::Colours::white);

    if (caption.isNotEmpty())
        showCaption (caption, 10, 15, -20, -25);
}

VeltrimSnapshot::~VeltrimSnapshot()
{
    // Detaches from both controls while they still exist; the members are released only after this
    // body has run.
    combo->removeListener (this);
    button->removeListener (this);
}

std::unique_ptr<PanelWidget> VeltrimSnapshot::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto widget = std::make_unique<VeltrimSnapshot> (description.getStringAttribute ("name"),
                                                     description.getStringAttribute ("caption"),
                                                     description.getStringAttribute ("preset"),
                                                     description.getNumberAttribute ("masterSnap") != 0.0f);
    context.place (*widget, {});
    widget->addActionListener (&context.actionListener);

    auto& combo = *widget->combo;
    combo.addItem ("Select preset", -1);

    for (int k = 0; k < description.getNumItems(); ++k)
        combo.addItem (description.getItem (k), k + 1);

    // Index 0 is the prompt, so value 1 selects it and value 3 gives index 2, the second preset.
    // The asynchronous notification arrives after the builder has returned.
    combo.setSelectedItemIndex (truncateToInt (description.getNumberAttribute ("value") - 1.0f), juce::sendNotificationAsync);
    return widget;
}

void VeltrimSnapshot::resized()
{
    const auto width = getWidth() + offW;
    const auto height = getHeight() + offH;

    groupbox->setBounds (0, 0, getWidth(), getHeight());
    // With offX 10 and offW -20, a 220 wide widget leaves 200: the list spans 10 to 130 and the
    // button starts at 135 and is 70 wide.
    combo->setBounds (offX, offY + 2, juce::jmax (0, (int) (width * 0.6)), juce::jmax (0, (int) (height * 0.8)));
    button->setBounds ((int) (offX + width * 0.6 + 5), offY, juce::jmax (0, (int) (width * 0.35)), juce::jmax (0, height));
    setWantsKeyboardFocus (false);
}

juce::String VeltrimSnapshot::makeMessage (const juce::String& command) const
{
    // Group "A" with "Bright" chosen gives "A|snapshot:save;Bright?0". The panel cuts at the first
    // of each separator, so the group must contain none of them and the preset name no "?".
    return preset + command + ";" + combo->getText().trim() + "?" + (masterSnap ? "1" : "0");
}

void VeltrimSnapshot::buttonClicked (juce::Button*)
{
    sendActionMessage (makeMessage ("save"));
}

void VeltrimSnapshot::comboBoxChanged (juce::ComboBox*)
{
    sendActionMessage (makeMessage ("load"));
}
