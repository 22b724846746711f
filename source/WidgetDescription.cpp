/*
 * Builds a widget's description from one line of text and gives access to its fields by key. The
 * constructor layers the values: the members' initialisers first, then the defaults of the type
 * word's row in WidgetTypes, then parseIdentifiers over the whole line. The keyed getters and
 * setters look their key up, ignoring case, in the static tables of WidgetDescriptionKeys, and the
 * key lists are made from the getter tables. Reading and writing have separate tables, so a key
 * can be readable without being settable. An unknown key is no error: a getter returns a fallback
 * value and a setter changes nothing.
 */
#include "WidgetDescription.h"
#include "WidgetTypes.h"

#include <cmath>
#include <limits>

//==============================================================================
/** The keyed tables, kept in one place so that the getters, the setters and the key lists
    that tools print can never disagree. Each getter table is in the order its keys are tested.
*/
struct WidgetDescriptionKeys
{
    using D = WidgetDescription;

    // Uses a function and not a member pointer, because the fields are converted to float and some
    // values, such as a list's size, are no field at all. The lambdas in the table capture
    // nothing, which is what lets them convert to plain function pointers.
    struct NumberGetter
    {
        // The pointer is to a string literal, so the table owns no text.
        const char* key;
        float (*get) (const D&);
    };
    // Uses a function so that an entry can convert the number before it is stored.
    struct NumberSetter
    {
        const char* key;
        void (*set) (D&, float);
    };
    // Returns a new string by value, since many entries trim the field or put a text together from
    // several.
    struct StringGetter
    {
        const char* key;
        juce::String (*get) (const D&);
    };
    // A member pointer is enough here, because each entry is a plain assignment. A key that needs
    // more than that has to be handled in setStringAttribute.
    struct StringSetter
    {
        const char* key;
        juce::String D::*field;
    };
    // Colours are stored as juce::Colour; getColourAttribute turns them into text.
    struct ColourGetter
    {
        const char* key;
        juce::Colour D::*field;
    };

    // The table is built once, at the first call, and is never changed afterwards, so references
    // and entry pointers into it stay valid. Each value is cast to float whatever its field's
    // type, which is exact for whole numbers up to 16,777,216. "channels" and "noPatterns" give
    // the current length of a list, and "button" reads the field popup.
    static const std::vector<NumberGetter>& numberGetters()
    {
        // clang-format off
        static const std::vector<NumberGetter> table {
            { "width",           [] (const D& d) { return (float) d.width; } },
            { "alpha",           [] (const D& d) { return (float) d.alpha; } },
            { "tabbed",          [] (const D& d) { return (float) d.tabbed; } },
            { "height",          [] (const D& d) { return (float) d.height; } },
            { "textbox",         [] (const D& d) { return (float) d.textbox; } },
            { "top",             [] (const D& d) { return (float) d.top; } },
            { "paramIndex",      [] (const D& d) { return (float) d.paramIndex; } },
            { "channels",        [] (const D& d) { return (float) d.channels.size(); } },
            { "left",            [] (const D& d) { return (float) d.left; } },
            { "min",             [] (const D& d) { return (float) d.min; } },
            { "midichan",        [] (const D& d) { return (float) d.midichan; } },
            { "midictrl",        [] (const D& d) { return (float) d.midictrl; } },
            { "max",             [] (const D& d) { return (float) d.max; } },
            { "sliderRange",     [] (const D& d) { return (float) d.sliderRange; } },
            { "xypadRangeY",     [] (const D& d) { return (float) d.xypadRangeY; } },
            { "xypadRangeX",     [] (const D& d) { return (float) d.xypadRangeX; } },
            { "maxX",            [] (const D& d) { return (float) d.maxX; } },
            { "maxY",            [] (const D& d) { return (float) d.maxY; } },
            { "minX",            [] (const D& d) { return (float) d.minX; } },
            { "minY",            [] (const D& d) { return (float) d.minY; } },
            { "valueX",          [] (const D& d) { return (float) d.valueX; } },
            { "valueY",          [] (const D& d) { return (float) d.valueY; } },
            { "noOfMenus",       [] (const D& d) { return (float) d.noOfMenus; } },
            { "onoff",           [] (const D& d) { return (float) d.onoff; } },
            { "value",           [] (const D& d) { return (float) d.value; } },
            { "comboRange",      [] (const D& d) { return (float) d.comboRange; } },
            { "line",            [] (const D& d) { return (float) d.line; } },
            { "scaleX",          [] (const D& d) { return (float) d.scaleX; } },
            { "scaleY",          [] (const D& d) { return (float) d.scaleY; } },
            { "maxitems",        [] (const D& d) { return (float) d.maxitems; } },
            { "linkTo",          [] (const D& d) { return (float) d.linkTo; } },
            { "tableNum",        [] (const D& d) { return (float) d.tableNum; } },
            { "sliderIncr",      [] (const D& d) { return (float) d.sliderIncr; } },
            { "sliderSkew",      [] (const D& d) { return (float) d.sliderSkew; } },
            { "noSteps",         [] (const D& d) { return (float) d.noSteps; } },
            { "rCtrls",          [] (const D& d) { return (float) d.rCtrls; } },
            { "masterSnap",      [] (const D& d) { return (float) d.masterSnap; } },
            { "lineIsVertical",  [] (const D& d) { return (float) d.lineIsVertical; } },
            { "button",          [] (const D& d) { return (float) d.popup; } },
            { "noPatterns",      [] (const D& d) { return (float) d.items.size(); } },
            { "fftSize",         [] (const D& d) { return (float) d.fftSize; } },
            { "overlapSize",     [] (const D& d) { return (float) d.overlapSize; } },
            { "winSize",         [] (const D& d) { return (float) d.frameSize; } },
            { "decimalPlaces",   [] (const D& d) { return (float) d.decimalPlaces; } },
            { "xyAutoIndex",     [] (const D& d) { return (float) d.xyAutoIndex; } },
            { "pvsChannel",      [] (const D& d) { return (float) d.pvsChannel; } },
            { "soundfilerIndex", [] (const D& d) { return (float) d.soundfilerIndex; } },
        };
        // clang-format on
        return table;
    }

