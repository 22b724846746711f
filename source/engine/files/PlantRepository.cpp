#include "PlantRepository.h"

#include <chrono>
#include <set>

namespace
{
    std::filesystem::path toPath (const juce::File& file)
    {
        return std::filesystem::path (file.getFullPathName().toStdString());
    }

    // Some file systems keep modification times to the second or two, and even a precise one
    // stamps changes from a coarse clock: a folder changed this recently may change again
    // without its time moving, so its list is not trusted yet.
    constexpr auto timeResolution = std::chrono::seconds (2);
}

/** One walk of a folder tree: the matching files in the order found and, when asked for, the
    modification time of every folder walked.
*/
struct PlantRepository::Walk
{
    Walk (const juce::String& wildcard, std::vector<FolderTime>* timesToKeep)
        : patterns (juce::StringArray::fromTokens (wildcard, ";", "")),
          times (timesToKeep)
    {
        patterns.trim();
        patterns.removeEmptyStrings();
    }

    void visit (const juce::File& folder, int depth)
    {
        // A folder is known by what it really is, so that links leading back to a folder already
        // walked (itself, one above it, one beside it) are not followed again.
        std::error_code error;
        auto real = std::filesystem::canonical (toPath (folder), error);

        if (error || ! walked.insert (std::move (real)).second)
            return;

        if (times != nullptr)
        {
            const auto time = std::filesystem::last_write_time (toPath (folder), error);
            times->push_back ({ toPath (folder), error ? std::filesystem::file_time_type::min() : time });
        }

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        {
            const auto& file = entry.getFile();

            if (entry.isDirectory())
            {
                if (depth < maxDepth)
                    visit (file, depth + 1);
            }
            else if (matches (file.getFileName()))
            {
                found.add (file);
            }
        }
    }

    bool matches (const juce::String& name) const
    {
        for (const auto& pattern : patterns)
            if (name.matchesWildcard (pattern, ! juce::File::areFileNamesCaseSensitive()))
                return true;

        return false;
    }

    juce::StringArray patterns;
    std::vector<FolderTime>* times;
    std::set<std::filesystem::path> walked;
    juce::Array<juce::File> found;
};

PlantRepository::PlantRepository() = default;
PlantRepository::~PlantRepository() = default;

juce::Array<juce::File> PlantRepository::findFiles (const juce::File& folder, const juce::String& wildcard)
{
    Walk walk (wildcard, nullptr);

    if (folder.isDirectory())
        walk.visit (folder, 0);

    return walk.found;
}

const juce::Array<juce::File>& PlantRepository::getPlantFiles (const juce::File& folder)
{
    if (hasList && folder == folderRead && isUnchanged())
        return plantFiles;

    folderTimes.clear();
    readTime = std::filesystem::file_time_type::clock::now();

    Walk walk ("*.plant", &folderTimes);

    if (folder.isDirectory())
        walk.visit (folder, 0);

    plantFiles.swapWith (walk.found);
    folderRead = folder;
    hasList = true;
    return plantFiles;
}

bool PlantRepository::isUnchanged() const
{
    // A repository that was not there is looked for again every time.
    if (folderTimes.empty())
        return false;

    for (const auto& folder : folderTimes)
    {
        std::error_code error;
        const auto time = std::filesystem::last_write_time (folder.path, error);

        if (error || time != folder.time || time + timeResolution > readTime)
            return false;
    }

    return true;
}
