#include "WidgetDescription.h"
#include "WidgetTypes.h"

#include <array>
#include <cmath>
#include <limits>

//==============================================================================
/** The keyed tables, kept in one place so that the getters, the setters and the key lists
    that tools print can never disagree. Each getter table is in the order its keys are tested.
*/
struct WidgetDescriptionKeys
{
    using D = WidgetDescription;

    struct NumberGetter
    {
        const char* key;
        float (*get) (const D&);
    };
    struct NumberSetter
    {
        const char* key;
        void (*set) (D&, float);
    };
    struct StringGetter
    {
        const char* key;
        juce::String D::*field;             // the field read, or nullptr for a composed text
        bool trimmed;                       // the field comes back without surrounding white space
        juce::String (*compose) (const D&); // the composed text, for entries without a field
    };
    struct StringSetter
    {
        const char* key;
        juce::String D::*field;
    };
    struct ColourGetter
    {
        const char* key;
        juce::Colour D::*field;
    };

    //==============================================================================
    /** Finds a key's entry in one table without walking the table. The tables' keys are ASCII
        and no two keys of one table differ only in case, so an ASCII text can equal (without
        regard to case) at most the one key that its case-folded hash leads to: towupper turns no
        ASCII character into another ASCII character than its capital. That key is then compared
        with equalsIgnoreCase itself, and every text that is not plain ASCII (where towupper may
        join characters) walks the table as before, so the answer is always that of the walk.
    */
    template <typename Entry>
    class Table
    {
    public:
        Table (std::initializer_list<Entry> tableEntries)
            : entries (tableEntries)
        {
            jassert (entries.size() < 127);
            slots.fill (-1);

            for (size_t i = 0; i < entries.size(); ++i)
            {
                auto slot = hash (entries[i].key) & mask;

                while (slots[slot] >= 0)
                {
                    jassert (! caseFoldedEqual (entries[(size_t) slots[slot]].key, entries[i].key));
                    slot = (slot + 1) & mask;
                }

                slots[slot] = (juce::int8) i;
            }
        }

        /** The position of the first entry whose key equals the text (case-insensitively), or -1. */
        int find (const juce::String& key) const
        {
            const char* text = key.toRawUTF8(); // the String's own UTF-8: no copy

            for (auto* c = text; *c != 0; ++c)
                if ((unsigned char) *c >= 0x80)
                    return walk (key);

            for (auto slot = hash (text) & mask; slots[slot] >= 0; slot = (slot + 1) & mask)
            {
                const auto position = slots[slot];

                if (caseFoldedEqual (entries[(size_t) position].key, text))
                    return key.equalsIgnoreCase (entries[(size_t) position].key) ? position : walk (key);
            }

            return -1;
        }

        const Entry& operator[] (int position) const noexcept { return entries[(size_t) position]; }

        std::vector<Entry> entries;

    private:
        static constexpr juce::uint32 mask = 127;

        static char fold (char c) noexcept { return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c; }

        static juce::uint32 hash (const char* text) noexcept
        {
            juce::uint32 h = 2166136261u; // FNV-1a

            for (; *text != 0; ++text)
                h = (h ^ (juce::uint8) fold (*text)) * 16777619u;

            return h;
        }

        static bool caseFoldedEqual (const char* a, const char* b) noexcept
        {
            for (;; ++a, ++b)
            {
                if (fold (*a) != fold (*b))
                    return false;

                if (*a == 0)
                    return true;
            }
        }

        int walk (const juce::String& key) const
        {
            for (size_t i = 0; i < entries.size(); ++i)
                if (key.equalsIgnoreCase (entries[i].key))
                    return (int) i;

            return -1;
        }

        std::array<juce::int8, mask + 1> slots;
    };

