#pragma once

#include <juce_core/juce_core.h>

/** The file work of exporting an instrument as a plug-in: finding the template, laying out the
    exported bundle, copying the template and the instrument, and patching the plug-in's name
    and ID into the copied binary. No interface code: the caller asks the questions and shows
    the messages. Any thread, but never the audio thread (file access).

    A template is a VST3 plug-in binary that holds the marker bytes "QXPZ" (the four-character
    plug-in ID) and "VeltrimEffectNam" (the 16-byte plug-in name); the plug-in reads both fields
    at run time, so a patched copy reports the patched name and ID.
*/
namespace PluginExport
{
    /** The ID marker, which is also the ID a copy keeps when nothing replaces it. */
    inline constexpr const char* idMarker = "QXPZ";

    /** The name marker: exactly 16 bytes. */
    inline constexpr const char* nameMarker = "VeltrimEffectNam";

    inline constexpr int idLength = 4;
    inline constexpr int nameLength = 16;

    /** The template file names. */
    inline constexpr const char* synthTemplateName = "VeltrimPluginSynth.dat";
    inline constexpr const char* effectTemplateName = "VeltrimPluginEffect.dat";

    /** The template of a type word: "VeltrimPluginSynth.dat" for a type containing "VSTi"
        (tested first), "VeltrimPluginEffect.dat" for one containing "VST", in the given folder;
        an empty File for any other type.
    */
    juce::File findTemplate (const juce::String& type, const juce::File& applicationFolder);

    /** The folder of a bundle's "Contents" that holds the Linux binary for this machine's
        processor ("x86_64-linux" on x86-64).
    */
    const char* getArchitectureFolderName();

    /** Where an export to the chosen path puts its files. For "/x/Pad" (any extension):
        bundle "/x/Pad.vst3", plugin "/x/Pad.vst3/Contents/x86_64-linux/Pad.so",
        instrumentCopy "/x/Pad.csd". The plug-in opens the .csd of its own base name in the
        folder that holds its bundle.
    */
    struct Target
    {
        juce::File bundle, plugin, instrumentCopy;
    };

    Target targetFor (const juce::File& chosen);

    /** The plug-in's .csd as the plug-in itself finds it from the path of its binary: the .csd of
        the binary's base name in the folder holding the bundle ("/x/Pad.vst3/Contents/x86_64-linux/Pad.so"
        gives "/x/Pad.csd"); for a binary outside a bundle, the .csd beside it.
    */
    juce::File instrumentForPluginBinary (const juce::File& pluginBinary);

    /** Copies the template to target.plugin, creating the bundle's folders. The copy is written
        beside the old binary and then renamed over it (CheckedFileWriter), so it replaces an
        existing binary whole (a host that has the old one loaded keeps its own), and a copy
        that fails leaves whatever sat there untouched. Says why when the template could not be
        read, the folders could not be made or the copy could not be written.
    */
    juce::Result copyTemplate (const juce::File& templateFile, const Target& target);

    /** Writes the instrument's text to the copy, keeping the instrument's line ends, as UTF-8
        without a byte-order mark. When the copy is the instrument file itself nothing is
        written (its bytes stay exactly as they are). A copy that could not be written is left
        as it was, and the Result says why.
    */
    juce::Result writeInstrumentCopy (const juce::File& instrument, const juce::File& instrumentCopy);

    /** What patching found and did. */
    struct PatchOutcome
    {
        enum class Id
        {
            patched,    ///< the ID replaced 1 to 10 markers (idMarkersReplaced says how many)
            noFormLine, ///< no "form" line in the first column: the markers were left as they are
            emptyId,    ///< the form line has no pluginID (or an empty one): the markers were left as they are
            wrongSize,  ///< the form line's pluginID is not 4 characters: nothing patched, not even the name
            noMarker    ///< the binary holds no "QXPZ": it keeps the template's own ID
        };

        Id id = Id::noFormLine;
        int idMarkersReplaced = 0;
        bool fileOpened = false;   ///< false: the plug-in file could not be read, nothing patched
        bool fileWritten = false;  ///< false with fileOpened: writing the patched bytes failed, the file is as it was
        juce::String writeFailure; ///< why writing the patched bytes failed: the file's path and the system's reason
        bool namePatched = false;  ///< false with fileOpened and fileWritten: the name marker is absent
        juce::String formLine;     ///< the form line the ID came from, or ""
        juce::String pluginId;     ///< the pluginID read from the form line (whatever its size), or ""
        juce::String pluginName;   ///< the 16 characters written into the name field
    };

    /** The name field for an instrument's base name: padded with spaces to 16 bytes and cut to
        16, never inside a character (a name in another script must stay valid UTF-8).
    */
    juce::String makePluginName (const juce::String& baseName);

    /** The pluginID of the text's first form line (a line whose first token is "form" in any
        letter case, starting in the first column). formLine is set to that line, or left
        empty when there is none.
    */
    juce::String readPluginId (const juce::String& instrumentText, juce::String& formLine);

    /** Patches the copied plug-in binary: the first form line's "pluginID" into at most ten
        "QXPZ" markers, then the instrument copy's base name, padded with spaces to 16 bytes and
        cut to 16, into the "VeltrimEffectNam" marker. The instrument's text is read from
        instrumentCopy. The patched bytes replace the binary whole (CheckedFileWriter), so a
        write that fails leaves it as it was; a missing binary is never created.
    */
    PatchOutcome patchPluginBinary (const juce::File& plugin, const juce::File& instrumentCopy);
} // namespace PluginExport