    // Holds fewer keys than the getter table: "alpha", "tabbed", "textbox" and "decimalPlaces",
    // for example, can be read but not set by key, and neither can the list lengths. Four entries
    // pass the number through truncateToInt, the others assign it as it comes. No entry checks a
    // range or keeps related fields such as min, max and value consistent; that is left to the
    // caller.
    static const std::vector<NumberSetter>& numberSetters()
    {
        // clang-format off
        static const std::vector<NumberSetter> table {
            { "width",           [] (D& d, float v) { d.width = v; } },
            { "height",          [] (D& d, float v) { d.height = v; } },
            { "top",             [] (D& d, float v) { d.top = v; } },
            { "left",            [] (D& d, float v) { d.left = v; } },
            { "min",             [] (D& d, float v) { d.min = v; } },
            { "midichan",        [] (D& d, float v) { d.midichan = v; } },
            { "midictrl",        [] (D& d, float v) { d.midictrl = v; } },
            { "max",             [] (D& d, float v) { d.max = v; } },
            { "paramIndex",      [] (D& d, float v) { d.paramIndex = truncateToInt (v); } },
            { "noOfMenus",       [] (D& d, float v) { d.noOfMenus = v; } },
            { "onoff",           [] (D& d, float v) { d.onoff = v; } },
            { "value",           [] (D& d, float v) { d.value = v; } },
            { "line",            [] (D& d, float v) { d.line = v; } },
            { "scaleX",          [] (D& d, float v) { d.scaleX = v; } },
            { "scaleY",          [] (D& d, float v) { d.scaleY = v; } },
            { "linkTo",          [] (D& d, float v) { d.linkTo = v; } },
            { "sliderRange",     [] (D& d, float v) { d.sliderRange = v; } },
            { "sliderIncr",      [] (D& d, float v) { d.sliderIncr = v; } },
            { "xypadRangeY",     [] (D& d, float v) { d.xypadRangeY = v; } },
            { "xypadRangeX",     [] (D& d, float v) { d.xypadRangeX = v; } },
            { "maxX",            [] (D& d, float v) { d.maxX = v; } },
            { "maxY",            [] (D& d, float v) { d.maxY = v; } },
            { "minX",            [] (D& d, float v) { d.minX = v; } },
            { "minY",            [] (D& d, float v) { d.minY = v; } },
            { "valueX",          [] (D& d, float v) { d.valueX = v; } },
            { "valueY",          [] (D& d, float v) { d.valueY = v; } },
            { "button",          [] (D& d, float v) { d.popup = truncateToInt (v); } },
            { "frameSize",       [] (D& d, float v) { d.frameSize = v; } },
            { "overlapSize",     [] (D& d, float v) { d.overlapSize = v; } },
            { "pvsChannel",      [] (D& d, float v) { d.pvsChannel = v; } },
            { "xyAutoIndex",     [] (D& d, float v) { d.xyAutoIndex = truncateToInt (v); } },
            { "soundfilerIndex", [] (D& d, float v) { d.soundfilerIndex = truncateToInt (v); } },
        };
        // clang-format on
        return table;
    }

