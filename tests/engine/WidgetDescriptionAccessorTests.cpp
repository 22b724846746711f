/*
 * Checks WidgetDescription's keyed and indexed accessors by building a description from a line of
 * widget text, writing through a setter and reading back through a getter. The key tables at the
 * top drive the round-trip tests, so a key added to a setter has to be added there too before it
 * is covered. Other tests pin what a getter falls back to: -9999 for an unknown number key, and an
 * empty string or 0 for an unknown name or an index outside a list. Descriptions are local to each
 * test, so the order of the tests doesn't matter.
 */
#include <engine/description/WidgetDescription.h>
#include <gtest/gtest.h>

namespace
{
    // Every key the number setter accepts, and the field its getter reads back ("frameSize" is
    // written by the setter and read as "winSize").
    // clang-format off
    const std::pair<const char*, const char*> settableNumberKeys[] = {
        { "width", "width" },             { "height", "height" },           { "top", "top" },
        { "left", "left" },               { "min", "min" },                 { "midichan", "midichan" },
        { "midictrl", "midictrl" },       { "max", "max" },                 { "paramIndex", "paramIndex" },
        { "noOfMenus", "noOfMenus" },     { "onoff", "onoff" },             { "value", "value" },
        { "line", "line" },               { "scaleX", "scaleX" },           { "scaleY", "scaleY" },
        { "linkTo", "linkTo" },           { "sliderRange", "sliderRange" }, { "sliderIncr", "sliderIncr" },
        { "xypadRangeY", "xypadRangeY" }, { "xypadRangeX", "xypadRangeX" }, { "maxX", "maxX" },
        { "maxY", "maxY" },               { "minX", "minX" },               { "minY", "minY" },
        { "valueX", "valueX" },           { "valueY", "valueY" },           { "button", "button" },
        { "frameSize", "winSize" },       { "overlapSize", "overlapSize" }, { "pvsChannel", "pvsChannel" },
        { "xyAutoIndex", "xyAutoIndex" }, { "soundfilerIndex", "soundfilerIndex" },
    };
    // clang-format on

    const char* const integerKeys[] = { "paramIndex", "button", "xyAutoIndex", "soundfilerIndex" };

    // clang-format off
    const char* const settableStringKeys[] = {
        "channel", "xyChannel", "yChannel", "xChannel", "name", "text", "type", "shape", "beveltype",
        "caption", "kind", "topitem", "file", "cssetup", "csstdout", "exit", "plant", "preset", "reltoplant",
    };
    // clang-format on

    bool contains (const juce::StringArray& keys, const juce::String& key)
    {
        // The second argument turns on case-insensitive matching, the rule the accessors follow
        // for their keys.
        return keys.contains (key, true);
    }
}

// A write of 12.75 shows whether a field keeps its fraction: a float field reads back 12.75, one
// named in integerKeys reads 12. The second loop walks the getter's own key list, so a key newly
// added to the getter is tested as read only until it also appears in settableNumberKeys.
TEST (WidgetDescriptionAccessors, NumberKeysRoundTripAndReadOnlyKeysStayPut)
{
    // Collects the getter names, because the list is compared with getNumberAttributeKeys() below:
    // the field written as "frameSize" goes by "winSize" there.
    const juce::StringArray settable = []
    { juce::StringArray s; for (auto& k : settableNumberKeys) s.add (k.second); return s; }();
    const juce::StringArray integers (integerKeys, (int) std::size (integerKeys));

    for (const auto& [setKey, getKey] : settableNumberKeys)
    {
        // A new description per key, so that a write landing in the wrong field can't be hidden by
        // an earlier key's write.
        WidgetDescription d ("rslider", 0);
        d.setNumberAttribute (setKey, 12.75f);
        const auto expected = contains (integers, setKey) ? 12.0f : 12.75f;
        EXPECT_FLOAT_EQ (d.getNumberAttribute (getKey), expected) << setKey;

        // Keys are compared without regard to case in both directions.
        d.setNumberAttribute (juce::String (setKey).toUpperCase(), 3.0f);
        // 3 differs from both 12 and 12.75, so an upper-case write that was ignored would leave
        // the old value and fail here. Being whole, it reads the same from integer and float
        // fields.
        EXPECT_FLOAT_EQ (d.getNumberAttribute (juce::String (getKey).toLowerCase()), 3.0f) << setKey;
    }

    // Every getter key outside the setter's list is read only.
    for (const auto& key : WidgetDescription::getNumberAttributeKeys())
    {
        if (contains (settable, key))
            continue;

        WidgetDescription d ("pvsview channel(\"a\")", 0);
        // The starting values differ from key to key, so the write is judged against what the key
        // read before it, not against a fixed number.
        const auto before = d.getNumberAttribute (key);
        d.setNumberAttribute (key, 77.0f);
        EXPECT_FLOAT_EQ (d.getNumberAttribute (key), before) << key;
    }

    WidgetDescription d ("rslider", 0);
    d.setNumberAttribute ("maxItems", 5.0f); // read as "maxitems", never written
    // 0 and not -9999: the getter knows this key, though the setter doesn't.
    EXPECT_EQ (d.getNumberAttribute ("maxItems"), 0.0f);

    // "size" is a key of the string getter, which doesn't make it known to the number getter.
    for (auto* key : { "size", "bogus", "" })
    {
        d.setNumberAttribute (key, 5.0f);
        EXPECT_EQ (d.getNumberAttribute (key), -9999.0f) << key;
    }
    // 60 is the width an rslider has when its line gives no bounds. It shows that the ignored
    // writes above changed nothing here.
    EXPECT_FLOAT_EQ (d.getNumberAttribute ("WIDTH"), 60.0f);
}

