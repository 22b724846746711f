#pragma once

#include <plugin/panel/VeltrimPluginAudioProcessorEditor.h>
#include <plugin/panel/VeltrimPanelFactory.h>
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
               "</CsOptions>\n<CsInstruments>\nsr = 44100\nksmps = 32\nnchnls = 2\n0dbfs = 1\n"
             + orchestra + "\n</CsInstruments>\n<CsScore>\n" + score
             + "\n</CsScore>\n</CsoundSynthesizer>\n";
    }

    struct Instrument
    {
        explicit Instrument (const juce::String& csdText, bool withPanel = true)
            : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("veltrim-panel-test-" + juce::Uuid().toString()))
        {
            folder.createDirectory();
            file = folder.getChildFile ("instrument.csd");
            file.replaceWithText (csdText, false, false, "\n");
            processor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor (file.getFullPathName()));
            processor->loadWidgetDescriptions (csdText);

            if (withPanel)
                panel = std::make_unique<VeltrimPluginAudioProcessorEditor> (*processor);
        }

        ~Instrument()
        {
            panel = nullptr;
            processor = nullptr;
            folder.deleteRecursively();
        }

        /** Renders blocks through prepareToPlay/processBlock under the callback lock, as the
            device's player does, with the MIDI given in the first block.
        */
        void render (int numBlocks, const juce::MidiBuffer& firstBlockMidi = {})
        {
            constexpr int blockSize = 512;

            if (! prepared)
            {
                processor->setPlayConfigDetails (2, 2, 44100.0, blockSize);
                processor->prepareToPlay (44100.0, blockSize);
                prepared = true;
            }

            juce::AudioBuffer<float> block (2, blockSize);

            for (int b = 0; b < numBlocks; ++b)
            {
                block.clear();
                juce::MidiBuffer midi;

                if (b == 0)
                    midi = firstBlockMidi;

                const juce::ScopedLock lock (processor->getCallbackLock());
                processor->processBlock (block, midi);
            }
        }

        /** Runs the message loop until the condition holds, for at most about two seconds. */
        template <typename Condition>
        static bool pumpUntil (Condition condition)
        {
            for (int i = 0; i < 200 && ! condition(); ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

            return condition();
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

        juce::File folder, file;
        std::unique_ptr<VeltrimPluginAudioProcessor> processor;
        std::unique_ptr<VeltrimPluginAudioProcessorEditor> panel;
        bool prepared = false;
    };
}
