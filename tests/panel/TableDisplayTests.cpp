#include "PanelTestHelpers.h"
#include "PaintTestHelpers.h"
#include <panel/widgets/VeltrimTable.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    /** An instrument whose only widget is the table display of the line, read at the first tick. */
    struct TableDisplay
    {
        TableDisplay (const juce::String& line, const juce::String& orchestra, const juce::String& score = "f0 3600")
            : instrument (makeCsd (line, orchestra, score))
        {
            EXPECT_EQ (instrument.processor->getCompileStatus(), 0);
            widget = dynamic_cast<VeltrimTable*> (instrument.panel->getLayoutWidget (0));
            EXPECT_NE (widget, nullptr);
            tick();
        }

        void tick() { instrument.panel->timerCallback(); }

        Table& table (int index = 0) { return *widget->getViewer().getManager().getTable (index); }
        VeltrimTableManager& manager() { return widget->getViewer().getManager(); }

        void click (bool left)
        {
            auto& front = table (manager().getNumTables() - 1);
            const auto mods = left ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys::rightButtonModifier;
            const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), { 100.0f, 50.0f },
                                          juce::ModifierKeys (mods), juce::MouseInputSource::invalidPressure, 0.0f, 0.0f,
                                          0.0f, 0.0f, &front, &front, juce::Time::getCurrentTime(), { 100.0f, 50.0f },
                                          juce::Time::getCurrentTime(), 1, false);
            manager().mouseDown (event);
        }

        juce::Image paint()
        {
            juce::Image image (juce::Image::ARGB, widget->getWidth(), widget->getHeight(), true);
            juce::Graphics g (image);
            widget->paintEntireComponent (g, false);
            return image;
        }

        int countConsoleLines (const juce::String& text) const
        {
            const auto lines = juce::StringArray::fromLines (instrument.processor->getCsoundMessageText());
            return (int) std::count (lines.begin(), lines.end(), text);
        }

        Instrument instrument;
        VeltrimTable* widget = nullptr;
    };

    const juce::String headerOnly = "";

    bool isLit (juce::Colour pixel)
    {
        return pixel.getGreen() > 150 && pixel.getAlpha() > 150;
    }

    int litRowsInColumn (const juce::Image& image, int x)
    {
        int rows = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            rows += isLit (image.getPixelAt (x, y)) ? 1 : 0;

        return rows;
    }
}

