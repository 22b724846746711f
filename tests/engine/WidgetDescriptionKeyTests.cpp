#include <engine/description/WidgetDescription.h>
#include <gtest/gtest.h>

#include <clocale>

namespace
{
    using Key = WidgetDescription::AttributeKey;

    // A description with something different in every kind of field.
    WidgetDescription makeFilledDescription()
    {
        WidgetDescription d ("xypad bounds(1, 2, 3, 4), channel(\"x\", \"y\"), caption(\" cap \"), text(\"t\"), "
                             "colour(1, 2, 3), fontcolour(4, 5, 6), plant(\"p\"), file(\"f.wav\"), "
                             "preset(\"pre\")",
                             7);
        d.setStringAttribute ("snapshotData", "one\ntwo\n");
        d.setNumberAttribute ("paramIndex", 3.0f);
        return d;
    }

    /** The position of the first key in the list equal to the text without regard to case, as
        a walk through an accessor's table finds it.
    */
    juce::String walk (const juce::StringArray& keys, const juce::String& text)
    {
        for (const auto& key : keys)
            if (text.equalsIgnoreCase (key))
                return key;

        return {};
    }

    // Every key of every table, written in several cases, with keys of no table and keys that
    // are not plain ASCII (where the case-insensitive comparison is left to the C library).
    juce::StringArray keyVariants()
    {
        juce::StringArray keys;
        keys.addArray (WidgetDescription::getNumberAttributeKeys());
        keys.addArray (WidgetDescription::getStringAttributeKeys());
        keys.addArray (WidgetDescription::getColourAttributeKeys());
        keys.addArray ({ "frameSize", "maxItems", "bogus", "", " width", "width ", "widt", "widthh", "configArray" });

        juce::StringArray variants;

        for (const auto& key : keys)
        {
            variants.add (key);
            variants.add (key.toUpperCase());
            variants.add (key.toLowerCase());
            variants.add (key.substring (0, 1).toUpperCase() + key.substring (1).toLowerCase());
        }

        for (auto* text : { u8"w\u00eddth", u8"WIDTH\u00e9", u8"\u017fize", u8"w\u0131dth", u8"t\u00e9xt", u8"caption\u00a0" })
            variants.add (juce::String::fromUTF8 (text));

        return variants;
    }
} // namespace

TEST (WidgetDescriptionKeys, TextLookupsFindWhatAWalkThroughTheTableFinds)
{
    const auto d = makeFilledDescription();
    const auto numberKeys = WidgetDescription::getNumberAttributeKeys();
    const auto stringKeys = WidgetDescription::getStringAttributeKeys();
    const auto colourKeys = WidgetDescription::getColourAttributeKeys();

    for (const auto& text : keyVariants())
    {
        const auto numberKey = walk (numberKeys, text);
        EXPECT_EQ (d.getNumberAttribute (text), numberKey.isEmpty() ? -9999.0f : d.getNumberAttribute (numberKey)) << text;

        const auto stringKey = walk (stringKeys, text);
        EXPECT_EQ (d.getStringAttribute (text), stringKey.isEmpty() ? juce::String() : d.getStringAttribute (stringKey)) << text;

        const auto colourKey = walk (colourKeys, text);
        EXPECT_EQ (d.getColourAttribute (text), colourKey.isEmpty() ? juce::String() : d.getColourAttribute (colourKey)) << text;
    }

    // The walk's own answers for a few texts, so that the comparison above cannot pass by
    // both sides finding nothing.
    EXPECT_EQ (d.getNumberAttribute ("wIdTh"), 3.0f);
    EXPECT_EQ (d.getNumberAttribute ("PARAMINDEX"), 3.0f);
    EXPECT_EQ (d.getStringAttribute ("Caption"), juce::String ("cap"));
    EXPECT_EQ (d.getColourAttribute ("FONTCOLOUR"), juce::String ("ff040506"));
    EXPECT_EQ (d.getNumberAttribute ("width "), -9999.0f);
}

TEST (WidgetDescriptionKeys, AKeyMadeOnceReadsAndWritesAsItsText)
{
    const auto filled = makeFilledDescription();

    for (const auto& text : keyVariants())
    {
        const Key key (text);
        EXPECT_EQ (key.getText(), text);

        EXPECT_EQ (filled.getNumberAttribute (key), filled.getNumberAttribute (text)) << text;
        EXPECT_EQ (filled.getStringAttribute (key), filled.getStringAttribute (text)) << text;
        EXPECT_EQ (filled.getColourAttribute (key), filled.getColourAttribute (text)) << text;

        // Writing through the key and through the text leaves two copies alike in every field.
        auto byKey = filled;
        auto byText = filled;
        byKey.setNumberAttribute (key, 42.5f);
        byText.setNumberAttribute (text, 42.5f);
        byKey.setStringAttribute (key, " new\nlines ");
        byText.setStringAttribute (text, " new\nlines ");

        for (const auto& readKey : WidgetDescription::getNumberAttributeKeys())
            EXPECT_EQ (byKey.getNumberAttribute (readKey), byText.getNumberAttribute (readKey)) << text << " " << readKey;

        for (const auto& readKey : WidgetDescription::getStringAttributeKeys())
            EXPECT_EQ (byKey.getStringAttribute (readKey), byText.getStringAttribute (readKey)) << text << " " << readKey;

        EXPECT_EQ (byKey.getNumSnapshotLines(), byText.getNumSnapshotLines()) << text;
    }

    // A key passes for its text where a juce::String is wanted.
    const Key channel ("channel");
    const WidgetDescription table ("table channel(\"x\", \"y\")", 0);
    EXPECT_EQ (table.getStringListValue (channel, 1), juce::String ("y"));
}

