/*
 * Checks how csd text turns into a laid-out panel: bounds, parents, caption frames, placement in
 * plants, size limits, and what happens on a reload. Most tests build an Instrument from a line or
 * two and compare the panel's components with fixed numbers; placeInPlant is also called directly
 * on holders made by makeHolder. Descriptions come in two lists, interactive ones with parameter
 * widgets and layout ones, each with its own indexes. A changed description shows only after
 * buildWidgets, which loadWidgetDescriptions brings about for a living panel.
 */
#include "PanelTestHelpers.h"
#include <panel/widgets/CaptionedWidget.h>
#include <panel/widgets/VeltrimGroupbox.h>
#include <panel/widgets/VeltrimImage.h>
#include <panel/widgets/VeltrimSlider.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    // The widget's bounds are relative to the widget panel, the inner ones to the widget itself,
    // so an inner control without a caption starts at (0, 0) wherever the widget stands.
    struct InsetCase
    {
        const char* line;
        juce::Rectangle<int> widgetBounds, innerBounds;
        bool frameVisible;
    };
}

// One widget per case: where the widget, its inner control and its caption frame end up.
TEST (PanelLayout, WidgetInsetsAndCaptionFrames)
{
    // clang-format off
    const InsetCase cases[] =
    {
        { "rslider bounds(5, 6, 60, 60) channel(\"a\")",                     { 5, 6, 60, 60 },   { 0, 0, 60, 60 },   false },
        { "rslider bounds(5, 6, 60, 60) channel(\"a\") caption(\"Knob\")",   { 5, 6, 60, 60 },   { 15, 25, 30, 30 }, true },
        { "hslider bounds(0, 0, 150, 50) channel(\"a\") caption(\"Level\")", { 0, 0, 150, 50 },  { 10, 25, 130, 20 }, true },
        { "hslider bounds(0, 0, 150, 50) channel(\"a\")",                    { 0, 0, 150, 50 },  { 0, 0, 150, 50 },  false },
        // Thicker than half its length: the track keeps the proportions it is drawn for.
        { "hslider bounds(0, 0, 100, 80) channel(\"a\")",                    { 0, 0, 100, 80 },  { 0, 0, 100, 50 },  false },
        { "vslider bounds(0, 0, 80, 100) channel(\"a\")",                    { 0, 0, 80, 100 },  { 0, 0, 50, 100 },  false },
        { "button bounds(1, 2, 80, 40) channel(\"b\") caption(\"Go\")",      { 1, 2, 80, 40 },   { 10, 35, 60, 0 },  true },
        { "button bounds(1, 2, 80, 40) channel(\"b\")",                      { 1, 2, 80, 40 },   { 0, 0, 80, 40 },   false },
        { "checkbox bounds(0, 0, 100, 22) channel(\"c\") caption(\"On\")",   { 0, 0, 100, 22 },  { 10, 20, 80, 0 },  true },
        { "checkbox bounds(0, 0, 100, 50) channel(\"c\") caption(\"On\")",   { 0, 0, 100, 50 },  { 10, 20, 80, 20 }, true },
        { "combobox bounds(0, 0, 120, 80) channel(\"d\") caption(\"Wave\")", { 0, 0, 120, 80 },  { 10, 35, 100, 35 }, true },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line);
        Instrument instrument (makeCsd (c.line));
        auto& panel = *instrument.panel;

        ASSERT_EQ (panel.getNumParameterWidgets(), 1);
        auto* widget = panel.findParameterWidget (0);
        ASSERT_NE (widget, nullptr);
        auto& component = widget->getComponent();
        EXPECT_EQ (component.getBounds(), c.widgetBounds);
        EXPECT_EQ (component.getParentComponent(), panel.getWidgetPanel());
        EXPECT_EQ (widget->getControl().getParentComponent(), &component);
        // A caption takes its space from the inner control, and a height that would go negative
        // ends at 0. A captioned checkbox gives up 20 pixels above and 10 below: 50 leaves 20,
        // while 22 leaves 0. A button gives up 35 + 10, so 40 leaves 0 as well. An hslider without
        // a caption is held to half its length, which turns 100 x 80 into 100 x 50.
        EXPECT_EQ (widget->getControl().getBounds(), c.innerBounds);

        auto* captioned = dynamic_cast<CaptionedWidget*> (widget);
        ASSERT_NE (captioned, nullptr);
        // The frame component exists in every case; without a caption it is only invisible, so its
        // name and its property can be checked either way.
        EXPECT_EQ (captioned->groupbox->isVisible(), c.frameVisible);
        EXPECT_EQ (captioned->groupbox->getName(), "groupbox_" + component.getName());
        EXPECT_EQ ((int) captioned->groupbox->getProperties()["groupLine"], 1);

        if (c.frameVisible)
        {
            EXPECT_EQ (captioned->groupbox->getBounds(), juce::Rectangle<int> (0, 0, c.widgetBounds.getWidth(), c.widgetBounds.getHeight()));
        }
    }
}