    // Most entries trim on reading, so the field itself may still hold outer spaces that a caller
    // of the getter does not see. "debugmessage", "pluginID" and "author" come back untrimmed.
    // "newBoundsText", "plantText" and "snapshotData" are put together at each call and have no
    // field that holds the finished text.
    static const std::vector<StringGetter>& stringGetters()
    {
        // clang-format off
        static const std::vector<StringGetter> table {
            { "channel",        [] (const D& d) { return d.channel.trim(); } },
            { "xyChannel",      [] (const D& d) { return d.xyChannel.trim(); } },
            { "tabpage",        [] (const D& d) { return d.tabpage.trim(); } },
            { "xChannel",       [] (const D& d) { return d.xChannel.trim(); } },
            { "yChannel",       [] (const D& d) { return d.yChannel.trim(); } },
            { "name",           [] (const D& d) { return d.name.trim(); } },
            { "initBoundsText", [] (const D& d) { return d.initBoundsText.trim(); } },
            { "newBoundsText",  [] (const D& d)
                                {
                                    // Made from the present position and size, so it follows every
                                    // change to them, whereas "initBoundsText" returns a stored
                                    // string.
                                    return makeBoundsText (d.left, d.top, d.width, d.height);
                                } },
            { "pos",            [] (const D& d) { return d.pos.trim(); } },
            { "fileType",       [] (const D& d) { return d.fileType.trim(); } },
            { "workingDir",     [] (const D& d) { return d.workingDir.trim(); } },
            { "size",           [] (const D& d) { return d.size.trim(); } },
            { "text",           [] (const D& d) { return d.text.trim(); } },
            { "type",           [] (const D& d) { return d.type.trim(); } },
            { "shape",          [] (const D& d) { return d.shape.trim(); } },
            { "beveltype",      [] (const D& d) { return d.beveltype.trim(); } },
            { "caption",        [] (const D& d) { return d.caption.trim(); } },
            { "kind",           [] (const D& d) { return d.kind.trim(); } },
            { "topitem",        [] (const D& d) { return d.topitem.trim(); } },
            { "file",           [] (const D& d) { return d.file.trim(); } },
            { "cssetup",        [] (const D& d) { return d.cssetup.trim(); } },
            { "csstdout",       [] (const D& d) { return d.csstdout.trim(); } },
            { "exit",           [] (const D& d) { return d.exit.trim(); } },
            { "plant",          [] (const D& d) { return d.plant.trim(); } },
            { "plantText",      [] (const D& d) { return "plant(\"" + d.plant.trim() + "\")"; } },
            { "reltoplant",     [] (const D& d) { return d.reltoplant.trim(); } },
            { "debugmessage",   [] (const D& d) { return d.debugmessage; } },
            { "preset",         [] (const D& d) { return d.preset.trim(); } },
            { "pluginID",       [] (const D& d) { return d.pluginID; } },
            { "native",         [] (const D& d) { return d.native.trim(); } },
            { "author",         [] (const D& d) { return d.author; } },
            { "snapshotData",   [] (const D& d)
                                {
                                    // Both markers take preset as it is at the time of the call,
                                    // without the trimming that the "preset" key applies.
                                    return "------------------------ Instrument ID: " + d.preset + "\n"
                                           + d.snapshotData.joinIntoString ("\n")
                                           + "------------------------ End of Instrument ID: " + d.preset + "\n";
                                } },
        };
        // clang-format on
        return table;
    }

