/*
 * Checks how plants are handled as text: naming a plant, joining widget lines into one, renaming
 * its channels and fitting it into an instrument. The checks compare strings and paths, so they
 * need no fixture and no files on disk. PlantFile::prepareInsertion gets the plant, the
 * instrument's text and a position, and hands back the text to insert with a name, notes and an
 * error. It leaves the instrument alone, so a test that inserts repeatedly has to splice each
 * result in itself before asking for the next.
 */
#include <engine/files/PlantFile.h>
#include <gtest/gtest.h>

namespace
{
    // A plant file as "Add to repository" writes it: CR LF after each line, "}" without one.
    const juce::String synthPlant ("groupbox bounds(10, 10, 200, 100), text(\"Synth\"), plant(\"synth\")\r\n"
                                   "rslider bounds(10, 10, 50, 50), channel(\"cutoff\"), caption(\"cutoff\"), range(0, 1, 0.5)\r\n"
                                   "xypad bounds(70, 10, 100, 80), channel(\"x\", \"y\"), text(\"x y cutoff\")\r\n"
                                   "}");

    // Its channel "gain" is the one the single widget below also uses, to show that a clash alone
    // renames nothing. The closing tag marks where plants are spliced in, so it must occur just
    // once: replace() changes each occurrence.
    const juce::String instrument ("<Veltrim>\nform size(400, 300)\nrslider bounds(0, 0, 50, 50), channel(\"gain\")\n</Veltrim>\n");
}

TEST (PlantFile, NamesThatCannotNameAFileInTheRepositoryAreRefusedWithAReason)
{
    // An empty string means the name is accepted. Outer blanks and a single dot are fine, but
    // blanks alone or two dots in a row are not.
    for (const auto* fine : { "synth", "my synth", " padded ", "v1.2" })
        EXPECT_EQ (PlantFile::checkName (fine), juce::String()) << fine;

    for (const auto* refused : { "", "   ", "a/b", "/etc/passwd", "..", "../up", "a\\b", "x..y" })
        EXPECT_NE (PlantFile::checkName (refused), juce::String()) << refused;

    const auto folder = juce::File ("/tmp/plants");
    // The name is trimmed before ".plant" is added, which is why checkName can accept " padded ".
    EXPECT_EQ (PlantFile::getFile (folder, "  synth "), folder.getChildFile ("synth.plant"));
    EXPECT_EQ (PlantFile::getRepositoryFolder (""), juce::File::getCurrentWorkingDirectory());
    EXPECT_EQ (PlantFile::getRepositoryFolder ("/srv/plants"), juce::File ("/srv/plants"));
}

TEST (PlantFile, APlantEndsWithItsBraceAndAWidgetWithoutALineEnd)
{
    // With true, "}" follows on a line of its own; with false the line comes back unchanged.
    // Neither result ends in a line break.
    EXPECT_EQ (PlantFile::makeText ({ "groupbox plant(\"a\")", "rslider channel(\"b\")", "hslider channel(\"c\")" }, true),
               "groupbox plant(\"a\")\nrslider channel(\"b\")\nhslider channel(\"c\")\n}");
    EXPECT_EQ (PlantFile::makeText ({ "rslider bounds(1, 2, 3, 4)" }, false), "rslider bounds(1, 2, 3, 4)");
}

TEST (PlantFile, OnlyTheNamesInsideChannelClausesAreRenamed)
{
    struct Case
    {
        const char* line;
        const char* expected;
    };

    // Every line gets the suffix "3". The first row repeats "cutoff" in its caption and text, so a
    // plain search and replace would fail it. An empty channel name stays empty instead of turning
    // into "3".
    const Case cases[] = {
        { "rslider channel(\"cutoff\"), caption(\"cutoff\"), text(\"cutoff\")",
          "rslider channel(\"cutoff3\"), caption(\"cutoff\"), text(\"cutoff\")" },
        { "xypad channel(\"x\", \"y\"), text(\"x y\")", "xypad channel(\"x3\", \"y3\"), text(\"x y\")" },
        { "hslider channel(\"a\"), channel(\"b\")", "hslider channel(\"a3\"), channel(\"b\")" }, // the parser reads the first
        { "vumeter bounds(0, 0, 9, 9) chans(\"l\",\"r\")", "vumeter bounds(0, 0, 9, 9) chans(\"l3\",\"r3\")" },
        { "hslider CHANNEL( \"up\" )", "hslider CHANNEL( \"up3\" )" },
        { "checkbox channel(\"\")", "checkbox channel(\"\")" },
        { "label text(\"no channel here\")", "label text(\"no channel here\")" },
        { "hslider channel(\"open\"", "hslider channel(\"open\"" }, // no ")": the parser reads no channel
    };

    for (const auto& c : cases)
        EXPECT_EQ (PlantFile::renameChannels (c.line, "3"), c.expected) << c.line;
}

