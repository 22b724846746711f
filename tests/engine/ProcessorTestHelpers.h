#pragma once

#include <plugin/VeltrimPluginAudioProcessor.h>
#include <gtest/gtest.h>

/** Small helpers shared by the processor's tests: a .csd written into a temporary folder, and
    a processor built from it the way the application builds one.
*/
namespace ProcessorTestHelpers
{
    inline juce::String makeCsd (const juce::String& options, const juce::String& orchestra,
                                 const juce::String& score, const juce::String& section = {})
    {
        return "<Veltrim>\n" + section + "\n</Veltrim>\n<CsoundSynthesizer>\n<CsOptions>\n" + options + "\n</CsOptions>\n<CsInstruments>\n" + orchestra + "\n</CsInstruments>\n<CsScore>\n" + score + "\n</CsScore>\n</CsoundSynthesizer>\n";
    }

    /** A folder of its own that goes with the object. Test binaries run in parallel, so the
        name must be unique across processes, not just unused at the moment of asking. */
    struct TempFolder
    {
        TempFolder()
            : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("veltrim-test-" + juce::Uuid().toString()))
        {
            folder.createDirectory();
        }

        ~TempFolder() { folder.deleteRecursively(); }

        juce::File write (const juce::String& name, const juce::String& text) const
        {
            auto file = folder.getChildFile (name);
            file.replaceWithText (text, false, false, "\n");
            return file;
        }

        juce::File folder;
    };

    /** A compiled instrument with its descriptions read, as the main window makes one. */
    struct Instrument
    {
        explicit Instrument (const juce::String& csdText)
        {
            file = temp.write ("instrument.csd", csdText);
            processor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor (file.getFullPathName()));
            processor->loadWidgetDescriptions (csdText);
        }

        /** Renders blocks of the given size through prepareToPlay/processBlock, under the
            callback lock as the device's player would; returns the output. */
        juce::AudioBuffer<float> render (int numBlocks, int blockSize, float inputValue = 0.0f)
        {
            const int channels = juce::jmax (processor->getTotalNumInputChannels(),
                                             processor->getTotalNumOutputChannels());

            if (! prepared)
            {
                processor->prepareToPlay (processor->getSampleRate(), blockSize);
                prepared = true;
            }

            juce::AudioBuffer<float> output (channels, numBlocks * blockSize);
            juce::AudioBuffer<float> block (channels, blockSize);
            juce::MidiBuffer midi;

            for (int b = 0; b < numBlocks; ++b)
            {
                for (int c = 0; c < channels; ++c)
                    block.clear (c, 0, blockSize);

                for (int c = 0; c < processor->getTotalNumInputChannels(); ++c)
                    juce::FloatVectorOperations::fill (block.getWritePointer (c), inputValue * (float) (c + 1), blockSize);

                midi.clear();
                {
                    const juce::ScopedLock sl (processor->getCallbackLock());
                    processor->processBlock (block, midi);
                }

                for (int c = 0; c < channels; ++c)
                    output.copyFrom (c, b * blockSize, block, c, 0, blockSize);
            }

            return output;
        }

        TempFolder temp;
        juce::File file;
        std::unique_ptr<VeltrimPluginAudioProcessor> processor;
        bool prepared = false;
    };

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