    // "snapshotData" is not a plain field: its setter appends lines and is handled apart.
    static const std::vector<StringSetter>& stringSetters()
    {
        // clang-format off
        static const std::vector<StringSetter> table {
            { "channel",    &D::channel },    { "xyChannel", &D::xyChannel },
            { "yChannel",   &D::yChannel },   { "xChannel",  &D::xChannel },
            { "name",       &D::name },       { "text",      &D::text },
            { "type",       &D::type },       { "shape",     &D::shape },
            { "beveltype",  &D::beveltype },  { "caption",   &D::caption },
            { "kind",       &D::kind },       { "topitem",   &D::topitem },
            { "file",       &D::file },       { "cssetup",   &D::cssetup },
            { "csstdout",   &D::csstdout },   { "exit",      &D::exit },
            { "plant",      &D::plant },      { "preset",    &D::preset },
            { "reltoplant", &D::reltoplant },
        };
        // clang-format on
        return table;
    }

    // The tables for strings and colours are separate, so a colour key given to getStringAttribute
    // finds nothing and yields an empty string.
    static const std::vector<ColourGetter>& colourGetters()
    {
        // clang-format off
        static const std::vector<ColourGetter> table {
            { "textcolour", &D::textcolour }, { "fontcolour", &D::fontcolour },
            { "colour",     &D::colour },     { "fill",       &D::fill },
            { "outline",    &D::outline },    { "tracker",    &D::tracker },
        };
        // clang-format on
        return table;
    }

    // A linear search that serves all the tables, as it needs nothing of an entry but its key. The
    // pointer returned goes into a static table: it stays valid and must not be deleted.
    template <typename Entry>
    static const Entry* find (const std::vector<Entry>& table, const juce::String& key)
    {
        // The first match wins, so a second entry with the same key, even in other letter case,
        // would never be reached.
        for (const auto& entry : table)
            if (key.equalsIgnoreCase (entry.key))
                return &entry;

        // The callers test for this to choose their fallback.
        return nullptr;
    }

    // Gives the keys in table order and in the table's own spelling. A new table entry therefore
    // shows up in the printed lists without further work.
    template <typename Entry>
    static juce::StringArray keysOf (const std::vector<Entry>& table)
    {
        juce::StringArray keys;

        for (const auto& entry : table)
            keys.add (entry.key);

        return keys;
    }
};

//==============================================================================
WidgetDescription::WidgetDescription (juce::String lineText, int index)
{
    // The common starting values are the members' initialisers; the type's defaults follow.
    items.add ({});

    // Splits at spaces outside double quotes. Only the first token is used, so the line has to
    // start with its type word. An empty line gives no tokens; StringArray then returns an empty
    // string for index 0, so no bounds check is needed.
    juce::StringArray tokens;
    tokens.addTokens (lineText, " ", "\"");
    // Has to come before the parsing below; the other way round, the type's defaults would
    // overwrite what was taken from the line.
    applyTypeDefaults (tokens[0].trim(), index);

    // Cleared between the two steps, so a tab page set by the type's defaults does not last, while
    // one set during parsing does.
    tabpage = {};
    parseIdentifiers (lineText);
}

// Copies the defaults from the type's row into the fields. The index matters only for the name,
// and only for rows that ask for it.
void WidgetDescription::applyTypeDefaults (const juce::String& typeWord, int index)
{
    // A line whose first word is no type word (exactly as written) keeps the common values.
    const auto* row = WidgetTypes::find (typeWord);

    // Type and name are left alone too, so such a description does not carry the unknown word as
    // its type.
    if (row == nullptr)
        return;

    const juce::String word (row->word);
    type = word;
    // With index 3, a row whose word is "hslider" gives the name "hslider3" if nameHasIndex is
    // set, and plain "hslider" if not.
    name = row->nameHasIndex ? word + juce::String (index) : word;
    width = row->defaultWidth;
    height = row->defaultHeight;
    channel = row->defaultChannel;
    // The row holds one number, which serves for both coordinates.
    top = left = row->defaultPosition;

    // Runs last, so it sees the values set above and can replace them. The pointer is null for
    // types that need nothing more.
    if (row->applyFurtherDefaults != nullptr)
        row->applyFurtherDefaults (*this);
}

//==============================================================================
float WidgetDescription::getNumberAttribute (const juce::String& key) const
{
    if (auto* entry = WidgetDescriptionKeys::find (WidgetDescriptionKeys::numberGetters(), key))
        return entry->get (*this);

    // Marks an unknown key. A field that really holds -9999 looks the same to the caller.
    return -9999.0f;
}

// A key that is missing from the setter table is ignored without any sign, even if
// getNumberAttribute knows it. A caller that must be sure has to read the value back.
void WidgetDescription::setNumberAttribute (const juce::String& key, float newValue)
{
    if (auto* entry = WidgetDescriptionKeys::find (WidgetDescriptionKeys::numberSetters(), key))
        entry->set (*this, newValue);
}