namespace
{
    /** What holds the widget: a group box or an image (named as the user likes), or a component
        of another kind, whatever its name says.
    */
    enum class Holder
    {
        groupbox,
        image,
        other
    };

    // The names work against the types on purpose: the real group box and image are called "Synth"
    // and "Panel", while the plain component is called "groupbox_image". Placement that went by
    // name would fail in both directions.
    std::unique_ptr<juce::Component> makeHolder (Holder holder)
    {
        switch (holder)
        {
            case Holder::groupbox:
                return std::make_unique<VeltrimGroupbox> ("Synth", juce::String(), juce::String(), "ff000000", "ffffffff", 1);
            case Holder::image:
                return std::make_unique<VeltrimImage> ("Panel", juce::File(), "ff000000", "ffffffff", "rounded", 1);
            // Leaves the switch for the return below it, so that every path returns a component
            // and the switch still names each enumerator.
            case Holder::other:
                break;
        }

        return std::make_unique<juce::Component> ("groupbox_image");
    }

    struct PlantCase
    {
        const char* type;
        // As written in a bounds clause, so a number may be a fraction of the holder or a pixel
        // count. Scales of 1.0 mean that the test sets no scale property, and the expected bounds
        // count only when the widget is placed.
        juce::Rectangle<float> bounds;
        Holder holder;
        double scaleX, scaleY;
        juce::Rectangle<int> expected;
        bool placed;
    };
}

TEST (PanelLayout, PlacementInsidePlants)
{
    // clang-format off
    const PlantCase cases[] =
    {
        { "hslider", { 0.5f, 0.0f, 0.5f, 1.0f },  Holder::groupbox, 1.0, 1.0, { 100, 0, 100, 100 }, true },
        { "hslider", { 10.0f, 10.0f, 60.0f, 40.0f }, Holder::image, 2.0, 0.5, { 20, 5, 120, 20 },   true },
        { "rslider", { 0.0f, 0.0f, 60.0f, 40.0f }, Holder::groupbox, 1.0, 1.0, { 0, 0, 40, 40 },     true },
        { "hslider", { 0.0f, 0.0f, 60.0f, 40.0f }, Holder::groupbox, 1.0, 1.0, { 0, 0, 60, 40 },     true },
        // A mixed clause keeps its pixel size instead of vanishing.
        { "hslider", { 0.0f, 0.0f, 50.0f, 0.5f },  Holder::groupbox, 1.0, 1.0, { 0, 0, 50, 50 },     true },
        { "hslider", { 0.0f, 0.0f, 60.0f, 40.0f }, Holder::other,   1.0, 1.0, {},                   false },
        // One rule for every widget: a size of 1 beside pixel numbers is a pixel, whatever the
        // position; a position of 0 or 1 decides nothing by itself.
        { "hslider", { 0.0f, 0.0f, 200.0f, 1.0f }, Holder::groupbox, 1.0, 1.0, { 0, 0, 200, 1 },     true },
        { "hslider", { 10.0f, 50.0f, 180.0f, 1.0f }, Holder::groupbox, 1.0, 1.0, { 10, 50, 180, 1 }, true },
        { "hslider", { 1.0f, 1.0f, 100.0f, 1.0f }, Holder::groupbox, 1.0, 1.0, { 1, 1, 100, 1 },     true },
        { "hslider", { 1.0f, 0.0f, 1.0f, 40.0f },  Holder::groupbox, 1.0, 1.0, { 1, 0, 1, 40 },      true },
        { "hslider", { 0.25f, 10.0f, 0.5f, 20.0f }, Holder::image,  2.0, 0.5, { 50, 5, 100, 10 },   true },
    };
    // clang-format on

    Instrument instrument (makeCsd ("form size(400, 300)"));
    auto& panel = *instrument.panel;

    for (const auto& c : cases)
    {
        const auto holder = makeHolder (c.holder);
        auto& container = *holder;
        SCOPED_TRACE (juce::String (c.type) + " in " + container.getName());
        // All expected bounds rest on this size. (0.5, 0, 0.5, 1) gives x = 0.5 * 200 = 100, width
        // 100 and height 1 * 100 = 100.
        container.setSize (200, 100);

        // Scales apply to pixel numbers, not to fractions. With 2 and 0.5, (10, 10, 60, 40)
        // becomes (20, 5, 120, 20). In (0.25, 10, 0.5, 20) the two directions are read separately:
        // across, 0.25 and 0.5 of 200 give 50 and 100 without the factor 2, while down, 10 and 20
        // are pixels and halve to 5 and 10.
        if (c.scaleX != 1.0 || c.scaleY != 1.0)
        {
            container.getProperties().set ("scaleX", c.scaleX);
            container.getProperties().set ("scaleY", c.scaleY);
        }

        juce::Component widget;
        panel.placeInPlant (c.type, 0, c.bounds.getX(), c.bounds.getY(), c.bounds.getWidth(), c.bounds.getHeight(),
                            &container, &widget);

        EXPECT_EQ (widget.getParentComponent() == &container, c.placed);

        if (c.placed)
        {
            // An rslider is made square by its shorter side, so 60 x 40 comes out as 40 x 40,
            // where an hslider of the same numbers keeps its shape.
            EXPECT_EQ (widget.getBounds(), c.expected);
        }
        else
        {
            // A refused widget must be left untouched: no parent, and the empty bounds it was
            // constructed with.
            EXPECT_TRUE (widget.getBounds().isEmpty());
        }

        // Only detaches the child; the widget is a local variable and must not be deleted by its
        // parent.
        container.removeAllChildren();
    }
}

