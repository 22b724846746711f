#pragma once

#include <juce_core/juce_core.h>

/** The snapshot file beside an instrument (its path with the extension ".snaps"): named presets
    of widget values, in groups named after the snapshot selectors that store them.

        ------------------------ Instrument ID: GROUP
        -------- Start of Preset: NAME
        channel:\t\t\tvalue
        -------- End of Preset: NAME

        -------- Start of Preset: ...
        ------------------------ End of Instrument ID: GROUP

    Reading takes what it can and lists what it skipped; storing a preset changes only that
    preset's block and leaves every other line of the file as it was. Pure functions on text;
    any thread.
*/
namespace SnapshotFile
{
    inline constexpr const char* groupStartMarker = "------------------------ Instrument ID: ";
    inline constexpr const char* groupEndMarker = "------------------------ End of Instrument ID: ";
    inline constexpr const char* presetStartMarker = "-------- Start of Preset: ";
    inline constexpr const char* presetEndMarker = "-------- End of Preset: ";

    struct Value
    {
        juce::String channel;
        double value = 0.0;
    };

    struct Preset
    {
        juce::String name;
        juce::Array<Value> values;
    };

    struct Group
    {
        juce::String name;
        juce::Array<Preset> presets;
    };

    struct Reading
    {
        /** In file order; a group named twice in the file is one group here. */
        juce::Array<Group> groups;

        /** One sentence per thing that was not read (a preset cut short, lines that belong to
            no preset, a second block of a preset), in file order.
        */
        juce::StringArray skipped;

        /** The preset of that group (both names compared exactly), or nullptr. */
        const Preset* findPreset (const juce::String& groupName, const juce::String& presetName) const;
    };

    /** Reads the presets of a snapshot file's text. Any text is accepted: what is no complete
        preset block inside a group is skipped and told in Reading::skipped; the first complete
        block of a preset in its group counts.
    */
    Reading read (const juce::String& text);

    /** "channel:\t\t\tvalue", the value written with enough digits that reading it back as a
        float gives the same float.
    */
    juce::String makeValueLine (const juce::String& channel, float value);

    /** The preset's block: its start line, one value line per value, its end line. */
    juce::StringArray makePresetLines (const Preset& preset);

    /** The file's text with the preset stored in the group: the preset's first complete block
        in that group is replaced, otherwise the block is added at the end of the group (after
        an empty line when the group holds presets already), otherwise a new group ends the
        text. Every other line stays as it was. The text comes back with "\n" after each line.
    */
    juce::String storePreset (const juce::String& fileText, const juce::String& groupName, const Preset& preset);
}
