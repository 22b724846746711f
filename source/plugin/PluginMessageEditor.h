#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The editor of a plug-in whose instrument cannot play: it shows why (the message, with
    Csound's own output where there is some) in a read-only text box the user can scroll and
    copy from. Message thread only.
*/
class PluginMessageEditor : public juce::AudioProcessorEditor
{
public:
    PluginMessageEditor (juce::AudioProcessor& owner, const juce::String& message);

    /** The text shown. */
    juce::String getMessage() const { return messageBox.getText(); }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Label heading;
    juce::TextEditor messageBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginMessageEditor)
};
