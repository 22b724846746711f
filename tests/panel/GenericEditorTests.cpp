/*
 * Checks the editor that shows one slider row per host parameter: its size, its rows, the range
 * and value each slider shows, and how often a row polls. A test writes a small instrument as
 * text, opens an editor on its processor and collects the rows with findRows. It then drives the
 * sliders with made-up mouse events, or calls a row's timerCallback by hand instead of waiting for
 * it. Row i is paired with parameter i, so the order findRows returns matters.
 */
#include "PanelTestHelpers.h"
#include <panel/ProcessorParameterPropertyComp.h>
#include <panel/VeltrimGenericAudioProcessorEditor.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    /** The rows of the editor, in their order on screen. */
    juce::Array<ProcessorParameterPropertyComp*> findRows (juce::Component& parent)
    {
        // Components that are not rows are searched in turn, so rows may sit at any depth. The
        // pointers stay owned by the component tree and are valid only while the editor lives.
        juce::Array<ProcessorParameterPropertyComp*> rows;

        for (auto* child : parent.getChildren())
        {
            if (auto* row = dynamic_cast<ProcessorParameterPropertyComp*> (child))
                rows.add (row);
            else
                rows.addArray (findRows (*child));
        }

        return rows;
    }

    /** An instrument asking for the generic editor, with the control channels given. */
    juce::String makeNativeCsd (const juce::String& channelDeclarations, const juce::String& instrumentBody = {})
    {
        // The form asks for 300 by 200, yet the tests expect a width of 400 and a height that
        // follows the rows, so the form's size plays no part. Text passed in must end in its own
        // newline, or it runs into the next line. The score note lasts an hour, so the instrument
        // is still playing when a test renders.
        return makeCsd ("form size(300, 200), native(\"yes\")",
                        channelDeclarations + "instr 1\n" + instrumentBody + "endin\n", "i1 0 3600");
    }

    /** The processor's editor, made the way the main window makes it. */
    std::unique_ptr<juce::AudioProcessorEditor> createEditor (VeltrimPluginAudioProcessor& processor)
    {
        installVeltrimPanel();
        // createEditorIfNeeded hands back the active editor if there is one, so a second call
        // while the first result lives would give one editor two owners. The result must be
        // destroyed before its processor.
        return std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditorIfNeeded());
    }

    /** What the slider's value text box shows. */
    juce::String textBoxText (juce::Slider& slider)
    {
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label->getText();

        return "(no text box)";
    }

    juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> downPosition)
    {
        // The last argument marks the event as a drag once the pointer has left the point of the
        // press.
        return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier,
                 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, juce::Time::getCurrentTime(), downPosition,
                 juce::Time::getCurrentTime(), 1, position != downPosition };
    }

    /** Presses the slider at one proportion of its track, drags to another and lets go, as a
        user's mouse would.
    */
    void dragSlider (juce::Slider& slider, double fromProportion, double toProportion)
    {
        const auto layout = slider.getLookAndFeel().getSliderLayout (slider);
        const auto track = layout.sliderBounds.toFloat();
        // Proportions run along the slider's track alone, without its text box: on a track
        // starting at 10 with a width of 200, 0.75 is x = 160.
        const auto at = [&] (double proportion)
        { return juce::Point<float> (track.getX() + (float) proportion * track.getWidth(), track.getCentreY()); };

        const auto down = at (fromProportion);
        slider.mouseDown (makeMouseEvent (slider, down, down));
        slider.mouseDrag (makeMouseEvent (slider, at (toProportion), down));
        slider.mouseUp (makeMouseEvent (slider, at (toProportion), down));
    }
}

TEST (GenericEditor, InstrumentsAskingForItGetItSizedByTheirParameterCount)
{
    struct Case
    {
        int numChannels;
        int expectedHeight;
        // True when the rows need more than the editor's height: 30 rows need 600 pixels and get
        // 400, while 12 need 240 and fit. One row needs 20 and is given the minimum of 25.
        bool scrolls;
    };

    // Rows are 20 pixels high; the editor is at least 25 and at most 400 pixels high.
    const Case cases[] = { { 0, 25, false }, { 1, 25, false }, { 12, 240, false }, { 30, 400, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.numChannels);
        juce::String declarations;

        for (int i = 0; i < c.numChannels; ++i)
            declarations << "chn_k \"p" << i << "\", 1\n";

        Instrument instrument (makeNativeCsd (declarations), false);
        ASSERT_EQ (instrument.processor->getCompileStatus(), 0);
        ASSERT_TRUE (instrument.processor->usesGenericEditor());

        auto editor = createEditor (*instrument.processor);
        auto* generic = dynamic_cast<VeltrimGenericAudioProcessorEditor*> (editor.get());
        ASSERT_NE (generic, nullptr);
        EXPECT_EQ (generic->getWidth(), 400);
        EXPECT_EQ (generic->getHeight(), c.expectedHeight);

        const auto rows = findRows (*generic);
        ASSERT_EQ (rows.size(), c.numChannels);

        for (int i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ (rows[i]->getName(), instrument.processor->getParameterName (i));
            EXPECT_EQ (rows[i]->getHeight(), 20);
        }

        auto& panel = generic->getPropertyPanel();
        EXPECT_EQ (panel.getBounds(), generic->getLocalBounds());
        EXPECT_EQ (panel.getTotalContentHeight() > panel.getHeight(), c.scrolls);

        // The editor paints, empty or full, without a component left outside it.
        const auto image = generic->createComponentSnapshot (generic->getLocalBounds());
        EXPECT_EQ (image.getWidth(), 400);
    }
}

