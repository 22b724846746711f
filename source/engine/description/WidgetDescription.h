#pragma once

#include "engine/VeltrimUtils.h"

/** One widget line of an instrument's <Veltrim> section after parsing: type, name, channels,
    geometry, value range, texts, colours and small lists, read and written by key.

    A plain value type: copies are independent. It has no lock of its own; a description held
    in one of the processor's lists is touched only under that list's lock, a short-lived one
    only by the thread that built it.
*/
class WidgetDescription : public VeltrimUtils
{
public:
    /** Builds the description of one line (without its end-of-line characters): common starting
        values, then the defaults of the line's type word, then the line's identifiers. The index
        only feeds the default name ("hslider3"). Any thread.
    */
    WidgetDescription (juce::String line, int index);

    WidgetDescription (const WidgetDescription&) = default;
    WidgetDescription& operator= (const WidgetDescription&) = default;
    WidgetDescription (WidgetDescription&&) = default;
    WidgetDescription& operator= (WidgetDescription&&) = default;
    ~WidgetDescription() = default;

    /** Reads the known identifiers of the line into the fields. Returns 1 when the whole
        identifier table was gone through, 0 when parsing stopped early (an identifier with an
        empty content or without ")"). Called by the constructor.
    */
    int parseIdentifiers (juce::String line);

    //==============================================================================
    /** A key of the keyed accessors looked up once. Code that reads or writes the same
        attribute again and again (the channel exchange, the panel's timers) makes one and passes
        it instead of the text: every accessor then gives exactly what it gives for the text the
        key was made from, without searching its table. Converts to that text where a
        juce::String is wanted. Any thread; cheap to copy.
    */
    class AttributeKey
    {
    public:
        /** Looks the text up in every keyed table, as the accessors taking text do. */
        explicit AttributeKey (const juce::String& keyText);

        /** The text the key was made from. */
        const juce::String& getText() const noexcept { return text; }
        operator const juce::String&() const noexcept { return text; }

    private:
        friend class WidgetDescription;

        juce::String text;
        // Positions in the getter and setter tables, -1 for a table without the key.
        juce::int8 numberGetter = -1, numberSetter = -1, stringGetter = -1, stringSetter = -1, colourGetter = -1;
        bool appendsSnapshotLines = false;
    };

    //==============================================================================
    /** The number under the key (case-insensitive), or -9999 for a key it does not know. */
    float getNumberAttribute (const juce::String& key) const;
    float getNumberAttribute (const AttributeKey& key) const;

    /** Writes the number under a settable key (integer fields truncate); other keys: nothing. */
    void setNumberAttribute (const juce::String& key, float value);
    void setNumberAttribute (const AttributeKey& key, float value);

    /** The text under the key, trimmed for most keys, including the composed clauses
        "newBoundsText", "plantText" and "snapshotData"; "" for a key it does not know.
    */
    juce::String getStringAttribute (const juce::String& key) const;
    juce::String getStringAttribute (const AttributeKey& key) const;

    /** True when getStringAttribute would give exactly the text, found without copying or
        trimming the field (for comparisons on the audio thread). Never allocates for the
        fields' own keys; composed keys are compared through getStringAttribute. Any thread.
    */
    bool stringAttributeEquals (const AttributeKey& key, const juce::String& text) const;

    /** Stores the text untrimmed under a settable key; "snapshotData" appends lines. */
    void setStringAttribute (const juce::String& key, const juce::String& value);
    void setStringAttribute (const AttributeKey& key, const juce::String& value);

    /** The colour under the key as juce::Colour::toString text ("ffffffff", "0"), or "". */
    juce::String getColourAttribute (const juce::String& key) const;
    juce::String getColourAttribute (const AttributeKey& key) const;

    /** Entry of "configArray"; 0 outside the list or for any other key. */
    float getIntListValue (const juce::String& key, int index) const;

    /** Entry of "channel" (the channel list) or "snapshotData", trimmed; "" outside the list. */
    juce::String getStringListValue (const juce::String& key, int index) const;

    /** Replaces (or, at or past the end, appends) an entry of "channel" or "snapshotData". */
    void setStringListValue (const juce::String& key, int index, const juce::String& value);

    /** The keys that getNumberAttribute, getStringAttribute and getColourAttribute know, in the
        order in which they are tested (for tools that list every attribute of a description).
    */
    static juce::StringArray getNumberAttributeKeys();
    static juce::StringArray getStringAttributeKeys();
    static juce::StringArray getColourAttributeKeys();

    /** The identifier words the parser reads ("bounds", "channel", ...), each once, in the
        order of its table (for tools that document the language). Any thread.
    */
    static juce::StringArray getIdentifierNames();

