#include "PluginTestInstruments.h"
#include "common/TestFixtures.h"

#include <engine/files/PluginExport.h>
#include <gtest/gtest.h>

#include <cmath>
#include <dlfcn.h>
#include <string_view>

// Exports instruments from the real templates and loads the exported bundles with JUCE's own VST3
// hosting, as a plug-in host would.

namespace
{
    // The same rate as the sr = 44100 in the test instruments.
    constexpr double sampleRate = 44100.0;
    // A whole number of Csound control periods: 512 / 32 = 16 with the instruments' ksmps.
    constexpr int blockSize = 512;

    /** Exports the instrument text as the program does: the template copied into the bundle,
        the text beside it, the name and ID patched. Returns the bundle.
    */
    juce::File exportInstrument (const juce::File& folder, const juce::String& name, const juce::String& type,
                                 const juce::String& instrumentText)
    {
        const auto templateFile = PluginExport::findTemplate (type, juce::File (VELTRIM_TEMPLATE_DIR));
        // targetFor works from the path alone. The text goes straight to the target's instrument
        // copy, so no source file has to exist first.
        const auto target = PluginExport::targetFor (folder.getChildFile (name + ".csd"));

        // EXPECT and not ASSERT, since GoogleTest's ASSERT macros need a function that returns
        // void; a failed step is recorded and the rest still runs.
        EXPECT_TRUE (templateFile.existsAsFile()) << templateFile.getFullPathName();
        EXPECT_TRUE (PluginExport::copyTemplate (templateFile, target));
        EXPECT_TRUE (target.instrumentCopy.replaceWithText (instrumentText));

        // Comes after the text is written, because the patch is given the instrument copy to work
        // from.
        const auto outcome = PluginExport::patchPluginBinary (target.plugin, target.instrumentCopy);
        EXPECT_EQ (outcome.id, PluginExport::PatchOutcome::Id::patched);
        EXPECT_TRUE (outcome.namePatched);
        return target.bundle;
    }

    /** The VST3 host side: finds a bundle's plug-in and makes prepared instances of it. */
    class Host
    {
    public:
        juce::PluginDescription describe (const juce::File& bundle)
        {
            juce::OwnedArray<juce::PluginDescription> types;
            format.findAllTypesForFile (types, bundle.getFullPathName());
            EXPECT_EQ (types.size(), 1) << bundle.getFullPathName();
            // An empty description keeps callers from indexing an empty array; their own
            // comparisons then fail too.
            return types.isEmpty() ? juce::PluginDescription() : *types[0];
        }

        // Scans the bundle afresh on each call. The result is null when loading fails, so callers
        // assert on it before use; otherwise it is already prepared and can be rendered at once.
        std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle)
        {
            juce::String error;
            auto instance = format.createInstanceFromDescription (describe (bundle), sampleRate, blockSize, error);
            EXPECT_NE (instance, nullptr) << error;

            if (instance != nullptr)
                instance->prepareToPlay (sampleRate, blockSize);

            return instance;
        }

