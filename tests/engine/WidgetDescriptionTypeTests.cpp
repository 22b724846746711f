/*
 * Checks the state of a WidgetDescription straight after it is built from a line of text. A table
 * of rows drives the first test: it lays each row's values over a set of common ones and compares
 * the result with what the getters return. The remaining tests build descriptions from lines whose
 * first word is no type, from an empty line, and from a line with identifiers that is then copied
 * and changed. Nothing is shared between tests except constants, so they can run in any order.
 */
#include <engine/description/WidgetDescription.h>
#include <gtest/gtest.h>

#include <map>

namespace
{
    // Colours are text holding eight hex digits with alpha first, so "ff00ff00" is opaque green.
    const char* const white = "ffffffff";
    const char* const lime = "ff00ff00";
    const char* const black = "ff000000";
    const char* const cornflowerBlue = "ff6495ed";
    const char* const midGrey = "ffa0a0a0";
    // The only translucent value here: alpha 64 hex is 100 of 255, about 0.39.
    const char* const surface = "644b555a";

    // The rows are filled by position, so a field moved or inserted here has to be moved or
    // inserted in every row too. A row holds only what differs from the common values listed in
    // the first test.
    struct TypeCase
    {
        const char* word;
        // The size comes before the position, the reverse of juce::Rectangle's order.
        float width, height, left, top;
        // Some types append the index and some keep the bare word: "label" becomes "label7", while
        // "form" stays "form".
        const char* name; // for index 7
        const char* channel;
        // { "" } means one empty item, not an empty list. The number of empty strings matters: a
        // filebutton must have three and a checkbox two.
        std::vector<const char*> items;
        std::map<juce::String, float> numbers; // further defaults
        // Just the keys listed are compared, so a text default that a row leaves out is not
        // noticed.
        std::map<juce::String, juce::String> strings;
        // This list is complete, unlike the texts: a colour key missing here has to read "0",
        // apart from "fill".
        std::map<juce::String, juce::String> colours;
    };

    std::map<juce::String, juce::String> slider (const char* kind)
    {
        return { { "kind", kind } };
    }

    // The slider constants have to stay above the table. Objects in one source file are
    // initialised in the order they are defined, and the rows copy these maps.
    const std::map<juce::String, float> sliderNumbers { { "max", 100 }, { "textbox", 0 } };
    const std::map<juce::String, juce::String> sliderColours { { "colour", white }, { "tracker", lime } };