    //==============================================================================
    static const Table<NumberGetter>& numberGetters()
    {
        // clang-format off
        static const Table<NumberGetter> table {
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

    static const Table<NumberSetter>& numberSetters()
    {
        // clang-format off
        static const Table<NumberSetter> table {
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

    static const Table<StringGetter>& stringGetters()
    {
        // clang-format off
        static const Table<StringGetter> table {
            { "channel",        &D::channel,        true,  nullptr },
            { "xyChannel",      &D::xyChannel,      true,  nullptr },
            { "tabpage",        &D::tabpage,        true,  nullptr },
            { "xChannel",       &D::xChannel,       true,  nullptr },
            { "yChannel",       &D::yChannel,       true,  nullptr },
            { "name",           &D::name,           true,  nullptr },
            { "initBoundsText", &D::initBoundsText, true,  nullptr },
            { "newBoundsText",  nullptr,            false, [] (const D& d)
                                                           {
                                                               return makeBoundsText (d.left, d.top, d.width, d.height);
                                                           } },
            { "pos",            &D::pos,            true,  nullptr },
            { "fileType",       &D::fileType,       true,  nullptr },
            { "workingDir",     &D::workingDir,     true,  nullptr },
            { "size",           &D::size,           true,  nullptr },
            { "text",           &D::text,           true,  nullptr },
            { "type",           &D::type,           true,  nullptr },
            { "shape",          &D::shape,          true,  nullptr },
            { "beveltype",      &D::beveltype,      true,  nullptr },
            { "caption",        &D::caption,        true,  nullptr },
            { "kind",           &D::kind,           true,  nullptr },
            { "topitem",        &D::topitem,        true,  nullptr },
            { "file",           &D::file,           true,  nullptr },
            { "cssetup",        &D::cssetup,        true,  nullptr },
            { "csstdout",       &D::csstdout,       true,  nullptr },
            { "exit",           &D::exit,           true,  nullptr },
            { "plant",          &D::plant,          true,  nullptr },
            { "plantText",      nullptr,            false, [] (const D& d)
                                                           {
                                                               return "plant(\"" + d.plant.trim() + "\")";
                                                           } },
            { "reltoplant",     &D::reltoplant,     true,  nullptr },
            { "debugmessage",   &D::debugmessage,   false, nullptr },
            { "preset",         &D::preset,         true,  nullptr },
            { "pluginID",       &D::pluginID,       false, nullptr },
            { "native",         &D::native,         true,  nullptr },
            { "author",         &D::author,         false, nullptr },
            { "snapshotData",   nullptr,            false, [] (const D& d)
                                                           {
                                                               return "------------------------ Instrument ID: " + d.preset + "\n"
                                                                      + d.snapshotData.joinIntoString ("\n")
                                                                      + "------------------------ End of Instrument ID: " + d.preset + "\n";
                                                           } },
        };
        // clang-format on
        return table;
    }

    // "snapshotData" is not a plain field: its setter appends lines and is handled apart.
    static const Table<StringSetter>& stringSetters()
    {
        // clang-format off
        static const Table<StringSetter> table {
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

    static const Table<ColourGetter>& colourGetters()
    {
        // clang-format off
        static const Table<ColourGetter> table {
            { "textcolour", &D::textcolour }, { "fontcolour", &D::fontcolour },
            { "colour",     &D::colour },     { "fill",       &D::fill },
            { "outline",    &D::outline },    { "tracker",    &D::tracker },
        };
        // clang-format on
        return table;
    }

    //==============================================================================
    static juce::String read (const StringGetter& getter, const D& d)
    {
        if (getter.field == nullptr)
            return getter.compose (d);

        const auto& field = d.*(getter.field);
        return getter.trimmed ? field.trim() : field;
    }

    /** field.trim() == text, without making the trimmed copy. White space is what trim skips:
        every character that CharPointer_UTF8::isWhitespace accepts, in whatever locale is set.
    */
    static bool trimmedEquals (const juce::String& field, const juce::String& text) noexcept
    {
        // A trimmed text never ends in white space (it never starts with any either, which the
        // comparison below finds on its own).
        if (text.isNotEmpty())
        {
            auto last = text.getCharPointer().findTerminatingNull();

            if ((--last).isWhitespace())
                return false;
        }

        auto rest = field.getCharPointer().findEndOfWhitespace();

        for (auto wanted = text.getCharPointer();;)
        {
            const auto c = wanted.getAndAdvance();

            if (c == 0)
                break;

            if (rest.getAndAdvance() != c)
                return false;
        }

        return rest.findEndOfWhitespace().isEmpty();
    }

    template <typename Entry>
    static juce::StringArray keysOf (const Table<Entry>& table)
    {
        juce::StringArray keys;

        for (const auto& entry : table.entries)
            keys.add (entry.key);

        return keys;
    }
};

//==============================================================================
WidgetDescription::WidgetDescription (juce::String lineText, int index)
{
    // The common starting values are the members' initialisers; the type's defaults follow.
    items.add ({});

    juce::StringArray tokens;
    tokens.addTokens (lineText, " ", "\"");
    applyTypeDefaults (tokens[0].trim(), index);

    tabpage = {};
    parseIdentifiers (lineText);
}

void WidgetDescription::applyTypeDefaults (const juce::String& typeWord, int index)
{
    // A line whose first word is no type word (exactly as written) keeps the common values.
    const auto* row = WidgetTypes::find (typeWord);

    if (row == nullptr)
        return;

    const juce::String word (row->word);
    type = word;
    name = row->nameHasIndex ? word + juce::String (index) : word;
    width = row->defaultWidth;
    height = row->defaultHeight;
    channel = row->defaultChannel;
    top = left = row->defaultPosition;

    if (row->applyFurtherDefaults != nullptr)
        row->applyFurtherDefaults (*this);
}

//==============================================================================
WidgetDescription::AttributeKey::AttributeKey (const juce::String& keyText)
    : text (keyText),
      numberGetter ((juce::int8) WidgetDescriptionKeys::numberGetters().find (keyText)),
      numberSetter ((juce::int8) WidgetDescriptionKeys::numberSetters().find (keyText)),
      stringGetter ((juce::int8) WidgetDescriptionKeys::stringGetters().find (keyText)),
      stringSetter ((juce::int8) WidgetDescriptionKeys::stringSetters().find (keyText)),
      colourGetter ((juce::int8) WidgetDescriptionKeys::colourGetters().find (keyText)),
      appendsSnapshotLines (stringSetter < 0 && keyText.equalsIgnoreCase ("snapshotData"))
{
}

//==============================================================================
float WidgetDescription::getNumberAttribute (const juce::String& key) const
{
    const auto& table = WidgetDescriptionKeys::numberGetters();
    const int position = table.find (key);
    return position >= 0 ? table[position].get (*this) : -9999.0f;
}

float WidgetDescription::getNumberAttribute (const AttributeKey& key) const
{
    return key.numberGetter >= 0 ? WidgetDescriptionKeys::numberGetters()[key.numberGetter].get (*this) : -9999.0f;
}

void WidgetDescription::setNumberAttribute (const juce::String& key, float newValue)
{
    const auto& table = WidgetDescriptionKeys::numberSetters();
    const int position = table.find (key);

    if (position >= 0)
        table[position].set (*this, newValue);
}

void WidgetDescription::setNumberAttribute (const AttributeKey& key, float newValue)
{
    if (key.numberSetter >= 0)
        WidgetDescriptionKeys::numberSetters()[key.numberSetter].set (*this, newValue);
}

juce::String WidgetDescription::getStringAttribute (const juce::String& key) const
{
    const auto& table = WidgetDescriptionKeys::stringGetters();
    const int position = table.find (key);
    return position >= 0 ? WidgetDescriptionKeys::read (table[position], *this) : juce::String();
}

juce::String WidgetDescription::getStringAttribute (const AttributeKey& key) const
{
    if (key.stringGetter < 0)
        return {};

    return WidgetDescriptionKeys::read (WidgetDescriptionKeys::stringGetters()[key.stringGetter], *this);
}

bool WidgetDescription::stringAttributeEquals (const AttributeKey& key, const juce::String& otherText) const
{
    if (key.stringGetter < 0)
        return otherText.isEmpty();

    const auto& getter = WidgetDescriptionKeys::stringGetters()[key.stringGetter];

    if (getter.field == nullptr)
        return getter.compose (*this) == otherText;

    const auto& field = this->*(getter.field);
    return getter.trimmed ? WidgetDescriptionKeys::trimmedEquals (field, otherText) : field == otherText;
}

void WidgetDescription::setStringAttribute (const juce::String& key, const juce::String& newValue)
{
    const auto& table = WidgetDescriptionKeys::stringSetters();
    const int position = table.find (key);

    if (position >= 0)
        this->*(table[position].field) = newValue;
    else if (key.equalsIgnoreCase ("snapshotData"))
        snapshotData.addLines (newValue);
}

void WidgetDescription::setStringAttribute (const AttributeKey& key, const juce::String& newValue)
{
    if (key.stringSetter >= 0)
        this->*(WidgetDescriptionKeys::stringSetters()[key.stringSetter].field) = newValue;
    else if (key.appendsSnapshotLines)
        snapshotData.addLines (newValue);
}

juce::String WidgetDescription::getColourAttribute (const juce::String& key) const
{
    const auto& table = WidgetDescriptionKeys::colourGetters();
    const int position = table.find (key);
    return position >= 0 ? (this->*(table[position].field)).toString() : juce::String();
}

juce::String WidgetDescription::getColourAttribute (const AttributeKey& key) const
{
    if (key.colourGetter < 0)
        return {};

    return (this->*(WidgetDescriptionKeys::colourGetters()[key.colourGetter].field)).toString();
}

juce::StringArray WidgetDescription::getNumberAttributeKeys()
{
    return WidgetDescriptionKeys::keysOf (WidgetDescriptionKeys::numberGetters());
}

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
    if (key.equalsIgnoreCase ("configArray"))
        return (float) configArray[index];

    return 0.0f;
}

juce::String WidgetDescription::getStringListValue (const juce::String& key, int index) const
{
    if (key.equalsIgnoreCase ("channel"))
        return channels[index].trim();

    if (key.equalsIgnoreCase ("snapshotData"))
        return snapshotData[index].trim();

    return {};
}

void WidgetDescription::setStringListValue (const juce::String& key, int index, const juce::String& newValue)
{
    if (index < 0)
        return;

    if (key.equalsIgnoreCase ("channel"))
        channels.set (index, newValue);
    else if (key.equalsIgnoreCase ("snapshotData"))
        snapshotData.set (index, newValue);
}

//==============================================================================
void WidgetDescription::addTableValue()
{
    tableValues.add (-1.0f);
}

float WidgetDescription::getTableValue (int index) const
{
    return tableValues[index];
}

void WidgetDescription::setTableValue (int index, float newValue)
{
    if (juce::isPositiveAndBelow (index, tableValues.size()))
        tableValues.set (index, newValue);
}

juce::Rectangle<int> WidgetDescription::getBoundsRect() const
{
    return { truncateToInt (left), truncateToInt (top), truncateToInt (width), truncateToInt (height) };
}

//==============================================================================
bool WidgetDescription::findChannelBinding (const void* owner, void*& target) const noexcept
{
    // The bound text's storage is held by the binding, so the same address means the same text.
    if (owner == nullptr || channelBinding.owner != owner || channelBinding.boundText.getCharPointer() != channel.getCharPointer())
        return false;

    target = channelBinding.target;
    return true;
}

void WidgetDescription::setChannelBinding (const void* owner, void* target) noexcept
{
    channelBinding.owner = owner;
    channelBinding.target = target;
    channelBinding.boundText = channel;
}
