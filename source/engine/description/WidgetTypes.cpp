/*
 * Holds one constant table of widget type words and two lookups over it. Each row carries plain
 * data plus, where a type needs more than size, position, name and channel, a small function that
 * writes the rest into a WidgetDescription handed to it. Both lookups walk the table from the top
 * and return a pointer into it, or nullptr for a word it doesn't have. The interactive rows stand
 * first and are the ones with help texts; the host information rows have zero size and position
 * and no index in their names. Nothing changes the table once it is built.
 */
#include "WidgetTypes.h"
#include "WidgetDescription.h"

namespace
{
    // Colours are 0xAARRGGBB, so the leading ff makes the literal ones opaque. They stand at
    // namespace scope because the row functions must not capture anything: only a lambda without
    // captures converts to the plain function pointer that Row stores, and such a lambda can still
    // read these constants.
    const juce::Colour white { 0xffffffff }, lime { 0xff00ff00 }, black { 0xff000000 },
        cornflowerBlue { 0xff6495ed }, midGrey { StandardColourValues::midGrey },
        surface { StandardColourValues::surface };

    // Role is a scoped enum, so its values need their full name everywhere; these two short names
    // keep each row readable as one line of the table.
    constexpr auto layout = WidgetTypes::Role::layout;
    constexpr auto interactive = WidgetTypes::Role::interactive;
}

