// Feeds arbitrary file bytes to the instrument section reader's line handling and to the
// widget-line parser, as the application reads an instrument file: the section's widget texts
// (continuations, comments, plants, multitabs) become descriptions, and every line is also
// parsed alone, as the edit mode does when it looks for the line of a widget. The same bytes
// are read as a plant file inserted into an instrument and as a snapshot file that a preset is
// stored into and recalled from.

#include <engine/description/WidgetDescription.h>
#include <engine/description/InstrumentSection.h>
#include <engine/files/PlantFile.h>
#include <engine/files/SnapshotFile.h>

#include <cstdint>
#include <vector>

namespace
{
    /** The parser logs "native" values; the fuzzer runs quietly. */
    struct SilentLogger final : public juce::Logger
    {
        void logMessage (const juce::String&) override {}
    };

    struct Keys
    {
        juce::StringArray numbers = WidgetDescription::getNumberAttributeKeys();
        juce::StringArray texts = WidgetDescription::getStringAttributeKeys();
        juce::StringArray colours = WidgetDescription::getColourAttributeKeys();
    };

    const Keys& getKeys()
    {
        static const Keys keys;
        return keys;
    }

    /** Reads every attribute and writes every number back, as the reader, the exchange and
        the panel do with a description's values. */
    void exercise (WidgetDescription& description)
    {
        const auto& keys = getKeys();

        for (const auto& key : keys.numbers)
            description.setNumberAttribute (key, description.getNumberAttribute (key));

        for (const auto& key : keys.texts)
            description.getStringAttribute (key).length();

        for (const auto& key : keys.colours)
            description.getColourAttribute (key).length();

        description.getBoundsRect();

        for (int i = 0; i < description.getNumChannels() + 1; ++i)
            description.getStringListValue ("channel", i).length();
    }
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    static SilentLogger logger;
    juce::Logger::setCurrentLogger (&logger);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // The bytes become text as a loaded file's do (UTF-8 or UTF-16 with a byte-order mark).
    const auto text = juce::String::createStringFromData (data, (int) size);
    const auto lines = InstrumentSection::splitLines (text);
    InstrumentSection::findSectionEnd (lines);

    int number = 0;
    std::vector<bool> parsedAlready ((size_t) lines.size(), false);

    for (const auto& entry : InstrumentSection::scan (lines))
    {
        if (entry.insideComment || entry.kind == InstrumentSection::LineKind::other)
            continue;

        WidgetDescription description (entry.widgetText.trim(), number++);
        exercise (description);

        if (entry.firstLine == entry.lastLine && lines[entry.firstLine] == entry.widgetText.trim())
            parsedAlready[(size_t) entry.firstLine] = true;
    }

    for (const auto& entry : InstrumentSection::scanMultitabs (lines))
    {
        WidgetDescription description (entry.widgetText.trim(), number++);
        exercise (description);
    }

    // The other lines alone (continuation pieces, comments, lines after the section), once.
    for (int i = 0; i < lines.size(); ++i)
    {
        if (parsedAlready[(size_t) i])
            continue;

        WidgetDescription description (lines[i], -99);
        description.getBoundsRect();
    }

    // A plant file: inserted into an instrument that holds its plant name, and renamed.
    const auto insertion = PlantFile::prepareInsertion (text, "<Veltrim>\nform size(400, 300)\n" + text + "\n</Veltrim>", 10, 20);
    WidgetDescription inserted (insertion.text.upToFirstOccurrenceOf ("\n", false, false), -99);
    inserted.getBoundsRect();

    for (const auto& line : lines)
        PlantFile::renameChannels (line, "7");

    PlantFile::checkName (text);

    // A snapshot file: read, a preset stored into its first group, and read again; the stored
    // preset must then be found with its values.
    const auto reading = SnapshotFile::read (text);
    const auto group = reading.groups.isEmpty() ? juce::String ("G") : reading.groups.getReference (0).name;
    SnapshotFile::Preset preset { "fuzzed", {} };
    preset.values.add ({ "channel", 0.25 });

    const auto stored = SnapshotFile::read (SnapshotFile::storePreset (text, group, preset));
    const auto* found = stored.findPreset (group, "fuzzed");

    if (group.isNotEmpty() && ! group.containsAnyOf ("\r\n") && (found == nullptr || found->values.size() != 1))
        __builtin_trap();

    return 0;
}
