#include "VeltrimResources.h"

#include <cstdint>
#include <cstring>

namespace
{
    // The names are hashed byte by byte, each byte as a signed value, in wrapping 32-bit arithmetic.
    std::int32_t hashName (const char* name) noexcept
    {
        std::uint32_t hash = 0;

        for (auto* c = name; *c != 0; ++c)
            hash = 31u * hash + (std::uint32_t) (std::int32_t) (signed char) *c;

        return (std::int32_t) hash;
    }

    struct Entry
    {
        const char* name;
        const char* const* data;
        const int* size;
    };

    const Entry entries[] = {
        { "opcodes.txt", &VeltrimResources::opcodeReferenceText, &VeltrimResources::opcodeReferenceTextSize },
        { "logo_banner.png", &VeltrimResources::logoBannerPng, &VeltrimResources::logoBannerPngSize },
        { "logo_splash.png", &VeltrimResources::logoSplashPng, &VeltrimResources::logoSplashPngSize },
        { "emblem.png", &VeltrimResources::emblemPng, &VeltrimResources::emblemPngSize },
    };
}

const char* VeltrimResources::findEmbeddedFile (const char* resourceName, int* dataSizeInBytes)
{
    if (dataSizeInBytes != nullptr)
        *dataSizeInBytes = 0;

    if (resourceName == nullptr)
        return nullptr;

    const auto hash = hashName (resourceName);

    // The hash finds the entry quickly; the name is compared too, so that another name whose hash
    // happens to collide does not hand out the wrong file.
    for (const auto& entry : entries)
    {
        if (hashName (entry.name) == hash && std::strcmp (entry.name, resourceName) == 0)
        {
            if (dataSizeInBytes != nullptr)
                *dataSizeInBytes = *entry.size;

            return *entry.data;
        }
    }

    return nullptr;
}