    // clang-format off
    const TypeCase typeCases[] = {
        { "hslider", 150, 50, 10, 10, "hslider7", "hslider", { "" }, sliderNumbers, slider ("horizontal"), sliderColours },
        { "vslider", 50, 150, 10, 10, "vslider7", "vslider", { "" }, sliderNumbers, slider ("vertical"), sliderColours },
        { "rslider", 60, 60, 10, 10, "rslider7", "rslider", { "" }, sliderNumbers, slider ("rotary"), sliderColours },
        { "source", 400, 240, 10, 10, "source", "", { "" }, {}, {}, {} },
        { "infobutton", 600, 440, 10, 10, "infobutton", "", { "" }, {}, {}, {} },
        { "directorylist", 600, 440, 10, 10, "directorylist", "", { "" }, {}, {}, {} },
        { "patmatrix", 400, 240, 10, 10, "patmatrix", "", { "" }, { { "noSteps", 8 }, { "rCtrls", 0 } },
          { { "caption", "Pattern Matrix" } }, {} },
        { "filebutton", 80, 40, 10, 10, "filebutton7", "filebuttonchan", { "", "", "" }, { { "max", 1 } }, {}, {} },
        { "button", 80, 40, 10, 10, "button7", "buttonchan", { "", "", "" }, { { "max", 1 } }, {}, {} },
        { "checkbox", 100, 22, 10, 10, "checkbox7", "checkchan", { "", "" }, { { "max", 1 } },
          { { "shape", "square" } }, { { "colour", lime } } },
        { "combobox", 80, 22, 10, 10, "combobox7", "combochan", { "Item 1", "Item 2", "Item 3", "Item 4", "Item 5" },
          { { "min", 1 }, { "value", 1 }, { "max", 1 } }, {}, {} },
        { "label", 100, 16, 10, 10, "label7", "label", { "" }, {}, { { "beveltype", "none" }, { "text", "hello" } },
          { { "colour", midGrey }, { "fontcolour", midGrey } } },
        { "multitab", 100, 16, 10, 10, "multitab7", "multitab", { "", "Tab 1" }, {}, {},
          { { "colour", midGrey }, { "fontcolour", midGrey } } },
        { "soundfiler", 300, 200, 10, 10, "soundfiler7", "soundfiler", { "" }, {}, {},
          { { "colour", lime }, { "fontcolour", midGrey } } },
        { "snapshot", 200, 20, 10, 10, "snapshot7", "snapshot", { "One", "Two", "Three", "Four" },
          { { "min", 1 }, { "value", 1 } }, { { "text", "Snap" } }, { { "colour", midGrey }, { "fontcolour", white } } },
        { "image", 160, 120, 10, 10, "image7", "image", { "" }, { { "line", 2 }, { "button", 0 } },
          { { "beveltype", "none" }, { "shape", "rounded" } },
          { { "colour", white }, { "fontcolour", white }, { "outline", black } } },
        { "groupbox", 80, 22, 10, 10, "groupbox7", "", { "" }, { { "line", 1 }, { "button", 0 } }, {},
          { { "colour", surface } } },
        { "line", 180, 2, 10, 10, "line7", "", { "" }, {}, {}, {} },
        { "transport", 100, 40, 0, 0, "transport7", "", { "" }, {}, {}, {} },
        { "csoundoutput", 400, 200, 10, 10, "csoundoutput7", "", { "" }, {}, {}, { { "colour", white } } },
        { "vumeter", 400, 200, 10, 10, "vumeter7", "", { "" }, {}, {}, { { "colour", white } } },
        { "table", 400, 200, 10, 10, "table7", "", { "" }, { { "value", 1 }, { "tableNum", 1 } }, {},
          { { "colour", lime } } },
        { "pvsview", 400, 200, 10, 10, "pvsview7", "", { "" },
          { { "value", 1 }, { "tableNum", 1 }, { "fftSize", 1024 }, { "overlapSize", 256 }, { "winSize", 1024 } }, {},
          { { "colour", white } } },
        { "xypad", 200, 200, 10, 10, "xypad7", "", { "" },
          { { "minX", 0 }, { "maxX", 200 }, { "minY", 0 }, { "maxY", 200 }, { "valueX", 0 }, { "valueY", 0 },
            { "decimalPlaces", 2 } },
          { { "xChannel", "xypadchanX" }, { "yChannel", "xypadchanY" } },
          { { "colour", lime }, { "fontcolour", cornflowerBlue } } },
        { "keyboard", 400, 100, 10, 10, "keyboard7", "", { "" }, { { "value", 60 } }, {}, {} },
        { "form", 600, 300, 10, 10, "form", "", { "" }, {}, {}, {} },
        { "hostbpm", 0, 0, 0, 0, "hostbpm", "", { "" }, {}, {}, {} },
        { "hostppqpos", 0, 0, 0, 0, "hostppqpos", "", { "" }, {}, {}, {} },
        { "hostplaying", 0, 0, 0, 0, "hostplaying", "", { "" }, {}, {}, {} },
        { "hostrecording", 0, 0, 0, 0, "hostrecording", "", { "" }, {}, {}, {} },
        { "hosttime", 0, 0, 0, 0, "hosttime", "", { "" }, {}, {}, {} },
    };
    // clang-format on
}

TEST (WidgetDescriptionTypes, EveryTypeWordAppliesItsDefaults)
{
    for (const auto& c : typeCases)
    {
        SCOPED_TRACE (c.word);
        // The line is the bare type word with no identifiers, so each value read below is a
        // default. The 7 is what shows up in names such as "hslider7".
        const WidgetDescription d (c.word, 7);

        EXPECT_EQ (d.getStringAttribute ("type"), juce::String (c.word));
        EXPECT_EQ (d.getStringAttribute ("name"), juce::String (c.name));
        EXPECT_EQ (d.getStringAttribute ("channel"), juce::String (c.channel));
        EXPECT_EQ (d.getBoundsRect(), juce::Rectangle<int> ((int) c.left, (int) c.top, (int) c.width, (int) c.height));

        // Array equality compares length and order as well as text, so a missing empty item fails
        // too.
        juce::StringArray expectedItems;
        for (auto* item : c.items)
            expectedItems.add (item);
        EXPECT_EQ (d.getItems(), expectedItems);

        // Default channel names go to "channel" only; the channel list is what the line names.
        EXPECT_EQ (d.getNumChannels(), 0);

        // Common values unless the type's defaults say otherwise.
        std::map<juce::String, float> numbers { { "min", 0 }, { "max", 1 }, { "value", 0 }, { "midichan", -99 }, { "midictrl", -99 }, { "sliderSkew", 1 }, { "alpha", 1 }, { "scaleX", 1 }, { "scaleY", 1 }, { "sliderRange", 1 } };
        // Assigning through the key either replaces a common value or adds a new one. For
        // "hslider", "max" goes from 1 to 100 and "textbox" joins the map with 0.
        for (const auto& [key, number] : c.numbers)
            numbers[key] = number;

        for (const auto& [key, number] : numbers)
            EXPECT_FLOAT_EQ (d.getNumberAttribute (key), number) << key;

        // Checked outside the map, so no row can give its type another increment.
        EXPECT_FLOAT_EQ (d.getNumberAttribute ("sliderIncr"), 0.01f);

        for (const auto& [key, text] : c.strings)
            EXPECT_EQ (d.getStringAttribute (key), text) << key;

        // "fill" is the one colour with a common default; a row could replace it in the loop
        // below.
        std::map<juce::String, juce::String> colours { { "fill", cornflowerBlue } };
        for (const auto& [key, text] : c.colours)
            colours[key] = text;

        // Walking the class's own key list, not the row's, is what catches a colour default that a
        // row does not mention. In turn, a row's colour is compared only if its key is in that
        // list.
        for (const auto& key : WidgetDescription::getColourAttributeKeys())
        {
            const auto found = colours.find (key);
            EXPECT_EQ (d.getColourAttribute (key), found != colours.end() ? found->second : juce::String ("0")) << key;
        }
    }
}

