// Text on the panel as it shows on this machine, where the interface's named faces are missing.

#include "PanelTestHelpers.h"
#include "PaintTestHelpers.h"
#include <gui/VeltrimGuiHelpers.h>
#include <panel/widgets/VeltrimComboBox.h>
#include <panel/widgets/VeltrimSlider.h>
#include <panel/widgets/VeltrimSnapshot.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    /** Pixels of the area at least half covered. */
    int countInk (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> matches = {})
    {
        int ink = 0;
        // Clipping keeps the pixel reads inside the image; an area wholly outside it counts as no
        // ink.
        area = area.getIntersection (image.getBounds());

        // An empty predicate is tested for before the call, because calling an empty std::function
        // throws. Without one, each pixel with an alpha above 128 counts, whatever its colour.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > 128 && (! matches || matches (pixel)))
                    ++ink;

        return ink;
    }

    juce::Image drawText (const juce::Font& font, const juce::String& text, int width, int height, float top)
    {
        // The last argument clears the image to transparent, so the alpha found later comes from
        // the text alone.
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        // The box is exactly one font height tall and begins at top, which puts the line's end at
        // top plus that height. The false keeps JUCE from shortening a line that is too long with
        // an ellipsis, which would change the ink.
        g.drawText (text, juce::Rectangle<float> (0.0f, top, (float) width, font.getHeight()), juce::Justification::centred, false);
        return image;
    }

    /** The widget painted by itself, as the panel paints it. */
    juce::Image paintWidget (juce::Component& widget)
    {
        juce::Image image (juce::Image::ARGB, widget.getWidth(), widget.getHeight(), true);
        juce::Graphics g (image);
        // Paints the children too, so the text of a nested combo box or slider is in the image
        // without any window being opened.
        widget.paintEntireComponent (g, false);
        return image;
    }
}

TEST (PanelText, BoldInterfaceFontsAreDrawnBoldWhereTheirFaceIsMissing)
{
    struct FontCase
    {
        const char* name;
        juce::Font font;
        bool isBold;
    };

    const FontCase cases[] = {
        { "widget text (captions, buttons, menu items)", getWidgetTextFont(), true },
        { "heading (window titles, group titles)", getHeadingFont(), true },
        { "read-out", getReadoutFont(), true },
        { "small plain", getSmallPlainFont(), false },
    };

    const juce::String text ("Freq Gain Wave Level");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Both variants are copies of the font under test, so size and face stay the same and the
        // weight is the one thing that differs.
        auto regular = c.font;
        regular.setBold (false);
        auto bold = c.font;
        bold.setBold (true);

        const int inkAsAskedFor = countInk (drawText (c.font, text, 300, 30, 5.0f), { 0, 0, 300, 30 });
        const int inkRegular = countInk (drawText (regular, text, 300, 30, 5.0f), { 0, 0, 300, 30 });
        const int inkBold = countInk (drawText (bold, text, 300, 30, 5.0f), { 0, 0, 300, 30 });

        // A bold face lays down clearly more ink than the regular one of the same size.
        EXPECT_GT (inkBold, inkRegular * 23 / 20) << inkBold << " against " << inkRegular;
        // The same text at the same place and size gives the same pixels, so the counts can be
        // compared exactly. This tells bold from regular only because the check above keeps them
        // apart: 23 / 20 is a factor of 1.15 in whole numbers, so 1000 regular pixels demand more
        // than 1150 bold ones.
        EXPECT_EQ (inkAsAskedFor, c.isBold ? inkBold : inkRegular);

        // And it has room below the baseline.
        EXPECT_GT (c.font.getDescent(), 0.1f * c.font.getHeight());
    }
}

TEST (PanelText, ComboBoxShowsItsItemInGreyUnlessItsFontColourIsWrittenOut)
{
    struct ComboCase
    {
        const char* fontColour;
        juce::Colour expected;
    };

    // The first string adds nothing to the widget's line and leaves the default colour in force;
    // the second is appended as one more attribute.
    const ComboCase cases[] = {
        { "", getMidGreyColour() },
        { ", fontcolour(255, 0, 0)", juce::Colours::red },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fontColour);
        Instrument instrument (makeCsd (juce::String ("combobox bounds(10, 10, 140, 30), channel(\"wave\"), "
                                                      "items(\"Sine\", \"Saw\", \"Square\"), value(1)") +
                                        c.fontColour));
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());

        auto* widget = dynamic_cast<VeltrimComboBox*> (instrument.panel->getParameterWidget (0));
        ASSERT_NE (widget, nullptr);
        ASSERT_EQ (widget->combo->getText(), "Sine");

        const auto image = paintWidget (*widget);
        // The combo box's bounds serve as image coordinates directly, which holds as long as it is
        // a direct child of the painted widget.
        const auto textArea = widget->combo->getBounds().withTrimmedRight (20); // the arrow's area

        // Glyph edges blend the text colour with the background, so exact equality would miss much
        // of the text. A tolerant comparison and a low threshold are used instead.
        const int textInk = countInk (image, textArea, [&] (juce::Colour pixel)
                                      { return PaintTestHelpers::near (pixel, c.expected, 40); });
        EXPECT_GT (textInk, 15) << "the item's text is not drawn in " << c.expected.toString();
    }
}