// Truncation and rounding down differ below zero: -2.5 has to read -2, where a floor would give
// -3.
TEST (WidgetDescriptionAccessors, IntegerFieldsTruncateTowardZero)
{
    WidgetDescription d ("image", 0);
    d.setNumberAttribute ("button", 1.9f);
    d.setNumberAttribute ("paramIndex", -2.5f);
    d.setNumberAttribute ("xyAutoIndex", 1.0e20f); // clamps instead of overflowing

    EXPECT_EQ (d.getNumberAttribute ("button"), 1.0f);
    EXPECT_EQ (d.getNumberAttribute ("paramIndex"), -2.0f);
    // A float can't hold 2147483647 exactly. Both the literal and the getter's result become
    // 2147483648, so the exact comparison holds.
    EXPECT_EQ (d.getNumberAttribute ("xyAutoIndex"), 2147483647.0f);
}

// The counts have to come from the lists as they stand: two channels in the line read 2, and one
// more from addChannel() reads 3.
TEST (WidgetDescriptionAccessors, ReadOnlyCountsFollowTheLists)
{
    WidgetDescription d ("combobox channel(\"a\", \"b\")", 0);
    EXPECT_EQ (d.getNumberAttribute ("channels"), 2.0f);
    EXPECT_EQ (d.getNumberAttribute ("noPatterns"), 5.0f);

    d.addChannel ("c");
    EXPECT_EQ (d.getNumberAttribute ("channels"), 3.0f);
    // With no value() in the line, the third number of range() becomes the value.
    EXPECT_FLOAT_EQ (WidgetDescription ("rslider range(0, 1, 0.1)", 0).getNumberAttribute ("value"), 0.1f);
}

TEST (WidgetDescriptionAccessors, StringKeysRoundTrip)
{
    for (auto* key : settableStringKeys)
    {
        WidgetDescription d ("rslider", 0);
        // The padding has to be gone by the time the text is read, whether the write or the read
        // removes it.
        d.setStringAttribute (key, "  spaced  ");
        EXPECT_EQ (d.getStringAttribute (key), juce::String ("spaced")) << key;
        d.setStringAttribute (juce::String (key).toUpperCase(), "upper");
        EXPECT_EQ (d.getStringAttribute (juce::String (key).toLowerCase()), juce::String ("upper")) << key;
    }

    // Read-only keys keep what the line gave them; unknown keys give "" and change nothing.
    WidgetDescription d ("form caption(\"c\") pluginid(\"Ab12\") author(\" Me \") native(\"1\") tabpage(\"t\")", 0);
    // This list is kept by hand, so a new read-only string key has to be added here to be covered.
    for (auto* key : { "tabpage", "initBoundsText", "pos", "fileType", "workingDir", "size", "debugmessage",
                       "pluginID", "native", "author", "newBoundsText", "plantText", "bogus" })
    {
        const auto before = d.getStringAttribute (key);
        d.setStringAttribute (key, "changed");
        EXPECT_EQ (d.getStringAttribute (key), before) << key;
    }

    // The loop above only proves that nothing changed, and would also pass if a key read "" both
    // times. These two checks pin the real answers.
    EXPECT_EQ (d.getStringAttribute ("bogus"), juce::String());
    EXPECT_EQ (d.getStringAttribute ("pluginID"), juce::String ("Ab12"));
}