TEST (WidgetDescriptionTypes, UnknownTypeWordsApplyOnlyTheCommonValues)
{
    // Type words are case-sensitive; a leading space gives an empty first token.
    for (auto* line : { "Hslider bounds(1, 2, 3, 4)", " hslider bounds(1, 2, 3, 4)", "slider bounds(1, 2, 3, 4)" })
    {
        SCOPED_TRACE (line);
        // Index 3 would end a default name if the word were recognised, but the name stays empty.
        const WidgetDescription d (line, 3);

        // The unknown word is not kept: "Hslider" reads back as an empty type.
        EXPECT_EQ (d.getStringAttribute ("type"), juce::String());
        EXPECT_EQ (d.getStringAttribute ("name"), juce::String());
        EXPECT_EQ (d.getStringAttribute ("channel"), juce::String());
        // 1 is the common maximum. A reading of 100 would mean the word had been taken for a
        // slider after all.
        EXPECT_FLOAT_EQ (d.getNumberAttribute ("max"), 1.0f);
        EXPECT_EQ (d.getItems(), juce::StringArray (""));
        EXPECT_EQ (d.getBoundsRect(), juce::Rectangle<int> (1, 2, 3, 4)); // identifiers still parsed
    }
}

TEST (WidgetDescriptionTypes, FieldsWithoutAStartingValueReadAsZero)
{
    // An empty line has neither type nor identifiers. Several of these keys do get a value from a
    // type, such as "line", which is 2 for "image", so the line must stay empty for the zeros to
    // hold.
    const WidgetDescription d ("", 0);

    for (auto* key : { "minX", "minY", "maxX", "maxY", "comboRange", "fftSize", "overlapSize", "winSize",
                       "noOfMenus", "onoff", "xypadRangeX", "xypadRangeY", "noSteps", "pvsChannel", "line",
                       "linkTo", "valueX", "valueY", "maxitems", "rCtrls", "lineIsVertical", "tableNum",
                       "textbox", "button", "paramIndex", "width", "height", "top", "left" })
        EXPECT_EQ (d.getNumberAttribute (key), 0.0f) << key;
}

TEST (WidgetDescriptionTypes, CopiesAreIndependent)
{
    // The third number of range is the starting value, which is why "value" reads 5 below.
    WidgetDescription original ("rslider channel(\"a\", \"b\") range(0, 10, 5)", 1);
    auto copy = original;

    // The three changes touch a number, a text list and the table values, so a copy that shared
    // any of these with the original would show up below.
    copy.setNumberAttribute ("value", 9.0f);
    copy.setStringListValue ("channel", 0, "z");
    copy.addTableValue();

    EXPECT_FLOAT_EQ (original.getNumberAttribute ("value"), 5.0f);
    EXPECT_EQ (original.getChannel (0), juce::String ("a"));
    EXPECT_FLOAT_EQ (copy.getNumberAttribute ("value"), 9.0f);
    EXPECT_EQ (copy.getChannel (0), juce::String ("z"));
    // With no table value added, index 0 reads 0; the entry that addTableValue appends reads -1.
    // The two results tell the original from the copy.
    EXPECT_EQ (original.getTableValue (0), 0.0f);
    EXPECT_EQ (copy.getTableValue (0), -1.0f);

    // Assignment onto an existing object is tested as well as copy construction: the 5 has to give
    // way to 9.
    original = copy;
    EXPECT_FLOAT_EQ (original.getNumberAttribute ("value"), 9.0f);
}