TEST (PanelLayout, FormLineSetsSizeNameAndColours)
{
    Instrument instrument (makeCsd ("form caption(\"Synth\") pos(30, 40) size(500, 300) colour(255, 0, 0)"));
    auto& panel = *instrument.panel;

    EXPECT_EQ (panel.getWidth(), 500);
    EXPECT_EQ (panel.getHeight(), 300);
    EXPECT_EQ (panel.getWidgetPanel()->getBounds(), juce::Rectangle<int> (0, 0, 500, 300));
    EXPECT_EQ (panel.getLayoutOverlay()->getBounds(), juce::Rectangle<int> (0, 0, 500, 300));
    // The 16-pixel handle sits in the bottom right corner: 500 - 16 = 484 and 300 - 16 = 284.
    EXPECT_EQ (panel.getCornerResizer()->getBounds(), juce::Rectangle<int> (484, 284, 16, 16));
    EXPECT_EQ (panel.getName(), "Synth");
    EXPECT_EQ (instrument.processor->getInstrumentName(), "Synth");

    // The image starts out transparent, so the red read below can only come from the panel's own
    // painting.
    juce::Image image (juce::Image::ARGB, 500, 300, true);
    juce::Graphics g (image);
    panel.paintEntireComponent (g, false);
    EXPECT_EQ (image.getPixelAt (250, 100).getRed(), 255);
    EXPECT_EQ (image.getPixelAt (250, 100).getGreen(), 0);
}

TEST (PanelLayout, WithoutFormTheDefaultsStay)
{
    Instrument instrument (makeCsd ("hslider bounds(10, 10, 150, 50) channel(\"a\")"));
    EXPECT_EQ (instrument.panel->getWidth(), 400);
    EXPECT_EQ (instrument.panel->getHeight(), 400);
    EXPECT_EQ (instrument.panel->getName(), "");
}

TEST (PanelLayout, EmptyInstrumentFilePaintsTheSplash)
{
    Instrument instrument (makeCsd ("form size(300, 200) colour(255, 0, 0)"));
    // Emptied after the panel was built, with no reload or tick called in between: the panel keeps
    // the form's 300 x 200 size and colour, and painting has to go by the file as it is now.
    instrument.file.replaceWithText ({});

    juce::Image image (juce::Image::ARGB, 300, 200, true);
    juce::Graphics g (image);
    instrument.panel->paintEntireComponent (g, false);

    // Black around the splash picture, never the form's red.
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (150, 195), juce::Colours::black);
}

