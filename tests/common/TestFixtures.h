#pragma once

#include <engine/processor/VeltrimPluginAudioProcessor.h>

#include <functional>
#include <memory>

/** Fixtures every test binary shares: running the message loop with a bound, proving that the
    posted messages have been handled, instrument files in folders of their own, and a compiled
    instrument that renders blocks the way the audio device's player does.
    Everything here runs on the test's (message) thread.
*/
namespace VeltrimTest
{
    /** Runs the message loop in small steps until the condition holds or about boundMs
        milliseconds have passed; returns whether the condition held.
    */
    inline bool pumpUntil (const std::function<bool()>& condition, int boundMs = 5000)
    {
        const auto start = juce::Time::getMillisecondCounter();

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() - start > (juce::uint32) boundMs)
                return condition();

            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        return true;
    }

    /** Posts a message and runs the loop until it has been handled: everything posted before it
        has then been handled too. Returns false if it did not run within the bound.
    */
    inline bool runPostedSentinel (int boundMs = 5000)
    {
        auto ran = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([ran]
                                         { *ran = true; });
        return pumpUntil ([ran]
                          { return *ran; },
                          boundMs);
    }

    //==============================================================================
    /** A fresh folder for instrument files and what goes beside them, deleted with everything in
        it when the object goes. Test binaries run in parallel, so its name is unique across
        processes, not just unused at the moment of asking.
    */
    class InstrumentFolder
    {
    public:
        InstrumentFolder()
            : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("veltrim-test-" + juce::Uuid().toString()))
        {
            folder.createDirectory();
        }

        ~InstrumentFolder() { folder.deleteRecursively(); }

        /** Writes the text to a file of the folder, with the given line ends, and returns it. */
        juce::File write (const juce::String& name, const juce::String& text, const char* lineEnd = "\n") const
        {
            auto file = folder.getChildFile (name);
            file.getParentDirectory().createDirectory();
            file.replaceWithText (text, false, false, lineEnd);
            return file;
        }

        const juce::File folder;

        JUCE_DECLARE_NON_COPYABLE (InstrumentFolder)
    };

    //==============================================================================
    /** A compiled instrument with its descriptions read, as the main window makes one: the .csd
        text is written to "instrument.csd" in a folder of its own.
    */
    class Instrument
    {
    public:
        explicit Instrument (const juce::String& csdText)
            : folder (files.folder),
              file (files.write ("instrument.csd", csdText))
        {
            processor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor (file.getFullPathName()));
            processor->loadWidgetDescriptions (csdText);
        }

        virtual ~Instrument() = default;

        /** Prepares the processor as the device's player does; with channel counts given it
            first sets the play configuration to them.
        */
        void prepare (double sampleRate, int blockSize, int numInputs = -1, int numOutputs = -1)
        {
            if (numInputs >= 0 && numOutputs >= 0)
                processor->setPlayConfigDetails (numInputs, numOutputs, sampleRate, blockSize);

            processor->prepareToPlay (sampleRate, blockSize);
            prepared = true;
        }

        bool isPrepared() const noexcept { return prepared; }

        /** Renders blocks through processBlock under the callback lock, as the device's player
            does; input channel c carries inputValue * (c + 1) and the first block carries the
            MIDI given. Prepares at the processor's own rate on first use. Returns the output.
        */
        juce::AudioBuffer<float> render (int numBlocks, int blockSize, float inputValue = 0.0f,
                                         const juce::MidiBuffer& firstBlockMidi = {})
        {
            const int channels = juce::jmax (processor->getTotalNumInputChannels(),
                                             processor->getTotalNumOutputChannels());

            if (! prepared)
                prepare (processor->getSampleRate(), blockSize);

            juce::AudioBuffer<float> output (channels, numBlocks * blockSize);
            juce::AudioBuffer<float> block (channels, blockSize);
            juce::MidiBuffer midi;

            for (int b = 0; b < numBlocks; ++b)
            {
                block.clear();

                for (int c = 0; c < processor->getTotalNumInputChannels(); ++c)
                    juce::FloatVectorOperations::fill (block.getWritePointer (c), inputValue * (float) (c + 1), blockSize);

                midi.clear();

                if (b == 0)
                    midi = firstBlockMidi;

                {
                    const juce::ScopedLock lock (processor->getCallbackLock());
                    processor->processBlock (block, midi);
                }

                for (int c = 0; c < channels; ++c)
                    output.copyFrom (c, b * blockSize, block, c, 0, blockSize);
            }

            return output;
        }

        InstrumentFolder files;
        const juce::File folder;
        juce::File file;
        std::unique_ptr<VeltrimPluginAudioProcessor> processor;

    private:
        bool prepared = false;

        JUCE_DECLARE_NON_COPYABLE (Instrument)
    };
} // namespace VeltrimTest
