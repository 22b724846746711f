#pragma once

#include "CaptionedWidget.h"
#include "gui/VeltrimGuiHelpers.h"

class WidgetDescription;
struct WidgetBuildContext;

/** A snapshot selector: a list of preset names and a "Snapshot" button, with an optional
    caption frame. The button asks the panel to store the current values of the selector's group
    (the widgets whose preset name is the selector's, or every widget for a master selector)
    under the chosen name; choosing a name asks it to recall them. It speaks to the panel through
    its action broadcaster:

        GROUP|snapshot:save;PRESET?MASTER    and    GROUP|snapshot:load;PRESET?MASTER

    with MASTER 1 for a master selector, 0 otherwise. Message thread only.
*/
class VeltrimSnapshot : public CaptionedWidget,
                        public juce::ActionBroadcaster,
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

    /** The message of a command ("save" or "load") for the preset now chosen. */
    juce::String makeMessage (const juce::String& command) const;

    std::unique_ptr<juce::TextButton> button;
    std::unique_ptr<juce::ComboBox> combo;

private:
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    juce::String preset;
    bool masterSnap = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimSnapshot)
};
