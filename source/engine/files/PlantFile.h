#pragma once

#include <juce_core/juce_core.h>

/** Plant files (".plant"): a widget line, or a plant container's line with the lines of its
    widgets and a closing "}", kept in the plant repository folder and offered again by the
    edit mode's add menu. These functions name, compose and read them; they touch no file
    except to resolve folders. Any thread.
*/
namespace PlantFile
{
    /** Why the name cannot name a plant file, or an empty text when it can: a name must hold
        something besides spaces, and neither a path separator nor "..", so that the file lands
        in the repository folder itself.
    */
    juce::String checkName (const juce::String& name);

    /** The repository folder for the folder setting ("PlantFileDir"): the setting, taken from
        the current working directory when relative, or that directory itself for a setting
        shorter than 2 characters.
    */
    juce::File getRepositoryFolder (const juce::String& folderSetting);

    /** The file a plant of that name is written to: the trimmed name with ".plant", directly
        in the folder.
    */
    juce::File getFile (const juce::File& folder, const juce::String& name);

    /** A plant file's text: for a plant, each of its lines (the container's and its widgets',
        without the closing line) followed by "\n", then "}" with no line end; for one widget,
        its lines alone.
    */
    juce::String makeText (const juce::StringArray& lines, bool isPlant);

    /** A plant file's text made ready to go into an instrument at a point of the panel. */
    struct Insertion
    {
        /** The lines to insert, joined with "\n"; empty when nothing can be inserted. */
        juce::String text;

        /** Why nothing can be inserted; empty when the text is ready. */
        juce::String error;

        /** What of the file was left out or mended, one sentence each. */
        juce::StringArray notes;

        /** The plant's name in the instrument (with its number), empty for a single widget. */
        juce::String plantName;
    };

    /** Reads the plant file's text for insertion into the instrument whose whole text is given:
        only widget lines, ";" comments and the plant's closing line are taken (the section of
        a whole instrument file, nothing after a "</Veltrim>" line); the first widget moves to
        (x, y), keeping its size. A plant gets the first name, its name followed by 1, 2, ...,
        that the instrument's text does not hold yet, and the channels of its widgets the same
        number; a plant without its closing line is closed after its last widget. A text without
        a bounds clause gives the error "Invalid control(No bounds identifier found)".
    */
    Insertion prepareInsertion (const juce::String& plantFileText, const juce::String& instrumentText, int x, int y);

    /** The line with the suffix appended to every name inside its channel clauses (as the
        widget parser reads them: "channel(", " chan(", "channels(", " chans("), both channels
        of an XY pad included; nothing else of the line changes.
    */
    juce::String renameChannels (const juce::String& line, const juce::String& suffix);
}
