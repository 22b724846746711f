// JUCE's VST3 wrapper, compiled once per plug-in with that plug-in's JucePlugin_* settings. Its
// name and ID settings call the marker readers (VeltrimPluginIdentity.h).

#include "VeltrimPluginIdentity.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp>
