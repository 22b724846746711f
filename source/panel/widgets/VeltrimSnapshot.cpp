/*
 * Turns clicks and list choices into SnapshotRequest values and passes them to the onRequest
 * callback; it stores and recalls nothing itself. The button sends a save and a change of the
 * list's selection sends a load. Choosing the item already shown causes no change, so the popup's
 * opening and the item's own action work together to send that load. Build() connects the
 * callback, fills the list and then selects the starting entry.
 */
#include "VeltrimSnapshot.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"

namespace
{
    /** A combo box that says when its popup is about to open. */
    class PresetList : public juce::ComboBox
    {
    public:
        using juce::ComboBox::ComboBox;

        void showPopup() override
        {
            // The hook runs before the popup opens, while the selection is still the one the user
            // saw.
            if (onShowPopup != nullptr)
                onShowPopup();

            juce::ComboBox::showPopup();
        }

        std::function<void()> onShowPopup;
    };
}

VeltrimSnapshot::VeltrimSnapshot (const juce::String& name, const juce::String& caption, const juce::String& presetName,
                                  bool isMaster)
    : CaptionedWidget (name + "|snapshot:"),
      group (presetName),
      masterSnap (isMaster)
{
    auto list = std::make_unique<PresetList> (getName());
    // The lambda reads combo, which is filled two lines below; it runs only when a popup opens, so
    // the pointer is set by then.
    list->onShowPopup = [this]
    { idShownAtPopup = combo->getSelectedId(); };
    combo = std::move (list);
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
    // Set before the message loop can deliver the selection queued below, because send() drops a
    // request when no callback is there.
    widget->onRequest = context.snapshotRequest;

    juce::StringArray names;

    for (int k = 0; k < description.getNumItems(); ++k)
        names.add (description.getItem (k));

    widget->setPresetNames (names);
    // The value counts from 1 and the index from 0: value 1 gives index 0, the prompt, and value 3
    // gives index 2, the second preset with id 2. A value of 0 gives index -1, which selects
    // nothing.
    widget->combo->setSelectedItemIndex (truncateToInt (description.getNumberAttribute ("value") - 1.0f), juce::sendNotificationAsync);
    return widget;
}

void VeltrimSnapshot::setPresetNames (const juce::StringArray& names)
{
    combo->clear (juce::dontSendNotification);

    auto addItem = [this] (const juce::String& text, int id)
    {
        juce::PopupMenu::Item item (text.trim());
        item.setID (id);

        // A combo box tells its listeners only of a change of item: the item it showed, chosen
        // again from its popup, recalls that preset all the same (the user may have moved the
        // widgets since). A different item is recalled through the change.
        item.setAction ([safeThis = juce::Component::SafePointer<VeltrimSnapshot> (this), id]
                        {
                            // The action may run after the widget is gone, for instance when the
                            // panel rebuilds; the safe pointer is null then.
                            if (safeThis != nullptr)
                                safeThis->chosenFromPopup (id);
                        });

        combo->getRootMenu()->addItem (std::move (item));
    };

    // JUCE reserves item id 0 for "nothing selected", so the prompt takes -1 and the presets count
    // from 1.
    addItem ("Select preset", -1);

    for (int k = 0; k < names.size(); ++k)
        addItem (names[k], k + 1);
}

void VeltrimSnapshot::chosenFromPopup (int itemId)
{
    // Keeps each choice to one load. With item 3 shown, choosing 3 again passes both tests and
    // loads here; choosing 5 fails the first, and comboBoxChanged() sends that load instead.
    if (itemId == idShownAtPopup && combo->getSelectedId() == itemId)
        send (SnapshotRequest::Kind::load);
}

void VeltrimSnapshot::resized()
{
    // The offsets make room for the caption frame. With zero offsets and a size of 200 by 30, the
    // list is 120 by 24 at x 0 and the button 70 wide at x 125. The limits at 0 keep a very small
    // widget from giving negative sizes.
    const auto width = getWidth() + offW;
    const auto height = getHeight() + offH;

    groupbox->setBounds (0, 0, getWidth(), getHeight());
    combo->setBounds (offX, offY + 2, juce::jmax (0, (int) (width * 0.6)), juce::jmax (0, (int) (height * 0.8)));
    button->setBounds ((int) (offX + width * 0.6 + 5), offY, juce::jmax (0, (int) (width * 0.35)), juce::jmax (0, height));
    setWantsKeyboardFocus (false);
}

SnapshotRequest VeltrimSnapshot::makeRequest (SnapshotRequest::Kind kind) const
{
    // The preset is identified by its trimmed text, not by its item id, so reordering the list
    // does not change what a request names.
    return { kind, group, combo->getText().trim(), masterSnap };
}

void VeltrimSnapshot::send (SnapshotRequest::Kind kind)
{
    if (onRequest != nullptr)
        onRequest (makeRequest (kind));
}

void VeltrimSnapshot::buttonClicked (juce::Button*)
{
    send (SnapshotRequest::Kind::save);
}

void VeltrimSnapshot::comboBoxChanged (juce::ComboBox*)
{
    send (SnapshotRequest::Kind::load);
}
