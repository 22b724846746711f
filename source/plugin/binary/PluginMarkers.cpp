#include "PluginMarkers.h"

#include <cstddef>

namespace
{
    constexpr std::size_t nameFieldSize = 16;
    constexpr std::size_t idFieldSize = 4;

    // The export finds these bytes by their first occurrence in the binary. They are the first
    // read-only data of the first object the plug-in is linked from, and this file holds no
    // other texts, so the fields come before any other copy of the same bytes (the export's own
    // search patterns, for example).
    const char nameField[nameFieldSize + 1] = "VeltrimEffectNam";
    const char idField[idFieldSize + 1] = "QXPZ";

    unsigned char readByte (const char* field, std::size_t index) noexcept
    {
        return static_cast<unsigned char> (static_cast<const volatile char*> (field)[index]);
    }

    /** The length of text without a UTF-8 sequence left incomplete at its end. */
    std::size_t withoutCutCharacter (const unsigned char* text, std::size_t length) noexcept
    {
        std::size_t start = length;

        // Back over continuation bytes (10xxxxxx) to the byte that starts the last character.
        while (start > 0 && (text[start - 1] & 0xc0) == 0x80)
            --start;

        if (start == 0)
            return length;

        const auto lead = text[start - 1];
        const std::size_t needed = lead < 0x80 ? 1 : (lead & 0xe0) == 0xc0 ? 2
                                                 : (lead & 0xf0) == 0xe0   ? 3
                                                 : (lead & 0xf8) == 0xf0   ? 4
                                                                           : 1;
        return length - (start - 1) < needed ? start - 1 : length;
    }

    struct NameText
    {
        NameText() noexcept
        {
            unsigned char bytes[nameFieldSize];
            std::size_t length = 0;

            for (std::size_t i = 0; i < nameFieldSize; ++i)
            {
                bytes[i] = readByte (nameField, i);

                // A NUL would end the text early wherever the name is read as a C string.
                if (bytes[i] == 0)
                    break;

                length = i + 1;
            }

            while (length > 0 && bytes[length - 1] == ' ')
                --length;

            length = withoutCutCharacter (bytes, length);

            for (std::size_t i = 0; i < length; ++i)
                text[i] = static_cast<char> (bytes[i]);

            text[length] = 0;
        }

        char text[nameFieldSize + 1] = {};
    };
} // namespace

namespace PluginMarkers
{
    const char* getName() noexcept
    {
        static const NameText name;
        return name.text;
    }

    std::uint32_t getPluginCode() noexcept
    {
        std::uint32_t code = 0;

        for (std::size_t i = 0; i < idFieldSize; ++i)
            code = (code << 8) | readByte (idField, i);

        return code;
    }
} // namespace PluginMarkers