TEST (PanelText, KnobCaptionKeepsItsDescendersInsideTheKnob)
{
    Instrument instrument (makeCsd ("rslider bounds(10, 10, 60, 60), channel(\"f\"), range(0, 1, 0.5), text(\"Freq\")"));
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());

    auto* widget = dynamic_cast<VeltrimSlider*> (instrument.panel->getParameterWidget (0));
    ASSERT_NE (widget, nullptr);
    const auto image = paintWidget (*widget);

    // The caption's line sits at the knob's bottom: everything below its baseline, the tail of
    // the "q", lies within the knob's last rows.
    const auto font = getWidgetTextFont();
    const int height = widget->getHeight();
    // The caption's line ends at the widget's bottom, so it starts at height minus font height and
    // its baseline lies one ascent lower. For example, a height of 60 with a font height of 15 and
    // an ascent of 11.5 gives 56.5, rounded up to 57, so that no row above the baseline is
    // counted; rows 57 to 59 remain.
    const int belowBaseline = (int) std::ceil ((float) height - font.getHeight() + font.getAscent());
    // At least two rows must remain below the baseline, or the ink count would say nothing about
    // the descender.
    ASSERT_LT (belowBaseline, height - 1);

    const auto descenderRows = juce::Rectangle<int> (0, belowBaseline, widget->getWidth(), height - belowBaseline);
    EXPECT_GT (countInk (image, descenderRows), 3) << "nothing of the caption below its baseline";

    // Drawn where nothing cuts it off, the line ends inside the knob's height.
    const auto uncut = drawText (font, "Freq", widget->getWidth(), height + 20, (float) height - font.getHeight());
    // The image is 20 rows taller than the knob and the line starts at the row computed for the
    // caption. Ink in these extra rows is what the knob's edge would have cut off.
    EXPECT_EQ (countInk (uncut, { 0, height, widget->getWidth(), 20 }), 0);
}

TEST (PanelText, ListsShowTheirItemsTrimmedWithTheirNumbersKept)
{
    // items("Warm", "Bright") holds " Bright": the space after the comma is no part of the name.
    Instrument instrument (makeCsd ("combobox bounds(10, 10, 140, 30), channel(\"tone\"), items(\"Warm\", \"Bright\",  \"Dark\"), value(1)\n"
                                    "snapshot bounds(10, 50, 200, 30), items(\"Warm\", \"Bright\")"));
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());

    auto* widget = dynamic_cast<VeltrimComboBox*> (instrument.panel->getParameterWidget (0));
    // Layout widgets are counted apart from parameter widgets, so the snapshot has index 0 as
    // well.
    auto* selector = dynamic_cast<VeltrimSnapshot*> (instrument.panel->findLayoutWidget (0));
    ASSERT_TRUE (widget != nullptr && selector != nullptr);

    struct Shown
    {
        // A reference, because the lists belong to the widgets and a juce::ComboBox cannot be
        // copied.
        juce::ComboBox& list;
        juce::StringArray items;
    };

    // The snapshot's list opens with an entry of its own, so the items written in the section
    // begin at position 1 there and at position 0 in the combo box.
    for (const auto& shown : { Shown { *widget->combo, { "Warm", "Bright", "Dark" } },
                               Shown { *selector->combo, { "Select preset", "Warm", "Bright" } } })
    {
        juce::StringArray texts;

        for (int k = 0; k < shown.list.getNumItems(); ++k)
            texts.add (shown.list.getItemText (k));

        EXPECT_EQ (texts, shown.items);
    }

    // Item k is still value k + 1, chosen in the list or sent by the orchestra.
    for (const int item : { 2, 3, 1 })
    {
        // Positions count from 0: item 2 is position 1, "Bright", and sets the parameter to 2. The
        // box opens on item 1, so the order 2, 3, 1 makes every round a real change of selection.
        widget->combo->setSelectedItemIndex (item - 1, juce::sendNotificationSync);
        EXPECT_EQ (widget->combo->getText(), juce::StringArray ({ "Warm", "Bright", "Dark" })[item - 1]);
        EXPECT_EQ (instrument.processor->getParameter (0), (float) item);
    }

    // Now the other way round: the box was left on item 1, and the tick has to carry the
    // processor's 2 into it.
    instrument.processor->setParameter (0, 2.0f);
    instrument.panel->timerCallback();
    EXPECT_EQ (widget->combo->getText(), "Bright");
}
