#include "engine/description/WidgetDescription.h"
#include "engine/description/WidgetTypes.h"
#include "common/FileWriteFailures.h"
#include "common/TestFixtures.h"

#include <gtest/gtest.h>

namespace
{
    struct HelpPageRun
    {
        // Stays -1 when the process cannot be started. A test for a nonzero code would accept that
        // too, so the refusal test also checks the error text.
        int exitCode = -1;
        juce::String errors;
        juce::String page;
    };

    /** Runs the build's own help-page step on a template, as the build does, writing the page
        into the output file given or into a folder of its own.
    */
    HelpPageRun writeHelpPage (const juce::File& templateFile, const juce::File& givenOutput = {})
    {
        VeltrimTest::InstrumentFolder files;
        const auto output = givenOutput != juce::File() ? givenOutput : files.folder.getChildFile ("Docs").getChildFile ("veltrim.html");

        juce::ChildProcess process;
        HelpPageRun run;

        if (! process.start (juce::StringArray (VELTRIM_HOST_PATH, "help-page", templateFile.getFullPathName(), output.getFullPathName()),
                             juce::ChildProcess::wantStdErr))
            return run;

        run.errors = process.readAllProcessOutput();
        process.waitForProcessToFinish (30000);
        run.exitCode = (int) process.getExitCode();
        run.page = output.loadFileAsString();
        return run;
    }

    juce::File helpPageTemplate()
    {
        return juce::File (VELTRIM_TEST_DATA_DIR).getParentDirectory().getParentDirectory().getChildFile ("tools").getChildFile ("veltrim-host").getChildFile ("HelpPage.html");
    }
} // namespace

TEST (HelpPage, ReferenceCoversEveryTypeWordAndIdentifier)
{
    const auto run = writeHelpPage (helpPageTemplate());
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    // Each word has its row, where the code editor's F1 help lands (sliders at "x35").
    for (const auto& row : WidgetTypes::getRows())
        EXPECT_TRUE (run.page.contains ("<tr id=\"_" + juce::String (row.word) + "\"><td><code>" + row.word + "</code>")) << row.word;

    const auto identifiers = WidgetDescription::getIdentifierNames();
    // Checks a few known names first, because the loop below would pass without testing anything
    // if the list were empty.
    EXPECT_TRUE (identifiers.contains ("bounds") && identifiers.contains ("channel") && identifiers.contains ("midictrl"));

    for (const auto& name : identifiers)
        EXPECT_TRUE (run.page.contains ("<tr id=\"_" + name + "\"><td><code>" + name + "</code>")) << name;

    EXPECT_TRUE (run.page.contains ("id=\"x35\""));
    EXPECT_FALSE (run.page.contains ("<!-- widget types -->"));

    // Defaults come from the descriptions the program makes: a knob's row shows its own.
    const WidgetDescription knob ("rslider", 0);
    // The position "10, 10" is spelled out, while width and height are read from a description
    // made here, so a changed default size does not break the test.
    EXPECT_TRUE (run.page.contains ("<tr id=\"_rslider\"><td><code>rslider</code></td><td>A rotary knob.</td><td>interactive</td><td>10, 10, " + juce::String ((int) knob.getNumberAttribute ("width")) + ", " + juce::String ((int) knob.getNumberAttribute ("height")) + "</td><td>\"rslider\"</td>"));

    // The hand-written part: keys, menus, edit mode.
    for (const auto* text : { "Ctrl+E", "Toggle Edit-mode", "Audio Settings...", "Edit mode", "reads no command line" })
        EXPECT_TRUE (run.page.contains (text)) << text;
}

TEST (HelpPage, TemplateWithoutItsPlacesIsRefused)
{
    VeltrimTest::InstrumentFolder files;
    const auto run = writeHelpPage (files.write ("plain.html", "<html><body>no tables here</body></html>"));

    EXPECT_NE (run.exitCode, 0);
    EXPECT_TRUE (run.errors.contains ("no place for the reference tables")) << run.errors;
    EXPECT_TRUE (run.page.isEmpty());
}

TEST (HelpPage, APageThatCannotBeWrittenLeavesTheOldOneAsItWas)
{
    VeltrimTest::InstrumentFolder files;
    const auto output = files.write ("Docs/veltrim.html", "<html><body>the page of the last build</body></html>");
    const auto bytesBefore = VeltrimTest::bytesOf (output);
    const auto namesBefore = VeltrimTest::namesIn (output.getParentDirectory());

    // The page is about 24 KB, on a disk that takes 8 KB more.
    const auto run = [&]
    {
        VeltrimTest::ScopedFileSizeLimit full (8 * 1024);
        return writeHelpPage (helpPageTemplate(), output);
    }();

    EXPECT_NE (run.exitCode, 0);
    EXPECT_TRUE (run.errors.contains ("cannot write " + VeltrimTest::describeFileTooLarge (output))) << run.errors;
    EXPECT_EQ (VeltrimTest::bytesOf (output), bytesBefore);
    EXPECT_EQ (VeltrimTest::namesIn (output.getParentDirectory()), namesBefore);
}