TEST (PanelLayout, LayoutWidgetsKeepTheDescriptionsIndexes)
{
    Instrument instrument (makeCsd ("form size(400, 300)\nhostbpm channel(\"bpm\")\nkeyboard bounds(10, 200, 300, 60) value(36)\n"
                                    "hslider bounds(10, 10, 150, 50) channel(\"a\")\ncheckbox bounds(10, 70, 100, 30) channel(\"b\")"));
    auto& panel = *instrument.panel;

    // The host-information line has no widget: the keyboard is still found by its index.
    ASSERT_EQ (instrument.processor->getLayoutDescriptionCount(), 3);
    ASSERT_EQ (panel.getNumLayoutWidgets(), 2);
    // A line without a widget answers null instead of letting the later ones move up, so a
    // description's index stays usable for finding its widget.
    EXPECT_EQ (panel.getLayoutWidget (1), nullptr);
    ASSERT_NE (panel.findLayoutWidget (2), nullptr);
    EXPECT_EQ (panel.findLayoutWidget (2)->getDescriptionList(), PanelWidget::DescriptionList::layout);
    auto* keyboard = dynamic_cast<juce::MidiKeyboardComponent*> (panel.getLayoutWidget (2));
    ASSERT_NE (keyboard, nullptr);
    EXPECT_EQ (keyboard->getName(), "midiKeyboard");
    // For a keyboard, value() sets the lowest key in view.
    EXPECT_EQ (keyboard->getLowestVisibleKey(), 36);
    EXPECT_EQ (keyboard->getBounds(), juce::Rectangle<int> (10, 200, 300, 60));
    EXPECT_EQ (keyboard->getParentComponent(), panel.getWidgetPanel());

    // Taken as plain numbers before the rebuild, to compare with afterwards.
    const auto parameterCount = panel.getNumParameterWidgets();
    const auto valueCount = panel.getLastParameterValues().size();
    EXPECT_EQ (parameterCount, 2);
    EXPECT_EQ (valueCount, 2);

    panel.buildWidgets();
    EXPECT_EQ (panel.getNumLayoutWidgets(), 2);
    EXPECT_EQ (panel.getNumParameterWidgets(), parameterCount);
    EXPECT_EQ (panel.getLastParameterValues().size(), valueCount);
    // Keyboard, slider and checkbox. Widgets of the first build left on the panel would make it
    // more than three.
    EXPECT_EQ (panel.getWidgetPanel()->getNumChildComponents(), 3);
}

TEST (PanelLayout, WidgetOfAnUnknownPlantStaysHidden)
{
    Instrument instrument (makeCsd ("form size(400, 300)\nhslider bounds(10, 10, 150, 50) channel(\"a\")"));
    auto& panel = *instrument.panel;

    // Changes the stored description directly, so the panel shows nothing of it until the rebuild
    // below.
    instrument.processor->getInteractiveDescription (0).setStringAttribute ("reltoplant", "nowhere");
    panel.buildWidgets();

    // The widget is still created and keeps its entry among the last parameter values. Leaving it
    // out would put the parameter widgets out of step with their descriptions; it merely has no
    // parent and no size.
    ASSERT_EQ (panel.getNumParameterWidgets(), 1);
    EXPECT_EQ (panel.getParameterWidget (0)->getParentComponent(), nullptr);
    EXPECT_TRUE (panel.getParameterWidget (0)->getBounds().isEmpty());
    EXPECT_EQ (panel.getLastParameterValues().size(), 1);
}

