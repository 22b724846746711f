#pragma once

#include <panel/VeltrimPluginAudioProcessorEditor.h>
#include <panel/VeltrimPanelFactory.h>
#include "common/TestFixtures.h"
#include <gtest/gtest.h>

/** A compiled instrument and its panel, built the way the main window builds them, from a
    <Veltrim> section and an orchestra given inline. The .csd lives in a folder of its own.
*/
namespace PanelTestHelpers
{
    inline juce::String makeCsd (const juce::String& section, const juce::String& orchestra = {},
                                 const juce::String& score = "f0 3600")
    {
        return "<Veltrim>\n" + section + "\n</Veltrim>\n<CsoundSynthesizer>\n<CsOptions>\n-n -d\n"
                                         "</CsOptions>\n<CsInstruments>\nsr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n" +
               orchestra + "\n</CsInstruments>\n<CsScore>\n" + score + "\n</CsScore>\n</CsoundSynthesizer>\n";
    }

    struct Instrument : public VeltrimTest::Instrument
    {
        explicit Instrument (const juce::String& csdText, bool withPanel = true)
            : VeltrimTest::Instrument (csdText)
        {
            if (withPanel)
                panel = std::make_unique<VeltrimPluginAudioProcessorEditor> (*processor);
        }

        ~Instrument() override
        {
            panel = nullptr;
        }

        /** Renders blocks of 512 at 44100 Hz in stereo, as the device's player does, with the
            MIDI given in the first block.
        */
        void render (int numBlocks, const juce::MidiBuffer& firstBlockMidi = {})
        {
            constexpr int blockSize = 512;

            if (! isPrepared())
                prepare (44100.0, blockSize, 2, 2);

            VeltrimTest::Instrument::render (numBlocks, blockSize, 0.0f, firstBlockMidi);
        }

        /** Runs the message loop until the condition holds, with a bound. */
        static bool pumpUntil (const std::function<bool()>& condition)
        {
            return VeltrimTest::pumpUntil (condition);
        }

        /** The index of the interactive description bound to the channel, or -1. */
        int findInteractive (const juce::String& channel) const
        {
            for (int i = 0; i < processor->getInteractiveDescriptionCount(); ++i)
                if (processor->getInteractiveDescription (i).getStringAttribute ("channel") == channel)
                    return i;

            return -1;
        }

        double readChannel (const juce::String& channel) const
        {
            const juce::ScopedLock lock (processor->getCallbackLock());
            return processor->getCsoundObject()->GetChannel (channel.toRawUTF8());
        }

        std::unique_ptr<VeltrimPluginAudioProcessorEditor> panel;
    };
}
