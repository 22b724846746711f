/*
 * Tests the reading of a widget section in two stages: the scan that sorts lines into entries, and
 * the processor's reader that turns them into layout and interactive descriptions. The scan tests
 * pass plain text through splitLines and check line numbers, kinds, comment state and joined text.
 * The reader tests build a whole instrument and look at its description lists, its name and its
 * Csound channels. Multitabs matter to both stages, because the main scan leaves them out and a
 * pass of their own collects them.
 */
#include <engine/description/InstrumentSection.h>
#include "ProcessorTestHelpers.h"

using namespace ProcessorTestHelpers;
using InstrumentSection::LineKind;

namespace
{
    juce::Array<InstrumentSection::Entry> scanText (const juce::String& text)
    {
        return InstrumentSection::scan (InstrumentSection::splitLines (text));
    }
} // namespace

TEST (InstrumentSectionScan, ContinuationLinesJoinUntilTheFirstLineWithoutAMarker)
{
    // firstLast is the zero-based last line of the widget under test. entries counts everything
    // found in the text, a label beside that widget included.
    struct Case
    {
        const char* text;
        int entries;
        int firstLast;
        const char* widgetText;
    };
    // A line that is joined on loses its indent and gets one space before and one after it, while
    // the backslash stays in the text. That is why there are two spaces between the parts, and why
    // a joined widget ends in a space and a single line does not. A backslash alone is not enough
    // as a marker: after the bare x in the third case the next line becomes an entry of its own,
    // though b(2) in the second case continues without a comma.
    const Case cases[] = {
        { "rslider bounds(10, 10, 50, 50), \\\n  channel(\"gain\"), range(0, 1, 0.5)\nlabel text(\"x\")",
          2, 1, "rslider bounds(10, 10, 50, 50), \\  channel(\"gain\"), range(0, 1, 0.5) " },
        { "hslider a(1),\\\nb(2) \\\nc(3), \\\nd(4)\n", 1, 3, "hslider a(1),\\  b(2) \\  c(3), \\  d(4) " },
        { "hslider text(\"a\") x \\\nchannel(\"x\")", 2, 0, "hslider text(\"a\") x \\" },
        // Marked lines up to the very end: the widget ends with the last line.
        { "label text(\"a\")\nrslider bounds(1, 1, 1, 1), \\\nchannel(\"x\"), \\", 2, 2, "rslider bounds(1, 1, 1, 1), \\  channel(\"x\"), \\ " },
    };

    for (const auto& c : cases)
    {
        const auto entries = scanText (c.text);
        ASSERT_EQ (entries.size(), c.entries) << c.text;
        // Only the last case has the widget under test behind a label; in the others it is entry
        // 0.
        const auto& joined = c.entries == 2 && juce::String (c.text).startsWith ("label") ? entries.getReference (1) : entries.getReference (0);
        EXPECT_EQ (joined.lastLine, c.firstLast) << c.text;
        EXPECT_EQ (joined.widgetText, c.widgetText) << c.text;
    }
}

TEST (InstrumentSectionScan, CommentsPlantEndsKindsAndTheSectionEnd)
{
    const juce::String text = "<Veltrim>\n"                   // 0
                              "form caption(\"f\")\n"         // 1
                              "/* hslider channel(\"a\")\n"   // 2
                              "rslider channel(\"b\")\n"      // 3
                              "}\n"                           // 4 ends a plant inside a comment
                              "*/ checkbox channel(\"c\")\n"  // 5 read, not inside
                              "\n"                            // 6 empty
                              "RSLIDER channel(\"d\")\n"      // 7 capitals
                              "};\n"                          // 8 no plant end
                              "/**/\n"                        // 9 opens and closes
                              "multitab bounds(0, 0, 1, 1)\n" // 10 left to the second pass
                              "</Veltrim>\n"                  // 11
                              "hslider channel(\"z\")\n";
    const auto lines = InstrumentSection::splitLines (text);
    const auto entries = InstrumentSection::scan (lines);
    EXPECT_EQ (InstrumentSection::findSectionEnd (lines), 11);

    struct Expected
    {
        int line;
        LineKind kind;
        bool inside;
        bool endsPlant;
    };
    const Expected expected[] = {
        { 0, LineKind::other, false, false },
        { 1, LineKind::layout, false, false },
        { 2, LineKind::other, true, false },
        { 3, LineKind::interactive, true, false },
        { 4, LineKind::other, true, true },
        { 5, LineKind::other, false, false },
        { 7, LineKind::interactive, false, false },
        { 8, LineKind::other, false, false },
        { 9, LineKind::other, false, false },
    };

    // This has to stop the test on a mismatch, because the loop uses the number of entries to
    // index expected.
    ASSERT_EQ (entries.size(), (int) std::size (expected));

    for (int i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ (entries[i].firstLine, expected[i].line) << i;
        EXPECT_EQ (entries[i].kind, expected[i].kind) << i;
        EXPECT_EQ (entries[i].insideComment, expected[i].inside) << i;
        EXPECT_EQ (entries[i].endsPlant, expected[i].endsPlant) << i;
    }

    // Without a closing tag the end is -1, and the scan then reads to the last line instead of
    // finding nothing.
    EXPECT_EQ (InstrumentSection::findSectionEnd (InstrumentSection::splitLines ("form\nhslider")), -1);
    EXPECT_EQ (scanText ("form\nhslider").size(), 2);
}

