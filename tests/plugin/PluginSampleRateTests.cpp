#include "PluginTestInstruments.h"
#include "common/PitchMeasure.h"
#include "common/TestFixtures.h"

#include <engine/files/PluginExport.h>
#include <gtest/gtest.h>

#include <csignal>

// An exported plug-in whose instrument says sr = 44100, in a host that runs at other rates.

namespace
{
    constexpr int blockSize = 512;

    juce::File exportSine (const juce::File& folder)
    {
        const auto templateFile = PluginExport::findTemplate ("VSTi", juce::File (VELTRIM_TEMPLATE_DIR));
        const auto target = PluginExport::targetFor (folder.getChildFile ("RateSine.csd"));
        EXPECT_TRUE (PluginExport::copyTemplate (templateFile, target));
        EXPECT_TRUE (target.instrumentCopy.replaceWithText (PluginTestInstruments::sine ("RatS", 440)));
        PluginExport::patchPluginBinary (target.plugin, target.instrumentCopy);
        return target.bundle;
    }

    std::unique_ptr<juce::AudioPluginInstance> load (juce::VST3PluginFormat& format, const juce::File& bundle, double sampleRate)
    {
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, bundle.getFullPathName());
        EXPECT_EQ (types.size(), 1);

        if (types.isEmpty())
            return {};

        juce::String error;
        auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    /** Half a second of the instrument after a tenth to settle, as the host runs it. */
    juce::AudioBuffer<float> play (juce::AudioPluginInstance& instance, double sampleRate)
    {
        const int settle = (int) sampleRate / 10 / blockSize + 1, blocks = (int) sampleRate / 2 / blockSize;
        juce::AudioBuffer<float> output (2, blocks * blockSize), block (2, blockSize);
        juce::MidiBuffer midi;

        for (int b = 0; b < settle + blocks; ++b)
        {
            block.clear();
            midi.clear();
            instance.processBlock (block, midi);

            if (b >= settle)
                for (int c = 0; c < 2; ++c)
                    output.copyFrom (c, (b - settle) * blockSize, block, c, 0, blockSize);
        }

        return output;
    }

    juce::AudioProcessorParameter* findLevel (juce::AudioPluginInstance& instance)
    {
        for (auto* parameter : instance.getParameters())
            if (parameter->getName (100) == "level")
                return parameter;

        return nullptr;
    }
} // namespace

TEST (PluginSampleRate, PlaysInTuneAtEveryRateTheHostPreparesAndKeepsItsValues)
{
    struct sigaction pipeBefore
    {
    };
    sigaction (SIGPIPE, nullptr, &pipeBefore);

    VeltrimTest::InstrumentFolder folder;
    const auto bundle = exportSine (folder.folder);
    juce::VST3PluginFormat format;
    juce::MemoryBlock state;

    {
        auto instance = load (format, bundle, 48000.0);
        ASSERT_NE (instance, nullptr);
        auto* level = findLevel (*instance);
        ASSERT_NE (level, nullptr);
        level->setValue (0.3f);

        for (const double rate : { 48000.0, 44100.0, 48000.0 })
        {
            SCOPED_TRACE (rate);
            instance->releaseResources();
            instance->prepareToPlay (rate, blockSize);
            const auto audio = play (*instance, rate);

            EXPECT_NEAR (VeltrimTest::measureFrequency (audio, 0, rate), 440.0, 1.0);
            EXPECT_NEAR (audio.getMagnitude (0, 0, audio.getNumSamples()), 0.3f, 0.01f);
            EXPECT_NEAR (level->getValue(), 0.3f, 1.0e-6f);
        }

        instance->getStateInformation (state);
    }

    // The session comes back in a host that runs at another rate again.
    auto restored = load (format, bundle, 96000.0);
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (state.getData(), (int) state.getSize());
    restored->prepareToPlay (96000.0, blockSize);
    const auto audio = play (*restored, 96000.0);

    EXPECT_NEAR (VeltrimTest::measureFrequency (audio, 0, 96000.0), 440.0, 1.0);
    EXPECT_NEAR (audio.getMagnitude (0, 0, audio.getNumSamples()), 0.3f, 0.01f);

    // The plug-in left the host's handling of a closed pipe as it found it.
    struct sigaction pipeAfter
    {
    };
    sigaction (SIGPIPE, nullptr, &pipeAfter);
    EXPECT_EQ (pipeAfter.sa_handler, pipeBefore.sa_handler);
}
