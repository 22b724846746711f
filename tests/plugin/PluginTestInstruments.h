#pragma once

#include <juce_core/juce_core.h>

/** Small instruments for the plug-in tests: a sine whose level is the slider "level" (0.5 until
    moved), and an effect that halves its input. Both play for an hour of score time.
*/
namespace PluginTestInstruments
{
    inline juce::String makeInstrument (const juce::String& pluginId, const juce::String& instrumentBody)
    {
        juce::StringArray lines;
        lines.add ("<Veltrim>");
        lines.add ("form caption(\"Test\") size(300, 120), pluginID(\"" + pluginId + "\")");
        lines.add ("hslider bounds(10, 10, 200, 30), channel(\"level\"), range(0, 1, 0.5)");
        lines.add ("</Veltrim>");
        lines.add ("<CsoundSynthesizer>");
        lines.add ("<CsOptions>\n-n -d\n</CsOptions>");
        lines.add ("<CsInstruments>\nsr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1");
        lines.add ("instr 1\n" + instrumentBody + "endin");
        lines.add ("</CsInstruments>");
        lines.add ("<CsScore>\ni1 0 3600\n</CsScore>");
        lines.add ("</CsoundSynthesizer>");
        return lines.joinIntoString ("\n") + "\n";
    }

    inline juce::String sine (const juce::String& pluginId, int frequency)
    {
        return makeInstrument (pluginId, "kLevel chnget \"level\"\naSine oscili kLevel, " + juce::String (frequency) + "\nouts aSine, aSine\n");
    }

    inline juce::String halvingEffect (const juce::String& pluginId)
    {
        return makeInstrument (pluginId, "aLeft, aRight ins\nouts aLeft * 0.5, aRight * 0.5\n");
    }
} // namespace PluginTestInstruments
