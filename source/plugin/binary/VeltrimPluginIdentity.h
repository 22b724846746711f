#pragma once

// The plug-in's name and ID for JUCE's wrapper code: read from the fields the export patches,
// so a patched copy of the binary names itself and makes its class IDs from the patched ID.
// Every use of these two settings in the VST3 wrapper takes an expression evaluated at run time
// (the class-ID tables are filled during static initialisation, which the readers allow).

#include "PluginMarkers.h"

#define JucePlugin_Name ::PluginMarkers::getName()
#define JucePlugin_PluginCode ::PluginMarkers::getPluginCode()
