/*
 * Keeps the parsed presets of one file in memory and writes new ones through to disk. getReading
 * parses the file once and then answers from memory until forget or setFile clears isRead. store
 * works from the file's current text instead of the kept reading, so changes made on disk in the
 * meantime survive, and it replaces the reading only after a successful write.
 */
#include "SnapshotStore.h"
#include "engine/files/CheckedFileWriter.h"
#include "engine/files/InstrumentFileWriting.h"

#include <cstring>

void SnapshotStore::setFile (const juce::File& snapshotFile)
{
    file = snapshotFile;
    forget();
}

juce::String SnapshotStore::loadText (bool& holdsText) const
{
    holdsText = true;
    juce::MemoryBlock data;

    if (! file.existsAsFile() || ! file.loadFileAsData (data))
        return {};

    const auto* bytes = static_cast<const char*> (data.getData());
    const auto size = (int) data.getSize();

    // Text is valid UTF-8 without zero bytes; anything else is no snapshot file, whatever it holds.
    if (std::memchr (bytes, 0, (size_t) size) != nullptr || ! juce::CharPointer_UTF8::isValidString (bytes, size))
    {
        holdsText = false;
        return {};
    }

    // The UTF-8 check has to come first, as createStringFromData would also accept UTF-16 data by
    // its byte order mark.
    return juce::String::createStringFromData (bytes, size);
}

const SnapshotFile::Reading& SnapshotStore::getReading (const std::function<void (const juce::String&)>& tell)
{
    if (isRead)
        return reading;

    // Set whatever the reading yields, so that the messages below are told once per reading and
    // not at each call.
    isRead = true;
    bool holdsText = true;
    reading = SnapshotFile::read (loadText (holdsText));

    if (! holdsText)
        tell (file.getFullPathName() + " holds no snapshot text: no preset is read from it, and none is saved into it");

    for (auto& skipped : reading.skipped)
        tell (file.getFullPathName() + ": skipped " + skipped);

    return reading;
}

juce::String SnapshotStore::store (const juce::String& group, const SnapshotFile::Preset& preset)
{
    if (file == juce::File())
        return "the instrument has no file to keep snapshots beside";

    bool holdsText = true;
    const auto text = loadText (holdsText);

    if (! holdsText)
        return file.getFullPathName() + " holds no snapshot text, and is not overwritten";

    const auto newText = SnapshotFile::storePreset (text, group, preset);

    // A new file gets the format's CR LF line ends; a file written by hand keeps its own.
    const auto lineEnd = text.isEmpty() ? "\r\n" : InstrumentFileWriting::getLineEnd (file);

    // The line end was taken from the old file above, before this call replaces it.
    const auto written = CheckedFileWriter::writeText (file, InstrumentFileWriting::withLineEnds (newText, lineEnd));

    if (written.failed())
        return written.getErrorMessage();

    reading = SnapshotFile::read (newText);
    isRead = true;
    return {};
}
