/*
 * Checks what the parser makes of a line of widget text, driven mostly by tables that pair a line
 * with the fields it should produce. A line goes in through the constructor, which first gives the
 * widget type its defaults, and results are read back through the same getters other code uses. A
 * field the line doesn't set, or sets with too few arguments, is therefore expected to show its
 * default. Many rows pin results that look odd, such as an identifier found inside another's text,
 * so a parser change that breaks a row changes how existing lines are read.
 */
#include <engine/description/WidgetDescription.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace
{
    // Compared letter for letter with the "debugmessage" attribute, so it has to match the
    // parser's text exactly.
    const char* const sizeWarning = "WARNING: Not enough paramters passed to size(): usage pos(width, height\")";

    // One line and what it should produce. The maps name just the fields worth checking for that
    // line; a field left out is not checked, whatever its value.
    struct ParseCase
    {
        // Identifiers are not handled in the order they are written. In the row with an unclosed
        // caption(, kind("k") stands before it and is still unread when parsing stops, so "kind"
        // keeps "rotary". Likewise bounds() wins over size() even when size() comes first.
        const char* line;
        // 1 when parsing ran to its end, 0 when it stopped early. A stop keeps what was read so
        // far: with items() empty, bounds, range and channel are set, but shape and tracker keep
        // their defaults. A warning about too few arguments is not a stop and still gives 1.
        int result; // of parseIdentifiers
        // Keyed by getter name, so framesize(2048) is checked as "winSize". Some values are
        // derived: scale(200, 100) on an 80 by 20 groupbox gives 200 / 80 = 2.5 and 100 / 20 = 5,
        // range(-1.5, 2, ...) gives a sliderRange of 3.5, and bounds() with three numbers reuses
        // the width 30 as the height.
        std::map<juce::String, float> numbers;
        // Read through the trimming getter, so " Synth " is expected as "Synth". Quotes don't
        // protect commas or brackets: caption("bounds(1, 2, 3, 4)") is cut at its first comma and
        // leaves "bounds(1".
        std::map<juce::String, juce::String> strings;
        // ARGB in hex without leading zeros. textcolour(1, 2, 3, 4) has alpha 4 and reads
        // "4010203"; colour(300, 0, 0, 128) keeps the low 8 bits of 300, which is 44 or 2c, and
        // reads "802c0000".
        std::map<juce::String, juce::String> colours;
        // Written as {} in a row it holds no value and the items aren't checked, while
        // juce::StringArray() demands an empty list. Items keep the space after a comma, as in "
        // b", and a single text is stored twice.
        std::optional<juce::StringArray> items;
        // Follows the same rule for {} as items. Unlike items, channels are trimmed. The xypad row
        // keeps just the first name in this list and puts the first two in "xChannel" and
        // "yChannel"; the hslider row whose channel is "myxypad" does the same.
        std::optional<juce::StringArray> channels;
    };

    // clang-format off
    const ParseCase parseCases[] = {
        { "hslider bounds(10, 20, 30, 40)", 1,
          { { "left", 10 }, { "top", 20 }, { "width", 30 }, { "height", 40 }, { "min", 0 }, { "max", 100 }, { "value", 0 } },
          { { "type", "hslider" }, { "name", "hslider3" }, { "channel", "hslider" }, { "kind", "horizontal" },
            { "initBoundsText", "bounds(10, 20, 30, 40)" } }, {}, {}, {} },

        // Items and texts: untrimmed tokens, a single token twice.
        { "button text(\"Play\")", 1, { { "comboRange", 1 } }, { { "text", "Play" } }, {},
          juce::StringArray ("Play", "Play"), {} },
        { "combobox items(\"a\", \"b\", \"c\")", 1, { { "comboRange", 2 }, { "max", 1 }, { "min", 1 } },
          { { "text", "a" } }, {}, juce::StringArray ("a", " b", " c"), {} },
        { "combobox items(\"\")", 1, { { "comboRange", 0 } }, { { "text", "" } }, {}, juce::StringArray(), {} },

        // "size(" is found inside "fftsize(" first.
        { "pvsview fftsize(1024) size(400, 300)", 1, { { "width", 400 }, { "height", 200 }, { "fftSize", 1024 } },
          { { "debugmessage", sizeWarning }, { "size", "" } }, {}, {}, {} },
        { "image size(400, 300) bounds(1, 2, 3, 4)", 1, { { "width", 3 }, { "height", 4 } },
          { { "size", "size(400, 300)" } }, {}, {}, {} },
        { "image size(400, 300)", 1, { { "width", 400 }, { "height", 300 } }, { { "size", "size(400, 300)" } }, {}, {}, {} },

        // Colours: RGB, RGBA with low 8 bits, names, and counts that change nothing.
        { "rslider colour(255, 0, 0)", 1, {}, {}, { { "colour", "ffff0000" } }, {}, {} },
        { "rslider colour(\"red\")", 1, {}, {}, { { "colour", "ffff0000" } }, {}, {} },
        { "rslider colour(10, 20)", 1, {}, {}, { { "colour", "ffffffff" } }, {}, {} },
        { "rslider colour(1, 2, 3, 4, 5)", 1, {}, {}, { { "colour", "ffffffff" } }, {}, {} },
        { "rslider colour(300, 0, 0, 128)", 1, {}, {}, { { "colour", "802c0000" } }, {}, {} },
        { "rslider colour(\"nosuchcolour\")", 1, {}, {}, { { "colour", "ffffffff" } }, {}, {} },
        { "label fontcolour(\"blue\") fill(0, 0, 255) outline(\"red\") textcolour(1, 2, 3, 4)", 1, {}, {},
          { { "fontcolour", "ff0000ff" }, { "colour", "ffa0a0a0" }, { "fill", "ff0000ff" }, { "outline", "ffff0000" },
            { "textcolour", "4010203" } }, {}, {} },
        { "rslider tracker(0)", 1, {}, {}, { { "tracker", "ffffff" } }, {}, {} },
        { "rslider tracker(\"\")", 1, {}, {}, { { "tracker", "ffffff" } }, {}, {} },
        { "rslider tracker(\"blue\")", 1, {}, {}, { { "tracker", "ff0000ff" } }, {}, {} },

        // Geometry.
        { "rslider bounds(10, 20, 30)", 1, { { "left", 10 }, { "top", 20 }, { "width", 30 }, { "height", 30 } }, {}, {}, {}, {} },
        { "rslider bounds(1, 2)", 1, { { "left", 10 }, { "width", 60 } },
          { { "debugmessage", "WARNING: Not enough paramters passed to bounds(): usage pos(top, left width, height\")" } },
          {}, {}, {} },
        { "rslider pos(1, 2) bounds(3, 4, 5, 6)", 1, { { "left", 3 }, { "top", 4 } }, { { "pos", "pos(1, 2)" } }, {}, {}, {} },
        { "rslider BOUNDS(5, 6, 7, 8)", 1, { { "left", 5 }, { "height", 8 } }, {}, {}, {}, {} },
        { "rslider bounds(a, b, c, d)", 1, { { "left", 0 }, { "top", 0 }, { "width", 0 }, { "height", 0 } }, {}, {}, {}, {} },
        { "groupbox bounds(0, 0, 80, 20) scale(200, 100)", 1, { { "scaleX", 2.5f }, { "scaleY", 5 } }, {}, {}, {}, {} },
        { "hostbpm scale(200, 100)", 1, { { "scaleX", 1 }, { "scaleY", 1 } }, {}, {}, {}, {} },   // no width: no factor

        // Ranges: precedence over min/max/value, skew, step, decimal places.
        { "rslider min(5) max(6) value(7) range(0, 10, 2)", 1,
          { { "min", 0 }, { "max", 10 }, { "value", 2 }, { "sliderRange", 10 }, { "decimalPlaces", 0 } }, {}, {}, {}, {} },
        { "rslider range(0, 1, 0.5, 1, 0.01)", 1,
          { { "sliderIncr", 0.01f }, { "sliderSkew", 1 }, { "decimalPlaces", 2 }, { "value", 0.5f } }, {}, {}, {}, {} },
        { "rslider range(0, 1000, 0.5)", 1, { { "decimalPlaces", 0 } }, {}, {}, {}, {} },
        { "rslider range(-1.5, 2, 0, 0.25)", 1, { { "decimalPlaces", 1 }, { "sliderSkew", 0.25f }, { "sliderRange", 3.5f } },
          {}, {}, {}, {} },
        { "rslider range(0, 1, 0.12345678901234)", 1, { { "decimalPlaces", 8 } }, {}, {}, {}, {} },
        { "rslider range(0, 1)", 1, { { "min", 0 }, { "max", 100 } },
          { { "debugmessage", "WARNING: Not enough paramters passed to range(): usage range(minx, max, value, incr\")" } },
          {}, {}, {} },
        { "xypad range(0, 1, 0.5, 1, 0.01) rangex(0, 10, 5, 3) rangey(-1, 1, 0)", 1,
          { { "decimalPlaces", 3 }, { "minX", 0 }, { "maxX", 10 }, { "valueX", 5 }, { "xypadRangeX", 10 },
            { "minY", -1 }, { "maxY", 1 }, { "xypadRangeY", 2 } }, {}, {}, {}, {} },

        // Channels.
        { "rslider channel(\" a \", \"b\") chans(\"c\")", 1, { { "channels", 3 } }, { { "channel", "c" } }, {}, {},
          juce::StringArray ("a", "b", "c") },
        { "hslider channel(\"myxypad\", \"b\", \"c\")", 1, {},
          { { "channel", "myxypad" }, { "xChannel", "myxypad" }, { "yChannel", "b" } }, {}, {},
          juce::StringArray ("myxypad") },
        { "xypad channel(\"x\", \"y\", \"z\")", 1, {}, { { "xChannel", "x" }, { "yChannel", "y" } }, {}, {},
          juce::StringArray ("x") },
        { "vumeter channel(\"l\", \"r\")", 1, {}, { { "channel", "l" } }, {}, {}, juce::StringArray ("l", "r") },

        // Stops: an empty content, a missing ")", a ";" inside quotes.
        { "rslider bounds(1, 2, 3, 4) range(0, 5, 2) channel(\"c\") items() shape(\"round\") tracker(\"red\")", 0,
          { { "width", 3 }, { "max", 5 } }, { { "channel", "c" }, { "shape", "" } }, { { "tracker", "ff00ff00" } },
          juce::StringArray (""), {} },
        { "rslider range(0, 5, 2) kind(\"k\") caption(\"x\"", 0, { { "max", 5 } }, { { "kind", "rotary" }, { "caption", "" } },
          {}, {}, {} },
        { "rslider bounds(1, 2, 3, 4) caption(\"a;b\")", 0, { { "width", 3 } }, { { "caption", "" } }, {}, {}, {} },
        { "rslider bounds(1, 2, 3, 4) ; channel(\"x\")", 1, {}, { { "channel", "rslider" } }, {}, {}, juce::StringArray() },

        // The empty entries at the end of the table need a ")" somewhere in the line.
        { "hostbpm", 0, {}, { { "type", "hostbpm" } }, {}, {}, {} },

        // Identifiers are found anywhere, even inside another's text.
        { "rslider caption(\"bounds(1, 2, 3, 4)\")", 1, { { "left", 1 }, { "height", 4 } }, { { "caption", "bounds(1" } },
          {}, {}, {} },

        // Numbers of all kinds.
        { "rslider midiCtrl(1, 7)", 1, { { "midichan", 1 }, { "midictrl", 7 } }, {}, {}, {}, {} },
        { "rslider midictrl(3)", 1, { { "midichan", -99 } },
          { { "debugmessage", "WARNING: Not enough paramters passed to midiCtrl(): usage midiCtrl(midiChan, midiCtrl\")" } },
          {}, {}, {} },
        { "patmatrix rctrls(7) steps(16)", 1, { { "rCtrls", 5 }, { "noSteps", 16 } }, {}, {}, {}, {} },
        { "patmatrix rctrls(3)", 1, { { "rCtrls", 3 } }, {}, {}, {}, {} },
        { "rslider textbox(1.9) alpha(0.5) master(2.7) tab(3) popup(4) line(2.5)", 1,
          { { "textbox", 1 }, { "alpha", 0.5f }, { "masterSnap", 2 }, { "tabbed", 3 }, { "button", 4 }, { "line", 2.5f } },
          {}, {}, {}, {} },
        { "pvsview overlap(128) framesize(2048) pvschan(2)", 1,
          { { "overlapSize", 128 }, { "winSize", 2048 }, { "pvsChannel", 2 } }, {}, {}, {}, {} },
        { "table tablenumbers(4, 5, 6)", 1, { { "tableNum", 4 } }, {}, {}, {}, {} },
        { "rslider textbox(1e30)", 1, { { "textbox", 2147483647.0f } }, {}, {}, {}, {} },   // clamped, not overflowed

        // Texts.
        { "form caption(\" Synth \") pluginid(\" Abcd \") author(\"Me\") native(\"yes\")", 1, {},
          { { "caption", "Synth" }, { "pluginID", "Abcd" }, { "author", "Me" }, { "native", "yes" } }, {}, {}, {} },
        { "directorylist populate(\"*.wav\", \"/tmp/sounds\") file(\"x.wav\") plant(\"p\") name(\"n\")", 1, {},
          { { "fileType", "*.wav" }, { "workingDir", "/tmp/sounds" }, { "file", "x.wav" }, { "plant", "p" },
            { "plantText", "plant(\"p\")" }, { "name", "n" } }, {}, {}, {} },
        { "multitab tabs(\"a\", \"b\") tabpage(\"two\")", 1, {}, { { "tabpage", "two" } }, {},
          juce::StringArray ("a", " b"), {} },
        { "snapshot preset(\"p1\") shape(\"round\") kind(\"k\")", 1, {},
          { { "preset", "p1" }, { "shape", "round" }, { "kind", "k" } }, {}, {}, {} },
    };
    // clang-format on
}