TEST (WidgetDescriptionAccessors, SomeTextsComeBackUntrimmed)
{
    // Only the parser writes these; spaces inside the quotes survive where the parser keeps them.
    const WidgetDescription d ("rslider bounds(1, 2)", 0);
    EXPECT_TRUE (d.getStringAttribute ("debugmessage").endsWith ("height\")"));

    const WidgetDescription combo ("combobox items(\" a \")", 0);
    // getItem() hands out the stored text with its spaces, while the "text" key trims the same
    // item.
    EXPECT_EQ (combo.getItem (0), juce::String (" a "));
    EXPECT_EQ (combo.getStringAttribute ("text"), juce::String ("a")); // trimmed by the getter
}

TEST (WidgetDescriptionAccessors, ComposedTexts)
{
    WidgetDescription d ("rslider bounds(10.1, 20, 30, 40)", 0);
    // 10.1 has no exact float form, and the text shows the nearest float to nine digits. Whole
    // values are written without a decimal point.
    EXPECT_EQ (d.getStringAttribute ("newBoundsText"), juce::String ("bounds(10.1000004, 20, 30, 40)"));
    d.setNumberAttribute ("left", 12.0f);
    // The text follows the current fields, not the bounds() the line was built from;
    // "initBoundsText" is the key for that.
    EXPECT_EQ (d.getStringAttribute ("NEWBOUNDSTEXT"), juce::String ("bounds(12, 20, 30, 40)"));
    d.setNumberAttribute ("width", 123456789.0f);
    // Near this size floats lie 8 apart, so 123456789 is held as 123456792.
    EXPECT_EQ (d.getStringAttribute ("newBoundsText"), juce::String ("bounds(12, 20, 123456792, 40)"));

    // An empty plant still gives the full plant("") form, not an empty string.
    EXPECT_EQ (d.getStringAttribute ("plantText"), juce::String ("plant(\"\")"));
    d.setStringAttribute ("plant", " synth ");
    EXPECT_EQ (d.getStringAttribute ("plantText"), juce::String ("plant(\"synth\")"));

    WidgetDescription snap ("snapshot", 0);
    snap.setStringAttribute ("preset", "P 1");
    snap.setStringAttribute ("snapshotData", "a 1\r\nb 2\n");
    snap.setStringAttribute ("snapshotData", ""); // adds nothing
    // The lines are "a 1", "b 2" and the empty one after the last line break. The header and
    // footer aren't counted; they are added around the lines when the text is read, with the
    // preset as the ID.
    EXPECT_EQ (snap.getNumSnapshotLines(), 3);
    EXPECT_EQ (snap.getStringAttribute ("snapshotData"),
               juce::String ("------------------------ Instrument ID: P 1\n"
                             "a 1\nb 2\n"
                             "------------------------ End of Instrument ID: P 1\n"));

    snap.clearSnapshotLines();
    snap.setStringAttribute ("snapshotData", "c 3");
    // The lines are joined with breaks between them and none after the last. "c 3" ended without a
    // break, so the footer follows it directly.
    EXPECT_EQ (snap.getStringAttribute ("snapshotData"),
               juce::String ("------------------------ Instrument ID: P 1\nc 3"
                             "------------------------ End of Instrument ID: P 1\n"));
}

// Colours read as ARGB in hex without leading zeros, so a fully transparent black is "0". An
// unknown key gives an empty string instead.
TEST (WidgetDescriptionAccessors, ColourKeys)
{
    EXPECT_EQ (WidgetDescription ("checkbox", 0).getColourAttribute ("colour"), juce::String ("ff00ff00"));
    EXPECT_EQ (WidgetDescription ("form", 0).getColourAttribute ("COLOUR"), juce::String ("0"));
    EXPECT_EQ (WidgetDescription ("form", 0).getColourAttribute ("fill"), juce::String ("ff6495ed"));
    EXPECT_EQ (WidgetDescription ("form", 0).getColourAttribute ("colours"), juce::String());
    // The comparison includes the order, so adding or moving a colour key means changing this
    // list.
    EXPECT_EQ (WidgetDescription::getColourAttributeKeys(),
               juce::StringArray ("textcolour", "fontcolour", "colour", "fill", "outline", "tracker"));
}