    //==============================================================================
    /** Appends a table value of -1: one per channel of a function-table display or a VU meter,
        holding what the exchange last read from that channel.
    */
    void addTableValue();

    /** The table value at the index, 0 past the end. */
    float getTableValue (int index) const;

    /** Replaces the table value at the index; nothing past the end. */
    void setTableValue (int index, float newValue);

    /** left, top, width and height, each truncated toward zero. */
    juce::Rectangle<int> getBoundsRect() const;

    //==============================================================================
    juce::String getChannel (int index) const { return channels[index]; }
    int getNumChannels() const { return channels.size(); }
    void addChannel (const juce::String& newChannel) { channels.add (newChannel); }
    juce::StringArray getChannels() const { return channels; }

    juce::String getItem (int index) const { return items[index]; }
    int getNumItems() const { return items.size(); }
    juce::StringArray getItems() const { return items; }

    juce::String getColourText (int index) const { return colours[index]; }
    int getNumColours() const { return colours.size(); }

    int getNumSnapshotLines() const { return snapshotData.size(); }
    void clearSnapshotLines() { snapshotData.clear(); }

    int getNumKeys() const { return keys.size(); }
    juce::String getKey (int index) const { return keys[index]; }

    juce::Array<int> getConfigArray() const { return configArray; }

    int getNumTableNumbers() const { return tableCount; }
    int getTableNumber (int index) const { return index < tableCount ? tableNumbers[index] : 0; }

    //==============================================================================
    /** What an owner (the processor's channel exchange, for its Csound instance) found for this
        description's "channel" text, kept so that it looks the channel up once instead of at
        every exchange. Gives true and the target only when the same owner bound the channel
        text the description holds now: a changed channel text, a copy and a moved description
        have no binding. Whoever may change the description may call these; they never allocate.
    */
    bool findChannelBinding (const void* owner, void*& target) const noexcept;
    void setChannelBinding (const void* owner, void* target) noexcept;

private:
    //==============================================================================
    /** The binding itself: copying or moving a description never carries it along, so a
        binding stays with the one description object (and the one channel text) it was made for.
    */
    struct ChannelBinding
    {
        ChannelBinding() noexcept = default;
        ChannelBinding (const ChannelBinding&) noexcept {}
        ChannelBinding& operator= (const ChannelBinding&) noexcept
        {
            clear();
            return *this;
        }
        ~ChannelBinding() = default;

        void clear() noexcept
        {
            owner = nullptr;
            target = nullptr;
            boundText = {};
        }

        const void* owner = nullptr;
        void* target = nullptr;
        juce::String boundText; // holds the bound text, so its storage cannot be reused
    };

    //==============================================================================
    friend struct WidgetDescriptionKeys;
    friend class WidgetTypes; // the per-type defaults

    void applyTypeDefaults (const juce::String& typeWord, int index);

    // Fields marked "none" in the language have no value of their own: they start at 0 so
    // that reading them is always defined.
    double width = 0, height = 0, top = 0, left = 0, min = 0, max = 1;
    double minX = 0, minY = 0, maxX = 0, tabbed = 0, maxY = 0, comboRange = 0;
    double fftSize = 0, overlapSize = 0, frameSize = 0, noOfMenus = 0, onoff = 0;
    double midichan = -99, midictrl = -99, sliderRange = 1, xypadRangeY = 0, xypadRangeX = 0;
    double noSteps = 0, pvsChannel = 0, alpha = 1, line = 0, linkTo = 0, scaleX = 1, scaleY = 1;
    double value = 0, valueX = 0, valueY = 0, maxitems = 0, sliderIncr = 0.01, sliderSkew = 1;
    double decimalPlaces = 0, rCtrls = 0, lineIsVertical = 0;

    juce::StringArray items, keys, channels, snapshotData, colours;

    juce::String channel, name, size, pos, initBoundsText, text, type, plant, reltoplant;
    juce::String fileType, workingDir, shape, beveltype, caption, kind, topitem;
    juce::String yChannel, xChannel, author, native, exit, csstdout, cssetup, file;
    juce::String debugmessage, xyChannel, pluginID, tabpage, preset;

    juce::Colour outline, fill { 0xff6495ed }, fontcolour, textcolour, colour, tracker;

    int tableNum = 0, textbox = 0, masterSnap = 0, popup = 0, xyAutoIndex = 0, paramIndex = 0;
    int tableCount = 0, soundfilerIndex = 0;

    juce::Array<int> configArray, tableNumbers;
    juce::Array<float> tableValues;

    ChannelBinding channelBinding;
};
