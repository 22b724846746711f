/*
 * Runs the veltrim-host program as a child process and checks what its parse command prints for
 * widget lines. Each test hands text or raw bytes to runHost, which feeds them in through the
 * shell and returns the exit code, the output and the errors separately. The small helpers below
 * turn output and JSON values into string lists that can be compared whole. A good run prints one
 * JSON object per line and exits with 0, a failed one prints a single error line and no output.
 */
#include <engine/description/WidgetDescription.h>
#include <gtest/gtest.h>

namespace
{
    // exitCode stays -1 when the shell cannot be started, so a test that expects 0 fails there.
    struct HostRun
    {
        int exitCode = -1;
        juce::String output, errors;
    };

    /** Runs "veltrim-host ARGS < INPUT", where INPUT is the given bytes or, when inputPath is
        set, that path. Standard error goes to its own file so it can be told from the output.
    */
    HostRun runHost (const juce::String& args, const juce::MemoryBlock& input, const juce::String& inputPath = {})
    {
        juce::TemporaryFile inputFile ("input"), errorFile ("errors");
        // replaceWithData deletes the file for empty data; the shell needs a file to read.
        inputFile.getFile().replaceWithData (input.getData(), input.getSize());
        inputFile.getFile().create();

        const auto source = inputPath.isNotEmpty() ? inputPath : inputFile.getFile().getFullPathName();
        // args is left unquoted for the shell to split: "parse extra" becomes two arguments and an
        // empty string none. The paths are quoted so that a space does not break them up.
        const auto script = juce::String (VELTRIM_HOST_PATH).quoted ('\'') + " " + args + " < " + source.quoted ('\'') + " 2> " + errorFile.getFile().getFullPathName().quoted ('\'');

        HostRun run;
        juce::ChildProcess process;

        if (! process.start (juce::StringArray ("/bin/sh", "-c", script), juce::ChildProcess::wantStdOut))
            return run;

        // The output is read before the wait, because a child that has filled the pipe stops until
        // somebody reads it and would not finish. The exit code is asked for last, once the
        // process has ended.
        run.output = process.readAllProcessOutput();
        process.waitForProcessToFinish (30000);
        run.exitCode = (int) process.getExitCode();
        run.errors = errorFile.getFile().loadFileAsString();
        return run;
    }

