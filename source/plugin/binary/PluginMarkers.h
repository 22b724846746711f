#pragma once

#include <cstdint>

/** The plug-in's name and ID, read from two fields of the binary's own data that the export
    patches in a copy of the binary: a 16-byte name field (spaces pad a short name) and a
    4-byte ID field. The fields are read through volatile accesses, so a patched copy reports
    the patched values although the compiler saw the template's. Any thread, also during static
    initialisation (the VST3 wrapper builds its class IDs then); no JUCE code is used, so nothing
    needs to be initialised first.
*/
namespace PluginMarkers
{
    /** The name field with its trailing spaces removed, as a NUL-terminated UTF-8 text that lives
        as long as the binary. A character that the 16-byte field cut in two is dropped.
    */
    const char* getName() noexcept;

    /** The four ID bytes as a big-endian code, the way plug-in codes are written ("ABCD" gives
        0x41424344). The VST3 class IDs are made from it.
    */
    std::uint32_t getPluginCode() noexcept;
} // namespace PluginMarkers