    private:
        juce::VST3PluginFormat format;
    };

    /** Renders blocks as a host does; every input channel carries inputValue. */
    juce::AudioBuffer<float> render (juce::AudioPluginInstance& instance, int numBlocks, float inputValue = 0.0f)
    {
        // At least one channel, because the measuring helpers read channel 0 without asking
        // whether it exists.
        const int channels = juce::jmax (1, instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
        juce::AudioBuffer<float> output (channels, numBlocks * blockSize);
        juce::AudioBuffer<float> block (channels, blockSize);
        juce::MidiBuffer midi;

        for (int b = 0; b < numBlocks; ++b)
        {
            block.clear();

            for (int c = 0; c < instance.getTotalNumInputChannels(); ++c)
                juce::FloatVectorOperations::fill (block.getWritePointer (c), inputValue, blockSize);

            // The plug-in may leave its own events in the buffer, and they must not come back as
            // input for the next block.
            midi.clear();
            instance.processBlock (block, midi);

            for (int c = 0; c < channels; ++c)
                output.copyFrom (c, b * blockSize, block, c, 0, blockSize);
        }

        return output;
    }

    /** The frequency of the first channel from its rising zero crossings. */
    double measureFrequency (const juce::AudioBuffer<float>& audio)
    {
        // A sine goes from below zero to zero or above once per cycle. For 441 Hz, 40 blocks are
        // 20480 samples or 0.464 seconds, about 205 crossings. One crossing more or less moves the
        // result by 44100 / 20480 = 2.15 Hz, well inside the 2 percent (8.82 Hz) the tests allow.
        int crossings = 0;
        const auto* samples = audio.getReadPointer (0);

        for (int i = 1; i < audio.getNumSamples(); ++i)
            if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
                ++crossings;

        return crossings * sampleRate / audio.getNumSamples();
    }

    /** The peak of the last blocks, after every queued channel value has reached Csound. */
    float measureLevel (juce::AudioPluginInstance& instance, float inputValue = 0.0f)
    {
        // This first stretch of 8 * 512 = 4096 samples is thrown away, so a level change still on
        // its way does not count towards the peak.
        render (instance, 8, inputValue);
        const auto audio = render (instance, 8, inputValue);
        return audio.getMagnitude (0, 0, audio.getNumSamples());
    }

    bool isLoaded (const juce::File& library)
    {
        auto* handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_LAZY | RTLD_NOLOAD);

        if (handle != nullptr)
            dlclose (handle);

        return handle != nullptr;
    }

    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        // The 100 is the longest name wanted, ample for the names looked up here; an unknown name
        // gives null.
        for (auto* parameter : instance.getParameters())
            if (parameter->getName (100) == name)
                return parameter;

        return nullptr;
    }
} // namespace

//==============================================================================
struct ExportCase
{
    const char* type;
    const char* fileName;
    // Can be shorter than fileName: the 20 characters of "AVeryLongSineName123" come back as the
    // first 16, "AVeryLongSineNam".
    const char* reportedName;
    juce::String instrument;
    bool isInstrument;
    int inputChannels;
    float inputValue;
    // The expected peak: 0.5 is the sine's slider at its starting value, 0.4 is the input of 0.8
    // after halving.
    float level;
    double frequency; // 0: not measured
};

void PrintTo (const ExportCase& c, std::ostream* os)
{
    *os << c.type << " " << c.fileName;
}

class ExportedPluginTest : public ::testing::TestWithParam<ExportCase>
{
};

