/*
 * Checks CheckedFileWriter on real files, permissions and symbolic links, in a new folder for each
 * case. Both main tests are tables: prepare sets up the folder and returns the path to write, then
 * the loop notes what is there, writes, and compares the bytes, the link and the names in the
 * folder with what it noted or expects. The first table holds writes that must succeed, the second
 * writes that must fail and change nothing.
 */
#include "engine/files/CheckedFileWriter.h"
#include "common/FileWriteFailures.h"
#include "common/TestFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using VeltrimTest::bytesOf;
using VeltrimTest::namesIn;

namespace
{
    // lstat does not follow links, so a link would give its own mode and not that of its file. The
    // mask keeps the permission bits with setuid, setgid and sticky, and drops the file type. A
    // file that cannot be examined gives 0.
    mode_t modeOf (const juce::File& file)
    {
        struct stat info;
        return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }

    mode_t currentUmask()
    {
        // umask can only be read by setting it, so a passing value goes in and the old one is put
        // back at once. The mask belongs to the whole process: no other thread should be making
        // files between the two calls.
        const auto mask = ::umask (022);
        ::umask (mask);
        return mask;
    }

    // The mode is set last, so that a read-only mode does not get in the way of the content, and
    // with chmod, which the umask does not affect. A failed ASSERT leaves only this helper; the
    // calling test goes on with the failure recorded.
    void writeBytes (const juce::File& file, const std::string& bytes, mode_t mode = 0644)
    {
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), mode), 0);
    }

    // The text is stored in the link as given. A relative one is resolved from the link's own
    // folder, and the file it names need not exist.
    void makeLink (const juce::String& pointsTo, const juce::File& link)
    {
        ASSERT_EQ (::symlink (pointsTo.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    }
} // namespace

TEST (CheckedFileWriter, ReplacesTheContentAndKeepsWhatTheFileWas)
{
    // The CRLF line ends and the non-ASCII character would show any conversion of line ends or of
    // encoding on the way to the disk.
    const std::string newBytes = "<Veltrim>\r\nform size(10, 10)\r\n</Veltrim>\r\n\xc3\xa9";

    struct Case
    {
        const char* what;
        std::function<juce::File (const juce::File& folder)> prepare; // returns the file to write
        const char* fileWithTheBytes;                                 // where the bytes end up
        mode_t expectedMode;                                          // 0: that of a new file
    };

    const Case cases[] = {
        { "a new file", [] (const juce::File& folder)
          { return folder.getChildFile ("new.csd"); },
          "new.csd", 0 },
        { "an existing file keeps its permissions", [] (const juce::File& folder)
          {
              // The old content is longer than the new, so a write that did not cut the file would
              // leave a tail of it. Mode 0640 is not what a new file gets under the common umask
              // 022, so a lost mode shows too.
              writeBytes (folder.getChildFile ("old.csd"), std::string (5000, 'o'), 0640);
              return folder.getChildFile ("old.csd");
          },
          "old.csd", 0640 },
        { "an executable stays executable", [] (const juce::File& folder)
          {
              writeBytes (folder.getChildFile ("tool"), "#!/bin/sh\n", 0755);
              return folder.getChildFile ("tool");
          },
          "tool", 0755 },
        { "a link stays a link, and its file gets the bytes", [] (const juce::File& folder)
          {
              folder.getChildFile ("real").createDirectory();
              writeBytes (folder.getChildFile ("real/Pad.csd"), "old", 0600);
              makeLink ("real/Pad.csd", folder.getChildFile ("Pad.csd"));
              return folder.getChildFile ("Pad.csd");
          },
          "real/Pad.csd", 0600 },
        { "a link to a link", [] (const juce::File& folder)
          {
              writeBytes (folder.getChildFile ("Pad.csd"), "old", 0644);
              // The chain mixes both kinds of link: "first" holds a relative path, "second" an
              // absolute one.
              makeLink ("Pad.csd", folder.getChildFile ("first"));
              makeLink (folder.getChildFile ("first").getFullPathName(), folder.getChildFile ("second"));
              return folder.getChildFile ("second");
          },
          "Pad.csd", 0644 },
        { "a link to a file not made yet", [] (const juce::File& folder)
          {
              makeLink ("later.csd", folder.getChildFile ("Pad.csd"));
              return folder.getChildFile ("Pad.csd");
          },
          "later.csd", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VeltrimTest::InstrumentFolder files;
        const auto target = c.prepare (files.folder);
        // Empty for a plain file. If the write replaced a link with a file, the same expression
        // would give an empty text afterwards and the comparison would fail.
        const auto linkBefore = target.isSymbolicLink() ? target.getNativeLinkedTarget() : juce::String();
        auto namesBefore = namesIn (files.folder);
        namesBefore.addIfNotAlreadyThere (target.getFileName());
        // Only names directly in the folder are compared, so "real/Pad.csd" is cut to "real". The
        // added names land at the end of the list, hence the sort.
        namesBefore.addIfNotAlreadyThere (juce::String (c.fileWithTheBytes).upToFirstOccurrenceOf ("/", false, false));
        namesBefore.sort (false);

        const auto written = CheckedFileWriter::writeData (target, newBytes.data(), newBytes.size());
        ASSERT_TRUE (written.wasOk()) << written.getErrorMessage();

        const auto withTheBytes = files.folder.getChildFile (c.fileWithTheBytes);
        EXPECT_EQ (bytesOf (withTheBytes), newBytes);
        // A new file is expected to get 0666 less the umask: with 022 that is 0644.
        EXPECT_EQ (modeOf (withTheBytes), c.expectedMode != 0 ? c.expectedMode : (0666 & ~currentUmask()));
        EXPECT_EQ (target.isSymbolicLink() ? target.getNativeLinkedTarget() : juce::String(), linkBefore);
        EXPECT_EQ (namesIn (files.folder), namesBefore) << "only the file itself is there, no temporary file";
    }

    // An empty text makes an empty file.
    VeltrimTest::InstrumentFolder files;
    const auto empty = files.folder.getChildFile ("empty.snaps");
    writeBytes (empty, "presets");
    ASSERT_TRUE (CheckedFileWriter::writeText (empty, {}).wasOk());
    // Checked apart from the size, because getSize also gives 0 for a file that does not exist.
    EXPECT_TRUE (empty.existsAsFile());
    EXPECT_EQ (empty.getSize(), 0);
}

TEST (CheckedFileWriter, AFailedWriteLeavesTheFileAsItWasAndSaysWhy)
{
    // 8193 bytes, one more than the limit set below, so the write can get as far as the last byte
    // before it fails.
    const std::string newBytes (8 * 1024 + 1, 'n');

    struct Case
    {
        const char* what;
        std::function<juce::File (const juce::File& folder)> prepare; // returns the file to write
        const char* reason;                                           // the system's text
        bool onlyWhenNotRoot;
    };

    const Case cases[] = {
        { "the disk takes no more than 8 KB", [] (const juce::File& folder)
          {
              writeBytes (folder.getChildFile ("Pad.snaps"), std::string (32 * 1024, 'p'));
              return folder.getChildFile ("Pad.snaps");
          },
          "File too large", false },
        { "a link whose file cannot take it", [] (const juce::File& folder)
          {
              writeBytes (folder.getChildFile ("Pad.snaps"), std::string (32 * 1024, 'p'));
              makeLink ("Pad.snaps", folder.getChildFile ("link.snaps"));
              return folder.getChildFile ("link.snaps");
          },
          "File too large", false },
        { "a folder stands at the file's place", [] (const juce::File& folder)
          {
              folder.getChildFile ("Pad.csd").createDirectory();
              return folder.getChildFile ("Pad.csd");
          },
          "Is a directory", false },
        { "the folder is missing", [] (const juce::File& folder)
          { return folder.getChildFile ("gone").getChildFile ("Pad.csd"); },
          "No such file or directory", false },
        { "a read-only file", [] (const juce::File& folder)
          {
              writeBytes (folder.getChildFile ("Pad.csd"), std::string (32 * 1024, 'p'), 0444);
              return folder.getChildFile ("Pad.csd");
          },
          "Permission denied", true },
    };

    for (const auto& c : cases)
    {
        // The superuser may write every file.
        if (c.onlyWhenNotRoot && ::geteuid() == 0)
            continue;

        SCOPED_TRACE (c.what);
        VeltrimTest::InstrumentFolder files;
        const auto target = c.prepare (files.folder);
        // For a link, the bytes to watch are those of the file it points to.
        const auto resolved = target.isSymbolicLink() ? target.getLinkedTarget() : target;
        const auto bytesBefore = bytesOf (resolved);
        const auto namesBefore = namesIn (files.folder);

        juce::Result written = juce::Result::ok();

        {
            // The limit covers the write alone. The 32 KB files of prepare are made before it, and
            // the checks run after it is lifted.
            VeltrimTest::ScopedFileSizeLimit full (8 * 1024);
            written = CheckedFileWriter::writeData (target, newBytes.data(), newBytes.size());
        }

        ASSERT_TRUE (written.failed());
        // The message names the path the caller passed, so for a link it is the link and not the
        // file behind it.
        EXPECT_EQ (written.getErrorMessage(), target.getFullPathName() + ": " + c.reason);
        EXPECT_EQ (bytesOf (resolved), bytesBefore);
        EXPECT_EQ (namesIn (files.folder), namesBefore) << "no temporary file is left";
        // The two paths differ only if the target was a link, so this fails if the failed write
        // turned the link into a plain file.
        EXPECT_TRUE (target.isSymbolicLink() == (target != resolved));
    }

    // A File without a path must give an error with some text; the wording is left open.
    const auto unnamed = CheckedFileWriter::writeText ({}, "text");
    EXPECT_TRUE (unnamed.failed());
    EXPECT_TRUE (unnamed.getErrorMessage().isNotEmpty());
}