    HostRun runHost (const juce::String& args, const juce::String& text)
    {
        // The size leaves out the string's terminating zero, which the command would refuse as a
        // zero byte in its input.
        return runHost (args, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    }

    juce::StringArray linesOf (const juce::String& text)
    {
        juce::StringArray lines;
        lines.addLines (text.trimEnd());
        lines.removeEmptyStrings();
        return lines;
    }

    /** Standard error without the version banner that JUCE's debug builds print at start-up. */
    juce::StringArray errorLinesOf (const HostRun& run)
    {
        auto lines = linesOf (run.errors);

        // Goes from the back, so that a removal does not shift the lines still to be looked at.
        for (int i = lines.size(); --i >= 0;)
            if (lines[i].startsWith ("JUCE v"))
                lines.remove (i);

        return lines;
    }

    juce::StringArray textsOf (const juce::var& array)
    {
        juce::StringArray texts;

        // Anything that is not an array gives an empty list, the same as an empty array does.
        if (auto* elements = array.getArray())
            for (const auto& element : *elements)
                texts.add (element.toString());

        return texts;
    }

    juce::StringArray keysOf (const juce::var& object)
    {
        juce::StringArray keys;

        // The keys come in the order in which they stand in the JSON, so comparing the list checks
        // the order too.
        if (auto* dynamicObject = object.getDynamicObject())
            for (const auto& property : dynamicObject->getProperties())
                keys.add (property.name.toString());

        return keys;
    }
}

TEST (ParseCommand, PrintsOneObjectPerNonEmptyLine)
{
    // Three of the four lines hold a widget. The first ends in a carriage return and a line feed,
    // and the last has no line end at all.
    const auto run = runHost ("parse", "rslider bounds(10.1, 20, 30, 40), channel(\"gain\", \"aux\"), range(0, 1, 0.1)\r\n"
                                       "\n"
                                       "combobox items(\"a\", \"b\") colour(255, 0, 0)\n"
                                       "hostbpm");
    ASSERT_EQ (run.exitCode, 0) << run.errors;
    EXPECT_EQ (errorLinesOf (run), juce::StringArray());

    const auto lines = linesOf (run.output);
    ASSERT_EQ (lines.size(), 3) << run.output;

    juce::Array<juce::var> objects;
    for (const auto& line : lines)
    {
        const auto object = juce::JSON::parse (line);
        ASSERT_TRUE (object.isObject()) << line;
        objects.add (object);
    }

    // The running index counts non-empty lines only and feeds the default name.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ ((int) objects[i]["index"], i);

    // The combobox is on the third line of the input, but the empty line before it is not counted,
    // so its number is 1.
    EXPECT_EQ (objects[1]["strings"]["name"].toString(), juce::String ("combobox1"));
    EXPECT_EQ (objects[2]["strings"]["name"].toString(), juce::String ("hostbpm"));

    // Every getter key appears, in the getters' order, with the getter's value.
    const auto& slider = objects[0];
    EXPECT_EQ (keysOf (slider), juce::StringArray ("index", "numbers", "strings", "colours", "items", "channels"));
    EXPECT_EQ (keysOf (slider["numbers"]), WidgetDescription::getNumberAttributeKeys());
    EXPECT_EQ (keysOf (slider["strings"]), WidgetDescription::getStringAttributeKeys());
    EXPECT_EQ (keysOf (slider["colours"]), WidgetDescription::getColourAttributeKeys());

    // Numbers carry enough digits to give back the same float.
    EXPECT_EQ ((float) (double) slider["numbers"]["left"], 10.1f);
    EXPECT_EQ ((float) (double) slider["numbers"]["value"], 0.1f);
    EXPECT_EQ ((double) slider["numbers"]["midichan"], -99.0);
    // Nine significant digits are enough to tell any two floats apart, and the float nearest to
    // 10.1 then shows as 10.1000004.
    EXPECT_EQ (slider["strings"]["newBoundsText"].toString(), juce::String ("bounds(10.1000004, 20, 30, 40)"));
    EXPECT_EQ (slider["strings"]["channel"].toString(), juce::String ("gain"));
    // The line gives no tracker colour, so this is the default. The hex digits run alpha, red,
    // green, blue.
    EXPECT_EQ (slider["colours"]["tracker"].toString(), juce::String ("ff00ff00"));
    EXPECT_EQ (textsOf (slider["channels"]), juce::StringArray ("gain", "aux"));
    // Without items there is one empty string, whereas missing channels give an empty list, as the
    // combobox shows below.
    EXPECT_EQ (textsOf (slider["items"]), juce::StringArray (""));

    const auto& combo = objects[1];
    // The space after the comma stays with the second item.
    EXPECT_EQ (textsOf (combo["items"]), juce::StringArray ("a", " b"));
    EXPECT_EQ ((double) combo["numbers"]["comboRange"], 1.0);
    EXPECT_EQ (combo["colours"]["colour"].toString(), juce::String ("ffff0000"));
    EXPECT_EQ (textsOf (combo["channels"]), juce::StringArray());
}

TEST (ParseCommand, QuotesAndNonAsciiTextsStayValidJson)
{
    // The text holds a backslash and the caption a raw tab, and JSON allows both only in escaped
    // form.
    const auto run = runHost ("parse", juce::String (juce::CharPointer_UTF8 ("label text(\"Gr\xc3\xbc\xc3\x9f\\e\") caption(\"a\tb\")\n")));
    ASSERT_EQ (run.exitCode, 0) << run.errors;

    const auto object = juce::JSON::parse (run.output.trim());
    ASSERT_TRUE (object.isObject()) << run.output;
    EXPECT_EQ (object["strings"]["text"].toString(), juce::String (juce::CharPointer_UTF8 ("Gr\xc3\xbc\xc3\x9f\\e")));
    EXPECT_EQ (object["strings"]["caption"].toString(), juce::String ("a\tb"));
    // This value has line breaks of its own. They must be escaped, or the object would spread over
    // several lines of output.
    EXPECT_TRUE (object["strings"]["snapshotData"].toString().contains ("\n"));
}

TEST (ParseCommand, EmptyInputPrintsNothing)
{
    // A line with nothing but a carriage return counts as empty too.
    const auto run = runHost ("parse", "\n\r\n\n");
    EXPECT_EQ (run.exitCode, 0);
    EXPECT_EQ (run.output, juce::String());
}

TEST (ParseCommand, FailuresGiveOneLineOnStandardErrorAndANonZeroExit)
{
    struct Case
    {
        const char* what;
        juce::String args;
        juce::MemoryBlock input;
        juce::String inputPath;
    };

    // The bytes 0xff and 0xfe occur in no valid UTF-8 text.
    const unsigned char invalidUtf8[] = { 'r', 's', 'l', 'i', 'd', 'e', 'r', ' ', 0xff, 0xfe, '\n' };
    // This is valid UTF-8, but a zero would end a C string early and hide the x behind it, so the
    // command has to refuse the input.
    const unsigned char zeroByte[] = { 'r', 's', 0, 'x', '\n' };

    // In the last case the shell can open the folder and only reading from it fails, so the error
    // has to come from the command itself.
    const Case cases[] = {
        { "unknown command", "frobnicate", {}, {} },
        { "no command", "", {}, {} },
        { "stray argument", "parse extra", {}, {} },
        { "invalid UTF-8", "parse", juce::MemoryBlock (invalidUtf8, sizeof (invalidUtf8)), {} },
        { "zero byte", "parse", juce::MemoryBlock (zeroByte, sizeof (zeroByte)), {} },
        { "a folder as input", "parse", {}, juce::File::getSpecialLocation (juce::File::tempDirectory).getFullPathName() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto run = runHost (c.args, c.input, c.inputPath);

        // A failure leaves no partial result on the output, and its one error line carries the
        // program's own prefix, which a message from the shell would not have.
        EXPECT_NE (run.exitCode, 0);
        EXPECT_EQ (run.output, juce::String());
        const auto errors = errorLinesOf (run);
        ASSERT_EQ (errors.size(), 1) << run.errors;
        EXPECT_TRUE (errors[0].startsWith ("veltrim-host: ")) << run.errors;
    }
}
