/*
 * Runs an instrument without a window or an audio device and can save its sound as a WAV file and
 * print its parameter values. readOptions checks the whole command line first; render then
 * compiles the instrument, sets the requested channels, and calls the processor block by block
 * until the time is up or the performance ends. The order matters: the sample rate is settled
 * before the length in frames is worked out, and the settings are made before the first block.
 * Failures return 1, except for a compile error, which returns 2.
 */
#include "HostCommands.h"
#include "engine/files/CheckedFileWriter.h"
#include "DescriptionJson.h"

#include <engine/processor/VeltrimPluginAudioProcessor.h>
#include <iostream>

namespace
{
    struct RenderOptions
    {
        juce::File csd;
        // Negative means not given. An accepted --seconds is above 0, so the two cannot be
        // confused.
        double seconds = -1.0;
        int blockSize = 512;
        int sampleRate = 0; // 0: the orchestra's own
        juce::StringPairArray settings;
        // The channels in the order given, repeats included, while settings holds the values.
        // After "--set a=1 --set b=2 --set a=3" the order is a, b, a and the value of a is 3, so a
        // is set to 3 both times.
        juce::StringArray settingOrder;
        // Left as an empty File when no WAV is wanted; render tests for that in several places.
        juce::File out;
        bool printValues = false;
    };

    /** Reads the arguments; returns an error text, empty when they are usable. */
    juce::String readOptions (const juce::StringArray& args, RenderOptions& options)
    {
        if (args.isEmpty() || args[0].startsWith ("--"))
            return "usage: veltrim-host render FILE.csd --seconds S [--block N] [--sample-rate R] [--set CHANNEL=VALUE ...] [--out OUT.wav] [--values]";

        options.csd = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);

        for (int i = 1; i < args.size(); ++i)
        {
            const auto& arg = args[i];
            // An option that needs a value but stands last fails its branch because of this, and
            // ends in the final else as incomplete.
            const bool hasValue = i + 1 < args.size();

            if (arg == "--values")
            {
                options.printValues = true;
            }
            else if (arg == "--seconds" && hasValue)
            {
                const auto text = args[++i];
                options.seconds = text.getDoubleValue();

                // The character test refuses signs and exponents, so "1e3" is an error. An empty
                // text passes that test but reads as 0 and fails the next one.
                if (! text.containsOnly ("0123456789.") || ! (options.seconds > 0.0) || options.seconds > 3600.0)
                    return "--seconds wants a number of seconds above 0 and at most 3600, not \"" + text + "\"";
            }
            else if (arg == "--block" && hasValue)
            {
                const auto text = args[++i];
                options.blockSize = text.getIntValue();

                if (! text.containsOnly ("0123456789") || options.blockSize < 1 || options.blockSize > 65536)
                    return "--block wants a whole number of frames from 1 to 65536, not \"" + text + "\"";
            }
            else if (arg == "--sample-rate" && hasValue)
            {
                const auto text = args[++i];
                options.sampleRate = text.getIntValue();

                if (! text.containsOnly ("0123456789") || options.sampleRate < 1000 || options.sampleRate > 768000)
                    return "--sample-rate wants a whole number of frames a second from 1000 to 768000, not \"" + text + "\"";
            }
            else if (arg == "--set" && hasValue)
            {
                const auto setting = args[++i];
                // Splits at the first equals sign: "gain=0.5" gives "gain" and "0.5". A second
                // sign lands in the value, where the character test refuses it.
                const auto channel = setting.upToFirstOccurrenceOf ("=", false, false);
                const auto value = setting.fromFirstOccurrenceOf ("=", false, false).trim();

                if (! setting.contains ("=") || channel.isEmpty() || value.isEmpty() || ! value.containsOnly ("0123456789.-+eE"))
                    return "--set wants CHANNEL=VALUE, not \"" + setting + "\"";

                options.settings.set (channel, value);
                options.settingOrder.add (channel);
            }
            else if (arg == "--out" && hasValue)
            {
                options.out = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            }
            else
            {
                return "unknown or incomplete option \"" + arg + "\"";
            }
        }

        if (options.seconds < 0.0)
            return "render needs --seconds S";

        return {};
    }

    // Parameters are matched by name, since the processor names them by channel here. The result
    // is the index setParameter expects, or -1 when none matches.
    int findInteractiveChannel (VeltrimPluginAudioProcessor& processor, const juce::String& channel)
    {
        for (int i = 0; i < processor.getNumParameters(); ++i)
            if (processor.getParameterName (i) == channel)
                return i;

        return -1;
    }
} // namespace