TEST (GenericEditor, ParametersWithoutANameAreUnnamedRows)
{
    // An editor over any instrument lists its host parameters; a blank channel has no name.
    Instrument instrument (makeCsd ("hslider bounds(0, 0, 100, 20), channel(\" \"), range(0, 1, 0.5)\n"
                                    "hslider bounds(0, 0, 100, 20), channel(\"gain\"), range(0, 1, 0.5)"),
                           false);
    // Built directly, because this text does not ask for native("yes") as makeNativeCsd does.
    VeltrimGenericAudioProcessorEditor editor (*instrument.processor);

    const auto rows = findRows (editor);
    ASSERT_EQ (rows.size(), 2);
    EXPECT_EQ (rows[0]->getName(), "Unnamed");
    EXPECT_EQ (rows[1]->getName(), "gain");
}

TEST (GenericEditor, SlidersSpanTheChannelRangeAndCsoundGetsWhatTheyShow)
{
    // "cut" declares a range, "mix" none (it spans 0 to 1); the orchestra echoes both.
    Instrument instrument (makeNativeCsd ("chn_k \"cut\", 1, 2, 1000, 20, 20000\n"
                                          "chn_k \"mix\", 1\n"
                                          "chn_k \"cutEcho\", 2\n"
                                          "chn_k \"mixEcho\", 2\n",
                                          " chnset chnget:k(\"cut\"), \"cutEcho\"\n"
                                          " chnset chnget:k(\"mix\"), \"mixEcho\"\n"),
                           false);
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);
    // Four channels are declared, but only the two of mode 1 (inputs) become parameters; the
    // echoes are of mode 2 (outputs).
    ASSERT_EQ (processor.getNumParameters(), 2);

    auto editor = createEditor (processor);
    auto rows = findRows (*editor);
    ASSERT_EQ (rows.size(), 2);

    struct Case
    {
        int row;
        const char* echo;
        double minimum, maximum, initial;
    };

    const Case cases[] = { { 0, "cutEcho", 20.0, 20000.0, 1000.0 }, { 1, "mixEcho", 0.0, 1.0, 0.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.echo);
        auto& slider = rows[c.row]->slider;
        EXPECT_EQ (slider.getMinimum(), c.minimum);
        EXPECT_EQ (slider.getMaximum(), c.maximum);
        EXPECT_NEAR (slider.getValue(), c.initial, 1.0e-3);
        EXPECT_EQ (slider.getTextFromValue (slider.getValue()), processor.getParameterText (c.row));

        // The user drags the slider to three quarters of its track.
        dragSlider (slider, 0.1, 0.75);
        // getParameter speaks in the channel's own units, not 0 to 1. For "cut", three quarters is
        // 20 + 0.75 * 19980 = 15005, and the tolerance of 2 % of the range, about 400, leaves room
        // for whole-pixel layout.
        const double expected = c.minimum + 0.75 * (c.maximum - c.minimum);
        EXPECT_NEAR (processor.getParameter (c.row), expected, (c.maximum - c.minimum) * 0.02);
        EXPECT_EQ (processor.getParameter (c.row), (float) slider.getValue());
        EXPECT_EQ (textBoxText (slider), processor.getParameterText (c.row));

        // The orchestra copies a channel to its echo only while it performs, so the echo is stale
        // until the instrument has rendered.
        instrument.render (4);
        EXPECT_NEAR (instrument.readChannel (c.echo), processor.getParameter (c.row), 1.0e-3);
    }
}

TEST (GenericEditor, RowsFollowAnnouncedChangesAndPollSlowerWhileNothingHappens)
{
    Instrument instrument (makeNativeCsd ("chn_k \"cut\", 1, 2, 1000, 20, 20000\n"), false);
    VeltrimGenericAudioProcessorEditor editor (*instrument.processor);
    auto* row = findRows (editor).getFirst();
    ASSERT_NE (row, nullptr);

    EXPECT_EQ (row->getRefreshInterval(), 100);

    for (const int expected : { 110, 120 })
    {
        row->timerCallback();
        EXPECT_EQ (row->getRefreshInterval(), expected);
    }

    // Each idle tick adds 10 to the interval, so 13 more would take it from 120 to 250; 20 show
    // that it stops there.
    for (int tick = 0; tick < 20; ++tick)
        row->timerCallback();

    EXPECT_EQ (row->getRefreshInterval(), 250);

    // A change announced to the processor's listeners (an automation's, a host's) shows at the
    // next tick, which speeds the polling up again.
    instrument.processor->setParameterNotifyingHost (0, 5000.0f);
    // The announcement alone leaves the slider as it was; the row takes the value over in its
    // tick.
    EXPECT_NEAR (row->slider.getValue(), 1000.0, 1.0e-3);
    row->timerCallback();
    EXPECT_NEAR (row->slider.getValue(), 5000.0, 1.0e-3);
    EXPECT_EQ (textBoxText (row->slider), "5000.00");
    EXPECT_EQ (row->getRefreshInterval(), 20);
}