TEST (WidgetDescriptionAccessors, IndexedAccessorsNeverReadPastTheirList)
{
    WidgetDescription d ("rslider channel(\"a\", \"b\") colour(\"red\")", 0);

    // 2 is the first index past the two channels, where an off-by-one check would slip; -1 and
    // 1000 cover the far sides.
    for (int index : { -1, 2, 1000 })
    {
        SCOPED_TRACE (index);
        EXPECT_EQ (d.getChannel (index), juce::String());
        EXPECT_EQ (d.getItem (index), juce::String());
        EXPECT_EQ (d.getColourText (index), juce::String());
        EXPECT_EQ (d.getKey (index), juce::String());
        EXPECT_EQ (d.getTableNumber (index), 0);
        EXPECT_EQ (d.getTableValue (index), 0.0f);
        EXPECT_EQ (d.getIntListValue ("configArray", index), 0.0f);
        EXPECT_EQ (d.getStringListValue ("channel", index), juce::String());
        EXPECT_EQ (d.getStringListValue ("snapshotData", index), juce::String());
    }

    // Valid indexes still have to give real values, or getters that returned nothing at all would
    // pass the loop.
    EXPECT_EQ (d.getChannel (1), juce::String ("b"));
    EXPECT_EQ (d.getColourText (0), juce::String ("ffff0000"));
    EXPECT_EQ (d.getStringListValue ("bogus", 0), juce::String());
    EXPECT_EQ (d.getIntListValue ("bogus", 0), 0.0f);
}

TEST (WidgetDescriptionAccessors, StringListsReplaceOrAppend)
{
    WidgetDescription d ("rslider channel(\"a\", \"b\")", 0);

    d.setStringListValue ("CHANNEL", 0, " z ");
    // Index 5 on a list of two puts "c" at index 2; the gap isn't filled with empty entries.
    d.setStringListValue ("channel", 5, "c");  // past the end appends
    d.setStringListValue ("channel", -1, "x"); // negative does nothing
    d.setStringListValue ("bogus", 0, "x");
    // getChannels() shows the text as stored, spaces included, while getStringListValue() trims it
    // on reading.
    EXPECT_EQ (d.getChannels(), juce::StringArray (" z ", "b", "c"));
    EXPECT_EQ (d.getStringListValue ("channel", 0), juce::String ("z"));

    // The list is empty, so index 0 is already past the end and the write appends.
    d.setStringListValue ("snapshotData", 0, " line ");
    EXPECT_EQ (d.getNumSnapshotLines(), 1);
    EXPECT_EQ (d.getStringListValue ("snapshotData", 0), juce::String ("line"));
}

TEST (WidgetDescriptionAccessors, TableValues)
{
    WidgetDescription d ("table", 0);
    EXPECT_EQ (d.getTableValue (0), 0.0f);

    // A new slot starts at -1, which keeps "added but not set" apart from the 0 that an index
    // outside the table gives.
    d.addTableValue();
    d.addTableValue();
    EXPECT_EQ (d.getTableValue (1), -1.0f);

    d.setTableValue (1, 0.25f);
    d.setTableValue (2, 9.0f); // past the end: nothing
    d.setTableValue (-1, 9.0f);
    // The write to index -1 must not reach a real slot, so the first one still holds its starting
    // value.
    EXPECT_EQ (d.getTableValue (0), -1.0f);
    EXPECT_EQ (d.getTableValue (1), 0.25f);
    EXPECT_EQ (d.getTableValue (2), 0.0f);
}

TEST (WidgetDescriptionAccessors, BoundsRectTruncatesTowardZero)
{
    // -1.7 becomes -1, where a floor would give -2, and 40.99 becomes 40, so no edge is rounded
    // outwards.
    EXPECT_EQ (WidgetDescription ("rslider bounds(-1.7, 2.9, 30.5, 40.99)", 0).getBoundsRect(),
               juce::Rectangle<int> (-1, 2, 30, 40));
}
