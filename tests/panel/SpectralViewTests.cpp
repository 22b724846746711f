#include "PanelTestHelpers.h"
#include "PaintTestHelpers.h"
#include <panel/widgets/VeltrimPVSView.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    VeltrimPVSView* findView (Instrument& instrument)
    {
        return dynamic_cast<VeltrimPVSView*> (instrument.panel->findLayoutWidget (0));
    }

    juce::Image paintPlot (VeltrimPVSTableData& plot)
    {
        juce::Image image (juce::Image::ARGB, plot.getWidth(), plot.getHeight(), true);
        juce::Graphics g (image);
        plot.paintEntireComponent (g, false);
        return image;
    }

    /** The columns of the image with a pixel brighter than the grid (drawn bins). */
    juce::Array<int> findDrawnColumns (const juce::Image& image)
    {
        juce::Array<int> columns;

        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt (x, y).getGreen() > 200)
                {
                    columns.add (x);
                    break;
                }

        return columns;
    }

    /** One bin: amplitude and frequency, in a frame of 8 bins otherwise silent. */
    juce::Array<float> makeFrame (float amplitude, float frequency)
    {
        juce::Array<float> frame;
        frame.insertMultiple (0, 0.0f, 16);
        frame.set (6, amplitude);
        frame.set (7, frequency);
        return frame;
    }

    // A sine at 1000 Hz analysed into pvs channel 1, from the given time on; with a second
    // instrument the analysis size changes at 1 s.
    juce::String makeAnalysingOrchestra (int fftSize)
    {
        return "instr 1\n"
               "asig oscili 0.5, 1000\n"
               "fsig pvsanal asig, " +
               juce::String (fftSize) + ", " + juce::String (fftSize / 4) + ", " + juce::String (fftSize) + ", 1\n"
                                                                                                            "pvsout fsig, 1\n"
                                                                                                            "endin\n"
                                                                                                            "instr 2\n"
                                                                                                            "asig oscili 0.5, 1000\n"
                                                                                                            "fsig pvsanal asig, 256, 64, 256, 1\n"
                                                                                                            "pvsout fsig, 1\n"
                                                                                                            "endin\n";
    }
}

TEST (SpectralView, DrawsABinAsALineFromItsAmplitudeDownToTheAxis)
{
    VeltrimPVSTableData plot (0, 2000);
    plot.setBounds (0, 0, 280, 140);

    // 0.5 at 1000 Hz: a line at x = 140 from y = 70 down to 140, in the meter's colours.
    plot.setFrame (makeFrame (0.5f, 1000.0f));
    auto image = paintPlot (plot);
    EXPECT_EQ (findDrawnColumns (image), juce::Array<int> (139, 140));

    for (const int y : { 72, 100, 120 })
    {
        const auto pixel = image.getPixelAt (140, y);
        EXPECT_GT (pixel.getGreen(), 200) << y;
        EXPECT_LT (pixel.getRed(), 60) << y; // lime, towards aqua at the bottom
    }

    EXPECT_LT (image.getPixelAt (140, 66).getGreen(), 200);

    struct Hidden
    {
        float amplitude, frequency;
    };

    const Hidden hidden[] = { { 1.5f, 1000.0f }, { 0.0f, 1000.0f }, { -0.5f, 1000.0f }, { 0.5f, 2001.0f }, { 0.5f, -1.0f }, { 0.5f, 1.0e30f }, { std::nanf (""), 1000.0f }, { 0.5f, std::nanf ("") } };

    for (const auto& h : hidden)
    {
        SCOPED_TRACE (juce::String (h.amplitude) + " at " + juce::String (h.frequency));
        plot.setFrame (makeFrame (h.amplitude, h.frequency));
        EXPECT_TRUE (findDrawnColumns (paintPlot (plot)).isEmpty());
    }

    // The limits themselves are drawn; a frequency is compared whole, as truncated.
    plot.setFrame (makeFrame (1.0f, 2000.9f));
    EXPECT_EQ (findDrawnColumns (paintPlot (plot)).getLast(), 279);
}

TEST (SpectralView, SetsUpTheProcessorsRecordAndOwnsNothingElse)
{
    // A processor's record starts zeroed, without a frame.
    Instrument bare (makeCsd ("label bounds(0, 0, 10, 10)"));
    const auto* untouched = bare.processor->getPvsData();
    EXPECT_EQ (untouched->N, 0);
    EXPECT_EQ (untouched->framecount, 0u);
    EXPECT_EQ (untouched->frame, nullptr);

    struct Case
    {
        const char* line;
        int n;
    };

    const Case cases[] = {
        { "pvsview bounds(0, 0, 400, 200)", 1024 },
        { "pvsview bounds(0, 0, 400, 200), fftsize(512)", 512 },
        { "pvsview bounds(0, 0, 400, 200), fftsize(-4)", 0 },
        { "pvsview bounds(0, 0, 400, 200), fftsize(2147483647)", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line);
        Instrument instrument (makeCsd (c.line));
        auto* view = findView (instrument);
        ASSERT_NE (view, nullptr);
        const auto* record = instrument.processor->getPvsData();
        EXPECT_EQ (record->N, c.n);
        EXPECT_EQ (record->winsize, c.n);
        EXPECT_EQ (record->overlap, c.n / 4);
        EXPECT_EQ (record->format, 0);
        EXPECT_EQ (view->getPlot().getFrame().size(), c.n > 0 ? c.n + 2 : 0);

        if (c.n > 0)
        {
            ASSERT_NE (record->frame, nullptr);
            EXPECT_EQ (std::count (record->frame, record->frame + c.n + 2, 0.0f), c.n + 2);
        }

        // The plot sits inside the view's labels; it shows the grid alone.
        EXPECT_EQ (view->getPlot().getBounds(), juce::Rectangle<int> (80, 20, 280, 140));
        EXPECT_TRUE (findDrawnColumns (paintPlot (view->getPlot())).isEmpty());

        // Every build of the panel gives the record a frame again.
        instrument.panel->buildWidgets();
        EXPECT_EQ (instrument.processor->getPvsData()->N, c.n);
    }
}