int HostCommands::render (const juce::StringArray& args)
{
    RenderOptions options;
    const auto error = readOptions (args, options);

    if (error.isNotEmpty())
        return fail (error);

    if (! options.csd.existsAsFile())
        return fail ("no such file: " + options.csd.getFullPathName());

    // Held by a unique_ptr so that every early return below also destroys the processor.
    std::unique_ptr<VeltrimPluginAudioProcessor> processor (
        VeltrimPluginAudioProcessor::createInstrumentProcessor (options.csd.getFullPathName()));

    if (processor->getCompileStatus() != 0)
    {
        // Csound's own messages come first because they say what is wrong in the orchestra; the
        // line from fail just names the file.
        std::cerr << processor->getCsoundMessageText() << std::endl;
        return fail ("Csound couldn't compile " + options.csd.getFileName(), 2);
    }

    // At another rate than the orchestra's, Csound is told to run at it, as a device at that
    // rate would make the program do.
    if (options.sampleRate > 0)
    {
        processor->matchSampleRate (options.sampleRate);

        // Tested again because the change of rate can fail even though the first compilation
        // succeeded.
        if (processor->getCompileStatus() != 0)
        {
            std::cerr << processor->getCsoundMessageText() << std::endl;
            return fail ("Csound couldn't compile " + options.csd.getFileName() + " at " + juce::String (options.sampleRate) + " Hz", 2);
        }

        // Makes getSampleRate return the new rate, from which the number of frames and the WAV
        // header are taken.
        processor->setRateAndBufferSizeDetails (options.sampleRate, options.blockSize);
    }

    // Has to come before the settings, which look their channels up among the processor's
    // parameters.
    processor->loadWidgetDescriptions (options.csd.loadFileAsString());

    for (const auto& channel : options.settingOrder)
    {
        const int index = findInteractiveChannel (*processor, channel);

        if (index < 0)
            return fail ("no interactive widget has the channel \"" + channel + "\"");

        processor->setParameter (index, options.settings[channel].getFloatValue());
    }

    // As an audio device would: prepare once, then blocks of silence in, Csound's audio out.
    const double sampleRate = processor->getSampleRate();
    // JUCE passes input and output through the same buffer, so it needs room for the larger of the
    // two counts.
    const int numChannels = juce::jmax (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels());
    // Rounded rather than cut off, because the product can fall a hair below a whole number and
    // would then lose a frame. 1.5 s at 44100 Hz gives 66150 frames.
    const auto totalFrames = (int) std::llround (options.seconds * sampleRate);
    processor->prepareToPlay (sampleRate, options.blockSize);

    juce::AudioBuffer<float> block (numChannels, options.blockSize);
    // Without --out it has no frames, so a long render takes no memory for sound nobody asked for.
    juce::AudioBuffer<float> output (numChannels, options.out != juce::File() ? totalFrames : 0);
    juce::MidiBuffer midi;
    int renderedFrames = 0;
    bool ended = false;

    for (int frame = 0; frame < totalFrames && ! ended; frame += options.blockSize)
    {
        // The block still holds the last output, which would otherwise go back in as input.
        block.clear();
        midi.clear();

        {
            // JUCE's audio callers hold this lock around processBlock, and the same is done here.
            // The braces release it before the copying starts.
            const juce::ScopedLock sl (processor->getCallbackLock());
            processor->processBlock (block, midi);
        }

        // The processor gets full blocks throughout, but the last may be kept in part: with 1000
        // frames and blocks of 512, the second block contributes 488.
        const int framesOfBlock = juce::jmin (options.blockSize, totalFrames - frame);

        if (output.getNumSamples() > 0)
            for (int c = 0; c < numChannels; ++c)
                output.copyFrom (c, frame, block, c, 0, framesOfBlock);

        renderedFrames = frame + framesOfBlock;

        // The orchestra ended its own performance (the end of the score, an "e" statement,
        // exitnow): the render ends with it, at the end of this block.
        ended = processor->isSuspended();
    }

    // An early end is reported but does not count as a failure; the frames rendered so far are
    // still written.
    if (ended)
        std::cerr << "veltrim-host: the performance ended after " << formatNumber (renderedFrames / sampleRate)
                  << " s (Csound returned " << processor->getPerformResult() << ")" << std::endl;

    processor->releaseResources();

    if (options.out != juce::File())
    {
        // The sound is put together in memory and replaces the file only once it is on disk
        // whole: a render that cannot be written leaves an earlier one as it was.
        juce::MemoryBlock wavData;

        {
            // The inner scope must close before wavData is read, since the header and the final
            // size are settled when writer and stream are destroyed.
            auto stream = std::make_unique<juce::MemoryOutputStream> (wavData, false);
            juce::WavAudioFormat wav;
            // At 32 bits JUCE writes floating-point samples, so peaks beyond 1 are kept.
            std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate,
                                                                                  (unsigned int) numChannels, 32, {}, 0));

            if (writer == nullptr)
                return fail ("cannot write a WAV file of " + juce::String (numChannels) + " channels");

            stream.release(); // the writer owns it now, and completes the header when it goes

            // Stops at renderedFrames, because AudioBuffer does not clear its memory and the
            // frames after an early end were not filled.
            if (! writer->writeFromAudioSampleBuffer (output, 0, renderedFrames))
                return fail ("writing " + options.out.getFullPathName() + " failed");
        }

        const auto written = CheckedFileWriter::writeData (options.out, wavData.getData(), wavData.getSize());

        if (written.failed())
            return fail ("cannot write " + written.getErrorMessage());
    }

    // One JSON object per line, with the values as they stand after the performance. They come
    // after the file, so a failed write prints none.
    if (options.printValues)
        for (int i = 0; i < processor->getNumParameters(); ++i)
            std::cout << "{\"position\": " << i << ", \"channel\": " << jsonString (processor->getParameterName (i))
                      << ", \"value\": " << jsonNumber (processor->getParameter (i)) << "}\n";

    std::cout << std::flush;
    return 0;
}