juce::String WidgetDescription::getStringAttribute (const juce::String& key) const
{
    if (auto* entry = WidgetDescriptionKeys::find (WidgetDescriptionKeys::stringGetters(), key))
        return entry->get (*this);

    // An unknown key and an empty field give the same result.
    return {};
}

// Replaces the field with the text untrimmed, except for "snapshotData", which grows: the text is
// split at its line breaks and each line is appended. Setting "a" and "b" on two lines and then
// "c" leaves three lines, so storing the same snapshot twice doubles it.
void WidgetDescription::setStringAttribute (const juce::String& key, const juce::String& newValue)
{
    if (auto* entry = WidgetDescriptionKeys::find (WidgetDescriptionKeys::stringSetters(), key))
        this->*(entry->field) = newValue;
    else if (key.equalsIgnoreCase ("snapshotData"))
        snapshotData.addLines (newValue);
}

juce::String WidgetDescription::getColourAttribute (const juce::String& key) const
{
    // The text is the ARGB value in hexadecimal without a prefix, alpha first: opaque red gives
    // "ffff0000".
    if (auto* entry = WidgetDescriptionKeys::find (WidgetDescriptionKeys::colourGetters(), key))
        return (this->*(entry->field)).toString();

    return {};
}

// Lists what getNumberAttribute can read; not each of these keys can be set.
juce::StringArray WidgetDescription::getNumberAttributeKeys()
{
    return WidgetDescriptionKeys::keysOf (WidgetDescriptionKeys::numberGetters());
}

// Includes the keys whose text is put together on reading, such as "plantText", which
// setStringAttribute does not accept.
juce::StringArray WidgetDescription::getStringAttributeKeys()
{
    return WidgetDescriptionKeys::keysOf (WidgetDescriptionKeys::stringGetters());
}

juce::StringArray WidgetDescription::getColourAttributeKeys()
{
    return WidgetDescriptionKeys::keysOf (WidgetDescriptionKeys::colourGetters());
}

//==============================================================================
float WidgetDescription::getIntListValue (const juce::String& key, int index) const
{
    // The only key with a list of numbers. For other keys the result is 0, which cannot be told
    // from a stored 0.
    if (key.equalsIgnoreCase ("configArray"))
        return (float) configArray[index];

    return 0.0f;
}

juce::String WidgetDescription::getStringListValue (const juce::String& key, int index) const
{
    // Reads the list channels, while getStringAttribute with the same key reads the single field
    // channel. An index outside the list gives an empty string.
    if (key.equalsIgnoreCase ("channel"))
        return channels[index].trim();

    if (key.equalsIgnoreCase ("snapshotData"))
        return snapshotData[index].trim();

    return {};
}

// Changes the lists only: setting "channel" at index 0 leaves the single field channel as it was.
void WidgetDescription::setStringListValue (const juce::String& key, int index, const juce::String& newValue)
{
    // StringArray::set does not accept a negative index.
    if (index < 0)
        return;

    // An index past the end appends and leaves no gap: with two channels, index 5 stores the text
    // as the third, at index 2. Lists should therefore be filled in ascending order.
    if (key.equalsIgnoreCase ("channel"))
        channels.set (index, newValue);
    else if (key.equalsIgnoreCase ("snapshotData"))
        snapshotData.set (index, newValue);
}

//==============================================================================
void WidgetDescription::addTableValue()
{
    // Adds a slot that holds -1 until setTableValue fills it. The slot has to be added first,
    // because setTableValue does not lengthen the list.
    tableValues.add (-1.0f);
}

float WidgetDescription::getTableValue (int index) const
{
    // An index outside the list gives 0, not the -1 of a slot that has not been filled.
    return tableValues[index];
}

void WidgetDescription::setTableValue (int index, float newValue)
{
    // Without this check an index past the end would append a value. With three values, index 3 is
    // ignored.
    if (juce::isPositiveAndBelow (index, tableValues.size()))
        tableValues.set (index, newValue);
}

juce::Rectangle<int> WidgetDescription::getBoundsRect() const
{
    // Each number is converted on its own, so the right and bottom edges are sums of converted
    // numbers, not converted sums.
    return { truncateToInt (left), truncateToInt (top), truncateToInt (width), truncateToInt (height) };
}