TEST (WidgetDescriptionKeys, InPlaceComparisonAgreesWithTheGetter)
{
    struct Case
    {
        const char* key;
        const char* stored; // set through setStringAttribute; nullptr: the line sets it
        const char* compared;
    };

    // clang-format off
    const Case cases[] = {
        { "type", "table", "table" },       { "type", " table ", "table" },     { "type", "table ", "table " },
        { "type", "\ttable\r\n", "table" }, { "type", "tab", "table" },         { "type", "tables", "table" },
        { "type", "table", "Table" },       { "type", "", "" },                 { "type", "   ", "" },
        { "type", "  ", " " },              { "type", "a b", "a b" },           { "type", " a b ", "a  b" },
        { "type", "x", "" },                { "type", "", "x" },                { "name", u8" n\u00e4me ", u8"n\u00e4me" },
        { "debugmessage", nullptr, "" },    { "author", nullptr, " Me " },      { "author", nullptr, "Me" },
        { "newBoundsText", nullptr, "bounds(1, 2, 3, 4)" },                     { "newBoundsText", nullptr, "bounds(1, 2)" },
        { "plantText", nullptr, "plant(\"\")" },                                { "bogus", nullptr, "" },
        { "bogus", nullptr, "x" },
        // White space beyond ASCII, which trim skips where the locale calls it white space.
        { "type", u8"  x\u2003", u8"x\u2003" }, { "type", u8"\u3000x\u3000", "x" }, { "type", u8"x\u3000", "x" },
    };
    // clang-format on

    // In the C locale and in one where iswspace knows Unicode's spaces.
    const std::string previousLocale = std::setlocale (LC_CTYPE, nullptr);

    for (auto* locale : { "C", "C.UTF-8" })
    {
        if (std::setlocale (LC_CTYPE, locale) == nullptr)
            continue;

        for (const auto& c : cases)
        {
            WidgetDescription d ("form bounds(1, 2, 3, 4), author(\" Me \")", 0);

            if (c.stored != nullptr)
                d.setStringAttribute (c.key, juce::String::fromUTF8 (c.stored));

            const auto compared = juce::String::fromUTF8 (c.compared);
            const bool expected = d.getStringAttribute (c.key) == compared;
            EXPECT_EQ (d.stringAttributeEquals (Key (c.key), compared), expected)
                << locale << ": " << c.key << " [" << (c.stored != nullptr ? c.stored : "") << "] [" << c.compared << "]";
        }
    }

    std::setlocale (LC_CTYPE, previousLocale.c_str());

    // Both answers occur in the table above.
    WidgetDescription table ("table", 0);
    EXPECT_TRUE (table.stringAttributeEquals (Key ("type"), "table"));
    EXPECT_FALSE (table.stringAttributeEquals (Key ("type"), "hslider"));
}

TEST (WidgetDescriptionKeys, AChannelBindingHoldsOnlyForItsOwnerAndItsChannelText)
{
    int owner = 0, otherOwner = 0, target = 0;
    WidgetDescription d ("hslider channel(\"cut\")", 0);
    void* found = nullptr;

    EXPECT_FALSE (d.findChannelBinding (&owner, found));
    d.setChannelBinding (&owner, &target);
    ASSERT_TRUE (d.findChannelBinding (&owner, found));
    EXPECT_EQ (found, &target);
    EXPECT_FALSE (d.findChannelBinding (&otherOwner, found));
    EXPECT_FALSE (d.findChannelBinding (nullptr, found));

    // Copies, moves and assignments start unbound, and leave the original bound.
    auto copy = d;
    EXPECT_FALSE (copy.findChannelBinding (&owner, found));
    auto moved = std::move (copy);
    EXPECT_FALSE (moved.findChannelBinding (&owner, found));
    WidgetDescription assigned ("rslider", 1);
    assigned.setChannelBinding (&owner, &target);
    assigned = d;
    EXPECT_FALSE (assigned.findChannelBinding (&owner, found));
    EXPECT_TRUE (d.findChannelBinding (&owner, found));

    // Any new channel text drops it, also one that reads the same after trimming.
    for (auto* channel : { "other", " cut", "cut" })
    {
        d.setChannelBinding (&owner, &target);
        d.setStringAttribute ("channel", channel);
        EXPECT_FALSE (d.findChannelBinding (&owner, found)) << channel;
    }

    // Other fields leave it alone.
    d.setChannelBinding (&owner, &target);
    d.setNumberAttribute ("value", 3.0f);
    d.setStringAttribute ("name", "renamed");
    EXPECT_TRUE (d.findChannelBinding (&owner, found));
}
