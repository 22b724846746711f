#include "VeltrimPanelFactory.h"
#include "VeltrimPluginAudioProcessorEditor.h"

namespace
{
    juce::AudioProcessorEditor* createPanel (VeltrimPluginAudioProcessor& processor)
    {
        // The generic parameter editor is not part of this library yet: instruments that ask
        // for it get the instrument panel meanwhile.
        return new VeltrimPluginAudioProcessorEditor (processor);
    }
}

void installVeltrimPanel()
{
    VeltrimPluginAudioProcessor::setEditorFactory (createPanel);
}
