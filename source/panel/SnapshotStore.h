#pragma once

#include "engine/files/SnapshotFile.h"

#include <functional>

/** The presets of an instrument's snapshot file, as the panel's snapshot selectors store and
    recall them. The file is read when first needed after each rebuild of the widgets, so that
    the presets follow the file; it is written at once whenever a preset is stored, so that no
    preset waits for the panel to go, and replaced only once its new text is on disk whole
    (CheckedFileWriter). A file that holds no text (binary data) is read as holding no presets
    and never written. Message thread only (file access).
*/
class SnapshotStore
{
public:
    /** The instrument's snapshot file; forgets what was read. */
    void setFile (const juce::File& snapshotFile);
    juce::File getFile() const { return file; }

    /** The file is read again at the next use. */
    void forget() noexcept { isRead = false; }

    /** The presets, the file being read first when needed; what the reading skipped is told
        through tell, one sentence at a time.
    */
    const SnapshotFile::Reading& getReading (const std::function<void (const juce::String&)>& tell);

    /** Stores the preset in the group, changing only that preset's block of the file as it is
        on disk now, and writes the file. Returns an empty text, or why the file was left as it
        was (for a failed write: the file's path and the system's reason); the presets read
        before are then kept as they were.
    */
    juce::String store (const juce::String& group, const SnapshotFile::Preset& preset);

private:
    /** The file's text, or nothing with holdsText false for binary data. */
    juce::String loadText (bool& holdsText) const;

    juce::File file;
    bool isRead = false;
    SnapshotFile::Reading reading;
};
