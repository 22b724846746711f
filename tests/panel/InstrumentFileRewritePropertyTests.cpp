#include "panel/InstrumentFileText.h"
#include "panel/PlantPlacement.h"

#include <engine/description/InstrumentSection.h>
#include <engine/description/WidgetDescription.h>
#include <engine/processor/VeltrimPluginAudioProcessor.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

// Random edits of the kind edit mode makes (moves, resizes, deletes of the widget a press
// selects), each checked against the file before it: no line changes but the edited widget's,
// and the section reader still finds the same widgets, the edited one with its new bounds.

namespace
{
    using Rect = juce::Rectangle<int>;
    using Rects = juce::Array<Rect>;

    const juce::String plantsAndContinuations (
        "<Veltrim>\n"
        "form caption(\"Property\") size(600, 500), pluginid(\"Prop\")\n"
        "; a comment line\n"
        "rslider bounds(10, 10, 60, 60), channel(\"gain\"), range(0, 1, 0.5), caption(\"bounds(1, 2, 3, 4)\")\n"
        "\n"
        "groupbox bounds(100, 100, 200, 100), text(\"synth\"), plant(\"synth\")\n"
        "; the cutoff knob\n"
        "rslider bounds(10, 10, 50, 50), channel(\"cutoff\"), \\\n"
        "    range(0, 1, 0.5)\n"
        "\n"
        "label bounds(70, 10, 60, 20), text(\"bounds(5, 6, 7, 8)\")\n"
        "xypad bounds(5, 40, 80, 50), channel(\"px\", \"py\"), rangex(0, 1, 0), rangey(0, 1, 0)\n"
        "}\n"
        "hslider bounds(10, 220, 200, 30),\\\n"
        "   channel(\"freq\"), range(20, 2000, 440)\n"
        "/*\n"
        "button bounds(0, 0, 10, 10), channel(\"hidden\")\n"
        "*/\n"
        "checkbox bounds(220, 220, 20, 20), channel(\"on\")  ; a trailing comment\n"
        "hostbpm channel(\"bpm\")\n"
        "image bounds(0, 300, 100, 100), plant(\"fx\")\n"
        "hslider bounds(5, 5, 90, 20), channel(\"mix\")\n"
        "}\n"
        "RSLIDER bounds(300, 10, 60, 60), channel(\"loud\")\n"
        "</Veltrim>\n"
        "multitab bounds(400, 300, 100, 100), tabs(\"a\", \"b\")\n"
        "<CsoundSynthesizer>\n<CsInstruments>\ninstr 1\nendin\n</CsInstruments>\n</CsoundSynthesizer>\n");

    const juce::String duplicatesAndOddLines (
        "<Veltrim>\n"
        "form size(300, 300)\n"
        "  label bounds(10, 10, 50, 20), text(\"indented\")   \n"
        "combobox bounds(10, 40, 80, 20), channel(\"wave\"), items(\"a\", \"b\")\n"
        "combobox bounds(10, 40, 80, 20), channel(\"wave2\"), items(\"c\")\n"
        "vslider BOUNDS(100, 10, 30, 120), channel(\"v\")\n"
        "button bounds(150, 10, 60, 30), channel(\"b\"), text(\"x\", \"y\") \\ not a marker\n"
        "line bounds(0, 200, 300, 2)\n"
        "</Veltrim>\n");

    // One entry of the reader's output, cut down to what the checks compare.
    struct Widget
    {
        int list; // 0 layout, 1 interactive
        juce::String type;
        Rect bounds;
    };

    // The caller's processor is reused from load to load, so the count checks hold only if a load
    // replaces the lists of the one before. Layout widgets come first, then the interactive ones;
    // readerPositions numbers its entries in the same order.
    std::vector<Widget> readWidgets (VeltrimPluginAudioProcessor& processor, const juce::String& text)
    {
        processor.loadWidgetDescriptions (text);
        std::vector<Widget> widgets;

        for (int i = 0; i < processor.getLayoutDescriptionCount(); ++i)
        {
            const auto& d = processor.getLayoutDescription (i);
            widgets.push_back ({ 0, d.getStringAttribute ("type"), d.getBoundsRect() });
        }

        for (int i = 0; i < processor.getInteractiveDescriptionCount(); ++i)
        {
            const auto& d = processor.getInteractiveDescription (i);
            widgets.push_back ({ 1, d.getStringAttribute ("type"), d.getBoundsRect() });
        }

        return widgets;
    }