// Each line is parsed twice: by the constructor, for the fields, and by a direct call, for the
// result code that a constructor can't return.
TEST (WidgetDescriptionParser, LinesGiveTheirFields)
{
    for (const auto& c : parseCases)
    {
        SCOPED_TRACE (c.line);
        // The 3 ends up in the default name, which is why the first row expects "hslider3".
        const WidgetDescription d (c.line, 3);

        // Starts from an empty line and so lacks the widget's defaults; nothing but its return
        // value is compared.
        WidgetDescription probe ("", 0);
        EXPECT_EQ (probe.parseIdentifiers (c.line), c.result);

        for (const auto& [key, number] : c.numbers)
            EXPECT_FLOAT_EQ (d.getNumberAttribute (key), number) << key;

        for (const auto& [key, text] : c.strings)
            EXPECT_EQ (d.getStringAttribute (key), text) << key;

        for (const auto& [key, text] : c.colours)
            EXPECT_EQ (d.getColourAttribute (key), text) << key;

        // Tests whether the row holds a list at all, not whether that list is empty.
        if (c.items)
        {
            EXPECT_EQ (d.getItems(), *c.items);
        }

        if (c.channels)
        {
            EXPECT_EQ (d.getChannels(), *c.channels);
        }
    }
}

// The colour list takes each comma-separated token as a colour name, apart from the "colour"
// attribute, which reads the tokens together. In colour(255, 0, 0) no token is a name, so the list
// gets three whites, while the attribute is red, "ffff0000".
TEST (WidgetDescriptionParser, ColourTextsAreCollectedPerToken)
{
    struct Case
    {
        const char* line;
        // One entry per token, in order. An empty {} means that colour("") adds no entry at all.
        juce::StringArray colours;
    };

    // clang-format off
    const Case cases[] = {
        { "rslider colour(255, 0, 0)", { "ffffffff", "ffffffff", "ffffffff" } },
        { "rslider colour(\"red\")", { "ffff0000" } },
        { "rslider colour(10, 20)", { "ffffffff", "ffffffff" } },
        { "rslider colour(\"\")", {} },
        { "rslider bounds(1, 2, 3, 4),colours(\"red\", \" blue \")", { "ffff0000", "ff0000ff" } },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        const WidgetDescription d (c.line, 0);
        // Stops the whole test on a wrong count, since comparing entry by entry would then mean
        // little.
        ASSERT_EQ (d.getNumColours(), c.colours.size()) << c.line;

        for (int i = 0; i < c.colours.size(); ++i)
            EXPECT_EQ (d.getColourText (i), c.colours[i]) << c.line;
    }
}

