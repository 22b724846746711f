#include "FunctionTableStatements.h"

#include <fcntl.h>
#include <sndfile.h>

namespace FunctionTableStatements
{
    namespace
    {
        bool isControlCharacter (juce::juce_wchar c) noexcept
        {
            return c < 0x20 || c == 0x7f;
        }
    }

    bool canGoIntoScore (const juce::String& path)
    {
        for (auto p = path.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const auto c = *p;

            if (c == '"' || c == '\\' || isControlCharacter (c))
                return false;
        }

        return path.isNotEmpty();
    }

    juce::String makeStatement (int tableNumber, const juce::String& path)
    {
        jassert (canGoIntoScore (path));
        return "f " + juce::String (tableNumber) + " 0 0 1 \"" + path + "\" 0 4 1";
    }

    int getTableNumberOf (const juce::String& statement)
    {
        return statement.fromFirstOccurrenceOf ("f ", false, false).getIntValue();
    }

    juce::String findWhyNotASoundFile (const juce::File& file)
    {
        if (! file.existsAsFile())
            return "missing";

        // A named pipe or a device has no size and is never opened: reading it could wait for
        // a writer forever.
        if (file.getSize() == 0)
            return "empty";

        const int descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);

        if (descriptor < 0)
            return "unreadable";

        // Csound's GEN01 opens the file through libsndfile, from its descriptor, so the format
        // is told by the content alone, as here: whatever opens with samples becomes a table.
        // libsndfile owns the descriptor from here on, and closes it when the open fails too.
        SF_INFO info {};
        auto* sound = sf_open_fd (descriptor, SFM_READ, &info, SF_TRUE);

        if (sound == nullptr)
            return "not a sound file Csound can read";

        sf_close (sound);

        if (info.frames <= 0)
            return "a sound file without samples";

        return {};
    }

    juce::String makePrintable (const juce::String& path)
    {
        juce::String printable;

        for (auto p = path.getCharPointer(); ! p.isEmpty(); ++p)
            printable << (isControlCharacter (*p) ? juce::juce_wchar ('?') : *p);

        return printable;
    }
}
