#include "PanelTestHelpers.h"
#include "PaintTestHelpers.h"
#include "RepaintRecorder.h"
#include <panel/widgets/VeltrimVUMeter.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;
using VUMeter = VUComponent::VUMeter;

namespace
{
    /** A meter of its own, laid out at the size given. */
    struct LoneMeter
    {
        explicit LoneMeter (int type = VUMeter::mono, int width = 40, int height = 212)
            : meter (type)
        {
            meter.setBounds (0, 0, width, height);
            meter.setVisible (true);
        }

        juce::Image paint() { return PaintTestHelpers::paint (meter); }

        /** The rows of the bar's column that show the bar (bright, not the faint track). */
        juce::Range<int> barRows (const juce::Image& image) const
        {
            const int x = meter.getBarArea().getCentreX();
            int first = -1, last = -1;

            for (int y = 0; y < image.getHeight(); ++y)
            {
                const auto pixel = image.getPixelAt (x, y);

                if (pixel.getBrightness() > 0.35f && y > meter.getClipLightArea().getBottom())
                {
                    if (first < 0)
                        first = y;
                    last = y;
                }
            }

            return first < 0 ? juce::Range<int>() : juce::Range<int> (first, last + 1);
        }

        VUMeter meter;
    };
}

TEST (VUMeter, LevelsMapToTheRowsOfTheirMarksAndTheClipLightStaysUntilClicked)
{
    LoneMeter lone;
    auto& meter = lone.meter;
    const auto& z = meter.getZoneRows(); // +3, 0, -3, -10, -20, -40
    const int bottom = meter.getBottomRow();

    ASSERT_EQ (bottom, 207);
    ASSERT_EQ (z[0], 7);
    ASSERT_EQ (z[1], 27);

    struct Case
    {
        float level;
        int row;
    };

    const Case cases[] = {
        { 0.0f, bottom },
        { 0.009f, z[5] },
        { 0.09f, z[4] },
        { 0.28458f, z[3] },
        { 0.639f, z[2] },
        { 0.9f, z[1] },
        { 1.0f, z[0] },
        { 4.0f, z[0] },
        // Halfway along a zone, halfway between its rows.
        { 0.0495f, (z[5] + z[4] + 1) / 2 },
        { 0.95f, (z[1] + z[0] + 1) / 2 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (meter.levelToRow (c.level), c.row, 1) << c.level;

    meter.setLevel (0.5f);
    const int halfRow = meter.getLevelRow();
    EXPECT_FALSE (meter.isClipLightOn());

    // Negative levels and NaN change nothing.
    for (const float level : { -0.5f, std::numeric_limits<float>::quiet_NaN() })
    {
        meter.setLevel (level);
        EXPECT_EQ (meter.getLevelRow(), halfRow);
    }

    // Clipping lights the light and takes the bar to the top; a lower level lowers the bar but
    // the light stays, through any repaint, until a click on the bar clears it.
    meter.setLevel (1.3f);
    EXPECT_EQ (meter.getLevelRow(), z[0]);
    EXPECT_TRUE (meter.isClipLightOn());
    meter.setLevel (0.1f);
    EXPECT_TRUE (meter.isClipLightOn());

    const auto lit = lone.paint();
    const auto light = meter.getClipLightArea().getCentre();
    EXPECT_TRUE (PaintTestHelpers::near (lit.getPixelAt (light.x, light.y), juce::Colours::red, 10));

    // A press beside the bar's area does nothing, one on it clears the light.
    auto pressAt = [&] (int x)
    {
        juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), { (float) x, 100.0f }, juce::ModifierKeys::leftButtonModifier,
                                1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &meter, &meter, juce::Time::getCurrentTime(), { (float) x, 100.0f },
                                juce::Time::getCurrentTime(), 1, false);
        meter.mouseDown (event);
    };

    pressAt (2);
    EXPECT_TRUE (meter.isClipLightOn());
    pressAt (20);
    EXPECT_FALSE (meter.isClipLightOn());
    EXPECT_FALSE (PaintTestHelpers::near (lone.paint().getPixelAt (light.x, light.y), juce::Colours::red, 60));
}

