/*
 * Shows the processor's name above a read-only, scrolling message. The constructor sets the size
 * last, because that calls resized(), which lays out the two children.
 */
#include "PluginMessageEditor.h"

#include "gui/VeltrimGuiHelpers.h"

PluginMessageEditor::PluginMessageEditor (juce::AudioProcessor& owner, const juce::String& message)
    : juce::AudioProcessorEditor (owner)
{
    heading.setText (owner.getName(), juce::dontSendNotification);
    heading.setFont (getHeadingFont());
    heading.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (heading);

    messageBox.setMultiLine (true, true);
    messageBox.setReadOnly (true);
    messageBox.setScrollbarsShown (true);
    messageBox.setCaretVisible (false);
    // The font and the text colour must be set before the text, since a TextEditor applies them to
    // text added afterwards.
    messageBox.setFont (getWidgetTextFont());
    messageBox.setColour (juce::TextEditor::backgroundColourId, getDeepBackgroundColour());
    messageBox.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    messageBox.setColour (juce::TextEditor::outlineColourId, getFaintOutlineColour());
    messageBox.setText (message, false);
    addAndMakeVisible (messageBox);

    setSize (520, 320);
}

void PluginMessageEditor::paint (juce::Graphics& g)
{
    g.fillAll (getDarkBackgroundColour());
}

void PluginMessageEditor::resized()
{
    // At 520 by 320 the margin leaves 496 by 296; the heading and the gap take 34, so the message
    // box gets a height of 262.
    auto area = getLocalBounds().reduced (12);
    heading.setBounds (area.removeFromTop (28));
    area.removeFromTop (6);
    messageBox.setBounds (area);
}