TEST (PanelLayout, CornerResizerKeepsTheSizeLimits)
{
    Instrument instrument (makeCsd ("form size(400, 300)"));
    const auto& limits = instrument.panel->getSizeConstrainer();
    EXPECT_EQ (limits.getMinimumWidth(), 150);
    EXPECT_EQ (limits.getMinimumHeight(), 150);
    EXPECT_EQ (limits.getMaximumWidth(), 3800);
    EXPECT_EQ (limits.getMaximumHeight(), 3800);

    juce::Component* resizer = instrument.panel->getCornerResizer();
    ASSERT_NE (resizer, nullptr);
    EXPECT_EQ (resizer->getParentComponent(), instrument.panel.get());

    // Drag the handle far beyond both limits.
    const juce::Point<float> start (resizer->getWidth() / 2.0f, resizer->getHeight() / 2.0f);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    // Each event carries the same press position, so a drag's distance is measured from the start
    // and not from the event before it.
    auto event = [&] (juce::Point<float> position)
    {
        return juce::MouseEvent (source, position, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 resizer, resizer, now, start, now, 1, false);
    };

    // The press has to come first, as the drags continue from it. Starting at 400 x 300, a move of
    // -1000 would give a negative size and stops at 150 x 150; one of +5000 goes past 3800 both
    // ways and stops there.
    resizer->mouseDown (event (start));
    resizer->mouseDrag (event (start + juce::Point<float> (-1000.0f, -1000.0f)));
    EXPECT_EQ (instrument.panel->getWidth(), 150);
    EXPECT_EQ (instrument.panel->getHeight(), 150);

    resizer->mouseDrag (event (start + juce::Point<float> (5000.0f, 5000.0f)));
    EXPECT_EQ (instrument.panel->getWidth(), 3800);
    EXPECT_EQ (instrument.panel->getHeight(), 3800);
}

TEST (PanelLayout, SliderValueBoxFollowsTextbox)
{
    struct Case
    {
        const char* line;
        juce::Slider::TextEntryBoxPosition position;
        // Tells whether the user may type a value. A slider with no box counts as read-only, and
        // so does an rslider, even where textbox(1) gives it a visible box.
        bool readOnly;
    };
    // clang-format off
    const Case cases[] =
    {
        { "hslider bounds(0, 0, 200, 40) channel(\"a\")",             juce::Slider::NoTextBox,    true },
        { "hslider bounds(0, 0, 200, 40) channel(\"a\") textbox(1)",  juce::Slider::TextBoxRight, false },
        { "vslider bounds(0, 0, 40, 200) channel(\"a\") textbox(1)",  juce::Slider::TextBoxBelow, false },
        { "rslider bounds(0, 0, 60, 60) channel(\"a\") textbox(1)",   juce::Slider::TextBoxBelow, true },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line);
        Instrument instrument (makeCsd (c.line));
        auto* widget = dynamic_cast<VeltrimSlider*> (instrument.panel->getParameterWidget (0));
        ASSERT_NE (widget, nullptr);
        EXPECT_EQ (widget->slider->getTextBoxPosition(), c.position);
        EXPECT_EQ (widget->slider->isTextBoxEditable(), ! c.readOnly);
    }
}

TEST (PanelLayout, ProcessorCreatesThePanelAndRebuildsItOnReload)
{
    // Has to run before the processor is asked for an editor, since the editor it creates is
    // expected to be this panel.
    installVeltrimPanel();
    Instrument instrument (makeCsd ("hslider bounds(10, 10, 150, 50) channel(\"a\")"), false);

    // The caller owns the editor. Declared after the instrument, it is destroyed first, while its
    // processor still exists.
    std::unique_ptr<juce::AudioProcessorEditor> editor (instrument.processor->createEditorIfNeeded());
    auto* panel = dynamic_cast<VeltrimPluginAudioProcessorEditor*> (editor.get());
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getNumParameterWidgets(), 1);

    instrument.processor->loadWidgetDescriptions (makeCsd ("hslider bounds(10, 10, 150, 50) channel(\"a\")\n"
                                                           "button bounds(10, 70, 80, 40) channel(\"b\")"));
    EXPECT_EQ (panel->getNumParameterWidgets(), 2);
    EXPECT_EQ (panel->getLastParameterValues().size(), 2);
    // The new slider and button only; had the first slider stayed, there would be three children.
    EXPECT_EQ (panel->getWidgetPanel()->getNumChildComponents(), 2);
}

