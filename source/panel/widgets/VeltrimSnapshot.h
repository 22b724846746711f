#pragma once

#include "CaptionedWidget.h"
#include "SnapshotRequest.h"
#include "gui/VeltrimGuiHelpers.h"

#include <functional>

class WidgetDescription;
struct WidgetBuildContext;

/** A snapshot selector: a list of preset names and a "Snapshot" button, with an optional
    caption frame. The button asks the panel to store the current values of the selector's group
    (the widgets whose preset name is the selector's, or every widget for a master selector)
    under the chosen name; choosing a name in the list asks it to recall them, also when the
    name chosen is the one already shown. Message thread only.
*/
class VeltrimSnapshot : public CaptionedWidget,
                        private juce::Button::Listener,
                        private juce::ComboBox::Listener
{
public:
    VeltrimSnapshot (const juce::String& name, const juce::String& caption, const juce::String& preset, bool isMaster);
    ~VeltrimSnapshot() override;

    /** Builds the widget of a "snapshot" line, places it, lists its items after the prompt
        "Select preset" and selects the entry of its value (1 the prompt, 2 the first preset),
        which recalls that preset once the message loop delivers the change.
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getControl() noexcept override { return *combo; }

    void resized() override;

    /** Fills the list: the prompt "Select preset" (item id -1), then the names (ids from 1),
        each shown trimmed.
    */
    void setPresetNames (const juce::StringArray& names);

    /** The request of that kind for the preset now chosen. */
    SnapshotRequest makeRequest (SnapshotRequest::Kind kind) const;

    /** Hears the selector's requests (the panel). */
    std::function<void (const SnapshotRequest&)> onRequest;

    std::unique_ptr<juce::TextButton> button;
    std::unique_ptr<juce::ComboBox> combo;

private:
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void send (SnapshotRequest::Kind kind);

    /** An item chosen in the popup: recalls it when it is the item the list showed already. */
    void chosenFromPopup (int itemId);

    juce::String group;
    bool masterSnap = false;

    /** The item the list showed when its popup last opened. */
    int idShownAtPopup = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimSnapshot)
};