// Sine tables of several lengths in a 400-pixel display: columns from each pixel's lowest to
// highest sample while a pixel holds samples, line segments once samples are wider than pixels.
TEST (TableDisplay, SamplesBecomeColumnsOrLinesByTheirDensity)
{
    struct Case
    {
        int size;
        Table::DrawingMode mode;
        int columns;           // columns mode
        float pixelsPerSample; // lines mode
        bool fillsTowardsZero;
    };

    const Case cases[] = {
        { 4096, Table::DrawingMode::columns, 400, 0.0f, true },
        { 8192, Table::DrawingMode::columns, 400, 0.0f, false },
        { 256, Table::DrawingMode::lines, 0, 1.5625f, false },
        { 16, Table::DrawingMode::lines, 0, 25.0f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        TableDisplay display ("table bounds(0, 0, 400, 200), tablenumber(1)",
                              "giSine ftgen 1, 0, " + juce::String (c.size) + ", 10, 1");
        auto& table = display.table();
        ASSERT_EQ (table.getTableSize(), c.size);
        ASSERT_EQ (table.getDrawingMode(), c.mode);

        if (c.mode == Table::DrawingMode::columns)
        {
            ASSERT_EQ (table.getNumColumns(), c.columns);
            EXPECT_EQ (table.getSamplesPerPixel(), (float) (c.size / 400));

            // The sine's crest lies a quarter of the way along, its trough three quarters; each
            // pixel reaches from its lowest to its highest sample.
            const float top = table.valueToY (1.0f), bottom = table.valueToY (-1.0f), zero = table.valueToY (0.0f);
            EXPECT_NEAR (table.getColumnTop (100), top, 0.1f);
            EXPECT_NEAR (table.getColumnBottom (300), bottom, 0.1f);
            EXPECT_LT (table.getColumnTop (0), zero + 0.1f);
            EXPECT_GT (table.getColumnTop (0), zero - (zero - top) * 0.05f);

            for (int i = 0; i < table.getNumColumns(); ++i)
                ASSERT_LE (table.getColumnTop (i), table.getColumnBottom (i)) << i;
        }
        else
        {
            EXPECT_FLOAT_EQ (table.getPixelsPerSample(), c.pixelsPerSample);
        }

        // Painted: the curve at the crest, and between crest and zero line the faint fill of
        // tables of 4096 samples or fewer drawn in columns.
        const auto image = display.paint();
        const int crestX = c.mode == Table::DrawingMode::columns ? 100 : (int) (c.pixelsPerSample * (float) c.size / 4.0f);
        EXPECT_TRUE (isLit (image.getPixelAt (crestX, (int) table.valueToY (1.0f)))) << image.getPixelAt (crestX, (int) table.valueToY (1.0f)).toString();

        const auto between = image.getPixelAt (crestX, (int) ((table.valueToY (1.0f) + table.valueToY (0.0f)) / 2.0f));
        const auto background = image.getPixelAt (crestX, (int) ((table.valueToY (-1.0f) + table.valueToY (0.0f)) / 2.0f));
        EXPECT_EQ (between != background, c.fillsTowardsZero) << between.toString() << " / " << background.toString();
    }
}

// A display resized (as edit mode resizes it) draws its table again at the new width, and again
// at the old one when resized back, whichever way the samples per pixel pass one.
TEST (TableDisplay, AResizedDisplayDrawsItsTableAtEachNewWidth)
{
    struct Case
    {
        int size, width, newWidth;
        Table::DrawingMode newMode;
    };

    const Case cases[] = {
        { 256, 400, 100, Table::DrawingMode::columns },   // narrowed: samples closer than pixels
        { 4096, 400, 3000, Table::DrawingMode::columns }, // widened to one sample a pixel
        { 4096, 400, 8192, Table::DrawingMode::lines },   // widened past the samples
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.size) + " samples, " + juce::String (c.width) + " to " + juce::String (c.newWidth) + " pixels");
        TableDisplay display ("table bounds(0, 0, " + juce::String (c.width) + ", 200), tablenumber(1)",
                              "giSine ftgen 1, 0, " + juce::String (c.size) + ", 10, 1");
        auto& table = display.table();
        const auto modeBefore = table.getDrawingMode();

        for (const int width : { c.newWidth, c.width })
        {
            SCOPED_TRACE (width);
            display.widget->setSize (width, 200);
            ASSERT_EQ (table.getWidth(), width);
            EXPECT_EQ (table.getDrawingMode(), width == c.width ? modeBefore : c.newMode);

            if (table.getDrawingMode() == Table::DrawingMode::columns)
            {
                EXPECT_EQ (table.getNumColumns(), width) << "one column per pixel";
            }

            // The sine's crest a quarter of the way across, its trough at three quarters.
            const auto image = display.paint();
            EXPECT_TRUE (isLit (image.getPixelAt (width / 4, (int) table.valueToY (1.0f))));
            EXPECT_TRUE (isLit (image.getPixelAt (3 * width / 4, (int) table.valueToY (-1.0f))));
            EXPECT_FALSE (isLit (image.getPixelAt (3 * width / 4, (int) table.valueToY (1.0f))));
        }
    }
}

TEST (TableDisplay, ZoomDoublesUpToTheLargestTablesLimitAndHalvesBackToOne)
{
    // 16 samples: at most zoom 28, so 1, 2, 4, 8, 16 and no further.
    TableDisplay shortTable ("table bounds(0, 0, 400, 200), tablenumber(1)", "giT ftgen 1, 0, 16, 10, 1");
    ASSERT_EQ (shortTable.manager().getMaxZoom(), 28);

    shortTable.click (false);
    EXPECT_EQ (shortTable.manager().getZoom(), 1) << "a right click at zoom 1 does nothing";

    for (const int expected : { 2, 4, 8, 16, 16 })
    {
        shortTable.click (true);
        EXPECT_EQ (shortTable.manager().getZoom(), expected);
        EXPECT_EQ (shortTable.manager().getWidth(), 400 * expected);
        EXPECT_EQ (shortTable.table().getWidth(), 400 * expected);
    }

    for (const int expected : { 8, 4, 2, 1, 1 })
    {
        shortTable.click (false);
        EXPECT_EQ (shortTable.manager().getZoom(), expected);
    }

    // 256 samples zoomed in four times: 25 pixels per sample, each sample marked with a tick.
    TableDisplay longer ("table bounds(0, 0, 400, 200), tablenumber(1)", "giT ftgen 1, 0, 256, 10, 1");
    auto& table = longer.table();
    const float y = table.valueToY (0.0f);
    juce::ignoreUnused (y);

    for (int k = 0; k < 4; ++k)
        longer.click (true);

    ASSERT_EQ (longer.manager().getZoom(), 16);
    EXPECT_FLOAT_EQ (table.getPixelsPerSample(), 25.0f);

    // In view: samples 0 to 16; sample 8 sits at x 200. A tick reaches 3 pixels beyond the
    // line through it, which is flat there: 6 pixels lit above and below, against the bare line.
    longer.widget->getViewer().setViewPosition (0, 0);
    const auto image = longer.paint();
    EXPECT_GE (litRowsInColumn (image, 200), 6);
    EXPECT_LT (litRowsInColumn (image, 213), litRowsInColumn (image, 200));

    // Zoomed in, a reload still fills each pixel of the zoomed width once.
    TableDisplay dense ("table bounds(0, 0, 400, 200), tablenumber(1)", "giT ftgen 1, 0, 4096, 10, 1");
    dense.click (true);
    dense.instrument.processor->getChannelEventQueue().addEvent ("dummy0", -1.0, "table");
    dense.instrument.render (2);
    dense.tick();
    EXPECT_EQ (dense.table().getNumColumns(), 800);
}