// The table is a local static: the first call builds it, the language makes that happen once even
// when several threads arrive together, and later calls return the same vector. As it is const and
// never grows, pointers to its rows stay valid until the program's static objects are destroyed.
// Row is an aggregate filled by position, so a field added in the middle of the struct shifts the
// values after it in every row.
const std::vector<WidgetTypes::Row>& WidgetTypes::getRows()
{
    using D = WidgetDescription;

    // word, role, host information, width, height, left and top, indexed name, channel,
    // further defaults, help title, help syntax, code keyword
    // clang-format off
    static const std::vector<Row> rows {
        { "rslider", interactive, false, 60, 60, 10, true, "rslider",
          [] (D& d) { d.kind = "rotary"; d.max = 100; d.textbox = 0; d.colour = white; d.tracker = lime; },
          "Veltrim Rotary Slider",
          "rslider bounds(x, y, widht, height) [, channel(\"channel\"), range(min, max, value), caption(\"caption\"), colour(\"colour\"), midiCtrl(channel, control)]",
          true },
        { "hslider", interactive, false, 150, 50, 10, true, "hslider",
          [] (D& d) { d.kind = "horizontal"; d.max = 100; d.textbox = 0; d.colour = white; d.tracker = lime; },
          "Veltrim Horizontal Slider",
          "hslider bounds(x, y, widht, height) [, channel(\"channel\"), range(min, max, value), caption(\"caption\"), colour(\"colour\"), midiCtrl(channel, control)]",
          true },
        { "vslider", interactive, false, 50, 150, 10, true, "vslider",
          [] (D& d) { d.kind = "vertical"; d.max = 100; d.textbox = 0; d.colour = white; d.tracker = lime; },
          "Veltrim Vertical Slider",
          "vslider bounds(x, y, widht, height) [, channel(\"channel\"), range(min, max, value), caption(\"caption\"), colour(\"colour\"), midiCtrl(channel, control)]",
          true },
        { "button", interactive, false, 80, 40, 10, true, "buttonchan",
          [] (D& d) { d.items.add ({}); d.items.add ({}); d.max = 1; },
          "Veltrim Button",
          "button bounds(x, y, widht, height) [, channel(\"channel\"), text(\"ontext\", \"offtext\"), caption(\"caption\")]",
          true },
        { "checkbox", interactive, false, 100, 22, 10, true, "checkchan",
          [] (D& d) { d.items.add ({}); d.max = 1; d.shape = "square"; d.colour = lime; },
          "Veltrim Checkbox",
          "checkbox bounds(x, y, widht, height) [, channel(\"channel\"), text(\"buttontext\"), caption(\"caption\")]",
          true },
        { "combobox", interactive, false, 80, 22, 10, true, "combochan",
          [] (D& d)
          {
              // Assigning replaces whatever the list held, unlike the add calls of the button
              // rows, which append to it. The five texts are placeholders that show until the
              // user's own text is read.
              d.items = { "Item 1", "Item 2", "Item 3", "Item 4", "Item 5" };
              // The value starts at the minimum, here 1 rather than 0. No maximum is written, so
              // the description keeps the one it came with.
              d.min = 1;
              d.value = 1;
          },
          "Veltrim Combo Box",
          "combobox bounds(x, y, widht, height) [, channel(\"channel\"), text(\"item1\", \"item2\", \"item3\", etc), caption(\"caption\")]",
          true },
        { "xypad", interactive, false, 200, 200, 10, true, "",
          [] (D& d)
          {
              // Two channels belong to this type, one for each axis, which is why the row's single
              // default channel is an empty string and the names are given here.
              d.xChannel = "xypadchanX";
              d.yChannel = "xypadchanY";
              d.minX = 0;
              // Both axes run from 0 to 200 and start at 0, the lower end of each range. The
              // numbers match the row's default size of 200 by 200, but nothing ties them
              // together: a changed size leaves the ranges alone.
              d.maxX = 200;
              d.minY = 0;
              d.maxY = 200;
              d.valueX = 0;
              d.valueY = 0;
              d.decimalPlaces = 2;
              d.colour = lime;
              d.fontcolour = cornflowerBlue;
          },
          "Veltrim XY Pad",
          "xypad bounds(x, y, widht, height) [, channel(\"channelX\",\"channelY\"), rangeX(min, max, value), rangeY(min, max, value), text(\"caption\")]",
          true },

        { "form", layout, false, 600, 300, 10, false, "", nullptr, nullptr, nullptr, true },
        { "image", layout, false, 160, 120, 10, true, "image",
          [] (D& d)
          {
              d.beveltype = "none";
              d.colour = d.fontcolour = white;
              d.outline = black;
              d.line = 2;
              d.shape = "rounded";
              d.popup = 0;
          },
          nullptr, nullptr, true },
        { "keyboard", layout, false, 400, 100, 10, true, "", [] (D& d) { d.value = 60; }, nullptr, nullptr, false },
        { "csoundoutput", layout, false, 400, 200, 10, true, "", [] (D& d) { d.colour = white; }, nullptr, nullptr, true },
        { "line", layout, false, 180, 2, 10, true, "", nullptr, nullptr, nullptr, false },
        { "label", layout, false, 100, 16, 10, true, "label",
          [] (D& d) { d.beveltype = "none"; d.colour = d.fontcolour = midGrey; d.text = "hello"; },
          nullptr, nullptr, false },
        { "hostbpm", layout, true, 0, 0, 0, false, "", nullptr, nullptr, nullptr, false },
        { "hosttime", layout, true, 0, 0, 0, false, "", nullptr, nullptr, nullptr, false },
        { "hostplaying", layout, true, 0, 0, 0, false, "", nullptr, nullptr, nullptr, false },
        { "hostppqpos", layout, true, 0, 0, 0, false, "", nullptr, nullptr, nullptr, false },
        { "vumeter", layout, false, 400, 200, 10, true, "",
          [] (D& d) { d.colour = white; d.configArray.clear(); }, nullptr, nullptr, false },
        { "patmatrix", layout, false, 400, 240, 10, false, "",
          [] (D& d) { d.caption = "Pattern Matrix"; d.noSteps = 8; d.rCtrls = 0; }, nullptr, nullptr, false },
        { "source", layout, false, 400, 240, 10, false, "", nullptr, nullptr, nullptr, false },
        { "multitab", layout, false, 100, 16, 10, true, "multitab",
          [] (D& d) { d.colour = d.fontcolour = midGrey; d.items.add ("Tab 1"); }, nullptr, nullptr, false },
        { "infobutton", layout, false, 600, 440, 10, false, "", nullptr, nullptr, nullptr, false },
        { "filebutton", layout, false, 80, 40, 10, true, "filebuttonchan",
          [] (D& d) { d.items.add ({}); d.items.add ({}); d.max = 1; }, nullptr, nullptr, false },
        { "soundfiler", layout, false, 300, 200, 10, true, "soundfiler",
          [] (D& d) { d.colour = lime; d.fontcolour = midGrey; }, nullptr, nullptr, false },
        { "snapshot", layout, false, 200, 20, 10, true, "snapshot",
          [] (D& d)
          {
              d.colour = midGrey;
              d.fontcolour = white;
              d.text = "Snap";
              // As with the combobox, the assignment replaces the list, and the value below starts
              // at the minimum of 1.
              d.items = { "One", "Two", "Three", "Four" };
              d.min = 1;
              d.value = 1;
          },
          nullptr, nullptr, false },
        { "table", layout, false, 400, 200, 10, true, "",
          [] (D& d) { d.colour = lime; d.value = 1; d.tableNum = 1; }, nullptr, nullptr, false },
        { "pvsview", layout, false, 400, 200, 10, true, "",
          [] (D& d)
          {
              d.colour = white;
              d.value = 1;
              d.tableNum = 1;
              // The three sizes are related: frameSize equals fftSize, and overlapSize is a
              // quarter of it (1024 / 256 = 4). Changing one alone alters that ratio.
              d.fftSize = 1024;
              d.overlapSize = 256;
              d.frameSize = 1024;
          },
          nullptr, nullptr, false },
        { "hostrecording", layout, true, 0, 0, 0, false, "", nullptr, nullptr, nullptr, false },
        { "directorylist", layout, false, 600, 440, 10, false, "", nullptr, nullptr, nullptr, false },
        { "transport", layout, false, 100, 40, 0, true, "", nullptr, nullptr, nullptr, false },
        { "groupbox", layout, false, 80, 22, 10, true, "",
          [] (D& d) { d.colour = surface; d.line = 1; d.popup = 0; }, nullptr, nullptr, true },
    };
    // clang-format on

    return rows;
}

// The word must match whole: nothing is trimmed, so "rslider " with a trailing space, "RSlider"
// and an empty word all give nullptr. Callers test the result before they use it, and don't delete
// it, as the row belongs to the table.
const WidgetTypes::Row* WidgetTypes::find (const juce::String& word)
{
    // The loop variable has to be a reference. With a copy, the address returned below would point
    // to an object that is gone when the function returns.
    for (const auto& row : getRows())
        if (word == row.word)
            return &row;

    return nullptr;
}

// Works like find but takes "RSlider" for the rslider row. Spaces still count, and the word in the
// returned row is the table's lower-case spelling, not the caller's.
const WidgetTypes::Row* WidgetTypes::findIgnoringCase (const juce::String& word)
{
    for (const auto& row : getRows())
        if (word.equalsIgnoreCase (row.word))
            return &row;

    return nullptr;
}