TEST_P (ExportedPluginTest, ReportsItsNameAndPlaysItsInstrument)
{
    const auto& c = GetParam();
    VeltrimTest::InstrumentFolder folder;
    const auto bundle = exportInstrument (folder.folder, c.fileName, c.type, c.instrument);

    Host host;
    const auto description = host.describe (bundle);
    EXPECT_EQ (description.name, c.reportedName);
    EXPECT_EQ (description.isInstrument, c.isInstrument);

    auto instance = host.load (bundle);
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), c.reportedName);
    EXPECT_EQ (instance->getTotalNumInputChannels(), c.inputChannels);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    // An instrument plug-in must have no input bus at all, not merely one without channels.
    EXPECT_EQ (instance->getBusCount (true), c.inputChannels > 0 ? 1 : 0);

    EXPECT_NEAR (measureLevel (*instance, c.inputValue), c.level, 0.01f);

    // The effect is fed a constant, which never crosses zero, so there is no frequency to compare.
    if (c.frequency > 0.0)
    {
        EXPECT_NEAR (measureFrequency (render (*instance, 40)), c.frequency, c.frequency * 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Templates, ExportedPluginTest,
    ::testing::Values (
        ExportCase { "VSTi", "SinePad", "SinePad", PluginTestInstruments::sine ("SinA", 441), true, 0, 0.0f, 0.5f, 441.0 },
        ExportCase { "VSTi", "AVeryLongSineName123", "AVeryLongSineNam", PluginTestInstruments::sine ("SinB", 882), true, 0, 0.0f, 0.5f, 882.0 },
        ExportCase { "VST", "HalfGain", "HalfGain", PluginTestInstruments::halvingEffect ("HlfG"), false, 2, 0.8f, 0.4f, 0.0 }),
    [] (const auto& testCase)
    { return juce::String (testCase.param.fileName).toStdString(); });

//==============================================================================
TEST (ExportedPlugins, TwoInOneProcessEachPlayTheirOwnSound)
{
    VeltrimTest::InstrumentFolder folder;
    const auto lowBundle = exportInstrument (folder.folder, "SineLow", "VSTi", PluginTestInstruments::sine ("SinL", 441));
    // Three times the low frequency, so a plug-in that played the other's instrument would miss
    // the 2 percent tolerance by far.
    const auto highBundle = exportInstrument (folder.folder, "SineHigh", "VSTi", PluginTestInstruments::sine ("SinH", 1323));

    Host host;
    EXPECT_NE (host.describe (lowBundle).uniqueId, host.describe (highBundle).uniqueId);

    auto low = host.load (lowBundle);
    auto high = host.load (highBundle);
    ASSERT_NE (low, nullptr);
    ASSERT_NE (high, nullptr);
    EXPECT_EQ (low->getName(), "SineLow");
    EXPECT_EQ (high->getName(), "SineHigh");

    // Block by block in turn, as a host renders two tracks.
    juce::AudioBuffer<float> lowAudio (2, 40 * blockSize), highAudio (2, 40 * blockSize);

    for (int b = 0; b < 40; ++b)
    {
        // Only channel 0 is filled, the one measureFrequency reads.
        lowAudio.copyFrom (0, b * blockSize, render (*low, 1), 0, 0, blockSize);
        highAudio.copyFrom (0, b * blockSize, render (*high, 1), 0, 0, blockSize);
    }

    EXPECT_NEAR (measureFrequency (lowAudio), 441.0, 441.0 * 0.02);
    EXPECT_NEAR (measureFrequency (highAudio), 1323.0, 1323.0 * 0.02);
}

TEST (PluginTemplates, HoldEachMarkerOnceSoThePatchFindsThePluginsOwnField)
{
    // The export patches the first name marker it finds and every ID marker up to ten: another
    // copy of the bytes (a text the plug-in happens to link) would take the patch instead of the
    // field the plug-in reads, or share it.
    for (const auto* type : { "VSTi", "VST" })
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (PluginExport::findTemplate (type, juce::File (VELTRIM_TEMPLATE_DIR)).loadFileAsData (bytes)) << type;

        for (const auto* marker : { PluginExport::idMarker, PluginExport::nameMarker })
        {
            // The length is passed explicitly because a binary contains zero bytes, at which a
            // plain C string would end.
            const std::string_view data (static_cast<const char*> (bytes.getData()), bytes.getSize());
            int count = 0;

            // The search goes on one byte after the last hit, so overlapping copies would be
            // counted as well.
            for (auto at = data.find (marker); at != std::string_view::npos; at = data.find (marker, at + 1))
                ++count;

            EXPECT_EQ (count, 1) << type << " " << marker;
        }
    }
}

TEST (ExportedPlugins, TheirClassIdComesFromThePluginIdAlone)
{
    VeltrimTest::InstrumentFolder folder;
    Host host;
    // The first two share an ID under different names, while the third has another ID but the same
    // sound, so neither name nor sound can explain the result.
    const auto first = host.describe (exportInstrument (folder.folder, "First", "VSTi", PluginTestInstruments::sine ("SamE", 441)));
    const auto second = host.describe (exportInstrument (folder.folder, "Second", "VSTi", PluginTestInstruments::sine ("SamE", 441)));
    const auto other = host.describe (exportInstrument (folder.folder, "Other", "VSTi", PluginTestInstruments::sine ("Othr", 441)));

    EXPECT_EQ (first.uniqueId, second.uniqueId);
    EXPECT_NE (first.uniqueId, other.uniqueId);
}