TEST (PlantFile, InsertingAPlantThreeTimesNumbersItsNameAndChannelsApart)
{
    auto instrumentText = instrument;
    juce::StringArray names;

    for (int n = 1; n <= 3; ++n)
    {
        const auto insertion = PlantFile::prepareInsertion (synthPlant, instrumentText, 30 * n, 40);
        ASSERT_EQ (insertion.error, juce::String());
        EXPECT_TRUE (insertion.notes.isEmpty()) << insertion.notes.joinIntoString ("\n");
        names.add (insertion.plantName);

        const auto suffix = juce::String (n);
        const auto expected = juce::StringArray {
            "groupbox bounds(" + juce::String (30 * n) + ", 40, 200, 100), text(\"Synth\"), plant(\"synth" + suffix + "\")",
            "rslider bounds(10, 10, 50, 50), channel(\"cutoff" + suffix + "\"), caption(\"cutoff\"), range(0, 1, 0.5)",
            "xypad bounds(70, 10, 100, 80), channel(\"x" + suffix + "\", \"y" + suffix + "\"), text(\"x y cutoff\")",
            "}"
        };

        // Splitting into lines drops the line ends, so this holds for CR LF and LF alike.
        EXPECT_EQ (juce::StringArray::fromLines (insertion.text), expected);
        // The next number depends on this step: round two finds "synth1" in the text and moves on
        // to 2. Without it each round would yield "synth1" again.
        instrumentText = instrumentText.replace ("</Veltrim>", insertion.text + "\n</Veltrim>");
    }

    EXPECT_EQ (names, (juce::StringArray { "synth1", "synth2", "synth3" }));

    // A single widget moves and keeps its channel.
    const auto single = PlantFile::prepareInsertion ("rslider bounds(5, 6, 50, 50), channel(\"gain\")", instrument, 1, 2);
    EXPECT_EQ (single.text, "rslider bounds(1, 2, 50, 50), channel(\"gain\")");
    EXPECT_EQ (single.plantName, juce::String());
}

TEST (PlantFile, DamagedOrForeignPlantFilesInsertWhatTheyCanAndSaySo)
{
    struct Case
    {
        const char* what;
        juce::String text;
        juce::StringArray inserted; // the lines inserted at (1, 2) into the instrument
        // nullptr stands for success, since juce::String turns it into an empty string.
        const char* error;
        bool noted;
    };

    // Expected results for "p" and "mix": the container moves from (0, 0) to (1, 2), while the
    // child keeps its own bounds and only its channel is numbered.
    const juce::String container ("groupbox bounds(1, 2, 200, 100), plant(\"p1\")");
    const juce::String child ("hslider bounds(5, 5, 90, 20), channel(\"mix1\")");

    const Case cases[] = {
        { "empty", {}, {}, "Invalid control(No bounds identifier found)", false },
        { "no bounds clause", "hslider channel(\"a\")", {}, "Invalid control(No bounds identifier found)", false },
        { "binary bytes", juce::String::fromUTF8 ("\x7f"
                                                  "ELF\x01\x02\x03\n\xc3\xa9\xc3\xa9"),
          {},
          "Invalid control(No bounds identifier found)",
          false },
        { "cut short before its closing line", "groupbox bounds(0, 0, 200, 100), plant(\"p\")\nhslider bounds(5, 5, 90, 20), channel(\"mix\")", { container, child, "}" }, nullptr, true },
        { "a whole instrument file",
          "notes before the section\n<Veltrim>\ngroupbox bounds(0, 0, 200, 100), plant(\"p\")\nhslider bounds(5, 5, 90, 20), channel(\"mix\")\n}\n"
          "</Veltrim>\n<CsoundSynthesizer>\n<CsInstruments>\ninstr 1\nendin\n</CsInstruments>\n</CsoundSynthesizer>",
          { container, child, "}" },
          nullptr,
          true },
        { "lines that are no widget lines", "groupbox bounds(0, 0, 200, 100), plant(\"p\")\ngarbage here\n; a comment\nhslider bounds(5, 5, 90, 20), channel(\"mix\")\n}", { container, "; a comment", child, "}" }, nullptr, true },
        // The container's bounds move; a child whose clause reads the same stays where it is.
        { "a child with the container's bounds", "groupbox bounds(0, 0, 200, 100), plant(\"p\")\nimage bounds(0, 0, 200, 100)\n}", { container, "image bounds(0, 0, 200, 100)", "}" }, nullptr, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto insertion = PlantFile::prepareInsertion (c.text, instrument, 1, 2);

        EXPECT_EQ (insertion.error, juce::String (c.error));
        EXPECT_EQ (juce::StringArray::fromLines (insertion.text), c.inserted);
        // Notes are compared only for texts that insert something, so "noted" has no effect in the
        // rows with an error.
        if (c.error == nullptr)
        {
            EXPECT_EQ (! insertion.notes.isEmpty(), c.noted) << insertion.notes.joinIntoString ("\n");
        }
    }
}