// The panel of the idle processor (the program with nothing open) has nothing to follow, so its
// tick does not run; a panel with an instrument ticks, and so does one whose processor reads one.
TEST (PanelLayout, OnlyAPanelWithAnInstrumentTicks)
{
    Instrument instrument (makeCsd ("hslider bounds(10, 10, 150, 50) channel(\"a\")"));
    EXPECT_TRUE (instrument.panel->isTicking());

    std::unique_ptr<VeltrimPluginAudioProcessor> idle (VeltrimPluginAudioProcessor::createInstrumentProcessor ({}));
    // Declared after its processor and so destroyed before it.
    VeltrimPluginAudioProcessorEditor panel (*idle);
    EXPECT_FALSE (panel.isTicking());

    // The panel is already open at this point, so the reading itself has to start the tick as well
    // as build the button.
    idle->loadWidgetDescriptions (makeCsd ("button bounds(10, 70, 80, 40) channel(\"b\")"));
    EXPECT_EQ (panel.getNumParameterWidgets(), 1);
    EXPECT_TRUE (panel.isTicking());
}

TEST (PanelLayout, ExampleInstrumentBuildsPlaysAndPaints)
{
    const auto example = juce::File (VELTRIM_TEST_DATA_DIR).getParentDirectory().getParentDirectory().getChildFile ("examples/SineSynth.csd");
    ASSERT_TRUE (example.existsAsFile());

    Instrument instrument (example.loadFileAsString());
    auto& panel = *instrument.panel;
    EXPECT_EQ (panel.getName(), "Sine Synth");
    EXPECT_EQ (panel.getWidth(), 420);
    // The example is expected to give one widget for each description in both lists, so a line
    // that yields no widget, such as hostbpm, would break the second comparison if it were added
    // there.
    EXPECT_EQ (panel.getNumParameterWidgets(), instrument.processor->getInteractiveDescriptionCount());
    EXPECT_EQ (panel.getNumLayoutWidgets(), instrument.processor->getLayoutDescriptionCount());

    // Every interactive widget is on the panel, inside its bounds.
    for (auto* widget : panel.getParameterWidgets())
    {
        // The parent is the widget panel itself, so an interactive widget moved into a plant in
        // the example would fail here.
        EXPECT_EQ (widget->getComponent().getParentComponent(), panel.getWidgetPanel());
        EXPECT_TRUE (panel.getLocalBounds().contains (widget->getComponent().getBounds()));
    }

    instrument.render (4);
    panel.timerCallback();

    juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
    juce::Graphics g (image);
    panel.paintEntireComponent (g, false);
    // Ten pixels from the right edge of the 420 and close to the top: the background must be
    // opaque there.
    EXPECT_EQ (image.getPixelAt (410, 5).getAlpha(), 255);
}

TEST (PanelLayout, ReloadRebuildsInTheEditModeItHadAndReachesOnlyLivePanels)
{
    const auto twoWidgets = makeCsd ("form size(400, 300)\nhslider bounds(10, 10, 150, 50) channel(\"a\")\n"
                                     "button bounds(10, 70, 80, 40) channel(\"b\")");

    for (const bool editing : { true, false })
    {
        SCOPED_TRACE (editing ? "editing" : "playing");
        Instrument instrument (makeCsd ("form size(400, 300)\nhslider bounds(10, 10, 150, 50) channel(\"a\")"));
        auto& panel = *instrument.panel;
        // Two separate states: the processor's flag and the panel's overlay. The reload clears the
        // flag in both passes, yet the overlay must come back as it was, so the panel cannot take
        // its mode from the flag afterwards.
        instrument.processor->setLayoutEditing (editing);
        panel.showLayoutEditor (editing);

        instrument.processor->loadWidgetDescriptions (twoWidgets);

        EXPECT_EQ (panel.getNumParameterWidgets(), 2);
        EXPECT_EQ (panel.getLayoutOverlay()->isEnabled(), editing);
        EXPECT_FALSE (instrument.processor->isLayoutEditing());

        if (editing)
        {
            // One alias each for the slider and the button; the form line gets none.
            EXPECT_EQ (panel.getLayoutOverlay()->getNumAliases(), 2);
        }

        // A panel that is gone hears nothing of later readings.
        instrument.panel = nullptr;
        // Runs with no panel left. If the processor still held the destroyed one, this call would
        // reach freed memory; the count below shows that the descriptions are read all the same.
        instrument.processor->loadWidgetDescriptions (twoWidgets);
        EXPECT_EQ (instrument.processor->getInteractiveDescriptionCount(), 2);
    }
}
