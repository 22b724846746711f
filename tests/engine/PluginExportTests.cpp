/*
 * Checks how an instrument is exported as a plug-in: a template is chosen from a type word and
 * copied into a bundle, the binary is patched with the instrument's ID and name, and a copy of the
 * instrument text goes beside the bundle. makeTemplate builds both the bytes that go in and the
 * bytes expected afterwards, so a patched binary is compared whole and a stray write shows. The
 * patch cases write their own binary and leave copyTemplate out. Template choice and bundle layout
 * are checked as paths alone, the rest on real files.
 */
#include <engine/files/PluginExport.h>
#include <common/TestFixtures.h>
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace
{
    /** A stand-in for a template binary: some header bytes, the ID markers between filler, the
        name marker (or not) and a tail with zero bytes, as the markers sit in a real library.
    */
    std::string makeTemplate (int idMarkers, bool withNameMarker, const std::string& id = PluginExport::idMarker,
                              int idsReplaced = 0, const std::string& name = PluginExport::nameMarker)
    {
        // The string is split after the first byte because a hex escape takes all hex digits that
        // follow it: in one literal, the E of ELF would be read as part of the number.
        std::string bytes = "\x7f" + std::string ("ELF\x02\x01\x01");

        // Each marker sits between two dashes, and the first idsReplaced of them carry id instead.
        // With 12 markers and 10 replaced, i = 0 to 9 give the new ID and i = 10 and 11 keep the
        // marker.
        for (int i = 0; i < idMarkers; ++i)
            bytes += "-" + (i < idsReplaced ? id : std::string (PluginExport::idMarker)) + "-";

        // The closing bracket directly follows the name, so a name written past the end of its
        // field would overwrite it and fail the comparison.
        if (withNameMarker)
            bytes += "<" + name + ">";

        // The length is given because the text starts with a zero byte: without it the string
        // would end there and be empty. Two zeros, four letters and one zero make 7.
        bytes += std::string ("\0\0tail\0", 7);
        return bytes;
    }

    juce::File writeBytes (const juce::File& file, const std::string& bytes)
    {
        file.getParentDirectory().createDirectory();
        // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
        // that returns one.
        EXPECT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
        return file;
    }

    std::string readBytes (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data.getSize() == 0 ? std::string() : std::string (static_cast<const char*> (data.getData()), data.getSize());
    }

    // formLine is put at the very start of its own line, so a space or tab at its front is real
    // indentation, and a line break inside it yields two form lines.
    juce::String instrumentWith (const juce::String& formLine)
    {
        return "<Veltrim>\n" + formLine + "\nhslider bounds(10, 10, 200, 30), channel(\"gain\"), range(0, 1, 0.5)\n</Veltrim>\n"
                                          "<CsoundSynthesizer>\n<CsInstruments>\ninstr 1\nendin\n</CsInstruments>\n</CsoundSynthesizer>\n";
    }
} // namespace