    /** Where the reader puts each widget line's descriptions, as indices into readWidgets'
        result: first lines mapped to their positions (an XY pad has two). */
    std::map<int, std::vector<int>> readerPositions (const juce::StringArray& lines)
    {
        std::vector<std::pair<int, int>> layout, interactive; // first line, copies

        for (const auto& entry : InstrumentSection::scan (lines))
        {
            // Commented-out entries are scanned but make no description, so counting them would
            // shift the indices of the widgets after them.
            if (entry.insideComment)
                continue;

            if (entry.kind == InstrumentSection::LineKind::layout)
                layout.push_back ({ entry.firstLine, 1 });
            else if (entry.kind == InstrumentSection::LineKind::interactive)
                interactive.push_back ({ entry.firstLine, entry.typeWord.equalsIgnoreCase ("xypad") ? 2 : 1 });
        }

        // Multitabs come from a scan of their own and go behind the other layout lines, wherever
        // they stand in the file. The numbering below relies on this matching the reader's order.
        for (const auto& entry : InstrumentSection::scanMultitabs (lines))
            layout.push_back ({ entry.firstLine, 1 });

        std::map<int, std::vector<int>> positions;
        int index = 0;

        // The index runs on from the first list into the second. With four layout entries and one
        // slider ahead of it, an XY pad gets positions 5 and 6, both under its one line.
        for (const auto* list : { &layout, &interactive })
            for (const auto& [line, copies] : *list)
                for (int c = 0; c < copies; ++c)
                    positions[line].push_back (index++);

        return positions;
    }

    /** The widgets a user might press, with a bounds clause to rewrite. A plant's widgets
        move with their container and have no press of their own: pressing at their bounds
        selects a widget on the panel, if any, as it does in the panel. */
    std::vector<InstrumentSection::Entry> findCandidates (const juce::StringArray& lines)
    {
        std::vector<InstrumentSection::Entry> candidates;

        for (const auto& entry : InstrumentFileText::getWidgetEntries (lines))
        {
            if (entry.typeWord.equalsIgnoreCase ("form"))
                continue;

            bool hasClause = false;

            // The clause may sit on a continuation line, so the entry's whole range is searched.
            // This drops widgets such as hostbpm, which have no bounds.
            for (int i = entry.firstLine; i <= entry.lastLine; ++i)
                hasClause = hasClause || InstrumentFileText::findClause (lines[i], "bounds(") >= 0;

            if (hasClause)
                candidates.push_back (entry);
        }

        return candidates;
    }

    // The pointer goes into the caller's array, which must outlive it and stay unmodified. Null
    // means that no entry starts at that line, so a continuation line gives null too.
    const InstrumentSection::Entry* findEntry (const juce::Array<InstrumentSection::Entry>& entries, int firstLine)
    {
        for (const auto& entry : entries)
            if (entry.firstLine == firstLine)
                return &entry;

        return nullptr;
    }

    // An LF and a CRLF copy of a text stand next to each other, so even indices are LF and odd
    // ones CRLF.
    juce::Array<juce::String> loadFixtures()
    {
        juce::Array<juce::String> texts { plantsAndContinuations, duplicatesAndOddLines };
        const auto examples = juce::File (VELTRIM_TEST_DATA_DIR).getParentDirectory().getParentDirectory().getChildFile ("examples");

        for (const auto& file : examples.findChildFiles (juce::File::findFiles, false, "*.csd"))
            texts.add (file.loadFileAsString());

        juce::Array<juce::String> fixtures;

        for (const auto& text : texts)
        {
            // Bringing the text to LF first keeps the second replace from turning an existing \r\n
            // into \r\r\n.
            const auto lf = text.replace ("\r\n", "\n");
            fixtures.add (lf);
            fixtures.add (lf.replace ("\n", "\r\n"));
        }

        return fixtures;
    }
} // namespace