TEST (VUMeter, AnyRepaintShowsTheWholeCurrentBarAndAStillMeterRepaintsNothing)
{
    LoneMeter lone;
    auto& meter = lone.meter;
    auto* recorder = new RepaintRecorder (meter);
    meter.setCachedComponentImage (recorder); // owned by the meter from here
    recorder->areas.clear();

    // Rising from the bottom to 0.5: only the rows between.
    meter.setLevel (0.5f);
    const int row = meter.getLevelRow();
    EXPECT_EQ (recorder->areas.getBounds(), juce::Rectangle<int> (meter.getBarArea().getX(), row, meter.getBarArea().getWidth(), meter.getBottomRow() - row));

    // Falling a little: only the rows the bar leaves.
    recorder->areas.clear();
    meter.setLevel (0.4f);
    const int lower = meter.getLevelRow();
    EXPECT_EQ (recorder->areas.getBounds(), juce::Rectangle<int> (meter.getBarArea().getX(), row, meter.getBarArea().getWidth(), lower - row));

    // The same level again: nothing at all.
    recorder->areas.clear();
    meter.setLevel (0.4f);
    EXPECT_TRUE (recorder->areas.isEmpty());

    // A full repaint, as when a window uncovers the meter, draws the bar from its top row down.
    const auto image = lone.paint();
    const auto rows = lone.barRows (image);
    EXPECT_NEAR (rows.getStart(), lower, 1);
    EXPECT_NEAR (rows.getEnd(), meter.getBottomRow(), 8); // the bar's colours fade into its bottom
}