TEST (WidgetDescriptionParser, KeysTablesAndConfig)
{
    // key() takes one or two names, and the single one is trimmed here.
    const WidgetDescription oneKey ("keyboard key(\" a \")", 0);
    ASSERT_EQ (oneKey.getNumKeys(), 1);
    EXPECT_EQ (oneKey.getKey (0), juce::String ("a"));

    const WidgetDescription twoKeys ("keyboard key(\"a\", \"b\")", 0);
    ASSERT_EQ (twoKeys.getNumKeys(), 2);
    EXPECT_EQ (twoKeys.getKey (1), juce::String ("b"));

    const WidgetDescription threeKeys ("keyboard key(\"a\", \"b\", \"c\")", 0);
    // A third name makes the whole key() be refused: none of the three is stored, and the reason
    // goes to "debugmessage".
    EXPECT_EQ (threeKeys.getNumKeys(), 0);
    EXPECT_EQ (threeKeys.getStringAttribute ("debugmessage"),
               juce::String ("WARNING: Too many parameters passed to key(): usage key(\"key1\", \"key2\"\")"));

    const WidgetDescription tables ("table tablenumbers(4, 5.9, 6)", 0);
    ASSERT_EQ (tables.getNumTableNumbers(), 3);
    EXPECT_EQ (tables.getTableNumber (0), 4);
    // Table numbers are cut to whole numbers, so 5.9 gives 5, not 6.
    EXPECT_EQ (tables.getTableNumber (1), 5);
    EXPECT_EQ (tables.getTableNumber (2), 6);

    const WidgetDescription meter ("vumeter config(1, 2.7, -3)", 0);
    EXPECT_EQ (meter.getConfigArray(), juce::Array<int> (1, 2, -3));
    // The list holds ints but is read as float: 2.7 was cut to 2 when parsed and comes back as
    // 2.0.
    EXPECT_EQ (meter.getIntListValue ("configArray", 1), 2.0f);
}

