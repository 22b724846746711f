#pragma once

#include "VeltrimUtils.h"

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
    /** The number under the key (case-insensitive), or -9999 for a key it does not know. */
    float getNumberAttribute (const juce::String& key) const;

    /** Writes the number under a settable key (integer fields truncate); other keys: nothing. */
    void setNumberAttribute (const juce::String& key, float value);

    /** The text under the key, trimmed for most keys, including the composed clauses
        "newBoundsText", "plantText" and "snapshotData"; "" for a key it does not know.
    */
    juce::String getStringAttribute (const juce::String& key) const;

    /** Stores the text untrimmed under a settable key; "snapshotData" appends lines. */
    void setStringAttribute (const juce::String& key, const juce::String& value);

    /** The colour under the key as juce::Colour::toString text ("ffffffff", "0"), or "". */
    juce::String getColourAttribute (const juce::String& key) const;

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
    /** Appends a table value of -1 (one per table channel of a function-table display). */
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

private:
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
};
