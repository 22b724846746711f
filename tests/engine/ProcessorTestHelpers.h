#pragma once

#include "common/TestFixtures.h"
#include <gtest/gtest.h>

/** Small helpers shared by the processor's tests: a .csd text, written into a temporary folder
    and built into a processor by the shared fixtures, and a bare Csound rendering to compare with.
*/
namespace ProcessorTestHelpers
{
    inline juce::String makeCsd (const juce::String& options, const juce::String& orchestra,
                                 const juce::String& score, const juce::String& section = {})
    {
        return "<Veltrim>\n" + section + "\n</Veltrim>\n<CsoundSynthesizer>\n<CsOptions>\n" + options + "\n</CsOptions>\n<CsInstruments>\n" + orchestra + "\n</CsInstruments>\n<CsScore>\n" + score + "\n</CsScore>\n</CsoundSynthesizer>\n";
    }

    using TempFolder = VeltrimTest::InstrumentFolder;
    using Instrument = VeltrimTest::Instrument;

    /** Renders the .csd with a bare Csound instance, period by period, for comparison. */
    inline std::vector<double> renderWithBareCsound (const juce::File& csd, int numFrames, int channel)
    {
        Csound bare;
        bare.SetHostImplementedAudioIO (1, 0);
        bare.SetMessageLevel (0);
        std::vector<double> samples;

        if (bare.Compile (csd.getFullPathName().toRawUTF8()) != 0)
            return samples;

        const int ksmps = (int) bare.GetKsmps();
        const int nchnls = (int) bare.GetNchnls();
        const double scale = 1.0 / bare.Get0dBFS();

        while ((int) samples.size() < numFrames && bare.PerformKsmps() == 0)
            for (int f = 0; f < ksmps; ++f)
                samples.push_back (bare.GetSpout()[f * nchnls + channel] * scale);

        samples.resize ((size_t) juce::jmin ((int) samples.size(), numFrames));
        bare.Cleanup();
        return samples;
    }
} // namespace ProcessorTestHelpers
