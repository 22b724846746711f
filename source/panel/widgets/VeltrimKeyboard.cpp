/*
 * Puts JUCE's own MIDI keyboard on the panel, playing into the processor's shared keyboard state.
 */
#include "VeltrimKeyboard.h"
#include "WidgetBuildContext.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

VeltrimKeyboard::VeltrimKeyboard (juce::MidiKeyboardState& keyboardState)
    : juce::MidiKeyboardComponent (keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard)
{
}

VeltrimKeyboard::~VeltrimKeyboard() = default;

std::unique_ptr<PanelWidget> VeltrimKeyboard::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto keyboard = std::make_unique<VeltrimKeyboard> (context.processor.getKeyboardState());
    context.place (*keyboard, {});

    // The cast drops the fraction and the limits keep a valid MIDI note: 200 becomes 127, -5
    // becomes 0.
    keyboard->setLowestVisibleKey (juce::jlimit (0, 127, (int) description.getNumberAttribute ("value")));
    keyboard->getProperties().set ("plant", description.getStringAttribute ("plant"));
    keyboard->setWantsKeyboardFocus (true);
    keyboard->setAlwaysOnTop (true);
    // With false, events of the keyboard's child components do not reach the listener.
    keyboard->addMouseListener (&context.mouseListener, false);
    keyboard->setName ("midiKeyboard");
    return keyboard;
}
