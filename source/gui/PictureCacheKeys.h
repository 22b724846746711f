#pragma once

#include <juce_core/juce_core.h>
#include <cstring>
#include <initializer_list>

/** Keys for the pictures that widgets and the look and feel keep in JUCE's image cache, made of
    the values that decide a picture. Each caller hashes from a seed of its own, so that its keys
    stay apart from everyone else's. Any thread.
*/
namespace PictureCacheKeys
{
    /** The key of the values, mixed in order into the seed. */
    inline juce::int64 make (juce::uint64 seed, std::initializer_list<juce::uint64> values) noexcept
    {
        auto hash = seed;

        for (auto value : values)
        {
            // splitmix64's finaliser over the running hash and the next value.
            auto z = hash ^ (value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2));
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            hash = z ^ (z >> 31);
        }

        return (juce::int64) hash;
    }

    /** A float's bits as a value of a key: sizes and positions a fraction of a pixel apart get
        keys of their own.
    */
    inline juce::uint64 bitsOf (float value) noexcept
    {
        juce::uint32 bits = 0;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits;
    }
} // namespace PictureCacheKeys