TEST (SpectralView, ShowsTheOrchestrasFramesWhenTheyComeAndAtWhateverSize)
{
    struct Case
    {
        const char* what;
        const char* score;
        int viewFftSize;
        bool drawnAtFirst; // after a quarter of a second
        int frameSize;     // after one and a half seconds
    };

    // Blocks of 512 frames at 44100 Hz: 86 blocks are about a second.
    const Case cases[] = {
        { "the view's own size", "i1 0 3600", 1024, true, 1026 },
        { "a channel written only from 0.5 s on", "i1 0.5 3600", 1024, false, 1026 },
        { "a bigger analysis than the view's", "i1 0 3600", 256, true, 1026 },
        { "an analysis that shrinks at 1 s", "i1 0 1\ni2 1 3600", 1024, true, 258 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Instrument instrument (makeCsd ("pvsview bounds(0, 0, 400, 200), pvschan(1), fftsize(" + juce::String (c.viewFftSize) + ")",
                                        makeAnalysingOrchestra (1024), c.score));
        auto* view = findView (instrument);
        ASSERT_NE (view, nullptr);
        auto& plot = view->getPlot();

        instrument.render (20);
        view->refresh();
        EXPECT_EQ (findDrawnColumns (paintPlot (plot)).contains (140), c.drawnAtFirst);

        instrument.render (110);
        view->refresh();
        ASSERT_EQ (plot.getFrame().size(), c.frameSize);

        // The sine's bin stands at 1000 Hz, half-way across the plot.
        const auto& frame = plot.getFrame();
        int loudest = 0;

        for (int i = 0; i + 1 < frame.size(); i += 2)
            if (frame[i] > frame[loudest])
                loudest = i;

        EXPECT_NEAR (frame[loudest + 1], 1000.0f, 5.0f);
        EXPECT_GT (frame[loudest], 0.2f);
        const auto columns = findDrawnColumns (paintPlot (plot));
        EXPECT_TRUE (columns.contains (140)) << "a line at the middle of the plot";
    }
}

TEST (SpectralView, ATickShowsTheNewestFrameWithoutReachingCsound)
{
    // The orchestra writes channel 1; the second view's channel 3 it never writes.
    Instrument instrument (makeCsd ("pvsview bounds(0, 0, 400, 200), pvschan(1)\n"
                                    "pvsview bounds(0, 200, 400, 200), pvschan(3)",
                                    makeAnalysingOrchestra (1024), "i1 0 3600"));
    auto* view = findView (instrument);
    auto* silentView = dynamic_cast<VeltrimPVSView*> (instrument.panel->findLayoutWidget (1));
    ASSERT_NE (view, nullptr);
    ASSERT_NE (silentView, nullptr);
    instrument.render (20);

    const auto listChannels = [&instrument]
    {
        juce::StringArray names;
        instrument.processor->callCsound ([&names] (Csound& csound)
                                          {
            controlChannelInfo_t* list = nullptr;
            const int count = csoundListChannels (csound.GetCsound(), &list);

            for (int i = 0; i < count; ++i)
                names.add (juce::String::fromUTF8 (list[i].name));

            csoundDeleteChannelList (csound.GetCsound(), list); });
        return names;
    };

    const auto channelsBefore = listChannels();

    // Csound's side stays busy (an audio thread in the middle of a period holds the callback
    // lock, Csound's own thread would be paused): the ticks go on all the same.
    juce::WaitableEvent held, ticksDone;
    std::atomic<bool> ticksWaited { false };
    std::thread busyCsound ([&]
                            {
        const juce::ScopedLock lock (instrument.processor->getCallbackLock());
        held.signal();
        ticksWaited = ! ticksDone.wait (5000); });

    held.wait();

    for (int tick = 0; tick < 50; ++tick)
    {
        view->refresh();
        silentView->refresh();
    }

    ticksDone.signal();
    busyCsound.join();
    EXPECT_FALSE (ticksWaited) << "a tick waited for Csound's side";

    EXPECT_TRUE (findDrawnColumns (paintPlot (view->getPlot())).contains (140));
    EXPECT_TRUE (findDrawnColumns (paintPlot (silentView->getPlot())).isEmpty());

    // No channel is made by the ticks: the views' channels were bound when the instrument was
    // read.
    EXPECT_EQ (listChannels(), channelsBefore);
    EXPECT_TRUE (channelsBefore.contains ("1"));
}

TEST (SpectralView, AnInstrumentThatDidNotCompileShowsTheGridAlone)
{
    Instrument instrument (makeCsd ("pvsview bounds(0, 0, 400, 200), pvschan(1)", "instr 1\nnot an opcode\nendin\n"));
    ASSERT_NE (instrument.processor->getCompileStatus(), 0);
    auto* view = findView (instrument);
    ASSERT_NE (view, nullptr);

    instrument.panel->timerCallback();
    view->refresh();
    EXPECT_TRUE (findDrawnColumns (paintPlot (view->getPlot())).isEmpty());
}
