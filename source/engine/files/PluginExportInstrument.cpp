// The plug-in's own half of the export's layout, in a file of its own: a plug-in that links it
// pulls in none of the export's texts, so the only marker bytes in a template are the plug-in's
// own fields, which the export patches.

#include "PluginExport.h"

namespace PluginExport
{
    juce::File instrumentForPluginBinary (const juce::File& pluginBinary)
    {
        const auto contents = pluginBinary.getParentDirectory().getParentDirectory();
        const auto bundle = contents.getParentDirectory();
        const auto instrumentName = pluginBinary.getFileNameWithoutExtension() + ".csd";

        if (contents.getFileName() == "Contents" && bundle.hasFileExtension ("vst3"))
            return bundle.getParentDirectory().getChildFile (instrumentName);

        return pluginBinary.getSiblingFile (instrumentName);
    }
}