TEST (VUMeter, ConfigurationsLayOutMonoMetersAndStereoPairs)
{
    struct Case
    {
        const char* identifiers;
        juce::Array<int> meterTypes;
        std::vector<std::pair<int, int>> columns; // of a 200-pixel-wide meter row
    };

    // 200 px: gap 14; three mono meters: unit (200 - 28) / 3; mono and pair: unit (200 - 14) / 2.25.
    const Case cases[] = {
        { "channel(\"l\", \"r\")", { 2, 3 }, { { 0, 200 }, { 0, 200 } } },
        { "channel(\"m\")", { 1 }, { { 0, 200 } } },
        { "channel(\"a\", \"b\", \"c\")", { 1, 1, 1 }, { { 0, 57 }, { 71, 128 }, { 142, 199 } } },
        { "channel(\"a\", \"b\", \"c\"), config(1, 2)", { 1, 2, 3 }, { { 0, 82 }, { 96, 199 }, { 96, 199 } } },
        { "channel(\"l\", \"r\"), config(1, 1, 1)", { 2, 3 }, { { 0, 200 }, { 0, 200 } } },
        { "channel(\"m\"), config(2, 2)", { 1 }, { { 0, 200 } } },
        { "", {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.identifiers);
        Instrument instrument (makeCsd (juce::String ("vumeter bounds(10, 10, 200, 100)") + (juce::String (c.identifiers).isEmpty() ? "" : ", ") + c.identifiers));
        auto* widget = dynamic_cast<VeltrimVUMeter*> (instrument.panel->getLayoutWidget (0));
        ASSERT_NE (widget, nullptr);
        ASSERT_EQ (widget->getNumMeters(), c.meterTypes.size());

        for (int k = 0; k < c.meterTypes.size(); ++k)
        {
            auto* meter = widget->vuComponent->getMeter (k);
            EXPECT_EQ (meter->meterType, c.meterTypes[k]);
            EXPECT_EQ (meter->getX(), c.columns[(size_t) k].first) << k;
            EXPECT_EQ (meter->getRight(), c.columns[(size_t) k].second) << k;
        }
    }

    // With a caption the meters sit inside a frame.
    Instrument captioned (makeCsd ("vumeter bounds(10, 10, 200, 100), channel(\"m\"), caption(\"Level\")"));
    auto* widget = dynamic_cast<VeltrimVUMeter*> (captioned.panel->getLayoutWidget (0));
    ASSERT_NE (widget, nullptr);
    EXPECT_EQ (widget->vuComponent->getBounds(), juce::Rectangle<int> (10, 15, 180, 75));
    EXPECT_TRUE (widget->groupbox->isVisible());
}

// Each meter follows its channel, read from Csound at every tick; entries that make no meter
// and meters without a channel take nothing and break nothing.
TEST (VUMeter, MetersFollowTheChannelsTheOrchestraWrites)
{
    Instrument instrument (makeCsd ("vumeter bounds(10, 10, 200, 100), channel(\"vuL\", \"vuR\")\n"
                                    "vumeter bounds(10, 120, 200, 100), channel(\"vuL\", \"silent\", \"vuR\", \"extra\"), config(1, 5, 2)\n"
                                    "vumeter bounds(10, 230, 200, 100), channel(\"vuL\", \"vuR\", \"x\"), config(1, 1, 1, 1, 1)",
                                    "instr 1\n"
                                    " aout oscili 0.5, 440\n"
                                    " krms rms aout\n"
                                    " chnset krms, \"vuL\"\n"
                                    " chnset 1.5, \"vuR\"\n"
                                    " outs aout, aout\n"
                                    "endin\n",
                                    "i1 0 3600"));
    auto* stereo = dynamic_cast<VeltrimVUMeter*> (instrument.panel->getLayoutWidget (0));
    auto* mixed = dynamic_cast<VeltrimVUMeter*> (instrument.panel->getLayoutWidget (1));
    auto* fewChannels = dynamic_cast<VeltrimVUMeter*> (instrument.panel->getLayoutWidget (2));
    ASSERT_TRUE (stereo != nullptr && mixed != nullptr && fewChannels != nullptr);
    ASSERT_EQ (mixed->getNumMeters(), 3);
    ASSERT_EQ (fewChannels->getNumMeters(), 5);

    // Before any exchange the meters stay at the bottom.
    instrument.panel->timerCallback();
    EXPECT_EQ (stereo->vuComponent->getMeter (0)->getLevelRow(), stereo->vuComponent->getMeter (0)->getBottomRow());

    instrument.render (40);
    instrument.panel->timerCallback();

    const float rms = (float) instrument.readChannel ("vuL");
    ASSERT_NEAR (rms, 0.5f / std::sqrt (2.0f), 0.02f);

    auto shows = [] (VeltrimVUMeter& widget, int meter, float level)
    {
        auto* m = widget.vuComponent->getMeter (meter);
        return m->getLevelRow() == m->levelToRow (level);
    };

    EXPECT_TRUE (shows (*stereo, 0, rms));
    EXPECT_TRUE (shows (*stereo, 1, 1.0f));
    EXPECT_TRUE (stereo->vuComponent->getMeter (1)->isClipLightOn());

    EXPECT_TRUE (shows (*mixed, 0, rms));
    EXPECT_TRUE (shows (*mixed, 1, 0.0f)) << "a channel the orchestra never writes shows 0";
    EXPECT_TRUE (shows (*mixed, 2, 1.0f));

    EXPECT_TRUE (shows (*fewChannels, 2, 0.0f));
    EXPECT_TRUE (shows (*fewChannels, 4, 0.0f)) << "a meter without a channel shows 0";

    // Levels for meters that were never made are ignored.
    mixed->vuComponent->setMeterLevel (3, 0.5f);
    mixed->vuComponent->setMeterLevel (-1, 0.5f);
    mixed->vuComponent->setMeterLevel (100, 0.5f);
}
