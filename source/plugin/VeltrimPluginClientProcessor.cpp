#include "VeltrimPluginClientProcessor.h"

#include "PluginMessageEditor.h"
#include "panel/VeltrimGenericAudioProcessorEditor.h"
#include "panel/VeltrimPluginAudioProcessorEditor.h"

namespace
{
    juce::AudioProcessorEditor* createPluginEditor (VeltrimPluginAudioProcessor& processor)
    {
        if (auto* client = dynamic_cast<VeltrimPluginClientProcessor*> (&processor))
            if (client->getProblem().isNotEmpty())
                return new PluginMessageEditor (processor, client->getProblem());

        if (processor.usesGenericEditor())
            return new VeltrimGenericAudioProcessorEditor (processor);

        return new VeltrimPluginAudioProcessorEditor (processor);
    }
} // namespace

VeltrimPluginClientProcessor::VeltrimPluginClientProcessor (const juce::File& instrument, bool hasAudioInput,
                                                            const juce::String& pluginName)
    : VeltrimPluginAudioProcessor (instrument.getFullPathName()),
      name (pluginName)
{
    // The processor's buses are JUCE's default ones, which are off until a host switches them
    // on, and a VST3 host takes that literally: the buses are made anew, on from the start, with
    // the channel counts the instrument was compiled for.
    instrumentInputs = hasAudioInput ? getTotalNumInputChannels() : 0;
    instrumentOutputs = getTotalNumOutputChannels();

    rebuildingBuses = true;
    removeBus (true);
    removeBus (false);

    if (hasAudioInput)
        addBus (true);

    addBus (false);
    rebuildingBuses = false;

    const auto text = instrument.loadFileAsString();

    if (! instrument.existsAsFile())
        problem = "This plug-in cannot find its instrument. It plays the Csound file of its own name "
                  "in the folder that holds the plug-in:\n\n" +
                  instrument.getFullPathName() + "\n\nPut the instrument there and load the plug-in again.";
    else if (getCompileStatus() != 0)
        problem = "Csound couldn't compile this plug-in's instrument:\n\n" + instrument.getFullPathName() + "\n\nCsound said:\n\n" + getCsoundMessageText();

    if (problem.isNotEmpty())
        juce::Logger::writeToLog (problem);

    loadWidgetDescriptions (text);
}

void VeltrimPluginClientProcessor::installEditorFactory()
{
    setEditorFactory (createPluginEditor);
}

const juce::String VeltrimPluginClientProcessor::getName() const
{
    return name;
}

juce::String VeltrimPluginClientProcessor::describeRateSource() const
{
    return "the host";
}

bool VeltrimPluginClientProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto inputs = layout.getMainInputChannels();
    return layout.getMainOutputChannels() == instrumentOutputs && (inputs == 0 || inputs == instrumentInputs);
}

bool VeltrimPluginClientProcessor::canAddBus (bool) const
{
    return rebuildingBuses;
}

bool VeltrimPluginClientProcessor::canRemoveBus (bool) const
{
    return rebuildingBuses;
}

bool VeltrimPluginClientProcessor::canApplyBusCountChange (bool isInput, bool isAdding, BusProperties& newBusProperties)
{
    if (! rebuildingBuses)
        return false;

    if (isAdding)
    {
        newBusProperties.busName = isInput ? "Input" : "Output";
        newBusProperties.defaultLayout = juce::AudioChannelSet::canonicalChannelSet (isInput ? instrumentInputs : instrumentOutputs);
        newBusProperties.isActivatedByDefault = true;
    }

    return true;
}
