#include "ProcessorTestHelpers.h"

using namespace ProcessorTestHelpers;

namespace
{
    /** Makes another folder the working directory for the test's lifetime, so that nothing can
        be found there by accident, and puts the old one back afterwards.
    */
    struct WorkingDirectoryElsewhere
    {
        WorkingDirectoryElsewhere()
        {
            EXPECT_TRUE (elsewhere.folder.setAsCurrentWorkingDirectory());
        }

        ~WorkingDirectoryElsewhere() { previous.setAsCurrentWorkingDirectory(); }

        const juce::File previous = juce::File::getCurrentWorkingDirectory();
        TempFolder elsewhere;
    };

    void writeConstantWav (const juce::File& file, float value, int numSamples)
    {
        juce::WavAudioFormat wav;
        auto stream = file.createOutputStream();
        ASSERT_NE (stream, nullptr);
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 44100.0, 1, 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        stream.release();

        juce::AudioBuffer<float> buffer (1, numSamples);
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), value, numSamples);
        writer->writeFromAudioSampleBuffer (buffer, 0, numSamples);
    }

    const juce::String header = "sr = 44100\nksmps = 16\nnchnls = 1\n0dbfs = 1\n";
} // namespace

TEST (InstrumentFolder, CsoundFindsTheFilesBesideTheInstrumentWithTheWorkingDirectoryElsewhere)
{
    struct Case
    {
        const char* what;
        const char* orchestra;
        const char* channel;
        double expected;
    };

    // Each orchestra reads a file beside the .csd under a relative name and reports it.
    const Case cases[] = {
        { "#include", "#include \"defs.orc\"\ninstr 1\n chnset giDefined, \"seen\"\nendin\n", "seen", 7.0 },
        { "GEN01", "giTone ftgen 1, 0, 0, 1, \"tone.wav\", 0, 0, 0\ninstr 1\n chnset ftlen (giTone), \"seen\"\nendin\n", "seen", 1000.0 },
        { "soundin", "instr 1\n a1 soundin \"tone.wav\"\n chnset k (a1), \"seen\"\nendin\n", "seen", 0.25 },
    };

    const WorkingDirectoryElsewhere cwd;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Instrument instrument (makeCsd ("-n -d", header + c.orchestra, "i1 0 10"));
        writeConstantWav (instrument.folder.getChildFile ("tone.wav"), 0.25f, 1000);
        instrument.files.write ("defs.orc", "giDefined = 7\n");

        // The files are written after the .csd, so the instrument is built again now they exist.
        instrument.processor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor (instrument.file.getFullPathName()));
        ASSERT_EQ (instrument.processor->getCompileStatus(), 0);
        instrument.render (2, 64);

        EXPECT_NEAR (instrument.processor->getCsoundObject()->GetChannel (c.channel), c.expected, 1.0e-6);
        EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), cwd.elsewhere.folder);
    }
}

TEST (InstrumentFolder, SoundFilesCsoundWritesUnderRelativeNamesLandBesideTheInstrument)
{
    const WorkingDirectoryElsewhere cwd;

    {
        Instrument instrument (makeCsd ("-n -d", header + "instr 1\n fout \"written.wav\", 14, a (0.5)\nendin\n", "i1 0 0.01"));
        ASSERT_EQ (instrument.processor->getCompileStatus(), 0);
        instrument.render (4, 64);
        instrument.processor.reset(); // Csound closes the file

        EXPECT_TRUE (instrument.folder.getChildFile ("written.wav").existsAsFile());
        EXPECT_FALSE (cwd.elsewhere.folder.getChildFile ("written.wav").exists());
    }
}

TEST (InstrumentFolder, TwoInstrumentsInOneProcessEachReadTheirOwnSoundFile)
{
    const WorkingDirectoryElsewhere cwd;

    const juce::String orchestra = header + "chn_a \"in\", 1\ninstr 1\n a1 chnget \"in\"\n out a1\nendin\n";
    const auto text = makeCsd ("-n -d", orchestra, "i1 0 10",
                               "soundfiler bounds(0, 0, 100, 50), file(\"tone.wav\"), channel(\"in\")");

    // Same names, different folders, built one after the other as a host loads two instances.
    Instrument first (text), second (text);
    const std::pair<Instrument*, float> instruments[] = { { &first, 0.25f }, { &second, -0.5f } };

    for (const auto& [instrument, value] : instruments)
    {
        writeConstantWav (instrument->folder.getChildFile ("tone.wav"), value, 44100);
        instrument->processor->loadWidgetDescriptions (text);
    }

    EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), cwd.elsewhere.folder);

    for (const auto& [instrument, value] : instruments)
    {
        SCOPED_TRACE (value);
        ASSERT_EQ (instrument->processor->getSoundfilerSourceCount(), 1);
        auto* source = instrument->processor->getSoundfilerSource (0);
        ASSERT_TRUE (source->isValid());
        source->setPlaying (true);

        // The source feeds Csound ahead of the period that plays it: the second block carries it.
        const auto output = instrument->render (2, 64);
        EXPECT_EQ (output.getSample (0, 64 + 32), value);
    }
}
