#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <vector>

/** The plant files of the plant repository, as the edit mode's add menu offers them and "Add to
    repository" looks for a name among them: every "*.plant" in the folder and its subfolders.

    The folders are walked at most maxDepth levels below the repository. Symbolic links to
    folders are followed, but a folder already walked (by whatever path) is not walked again,
    so a link back into the repository, or to a folder above it, neither loops nor lists a
    plant twice.

    The list is kept with the modification time of every folder walked and is read again only
    when one of those times changed (a file added, removed or renamed changes its folder's
    time), when the repository is another one, or while a folder's time is too recent to tell
    a later change in the same moment apart. One list is shared by everyone who holds a
    juce::SharedResourcePointer<PlantRepository>. Message thread only.
*/
class PlantRepository
{
public:
    PlantRepository();
    ~PlantRepository();

    /** How many folder levels below the repository are walked. */
    static constexpr int maxDepth = 16;

    /** The plant files under the folder, in the order the walk found them: read again only when
        the folder or one of its subfolders changed since the last time.
    */
    const juce::Array<juce::File>& getPlantFiles (const juce::File& folder);

    /** The files under the folder whose names match the wildcard, walked as described above,
        without keeping anything.
    */
    static juce::Array<juce::File> findFiles (const juce::File& folder, const juce::String& wildcard);

private:
    struct FolderTime
    {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
    };

    struct Walk;
    bool isUnchanged() const;

    juce::File folderRead;
    juce::Array<juce::File> plantFiles;
    std::vector<FolderTime> folderTimes;
    std::filesystem::file_time_type readTime;
    bool hasList = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlantRepository)
};