TEST (TableDisplay, TheValueRangeHoldsZeroAndOnlyWidens)
{
    struct Case
    {
        const char* gen; // one table of 16 samples
        float minimum, maximum;
    };

    const Case cases[] = {
        { "-7, 0.5, 16, 0.5", 0.0f, 0.5f },
        { "-7, -1, 16, -1", -1.0f, 0.0f },
        { "-7, 0, 16, 0", -1.0f, 1.0f },
        { "-2, 0.25, 0.5, 0.75", 0.0f, 0.75f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.gen);
        TableDisplay display ("table bounds(0, 0, 400, 200), tablenumber(1)", juce::String ("giT ftgen 1, 0, 16, ") + c.gen);
        EXPECT_EQ (display.manager().getMinimum(), c.minimum);
        EXPECT_EQ (display.manager().getMaximum(), c.maximum);

        // Every value is drawn inside the display, none off its edges or as NaN.
        EXPECT_TRUE (std::isfinite (display.table().valueToY (c.minimum)));
        EXPECT_GE (display.table().valueToY (c.maximum), 0.0f);
        EXPECT_LE (display.table().valueToY (c.minimum), 200.0f);
    }

    // A second table with larger values widens the first one's scale; redrawing the smaller
    // one afterwards does not narrow it again.
    TableDisplay two ("table bounds(0, 0, 400, 200), tablenumber(1, 2), channel(\"one\", \"two\")",
                      "giA ftgen 1, 0, 16, -2, 0.5\ngiB ftgen 2, 0, 16, -2, -2, 2");
    EXPECT_EQ (two.manager().getMinimum(), -2.0f);
    EXPECT_EQ (two.manager().getMaximum(), 2.0f);
    const float halfOfFirst = two.table (0).valueToY (0.5f);
    EXPECT_NEAR (halfOfFirst, two.table (1).valueToY (0.5f), 1.0e-4f);

    two.instrument.processor->getChannelEventQueue().addEvent ("one", -1.0, "table");
    two.instrument.render (2);
    two.tick();
    EXPECT_EQ (two.manager().getMinimum(), -2.0f);
    EXPECT_EQ (two.table (0).valueToY (0.5f), halfOfFirst);
}

