/*
 * Two file-local functions each build an editor for a given processor, and the install functions
 * register one of them with the processor class rather than with a single instance.
 */
#include "VeltrimPanelFactory.h"
#include "VeltrimGenericAudioProcessorEditor.h"
#include "VeltrimPluginAudioProcessorEditor.h"
#include "gui/VeltrimGuiHelpers.h"

namespace
{
    juce::AudioProcessorEditor* createPanel (VeltrimPluginAudioProcessor& processor)
    {
        // Asked on each call, so the choice follows the processor passed in.
        if (processor.usesGenericEditor())
            return new VeltrimGenericAudioProcessorEditor (processor);

        return new VeltrimPluginAudioProcessorEditor (processor);
    }

    /** Stands in for the instrument panel where no panel is wanted. */
    class PlaceholderEditor : public juce::AudioProcessorEditor
    {
    public:
        explicit PlaceholderEditor (juce::AudioProcessor& owner)
            : juce::AudioProcessorEditor (owner)
        {
            // JUCE editors must set their size before their constructor ends.
            setSize (400, 300);
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (getDarkBackgroundColour());
        }
    };

    // Doesn't consult usesGenericEditor(): instruments that ask for the generic editor get the
    // placeholder too.
    juce::AudioProcessorEditor* createPlaceholder (VeltrimPluginAudioProcessor& processor)
    {
        return new PlaceholderEditor (processor);
    }
}

void installVeltrimPanel()
{
    VeltrimPluginAudioProcessor::setEditorFactory (createPanel);
}

void installPlaceholderEditor()
{
    VeltrimPluginAudioProcessor::setEditorFactory (createPlaceholder);
}
