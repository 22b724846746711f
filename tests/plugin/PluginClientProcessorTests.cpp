#include "PluginTestInstruments.h"
#include "common/TestFixtures.h"

#include <gtest/gtest.h>
#include <plugin/PluginMessageEditor.h>
#include <plugin/VeltrimPluginClientProcessor.h>
#include <panel/VeltrimPluginAudioProcessorEditor.h>

// The processor inside a plug-in, built in this process: its buses, its name, and what it shows
// and plays when its instrument is missing or broken.

namespace
{
    // Returns the blocks joined end to end: the 40 blocks asked for below make 40 * 256 = 10240
    // samples, about 0.23 seconds.
    juce::AudioBuffer<float> renderBlocks (juce::AudioProcessor& processor, int numBlocks, float inputValue)
    {
        constexpr int blockSize = 256;
        // processBlock reads its input from and writes its output to the same buffer, so the block
        // is as wide as the larger side: 2 for a synth with 0 in and 2 out.
        const int channels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
        processor.prepareToPlay (44100.0, blockSize);

        juce::AudioBuffer<float> output (channels, numBlocks * blockSize);
        juce::AudioBuffer<float> block (channels, blockSize);
        juce::MidiBuffer midi;

        for (int b = 0; b < numBlocks; ++b)
        {
            // The block still holds the last output. A synth has no input channels to overwrite
            // it, so old sound would otherwise go back in.
            block.clear();

            for (int c = 0; c < processor.getTotalNumInputChannels(); ++c)
                juce::FloatVectorOperations::fill (block.getWritePointer (c), inputValue, blockSize);

            {
                // JUCE's plug-in wrappers hold this lock while they process; the inner braces
                // release it again before the copy.
                const juce::ScopedLock lock (processor.getCallbackLock());
                processor.processBlock (block, midi);
            }

            for (int c = 0; c < channels; ++c)
                output.copyFrom (c, b * blockSize, block, c, 0, blockSize);
        }

        return output;
    }
} // namespace

//==============================================================================
struct InstrumentCase
{
    const char* label;
    juce::String text; // empty: no file at all
    bool hasAudioInput;
    const char* problemStart; // empty: plays
    float inputValue;
    bool sounds;
};

// GoogleTest finds this overload through the type's namespace and prints the label instead of the
// struct's bytes.
void PrintTo (const InstrumentCase& c, std::ostream* os)
{
    *os << c.label;
}

class PluginClientProcessorTest : public ::testing::TestWithParam<InstrumentCase>
{
};

TEST_P (PluginClientProcessorTest, PlaysOrShowsWhyNot)
{
    const auto& c = GetParam();
    VeltrimTest::InstrumentFolder folder;
    // With no text the path still points into the folder, but nothing is written there, so the
    // processor gets a proper path to an absent file.
    const auto file = c.text.isEmpty() ? folder.folder.getChildFile ("Missing.csd") : folder.write ("Patch.csd", c.text);

    VeltrimPluginClientProcessor::installEditorFactory();
    VeltrimPluginClientProcessor processor (file, c.hasAudioInput, "Plug Name");

    EXPECT_EQ (processor.getName(), "Plug Name");
    EXPECT_EQ (processor.getBusCount (true), c.hasAudioInput ? 1 : 0);
    EXPECT_EQ (processor.getTotalNumInputChannels(), c.hasAudioInput ? 2 : 0);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);

    // A VST3 host switches on only the buses that say they are on by default.
    for (auto* bus : { processor.getBus (true, 0), processor.getBus (false, 0) })
    {
        // A synth has no input bus, and getBus then returns null.
        if (bus != nullptr)
        {
            EXPECT_TRUE (bus->isEnabledByDefault()) << bus->getName();
        }
    }

    const auto problem = processor.getProblem();
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);

    // Wrapped in a String so that the characters are tested, not the pointer, which is non-null
    // even for "".
    if (juce::String (c.problemStart).isEmpty())
    {
        EXPECT_EQ (problem, "");
        EXPECT_NE (dynamic_cast<VeltrimPluginAudioProcessorEditor*> (editor.get()), nullptr);
    }
    else
    {
        EXPECT_TRUE (problem.startsWith (c.problemStart)) << problem;
        EXPECT_TRUE (problem.contains (file.getFullPathName())) << problem;

        auto* messageEditor = dynamic_cast<PluginMessageEditor*> (editor.get());
        ASSERT_NE (messageEditor, nullptr);
        EXPECT_EQ (messageEditor->getMessage(), problem);

        // It paints: the message is on show, not a blank window.
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        // The image starts out transparent, the same as juce::Colour(), so a background painted at
        // (2, 2) is enough to tell the two apart.
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
        EXPECT_NE (image.getPixelAt (2, 2), juce::Colour());
    }

    // JUCE wants an editor deleted before its processor, and the unique_ptr has to let go of it
    // for that.
    editor.reset();
    const auto audio = renderBlocks (processor, 40, c.inputValue);
    const auto peak = audio.getMagnitude (0, audio.getNumSamples());

    if (c.sounds)
    {
        EXPECT_GT (peak, 0.1f);
    }
    else
    {
        // Exactly zero, although the broken effect is fed 0.8: a failed instrument must not pass
        // its input through.
        EXPECT_EQ (peak, 0.0f);
    }
}

// The labels become part of the test names, so they must be unique and hold letters, digits or
// underscores, without spaces.
INSTANTIATE_TEST_SUITE_P (
    Instruments, PluginClientProcessorTest,
    ::testing::Values (
        InstrumentCase { "SynthPlays", PluginTestInstruments::sine ("SinA", 441), false, "", 0.0f, true },
        InstrumentCase { "EffectPlays", PluginTestInstruments::halvingEffect ("HlfG"), true, "", 0.8f, true },
        InstrumentCase { "MissingInstrument", {}, false, "This plug-in cannot find its instrument", 0.0f, false },
        InstrumentCase { "BrokenInstrument", PluginTestInstruments::makeInstrument ("Brkn", "aNothing nosuchopcode 1\nouts aNothing, aNothing\n"), true, "Csound couldn't compile this plug-in's instrument", 0.8f, false }),
    [] (const auto& testCase)
    { return std::string (testCase.param.label); });

TEST (PluginClientProcessor, TheBrokenInstrumentsMessageCarriesCsoundsOwnWords)
{
    VeltrimTest::InstrumentFolder folder;
    const auto file = folder.write ("Broken.csd", PluginTestInstruments::makeInstrument ("Brkn", "aNothing nosuchopcode 1\nouts aNothing, aNothing\n"));
    VeltrimPluginClientProcessor processor (file, false, "Broken");

    EXPECT_TRUE (processor.getProblem().contains ("nosuchopcode")) << processor.getProblem();
}

TEST (PluginClientProcessor, AcceptsOnlyTheChannelCountsOfItsInstrument)
{
    VeltrimTest::InstrumentFolder folder;
    const auto file = folder.write ("Effect.csd", PluginTestInstruments::halvingEffect ("HlfG"));
    VeltrimPluginClientProcessor processor (file, true, "Effect");

    struct LayoutCase
    {
        juce::AudioChannelSet input, output;
        bool supported;
    };

    const LayoutCase cases[] = {
        { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::disabled(), juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), false },
        { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(), false },
        { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::quadraphonic(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        // JUCE refuses a layout whose number of buses differs from the processor's, so a
        // switched-off input is added as a disabled set rather than left out.
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported)
            << c.input.getDescription() << " in, " << c.output.getDescription() << " out";
    }
}