TEST (InstrumentSectionScan, MultitabsComeFromEveryLineWithoutASemicolon)
{
    const auto lines = InstrumentSection::splitLines ("multitab bounds(0, 0, 1, 1)\n"
                                                      "label text(\"multitab here\")\n"
                                                      "</Veltrim>\n"
                                                      "  Multitab items(\"multitab a\")\n"
                                                      "multitab bounds(1, 1, 1, 1) ; commented\n");
    const auto entries = InstrumentSection::scanMultitabs (lines);
    ASSERT_EQ (entries.size(), 2);
    EXPECT_EQ (entries[0].firstLine, 0);
    EXPECT_EQ (entries[1].firstLine, 3);
    EXPECT_EQ (entries[1].widgetText, "Multitab items(\"multitab a\")");
    // The main scan passes over a line that has the word multitab anywhere in it, so the label
    // ends up in neither list.
    EXPECT_TRUE (InstrumentSection::scan (lines).isEmpty());
}

//==============================================================================
TEST (InstrumentSectionReader, ListsPlantsXYPairsAndTheInstrumentName)
{
    const juce::String section = "form caption(\"Caption8\"), text(\"ab\")\n"
                                 "groupbox bounds(0, 0, 100, 100), plant(\"GUIabst_1\"), preset(\"p1\")\n"
                                 "RSLIDER bounds(10, 10, 50, 50), channel(\"gain\"), \\\n"
                                 "   range(0, 1, 0.5)\n"
                                 "}\n"
                                 "xypad bounds(0, 0, 200, 200), channel(\"px\", \"py\"), rangex(0, 10, 2), rangey(0, 20, 3)\n"
                                 "hslider bounds(0, 0, 10, 10), channel(\"after\"), range(0, 1, 0)\n"
                                 "/*\nhslider channel(\"hidden\")\n*/\n"
                                 "multitab bounds(0, 0, 10, 10)\n"
                                 "label text(\"multitab word\")\n";
    Instrument instrument (makeCsd ("-n -d", "ksmps = 16\nnchnls = 1\ninstr 1\nendin\n", "f0 1", section));
    auto& processor = *instrument.processor;

    EXPECT_EQ (processor.getName(), "Caption8");
    // These are the form, the groupbox and the multitab. The label is missing because its text
    // contains the word multitab.
    ASSERT_EQ (processor.getLayoutDescriptionCount(), 3);
    EXPECT_EQ (processor.getLayoutDescription (2).getStringAttribute ("type"), "multitab");

    // The slider in the plant, the two halves of the xypad and the slider after them; the one
    // inside the comment is not read.
    ASSERT_EQ (processor.getInteractiveDescriptionCount(), 4);
    auto& gain = processor.getInteractiveDescription (0);
    EXPECT_EQ (gain.getStringAttribute ("channel"), "gain");
    EXPECT_EQ (gain.getNumberAttribute ("value"), 0.5f);
    // The slider stands between the groupbox and the closing brace, so it takes over the plant
    // name and the preset given there.
    EXPECT_EQ (gain.getStringAttribute ("reltoplant"), "GUIabst_1");
    EXPECT_EQ (gain.getStringAttribute ("preset"), "p1");

    // One xypad line becomes two neighbouring descriptions, X first, each with its own channel and
    // range: rangex(0, 10, 2) gives a maximum of 10 and a value of 2, rangey(0, 20, 3) gives 20
    // and 3.
    auto& padX = processor.getInteractiveDescription (1);
    auto& padY = processor.getInteractiveDescription (2);
    EXPECT_EQ (padX.getStringAttribute ("xyChannel"), "X");
    EXPECT_EQ (padX.getStringAttribute ("channel"), "px");
    EXPECT_EQ (padX.getNumberAttribute ("max"), 10.0f);
    EXPECT_EQ (padX.getNumberAttribute ("value"), 2.0f);
    EXPECT_EQ (padY.getStringAttribute ("xyChannel"), "Y");
    EXPECT_EQ (padY.getStringAttribute ("channel"), "py");
    EXPECT_EQ (padY.getNumberAttribute ("max"), 20.0f);
    EXPECT_EQ (padY.getStringAttribute ("name"), padX.getStringAttribute ("name") + "dummy");
    // The brace has ended the plant, so this slider belongs to none.
    EXPECT_EQ (processor.getInteractiveDescription (3).getStringAttribute ("reltoplant"), "");
    EXPECT_TRUE (processor.isTimerRunning());

    // Every value went to its channel.
    EXPECT_EQ (processor.getCsoundObject()->GetChannel ("py"), 3.0);

    // A second reading replaces both lists.
    processor.loadWidgetDescriptions ("form caption(\"a\"), text(\"b\")\n</Veltrim>");
    // The name is set anew as well: Caption8 does not survive the second reading, and this form's
    // one-letter caption and text leave the default name.
    EXPECT_EQ (processor.getName(), "Untitled Veltrim Patch!");
    EXPECT_EQ (processor.getLayoutDescriptionCount(), 1);
    EXPECT_EQ (processor.getInteractiveDescriptionCount(), 0);
}

