// The plug-in's entry: JUCE's VST3 wrapper calls createPluginFilter for every instance.

#include "engine/files/PluginExport.h"
#include "PluginMarkers.h"
#include "plugin/VeltrimPluginClientProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Inside a plug-in the executable file is the plug-in's own shared object; its instrument
    // is the .csd of its name beside its bundle.
    const auto binary = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    const auto instrument = PluginExport::instrumentForPluginBinary (binary);

    VeltrimPluginClientProcessor::installEditorFactory();
    return new VeltrimPluginClientProcessor (instrument, ! JucePlugin_IsSynth,
                                             juce::String::fromUTF8 (PluginMarkers::getName()));
}
