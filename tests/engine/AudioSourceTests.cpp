/*
 * Runs an instrument whose orchestra copies two audio channels to its outputs, so whatever a
 * soundfiler source puts into those channels can be read from the rendered buffer. Each test
 * writes its files into a temporary folder, builds the processor, reads the widget lines to create
 * the sources, and then prepares and renders. One test covers files that play, the other sources
 * that have nothing to play.
 */
#include "ProcessorTestHelpers.h"

using namespace ProcessorTestHelpers;

namespace
{
    // Writes a 44100 Hz file with one constant per channel, as 32-bit samples so that the values
    // come back exactly. A failed assertion in here leaves this helper, not the calling test.
    void writeConstantWav (const juce::File& file, const std::vector<float>& channelValues, int numSamples)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 44100.0,
                                                                              (unsigned int) channelValues.size(), 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        // The writer owns the stream once it has been made; up to then the stream's own pointer
        // frees it if making the writer fails.
        stream.release();

        juce::AudioBuffer<float> buffer ((int) channelValues.size(), numSamples);

        for (int c = 0; c < (int) channelValues.size(); ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), channelValues[(size_t) c], numSamples);

        writer->writeFromAudioSampleBuffer (buffer, 0, numSamples);
    }

    // With 0dbfs at 1 the channel values appear unscaled in the output. The names inL and inR must
    // match those in the soundfiler lines.
    const juce::String passThrough = "ksmps = 16\nnchnls = 2\n0dbfs = 1\nchn_a \"inL\", 1\nchn_a \"inR\", 1\n"
                                     "instr 1\n aL chnget \"inL\"\n aR chnget \"inR\"\n outs aL, aR\nendin\n";

    const juce::String section = "soundfiler bounds(0, 0, 100, 50), file(\"tone.wav\"), channel(\"inL\", \"inR\")";
} // namespace

TEST (AudioSource, FileAudioReachesCsoundsAudioChannelsWhilePlaying)
{
    // The stereo file gives 0.25 left and -0.5 right; the mono file holds just 0.25, which is
    // expected on both sides.
    for (const bool mono : { false, true })
    {
        TempFolder temp;
        writeConstantWav (temp.folder.getChildFile ("tone.wav"), mono ? std::vector<float> { 0.25f } : std::vector<float> { 0.25f, -0.5f }, 44100);
        const auto text = makeCsd ("-n -d", passThrough, "i1 0 10", section);
        const auto file = temp.write ("instrument.csd", text);
        VeltrimPluginAudioProcessor processor (file.getFullPathName());
        ASSERT_EQ (processor.getCompileStatus(), 0);
        processor.loadWidgetDescriptions (text);

        ASSERT_EQ (processor.getSoundfilerSourceCount(), 1);
        // The layout entry carries the index of its source, so the two lists can be matched.
        EXPECT_EQ (processor.getLayoutDescription (0).getNumberAttribute ("soundfilerIndex"), 0.0f);
        auto* source = processor.getSoundfilerSource (0);
        ASSERT_TRUE (source->isValid());
        processor.prepareToPlay (44100.0, 64);

        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        buffer.clear();
        processor.processBlock (buffer, midi);
        EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f); // not playing: zeros

        source->setPlaying (true);
        buffer.clear();
        processor.processBlock (buffer, midi); // the first period after switching on

        // The 64 samples span four periods of 16, and even sample 0 must hold the full value: no
        // fade-in and no silent first period.
        for (int i = 0; i < 64; ++i)
        {
            ASSERT_EQ (buffer.getSample (0, i), 0.25f) << i;
            ASSERT_EQ (buffer.getSample (1, i), mono ? 0.25f : -0.5f) << i;
        }

        // Loading a file stops playing.
        EXPECT_TRUE (source->loadFile (temp.folder.getChildFile ("tone.wav").getFullPathName(), 2));
        EXPECT_FALSE (source->isPlaying());
        // A block has been played by now, so 0 means that loading also rewinds.
        EXPECT_EQ (source->getReadPosition(), 0);
    }
}

TEST (AudioSource, SourcesAreReplacedByEachReadingAndMissingFilesStaySilent)
{
    // Each line gets a source even when its file cannot be used: one here is absent and another is
    // plain text under a .wav name. The indexes thus stay in step with the lines.
    const juce::String lines = "soundfiler file(\"\"), channel(\"inL\", \"inR\")\n"
                               "soundfiler file(\"missing.wav\"), channel(\"inL\", \"inR\")\n"
                               "soundfiler file(\"notsound.wav\"), channel(\"inL\", \"inR\")";
    TempFolder temp;
    temp.write ("notsound.wav", "this is no sound file");
    const auto text = makeCsd ("-n -d", passThrough, "i1 0 10", lines);
    const auto file = temp.write ("instrument.csd", text);
    VeltrimPluginAudioProcessor processor (file.getFullPathName());
    ASSERT_EQ (processor.getCompileStatus(), 0);

    // Reading again must leave 3 sources, not 6 and then 9.
    for (int reading = 0; reading < 3; ++reading)
    {
        processor.loadWidgetDescriptions (text);
        ASSERT_EQ (processor.getSoundfilerSourceCount(), 3);

        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (processor.getLayoutDescription (i).getNumberAttribute ("soundfilerIndex"), (float) i);
            EXPECT_FALSE (processor.getSoundfilerSource (i)->isValid());
            // Switched on although invalid, so that the silence checked at the end is not merely
            // that of a stopped source.
            processor.getSoundfilerSource (i)->setPlaying (true);
        }
    }

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    buffer.clear();
    processor.prepareToPlay (44100.0, 64);
    processor.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);
}