TEST (TableDisplay, OrchestraRequestsReloadsAndMovesTheScrubber)
{
    // The orchestra rewrites the table after a while, asks for it to be read again, then sends
    // a play position.
    TableDisplay display ("table bounds(0, 0, 400, 200), channel(\"tab\"), tablenumber(1)",
                          "giT ftgen 1, 0, 256, 10, 1\n"
                          "instr 1\n"
                          " giT ftgen 1, 0, 256, 10, 0, 1\n"
                          " chnset -1, \"tab\"\n"
                          "endin\n"
                          "instr 2\n"
                          " chnset 0.5, \"tab\"\n"
                          "endin\n",
                          "i1 0.05 0.01\ni2 0.1 3600");
    const auto before = display.table().valueToY (1.0f);
    const int crestBefore = 64; // sample of the first harmonic's crest

    display.instrument.render (6); // past the rewrite
    display.tick();
    EXPECT_EQ (display.instrument.readChannel ("tab"), -1.0) << "the request stays until the next exchange";
    display.instrument.render (1);
    EXPECT_EQ (display.instrument.readChannel ("tab"), 0.0) << "served once";

    // The second harmonic has its first crest at sample 32, and a trough where the first had one.
    const auto image = display.paint();
    EXPECT_TRUE (isLit (image.getPixelAt ((int) (32 * 1.5625f), (int) before)));
    EXPECT_FALSE (isLit (image.getPixelAt ((int) (crestBefore * 1.5625f), (int) before)));

    // A play position of 0.5: a 2-pixel line down the middle; 0 or less draws none.
    display.instrument.render (4);
    display.tick();
    EXPECT_EQ (display.table().getScrubberPosition(), 0.5f);
    const auto withScrubber = display.paint();
    EXPECT_EQ (litRowsInColumn (withScrubber, 200), 200);

    display.widget->setScrubberPosition (0, 0.0f);
    display.widget->setScrubberPosition (0, -1.0f);
    EXPECT_EQ (display.table().getScrubberPosition(), 0.5f);
}

TEST (TableDisplay, TablesThatComeLaterAreDrawnOnceTheyExistAndMissingOnesAreToldOnce)
{
    // Table 5 comes from a score statement half a second in; table 99 never.
    TableDisplay display ("table bounds(0, 0, 400, 200), tablenumber(5, 99), channel(\"late\", \"never\")",
                          "", "f5 0.5 16 10 1\nf0 3600");
    const juce::String lateText = "The table display \"table0\" shows function table 5, which Csound does not have (yet).";
    const juce::String neverText = "The table display \"table0\" shows function table 99, which Csound does not have (yet).";

    ASSERT_EQ (display.manager().getNumTables(), 2);
    EXPECT_EQ (display.table (0).getDrawingMode(), Table::DrawingMode::none);
    EXPECT_EQ (display.countConsoleLines (lateText), 1);

    display.instrument.render (50); // 0.58 s
    for (int k = 0; k <= VeltrimTable::ticksBetweenLooks; ++k)
        display.tick();

    EXPECT_EQ (display.table (0).getTableSize(), 16);
    EXPECT_EQ (display.table (0).getDrawingMode(), Table::DrawingMode::lines);

    // Looked for again and again, said once; its frame is drawn empty.
    for (int k = 0; k < 4 * VeltrimTable::ticksBetweenLooks; ++k)
        display.tick();

    EXPECT_EQ (display.countConsoleLines (neverText), 1);
    EXPECT_EQ (display.countConsoleLines (lateText), 1);
    EXPECT_EQ (display.table (1).getDrawingMode(), Table::DrawingMode::none);
    display.paint();
}

TEST (TableDisplay, OddShapesAndExtraChannelsDivideByNothingAndReadNoMoreTables)
{
    // A display of no width, and tables far shorter than the display.
    for (const auto* line : { "table bounds(0, 0, 0, 100), tablenumber(1)", "table bounds(0, 0, 1, 1), tablenumber(1)",
                              "table bounds(0, 0, 400, 200), tablenumber(2)" })
    {
        SCOPED_TRACE (line);
        TableDisplay display (line, "giA ftgen 1, 0, 4096, 10, 1\ngiB ftgen 2, 0, 2, -2, 0.5, -0.5");
        auto& table = display.table();

        for (int i = 0; i < table.getNumColumns(); ++i)
            ASSERT_TRUE (std::isfinite (table.getColumnTop (i)) && std::isfinite (table.getColumnBottom (i)));

        EXPECT_TRUE (std::isfinite (table.getPixelsPerSample()));
        EXPECT_TRUE (std::isfinite (table.getSamplesPerPixel()));
        display.click (true);
        display.paint();
    }

    // Three channels, one table: only the first channel drives anything.
    TableDisplay display ("table bounds(0, 0, 400, 200), channel(\"a\", \"b\", \"c\"), tablenumber(1)",
                          "giA ftgen 1, 0, 256, 10, 1\ninstr 1\n chnset -1, \"b\"\n chnset -1, \"c\"\nendin\n",
                          "i1 0 3600");
    EXPECT_EQ (display.manager().getNumTables(), 1);
    display.instrument.render (4);
    display.tick();
    EXPECT_FALSE (display.instrument.processor->getCsoundMessageText().contains ("function table 0"));
    EXPECT_EQ (display.instrument.readChannel ("b"), -1.0) << "nothing served the extra channel";
}