TEST (InstrumentSectionReader, NativeLineDescribesCsoundsControlInputChannels)
{
    // After the name, chn_k takes the direction (1 input, 2 output, 3 both), a type, and then the
    // default, minimum and maximum. The meter is output only, so it gets no description.
    const juce::String orchestra = "ksmps = 16\nnchnls = 1\n"
                                   "chn_k \"cutoff\", 1, 2, 0.5, 0, 1\n"
                                   "chn_k \"drive\", 1, 2, 1, 0, 4\n"
                                   "chn_k \"meter\", 2\n"
                                   "instr 1\nendin\n";
    const juce::String section = "form caption(\"Synth\")\nlabel text(\"a\")\nform native(\"yes\")\nhslider channel(\"never\")";
    Instrument instrument (makeCsd ("-n -d", orchestra, "f0 1", section));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);

    EXPECT_TRUE (processor.usesGenericEditor());
    EXPECT_EQ (processor.getName(), "Test Plugin");
    // The form and the label ahead of the native line are listed. The hslider behind it is not,
    // and both interactive descriptions come from the orchestra's channels.
    EXPECT_EQ (processor.getLayoutDescriptionCount(), 2);
    ASSERT_EQ (processor.getInteractiveDescriptionCount(), 2);

    auto& cutoff = processor.getInteractiveDescription (0);
    EXPECT_EQ (cutoff.getStringAttribute ("channel"), "cutoff");
    EXPECT_EQ (cutoff.getNumberAttribute ("min"), 0.0f);
    EXPECT_EQ (cutoff.getNumberAttribute ("max"), 1.0f);
    EXPECT_EQ (cutoff.getNumberAttribute ("value"), 0.5f);
    EXPECT_EQ (processor.getInteractiveDescription (1).getNumberAttribute ("value"), 1.0f);
    EXPECT_EQ (processor.getInteractiveDescription (1).getNumberAttribute ("sliderRange"), 4.0f);

    // A processor without an instrument has no channels to describe, so the native line gives it
    // no parameters and leaves its name as it was.
    VeltrimPluginAudioProcessor idle ("");
    idle.setInstrumentName ("kept");
    idle.loadWidgetDescriptions ("form native(\"yes\")");
    EXPECT_EQ (idle.getInteractiveDescriptionCount(), 0);
    EXPECT_EQ (idle.getName(), "kept");
}

TEST (InstrumentSectionReader, NativeParametersAreControlChannelsThatStartAtTheirDefaults)
{
    // Csound's channel types: control 1, audio 2, string 3 (both low bits), then the direction
    // flags. Only control input channels become parameters, and each starts at its default in
    // Csound too, so the exchange reads back what the widget shows.
    const juce::String orchestra = "ksmps = 16\nnchnls = 1\n"
                                   "chn_S \"title\", 1\n"
                                   "chn_k \"cut\", 1, 2, 1000, 20, 20000\n"
                                   "chn_S \"label\", 3\n"
                                   "chn_a \"bus\", 1\n"
                                   "chn_k \"low\", 3, 2, 0.25, 0, 1\n"
                                   "instr 1\nendin\n";
    Instrument instrument (makeCsd ("-n -d", orchestra, "f0 1", "form native(\"yes\")"));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);

    // Parameter indexes count only the channels that qualify. The strings and the audio bus fall
    // out by type, and low stays in because direction 3 includes input.
    ASSERT_EQ (processor.getInteractiveDescriptionCount(), 2);
    EXPECT_EQ (processor.getParameterName (0), "cut");
    EXPECT_EQ (processor.getParameterName (1), "low");

    // Parameters carry the channel's own value and not one scaled to 0 to 1, so cut reads 1000.
    const double expected[] = { 1000.0, 0.25 };

    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (processor.getParameterName (i));
        EXPECT_EQ (processor.getParameter (i), (float) expected[i]);
        // Nothing has been rendered yet, so a default found here was put into Csound without the
        // help of an exchange.
        EXPECT_EQ (processor.getCsoundObject()->GetChannel (processor.getParameterName (i).toRawUTF8()), expected[i]);
    }

    // Two exchanges (periods 2 and 14) later the values are still the defaults.
    instrument.render (4, 64);
    // Four blocks of 64 samples at ksmps = 16 are 16 periods, which takes in both exchanges.
    EXPECT_EQ (processor.getParameter (0), 1000.0f);
    EXPECT_EQ (processor.getParameter (1), 0.25f);
}
