#pragma once

#include <juce_core/juce_core.h>

/** Replaces a user's file only once its new content is on disk whole. The bytes go into a
    temporary file in the target's own folder (so that the final rename is atomic); every write,
    the flush to the disk and the close are checked, and only then is the temporary file renamed
    over the target. On any failure the temporary file is deleted, the target keeps exactly the
    bytes it had, and the Result names the file and the system's reason ("/home/me/Pad.csd: No
    space left on device").

    A file that is replaced keeps its permission bits (and its owner, where the process may give
    it); a symbolic link keeps being a link: the file it points to is written. A file that may not
    be written (read-only) is refused, as it would be when written in place.

    Any thread, but never the audio thread (file access).
*/
namespace CheckedFileWriter
{
    /** Replaces the target's content with the bytes, or leaves it untouched and says why. */
    juce::Result writeData (const juce::File& target, const void* data, size_t numBytes);

    /** The text as UTF-8 without a byte-order mark, written as it is (line ends untouched). */
    juce::Result writeText (const juce::File& target, const juce::String& text);
}
