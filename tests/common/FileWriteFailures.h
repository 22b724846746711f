#pragma once

#include <juce_core/juce_core.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>

/** Writes that fail for real: a file-size limit on this process (and the programs it starts
    while the limit holds), and what a test checks afterwards. The test's (message) thread.
*/
namespace VeltrimTest
{
    /** While it lives, no file of this process may grow past the given size: a write beyond it
        fails with EFBIG, as one on a full disk fails, whatever the permissions (tests may run
        as root). SIGXFSZ is ignored while it lives, so that the write fails instead of the process
        ending. Programs started while it lives inherit both.
    */
    class ScopedFileSizeLimit
    {
    public:
        explicit ScopedFileSizeLimit (rlim_t bytes)
        {
            getrlimit (RLIMIT_FSIZE, &previous);
            previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            auto limited = previous;
            limited.rlim_cur = bytes;
            setrlimit (RLIMIT_FSIZE, &limited);
        }

        ~ScopedFileSizeLimit()
        {
            setrlimit (RLIMIT_FSIZE, &previous);
            std::signal (SIGXFSZ, previousHandler);
        }

    private:
        rlimit previous {};
        void (*previousHandler) (int) = nullptr;

        JUCE_DECLARE_NON_COPYABLE (ScopedFileSizeLimit)
    };

    /** What a write under the limit reports: the file's path and the system's reason. */
    inline juce::String describeFileTooLarge (const juce::File& file)
    {
        return file.getFullPathName() + ": " + juce::String (std::strerror (EFBIG));
    }

    /** The file's bytes; empty for a missing file. */
    inline std::string bytesOf (const juce::File& file)
    {
        juce::MemoryBlock data;

        if (! file.loadFileAsData (data) || data.getSize() == 0)
            return {};

        return std::string (static_cast<const char*> (data.getData()), data.getSize());
    }

    /** The names of everything in the folder, hidden files included, sorted: a temporary file
        left behind shows as a name that was not there before.
    */
    inline juce::StringArray namesIn (const juce::File& folder)
    {
        juce::StringArray names;

        for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
            names.add (entry.getFileName());

        names.sort (false);
        return names;
    }
}