//==============================================================================
TEST (PluginExport, PatchesTheIdMarkersAndTheNameField)
{
    using Id = PluginExport::PatchOutcome::Id;
    // The name field is 16 bytes wide and a shorter name is filled up with spaces: 3 letters and
    // 13 spaces.
    const auto pad = std::string ("Pad") + std::string (13, ' ');

    // One instrument and template pair with the outcome expected. An ID refused for its size keeps
    // the name marker as well, while a missing form line, an empty ID or a template without ID
    // markers still lets the name be patched.
    struct Case
    {
        const char* what;
        // UTF-8 bytes. Nine two-byte letters take 18 bytes, so the field keeps eight of them, 16
        // bytes, and the ninth is dropped whole.
        const char* csdName;   // the instrument copy's file name
        juce::String formLine; // the line that stands where a form line goes
        int markers;           // ID markers in the template
        bool nameMarker;
        Id expectedId;
        int expectedReplaced;
        std::string expectedName; // what the name field holds afterwards
        const char* lineEnd;
    };

    // clang-format off
    const Case cases[] = {
        { "three markers",         "Pad.csd",  "form size(300, 200), pluginID(\"Ab12\")",  3, true,  Id::patched,    3,  pad, "\n" },
        { "twelve markers",        "Pad.csd",  "form size(300, 200), pluginID(\"Ab12\")", 12, true,  Id::patched,    10, pad, "\n" },
        { "CR LF instrument",      "Pad.csd",  "form size(300, 200), pluginID(\"Ab12\")",  3, true,  Id::patched,    3,  pad, "\r\n" },
        { "no name marker",        "Pad.csd",  "form size(300, 200), pluginID(\"Ab12\")",  3, false, Id::patched,    3,  "", "\n" },
        { "no ID marker",          "Pad.csd",  "form size(300, 200), pluginID(\"Ab12\")",  0, true,  Id::noMarker,   0,  pad, "\n" },
        { "ID of 3 characters",    "Pad.csd",  "form size(300, 200), pluginID(\"Ab1\")",   3, true,  Id::wrongSize,  0,  PluginExport::nameMarker, "\n" },
        { "ID of 5 characters",    "Pad.csd",  "form size(300, 200), pluginID(\"Ab123\")", 3, true,  Id::wrongSize,  0,  PluginExport::nameMarker, "\n" },
        { "name of 20 characters", "TwentyCharacterNameX.csd", "form pluginID(\"Ab12\")",  3, true,  Id::patched,    3,  "TwentyCharacterN", "\n" },
        { "name of 16 characters", "SixteenCharsName.csd",     "form pluginID(\"Ab12\")",  3, true,  Id::patched,    3,  "SixteenCharsName", "\n" },
        { "name cut between characters", "\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84.csd",
                                               "form pluginID(\"Ab12\")",                  3, true,  Id::patched,    3,
          "\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84\xc3\x84", "\n" },
        { "Form",                  "Pad.csd",  "Form size(300, 200), pluginID(\"Ab12\")",  3, true,  Id::patched,    3,  pad, "\n" },
        { "FORM",                  "Pad.csd",  "FORM size(300, 200), pluginID(\"Ab12\")",  3, true,  Id::patched,    3,  pad, "\n" },
        { "indented form line",    "Pad.csd",  " form size(300, 200), pluginID(\"Ab12\")", 3, true,  Id::noFormLine, 0,  pad, "\n" },
        { "tab-indented form line", "Pad.csd", "\tform size(300, 200), pluginID(\"Ab12\")", 3, true, Id::noFormLine, 0,  pad, "\n" },
        { "no form line",          "Pad.csd",  "image bounds(0, 0, 10, 10)",               3, true,  Id::noFormLine, 0,  pad, "\n" },
        { "form line without ID",  "Pad.csd",  "form size(300, 200)",                      3, true,  Id::emptyId,    0,  pad, "\n" },
        { "form line, empty ID",   "Pad.csd",  "form size(300, 200), pluginID(\"\")",      3, true,  Id::emptyId,    0,  pad, "\n" },
        { "only the first form line counts", "Pad.csd",
          "form pluginID(\"Ab12\")\nform pluginID(\"Zz99\")",                               3, true,  Id::patched,    3,  pad, "\n" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VeltrimTest::InstrumentFolder folder;
        const auto copy = folder.write (juce::String::fromUTF8 (c.csdName), instrumentWith (c.formLine), c.lineEnd);
        // The binary is called Pad.so in each case, so a field that reads TwentyCharacterN shows
        // that the name is taken from the instrument copy and not from the binary.
        const auto plugin = writeBytes (folder.folder.getChildFile ("Pad.so"), makeTemplate (c.markers, c.nameMarker));

        const auto outcome = PluginExport::patchPluginBinary (plugin, copy);

        EXPECT_EQ (outcome.id, c.expectedId);
        EXPECT_EQ (outcome.idMarkersReplaced, c.expectedReplaced);

        // The continue leaves out the checks below, which expect the file to have been written
        // with a new name.
        if (c.expectedId == Id::wrongSize)
        {
            EXPECT_EQ (readBytes (plugin), makeTemplate (c.markers, c.nameMarker)) << "a refused ID leaves a plain copy";
            continue;
        }

        EXPECT_TRUE (outcome.fileOpened);
        EXPECT_TRUE (outcome.fileWritten);
        EXPECT_EQ (outcome.namePatched, c.nameMarker);

        const auto expectedId = c.expectedId == Id::patched ? std::string ("Ab12") : std::string (PluginExport::idMarker);
        const auto expectedName = c.nameMarker ? c.expectedName : std::string();
        EXPECT_EQ (readBytes (plugin), makeTemplate (c.markers, c.nameMarker, expectedId, c.expectedReplaced, expectedName));

        if (c.nameMarker)
        {
            // The name reported is the one in the field, with its cut or its padding: Pad.csd
            // gives Pad and 13 spaces.
            EXPECT_EQ (std::string (outcome.pluginName.toRawUTF8()), c.expectedName);
        }
    }
}

TEST (PluginExport, PatchingNeverCreatesOrTruncatesTheBinary)
{
    VeltrimTest::InstrumentFolder folder;
    const auto copy = folder.write ("Pad.csd", instrumentWith ("form pluginID(\"Ab12\")"));

    const auto missing = folder.folder.getChildFile ("Missing.so");
    const auto outcome = PluginExport::patchPluginBinary (missing, copy);
    EXPECT_FALSE (outcome.fileOpened);
    EXPECT_FALSE (missing.exists());

    // An ID that is the marker itself changes nothing and is counted once per marker.
    const auto plugin = writeBytes (folder.folder.getChildFile ("Pad.so"), makeTemplate (2, true));
    const auto same = folder.write ("Same.csd", instrumentWith ("form pluginID(\"QXPZ\")"));
    const auto sameOutcome = PluginExport::patchPluginBinary (plugin, same);
    // The search must go on past each marker it has written, since the new bytes match the marker
    // again: the count is 2, not the limit of 10.
    EXPECT_EQ (sameOutcome.idMarkersReplaced, 2);
    EXPECT_EQ (readBytes (plugin), makeTemplate (2, true, "QXPZ", 2, "Same" + std::string (12, ' ')));
}

TEST (PluginExport, TheTypeWordPicksTheTemplate)
{
    const juce::File folder ("/opt/veltrim");

    struct Case
    {
        const char* type;
        const char* expected; // "" for no template
    };

    // VSTi has to win over VST, which it contains, and letter case counts. Either word may sit
    // inside a longer one: myVSTi3 holds VSTi, while VST3 holds just VST.
    const Case cases[] = { { "VSTi", "VeltrimPluginSynth.dat" },
                           { "VST", "VeltrimPluginEffect.dat" },
                           { "myVSTi3", "VeltrimPluginSynth.dat" },
                           { "VST3", "VeltrimPluginEffect.dat" },
                           { "vsti", "" },
                           { "AU", "" },
                           { "", "" } };

    for (const auto& c : cases)
    {
        const auto found = PluginExport::findTemplate (c.type, folder);

        if (juce::String (c.expected).isEmpty())
            EXPECT_EQ (found, juce::File()) << c.type;
        else
            EXPECT_EQ (found, folder.getChildFile (c.expected)) << c.type;
    }
}

TEST (PluginExport, TheBundleAndItsInstrumentFindEachOther)
{
    struct Case
    {
        const char* chosen;
        const char* bundle;
        juce::String plugin;
        const char* instrument;
    };

    // The binary's folder in the bundle is named after the processor.
    const juce::String contents = juce::String ("/Contents/") + PluginExport::getArchitectureFolderName() + "/";
    // An extension already on the chosen name is replaced, so Pad, Pad.csd and Pad.vst3 lead to
    // one bundle, with the instrument beside it and not inside.
    const Case cases[] = {
        { "/x/Pad", "/x/Pad.vst3", "/x/Pad.vst3" + contents + "Pad.so", "/x/Pad.csd" },
        { "/x/Pad.csd", "/x/Pad.vst3", "/x/Pad.vst3" + contents + "Pad.so", "/x/Pad.csd" },
        { "/x/Pad.vst3", "/x/Pad.vst3", "/x/Pad.vst3" + contents + "Pad.so", "/x/Pad.csd" },
        { "/x/y/My Synth.txt", "/x/y/My Synth.vst3", "/x/y/My Synth.vst3" + contents + "My Synth.so", "/x/y/My Synth.csd" },
    };

    for (const auto& c : cases)
    {
        const auto target = PluginExport::targetFor (juce::File (c.chosen));
        EXPECT_EQ (target.bundle.getFullPathName(), c.bundle) << c.chosen;
        EXPECT_EQ (target.plugin.getFullPathName(), c.plugin) << c.chosen;
        EXPECT_EQ (target.instrumentCopy.getFullPathName(), c.instrument) << c.chosen;
        // The way back climbs from Pad.so over the processor folder and Contents to Pad.vst3, then
        // takes the .csd next to it.
        EXPECT_EQ (PluginExport::instrumentForPluginBinary (target.plugin), target.instrumentCopy) << c.chosen;
    }

    // A binary outside a bundle looks beside itself.
    EXPECT_EQ (PluginExport::instrumentForPluginBinary (juce::File ("/x/lib/Pad.so")), juce::File ("/x/lib/Pad.csd"));
    // The Contents layout alone is not enough: the folder above it is x, without .vst3, so the
    // instrument is looked for next to the binary.
    EXPECT_EQ (PluginExport::instrumentForPluginBinary (juce::File ("/x" + contents + "Pad.so")),
               juce::File ("/x" + contents + "Pad.csd"));
}

TEST (PluginExport, TheCopyMakesTheBundleAndReplacesAnOldBinaryWhole)
{
    VeltrimTest::InstrumentFolder folder;
    const auto templateBytes = makeTemplate (3, true);
    const auto templateFile = writeBytes (folder.folder.getChildFile ("VeltrimPluginSynth.dat"), templateBytes);
    // The folder "out" is not made here, so the copy has to make it together with the bundle's
    // folders.
    const auto target = PluginExport::targetFor (folder.folder.getChildFile ("out").getChildFile ("Pad"));

    ASSERT_TRUE (PluginExport::copyTemplate (templateFile, target));
    EXPECT_TRUE (target.bundle.isDirectory());
    EXPECT_EQ (readBytes (target.plugin), templateBytes);

    // An older, longer binary that a host holds open (here: a second link to it) is swapped
    // out, not written into: the host keeps its bytes, the bundle gets exactly the template.
    const auto oldBytes = std::string (4096, 'o');
    writeBytes (target.plugin, oldBytes);
    // The link has to follow the write, so that both names stand for the file with the old bytes.
    // Writing into that file would change hard.so too.
    ASSERT_EQ (::link (target.plugin.getFullPathName().toRawUTF8(), folder.folder.getChildFile ("hard.so").getFullPathName().toRawUTF8()), 0);

    ASSERT_TRUE (PluginExport::copyTemplate (templateFile, target));
    EXPECT_EQ (readBytes (target.plugin), templateBytes);
    EXPECT_EQ (readBytes (folder.folder.getChildFile ("hard.so")), oldBytes);
    // Hidden files are counted as well, since the search does not ask to leave them out; the one
    // entry is the binary.
    EXPECT_EQ (target.plugin.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no).size(), 1)
        << "no temporary file is left behind";
}