// The same digits can give different results, as identifiers read numbers in different ways. An
// exponent counts in range(), where 2.5e3 is 2500, but fftsize(2e3) stops at the "e" and gives 2.
TEST (WidgetDescriptionParser, NumbersReadAsTextWithADefinedResultWhateverTheirSize)
{
    constexpr auto inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        const char* line;
        // The getter's name for the field, which may differ from the identifier in the line:
        // master() is read as "masterSnap".
        const char* key;
        // For fftsize(4294967596) the low 32 bits are 4294967596 - 4294967296 = 300. The 23-digit
        // number first saturates at the largest 64-bit value, whose low 32 bits are all ones,
        // hence -1.
        float expected;
    };

    // clang-format off
    const Case cases[] = {
        // Doubles (range): as much of a number as there is, 0 for no number.
        { "rslider range(0, 1, 2.5e3)", "value", 2500.0f },
        { "rslider range(0, 1,  -.5)", "value", -0.5f },
        { "rslider range(0, 1, +3)", "value", 3.0f },
        { "rslider range(0, 1, 5x)", "value", 5.0f },
        { "rslider range(0, 1, abc)", "value", 0.0f },
        { "rslider range(0, 1, 1.5E+2)", "value", 150.0f },
        { "rslider range(0, 1, 7e)", "value", 7.0f },
        { "rslider range(0, 1, 123456789012345678901234567890)", "value", 1.2345679e29f },
        { "rslider range(0, 1, 0.000001e-2)", "value", 1e-8f },
        // Beyond a double: infinite or zero, however long the exponent.
        { "rslider range(0, 1, 0.1e23456789012)", "value", inf },
        { "rslider range(0, 1, 1e400)", "value", inf },
        { "rslider range(-1e99999999999999999999, 1, 0)", "min", -inf },
        { "rslider range(0, 1, 1e-400)", "value", 0.0f },
        { "rslider range(0, 1, 5e-99999999999999)", "value", 0.0f },
        { "rslider range(0, 1, inf)", "value", inf },
        // Floats (value, bounds): beyond a float is infinite.
        { "rslider value(1e39)", "value", inf },
        { "rslider value(-1e39)", "value", -inf },
        { "rslider value(3e38)", "value", 3e38f },
        { "rslider bounds(1e23456789012, 0, 10, 10)", "left", inf },
        // Whole numbers from floats truncate and clamp to the int range.
        { "rslider textbox(-1e400)", "textbox", -2147483648.0f },
        { "vumeter master(1e23456789012)", "masterSnap", 2147483647.0f },
        // Ints read as the C library's atoi: the low 32 bits of a saturated 64-bit number.
        { "pvsview fftsize(4294967596)", "fftSize", 300.0f },
        { "pvsview fftsize(-2147483648)", "fftSize", -2147483648.0f },
        { "pvsview fftsize(99999999999999999999999)", "fftSize", -1.0f },
        { "pvsview fftsize(+12)", "fftSize", 12.0f },
        { "pvsview fftsize(2e3)", "fftSize", 2.0f },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line);
        const WidgetDescription d (c.line, 0);
        const auto number = d.getNumberAttribute (c.key);

        // EXPECT_FLOAT_EQ accepts neighbouring floats and would take the largest finite float for
        // infinity, so infinities are compared exactly.
        if (std::isinf (c.expected))
            EXPECT_EQ (number, c.expected);
        else
            EXPECT_FLOAT_EQ (number, c.expected);
    }

    // Kept out of the table because NaN is unequal to everything, itself included, and both
    // comparisons above would fail.
    EXPECT_TRUE (std::isnan (WidgetDescription ("rslider range(0, 1, nan)", 0).getNumberAttribute ("value")));

    // Colour components wrap as ints do, then keep their low 8 bits: 4294967596 is 300, then 44.
    EXPECT_EQ (WidgetDescription ("rslider colour(4294967596, 0, 0)", 0).getColourAttribute ("colour"), "ff2c0000");
}
