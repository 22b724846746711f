// JUCE's shared plug-in wrapper code, compiled once per plug-in with that plug-in's JucePlugin_*
// settings.

#include "VeltrimPluginIdentity.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client_utils.cpp>
