#pragma once

#include "PanelWidget.h"
#include <juce_audio_utils/juce_audio_utils.h>

class WidgetDescription;
struct WidgetBuildContext;

/** The on-screen MIDI keyboard of a "keyboard" line: a horizontal juce::MidiKeyboardComponent
    on the processor's keyboard state, named "midiKeyboard". Notes played with the mouse or,
    while it has the focus, with the computer keys go into that state, which the processor
    merges into each audio block's MIDI. Message thread.
*/
class VeltrimKeyboard : public juce::MidiKeyboardComponent,
                        public PanelWidget
{
public:
    explicit VeltrimKeyboard (juce::MidiKeyboardState& keyboardState);
    ~VeltrimKeyboard() override;

    /** Builds and places the keyboard; its lowest key is the description's value. The panel
        also sees its mouse events (for the add menu).
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getComponent() noexcept override { return *this; }
    bool takesFocusForKeys() const override { return true; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimKeyboard)
};