TEST (ExportedPlugins, StateSavedFromOneInstanceComesBackInANewOne)
{
    VeltrimTest::InstrumentFolder folder;
    const auto bundle = exportInstrument (folder.folder, "Saved", "VSTi", PluginTestInstruments::sine ("Save", 441));

    Host host;
    juce::MemoryBlock state;

    {
        // The inner scope destroys this instance before the next is loaded, so the value can only
        // travel in the saved state.
        auto original = host.load (bundle);
        ASSERT_NE (original, nullptr);
        auto* level = findParameter (*original, "level");
        ASSERT_NE (level, nullptr);

        // setValue takes the 0 to 1 scale of JUCE parameters; the slider's range is also 0 to 1,
        // so 0.25 here is a level of 0.25.
        level->setValue (0.25f);
        EXPECT_NEAR (measureLevel (*original), 0.25f, 0.01f);
        original->getStateInformation (state);
    }

    ASSERT_GT (state.getSize(), 0u);

    auto fresh = host.load (bundle);
    ASSERT_NE (fresh, nullptr);
    // A new instance without the state starts at 0.5, which shows that the change was kept neither
    // in the bundle nor in the process.
    EXPECT_NEAR (measureLevel (*fresh), 0.5f, 0.01f);

    auto restored = host.load (bundle);
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (state.getData(), (int) state.getSize());

    auto* level = findParameter (*restored, "level");
    ASSERT_NE (level, nullptr);
    // First the parameter, then the sound: the restored value must also get as far as Csound.
    EXPECT_NEAR (level->getValue(), 0.25f, 1.0e-6f);
    EXPECT_NEAR (measureLevel (*restored), 0.25f, 0.01f);
}

TEST (ExportedPlugins, WithoutItsInstrumentPlaysSilenceUnderItsName)
{
    VeltrimTest::InstrumentFolder folder;
    const auto bundle = exportInstrument (folder.folder, "Lonely", "VSTi", PluginTestInstruments::sine ("Lone", 441));
    // Deleted after the export, when the name is already patched into the binary, so the plug-in
    // can still report it.
    ASSERT_TRUE (folder.folder.getChildFile ("Lonely.csd").deleteFile());

    Host host;
    auto instance = host.load (bundle);
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "Lonely");
    EXPECT_EQ (measureLevel (*instance), 0.0f);
}

TEST (ExportedPlugins, UnloadedByTheHostAndLoadedAgainPlaysAgain)
{
    VeltrimTest::InstrumentFolder folder;
    const auto bundle = exportInstrument (folder.folder, "Reloaded", "VSTi", PluginTestInstruments::sine ("Relo", 441));
    const auto module = PluginExport::targetFor (folder.folder.getChildFile ("Reloaded.csd")).plugin;

    for (const auto* load : { "first load", "loaded again" })
    {
        SCOPED_TRACE (load);

        {
            Host host;
            auto instance = host.load (bundle);
            ASSERT_NE (instance, nullptr);
            EXPECT_TRUE (isLoaded (module));
            EXPECT_NEAR (measureLevel (*instance), 0.5f, 0.01f);
            EXPECT_NEAR (measureFrequency (render (*instance, 40)), 441.0, 441.0 * 0.02);
        }

        // JUCE's VST3 hosting keeps the modules it opened in a cache deleted at shutdown; deleting
        // it now unloads the plug-in as a host does once it no longer uses it. Only Csound's own
        // plug-in libraries stay: the plug-in itself goes, and comes back fresh.
        juce::DeletedAtShutdown::deleteAll();
        EXPECT_FALSE (isLoaded (module));
    }
}
