#include "engine/files/PlantRepository.h"
#include "common/TestFixtures.h"

#include <gtest/gtest.h>
#include <filesystem>

namespace
{
    std::filesystem::path toPath (const juce::File& file)
    {
        return std::filesystem::path (file.getFullPathName().toStdString());
    }

    juce::StringArray relativeNames (const juce::Array<juce::File>& files, const juce::File& folder)
    {
        juce::StringArray names;

        for (const auto& file : files)
            names.add (file.getRelativePathFrom (folder));

        names.sort (false);
        return names;
    }
}

TEST (PlantRepository, WalksEveryFolderOnceAndNoDeeperThanTheLimit)
{
    VeltrimTest::InstrumentFolder temp;
    const auto& root = temp.folder;
    temp.write ("a.plant", "x");
    temp.write ("b.txt", "x");
    temp.write ("kit/drums.plant", "x");

    // Two links to the folder itself and one to the folder above it: followed link by link,
    // the paths would multiply until the system refused them.
    std::error_code error;
    std::filesystem::create_directory_symlink (".", toPath (root.getChildFile ("self")), error);
    std::filesystem::create_directory_symlink (toPath (root), toPath (root.getChildFile ("kit/again")), error);
    std::filesystem::create_directory_symlink ("..", toPath (root.getChildFile ("kit/up")), error);
    ASSERT_FALSE (error) << error.message();

    // A folder the walk reaches only through a link is walked, once.
    VeltrimTest::InstrumentFolder outside;
    outside.write ("pads/warm.plant", "x");
    std::filesystem::create_directory_symlink (toPath (outside.folder), toPath (root.getChildFile ("shared")), error);
    ASSERT_FALSE (error) << error.message();

    // Folders nested past the limit: the last plant within it is found, the one below is not.
    juce::String deep;

    for (int level = 1; level <= PlantRepository::maxDepth + 1; ++level)
        deep += "d" + juce::String (level) + "/";

    temp.write (deep + "too-deep.plant", "x");
    const auto withinLimit = deep.upToLastOccurrenceOf ("d" + juce::String (PlantRepository::maxDepth + 1), false, false);
    temp.write (withinLimit + "deepest.plant", "x");

    const auto found = relativeNames (PlantRepository::findFiles (root, "*.plant"), root);
    EXPECT_EQ (found, (juce::StringArray { "a.plant", withinLimit + "deepest.plant", "kit/drums.plant", "shared/pads/warm.plant" }));

    PlantRepository repository;
    EXPECT_EQ (relativeNames (repository.getPlantFiles (root), root), found);

    // A repository that is not there yet is looked for at every call.
    const auto later = root.getChildFile ("later");
    EXPECT_TRUE (repository.getPlantFiles (later).isEmpty());
    temp.write ("later/p.plant", "x");
    EXPECT_EQ (repository.getPlantFiles (later).size(), 1);
}