TEST (PluginExport, ACopyThatCannotBeMadeFails)
{
    VeltrimTest::InstrumentFolder folder;
    const auto templateFile = writeBytes (folder.folder.getChildFile ("VeltrimPluginEffect.dat"), makeTemplate (3, true));

    // The folder the bundle should go in is a regular file: the bundle's folders cannot be made.
    const auto inTheWay = folder.write ("in the way", "a file, not a folder");
    EXPECT_FALSE (PluginExport::copyTemplate (templateFile, PluginExport::targetFor (inTheWay.getChildFile ("Pad"))));
    EXPECT_EQ (inTheWay.loadFileAsString(), "a file, not a folder");

    // No template, nothing copied.
    const auto target = PluginExport::targetFor (folder.folder.getChildFile ("Pad"));
    // A missing template must not leave even an empty bundle folder behind.
    EXPECT_FALSE (PluginExport::copyTemplate (folder.folder.getChildFile ("missing.dat"), target));
    EXPECT_FALSE (target.bundle.exists());
}

TEST (PluginExport, TheInstrumentCopyKeepsTheInstrumentsLineEnds)
{
    struct Case
    {
        const char* what;
        const char* instrumentLineEnd;
        const char* oldCopy; // what sat at the copy's place before, or nullptr
    };

    const Case cases[] = { { "LF", "\n", nullptr },
                           { "CR LF", "\r\n", nullptr },
                           { "LF over a CR LF copy", "\n", "old\r\ncopy\r\n" },
                           { "CR LF over an LF copy", "\r\n", "old\ncopy\n" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VeltrimTest::InstrumentFolder folder;
        const auto instrument = folder.write ("Source.csd", instrumentWith ("form pluginID(\"Ab12\")"), c.instrumentLineEnd);
        const auto copy = folder.folder.getChildFile ("Pad.csd");

        if (c.oldCopy != nullptr)
            writeBytes (copy, c.oldCopy);

        ASSERT_TRUE (PluginExport::writeInstrumentCopy (instrument, copy));
        // Equal bytes mean that an old copy is replaced whole and its line ends have no say in the
        // new one.
        EXPECT_EQ (readBytes (copy), readBytes (instrument));
    }
}

TEST (PluginExport, TheOpenInstrumentIsItsOwnCopyAndIsNotRewritten)
{
    VeltrimTest::InstrumentFolder folder;
    // Bytes that a rewrite would change: a byte-order mark, mixed line ends, no final line end.
    const auto bytes = std::string ("\xef\xbb\xbf<Veltrim>\r\nform pluginID(\"Ab12\")\n</Veltrim>\r\n<CsoundSynthesizer>");
    const auto instrument = writeBytes (folder.folder.getChildFile ("Pad.csd"), bytes);
    // An old modification time makes a rewrite visible even if it put back the same bytes.
    ASSERT_TRUE (instrument.setLastModificationTime (juce::Time (2001, 1, 1, 0, 0)));

    EXPECT_TRUE (PluginExport::writeInstrumentCopy (instrument, instrument));
    EXPECT_EQ (readBytes (instrument), bytes);
    EXPECT_EQ (instrument.getLastModificationTime(), juce::Time (2001, 1, 1, 0, 0));

    // A copy of it elsewhere is UTF-8 without the mark, its lines ending as the first one does.
    const auto copy = folder.folder.getChildFile ("Other.csd");
    ASSERT_TRUE (PluginExport::writeInstrumentCopy (instrument, copy));
    // The first line ends in CR LF, so the lone LF of the second becomes CR LF; the last line had
    // no end and gets none.
    EXPECT_EQ (readBytes (copy), std::string ("<Veltrim>\r\nform pluginID(\"Ab12\")\r\n</Veltrim>\r\n<CsoundSynthesizer>"));
}