// Ten thousand edits in all, in shards of their own seeds and starting fixtures, so that CTest
// runs them side by side.
constexpr int numShards = 10;
constexpr int editsPerShard = 1000;

class InstrumentFileRewriteProperty : public ::testing::TestWithParam<int>
{
};

TEST_P (InstrumentFileRewriteProperty, RandomEditsChangeOnlyTheEditedWidget)
{
    const auto fixtures = loadFixtures();
    ASSERT_GE (fixtures.size(), 6); // the inline ones and at least one example, each with both line ends

    const int shard = GetParam();
    VeltrimPluginAudioProcessor reader ("");
    juce::Random random (20240610 + shard);
    int fixtureIndex = shard % fixtures.size();
    auto lines = InstrumentSection::splitLines (fixtures[fixtureIndex]);
    auto widgets = readWidgets (reader, InstrumentFileText::joinLines (lines));
    int moves = 0, resizes = 0, deletes = 0, missedPresses = 0;

    for (int step = 0; step < editsPerShard; ++step)
    {
        auto candidates = findCandidates (lines);

        if (candidates.size() < 2)
        {
            fixtureIndex = (fixtureIndex + 1) % fixtures.size();
            lines = InstrumentSection::splitLines (fixtures[fixtureIndex]);
            widgets = readWidgets (reader, InstrumentFileText::joinLines (lines));
            candidates = findCandidates (lines);
            ASSERT_GE (candidates.size(), 2u) << "fixture " << fixtureIndex;
        }

        // The press selects the last widget with the pressed widget's bounds, as the panel does.
        const auto& pressed = candidates[(size_t) random.nextInt ((int) candidates.size())];
        const auto pressedBounds = WidgetDescription (pressed.widgetText.trim(), 0).getBoundsRect();
        const int widgetLine = InstrumentFileText::findWidgetLine (lines, pressedBounds);

        if (widgetLine < 0)
        {
            // A plant's widget, pressed where no widget of the panel is: nothing to edit.
            ASSERT_LT (++missedPresses, 10000) << "no widget of the panel can be pressed";
            --step;
            continue;
        }

        missedPresses = 0;

        const auto entries = InstrumentFileText::getWidgetEntries (lines);
        const auto* edited = findEntry (entries, widgetLine);
        ASSERT_NE (edited, nullptr);

        const auto before = lines;
        const auto widgetsBefore = widgets;
        const auto positions = readerPositions (before);
        const bool isPlant = InstrumentFileText::isPlantLine (before, widgetLine);
        const auto block = isPlant ? InstrumentFileText::findPlantBlock (before, widgetLine) : InstrumentFileText::PlantBlock();
        const auto oldBounds = WidgetDescription (edited->widgetText.trim(), 0).getBoundsRect();
        const int kind = random.nextInt (10);

        SCOPED_TRACE ("step " + juce::String (step) + ", fixture " + juce::String (fixtureIndex) + ", line " + juce::String (widgetLine) + ": " + before[widgetLine]);

        if (kind < 9)
        {
            // A move keeps the size; a resize keeps the position and, for a plant, scales its
            // children as the container's overlay does.
            const bool isMove = kind < 5;
            const auto newBounds = isMove ? oldBounds.withPosition (random.nextInt (500), random.nextInt (500))
                                          : oldBounds.withSize (1 + random.nextInt (300), 1 + random.nextInt (300));
            Rects pressChildBounds, childBounds;
            std::set<int> allowedLines;

            for (int i = edited->firstLine; i <= edited->lastLine; ++i)
                allowedLines.insert (i);

            std::map<int, Rect> expectedBounds; // reader position -> bounds after the edit

            for (auto position : positions.at (widgetLine))
                expectedBounds[position] = newBounds;

            if (isPlant && ! isMove)
            {
                const double sx = oldBounds.getWidth() > 0 ? newBounds.getWidth() / (double) oldBounds.getWidth() : 1.0;
                const double sy = oldBounds.getHeight() > 0 ? newBounds.getHeight() / (double) oldBounds.getHeight() : 1.0;

                for (auto childLine : block.childLines)
                {
                    const auto* child = findEntry (entries, childLine);
                    ASSERT_NE (child, nullptr);
                    const WidgetDescription childDescription (child->widgetText.trim(), 0);
                    const auto press = childDescription.getBoundsRect();

                    // An axis written in fractions of the container follows it by itself and
                    // keeps its numbers; one in pixels is scaled with the container. A child
                    // shrunk to numbers of at most 1 reads as fractions from then on.
                    const auto units = PlantPlacement::getUnits ({ childDescription.getNumberAttribute ("left"),
                                                                   childDescription.getNumberAttribute ("top"),
                                                                   childDescription.getNumberAttribute ("width"),
                                                                   childDescription.getNumberAttribute ("height") });
                    const double childSx = units.fractionalX ? 1.0 : sx;
                    const double childSy = units.fractionalY ? 1.0 : sy;
                    const auto scaled = Rect (juce::roundToInt (press.getX() * childSx), juce::roundToInt (press.getY() * childSy),
                                              juce::roundToInt (press.getWidth() * childSx), juce::roundToInt (press.getHeight() * childSy));
                    pressChildBounds.add (press);
                    childBounds.add (scaled);

                    for (int i = child->firstLine; i <= child->lastLine; ++i)
                        allowedLines.insert (i);

                    for (auto position : positions.at (childLine))
                        expectedBounds[position] = scaled;
                }
            }

            ASSERT_TRUE (InstrumentFileText::rewriteBounds (lines, widgetLine, newBounds, childBounds, pressChildBounds));
            ++(isMove ? moves : resizes);

            ASSERT_EQ (lines.size(), before.size());

            for (int i = 0; i < lines.size(); ++i)
            {
                if (allowedLines.count (i) == 0)
                {
                    ASSERT_EQ (lines[i], before[i]) << "line " << i;
                }
            }

            const auto widgetsAfter = readWidgets (reader, InstrumentFileText::joinLines (lines));
            ASSERT_EQ (widgetsAfter.size(), widgetsBefore.size());

            for (size_t i = 0; i < widgetsAfter.size(); ++i)
            {
                ASSERT_EQ (widgetsAfter[i].list, widgetsBefore[i].list) << i;
                ASSERT_EQ (widgetsAfter[i].type, widgetsBefore[i].type) << i;
                const auto expected = expectedBounds.count ((int) i) > 0 ? expectedBounds[(int) i] : widgetsBefore[i].bounds;
                ASSERT_EQ (widgetsAfter[i].bounds, expected) << "widget " << i << " of type " << widgetsAfter[i].type;
            }

            widgets = widgetsAfter;
        }
        else
        {
            // A delete removes the widget's lines, or the whole block of a plant.
            const int first = isPlant ? block.firstLine : edited->firstLine;
            const int last = isPlant ? block.lastLine : edited->lastLine;

            ASSERT_TRUE (InstrumentFileText::deleteWidget (lines, widgetLine));
            ++deletes;

            auto expectedLines = before;
            expectedLines.removeRange (first, last - first + 1);
            ASSERT_EQ (lines, expectedLines);

            std::set<int> removed;

            for (const auto& [line, indices] : positions)
                if (line >= first && line <= last)
                    removed.insert (indices.begin(), indices.end());

            ASSERT_FALSE (removed.empty());

            std::vector<Widget> expected;

            for (size_t i = 0; i < widgetsBefore.size(); ++i)
                if (removed.count ((int) i) == 0)
                    expected.push_back (widgetsBefore[i]);

            const auto widgetsAfter = readWidgets (reader, InstrumentFileText::joinLines (lines));
            ASSERT_EQ (widgetsAfter.size(), expected.size());

            for (size_t i = 0; i < expected.size(); ++i)
            {
                ASSERT_EQ (widgetsAfter[i].type, expected[i].type) << i;
                ASSERT_EQ (widgetsAfter[i].bounds, expected[i].bounds) << i;
            }

            widgets = widgetsAfter;
        }
    }

    // Every kind of edit was tried many times.
    EXPECT_GT (moves, 300);
    EXPECT_GT (resizes, 300);
    EXPECT_GT (deletes, 50);
}

// Range leaves out its upper end, so the shards are 0 to 9.
INSTANTIATE_TEST_SUITE_P (Shards, InstrumentFileRewriteProperty, ::testing::Range (0, numShards));
