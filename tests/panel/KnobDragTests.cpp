// Rotary knobs dragged with the mouse, as a user turns them.

#include "PanelTestHelpers.h"
#include <panel/widgets/PatternMatrix.h>
#include <panel/widgets/VeltrimPatternMatrix.h>
#include <panel/widgets/VeltrimSlider.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> downPosition,
                                 juce::ModifierKeys mods)
    {
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &component, &component, juce::Time::getCurrentTime(), downPosition, juce::Time::getCurrentTime(),
                 1, position != downPosition };
    }

    /** Presses the left button at the knob's centre, drags straight up (a negative distance:
        down) in steps of 20 pixels, and lets go.
    */
    void dragVertically (juce::Component& knob, float distance)
    {
        const auto start = knob.getLocalBounds().getCentre().toFloat();
        const auto left = juce::ModifierKeys::leftButtonModifier;
        knob.mouseDown (mouseEvent (knob, start, start, left));

        const int steps = juce::jmax (1, (int) std::ceil (std::abs (distance) / 20.0f));
        juce::Point<float> position;

        for (int step = 1; step <= steps; ++step)
        {
            position = start - juce::Point<float> (0.0f, distance * (float) step / (float) steps);
            knob.mouseDrag (mouseEvent (knob, position, start, left));
        }

        knob.mouseUp (mouseEvent (knob, position, start, {}));
    }

    // A knob on the panel, one in a caption frame, one inside a plant, and the knob of a
    // pattern matrix's row; each starts in the middle of its range.
    const juce::String section ("form size(700, 500)\n"
                                "rslider bounds(10, 10, 80, 80), channel(\"gain\"), range(0, 1, 0.5)\n"
                                "rslider bounds(100, 10, 90, 100), channel(\"volume\"), range(0, 1, 0.5), caption(\"Volume\")\n"
                                "groupbox bounds(200, 10, 200, 120), plant(\"p\")\n"
                                "rslider bounds(10, 25, 80, 80), channel(\"cutoff\"), range(100, 8000, 4050)\n"
                                "}\n"
                                "patmatrix bounds(10, 150, 500, 240), name(\"seq\"), items(\"kick\", \"snare\"), steps(8), rctrls(1)");
}

TEST (Knobs, StopAtEachEndWhenDraggedPastIt)
{
    Instrument instrument (makeCsd (section));
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());

    auto* matrix = dynamic_cast<VeltrimPatternMatrix*> (instrument.panel->findLayoutWidget (2));
    ASSERT_NE (matrix, nullptr);
    ASSERT_GT (matrix->getMatrix().getNumRowKnobs(), 0);

    struct Knob
    {
        const char* kind;
        juce::Slider* slider;
        int parameter; // the knob's host parameter, -1 for none
    };

    auto panelKnob = [&] (const char* channel)
    {
        const auto index = instrument.findInteractive (channel);
        auto* widget = dynamic_cast<VeltrimSlider*> (instrument.panel->findParameterWidget (index));
        return widget != nullptr ? widget->slider.get() : nullptr;
    };

    const Knob knobs[] = {
        { "panel knob", panelKnob ("gain"), instrument.findInteractive ("gain") },
        { "knob in a caption frame", panelKnob ("volume"), instrument.findInteractive ("volume") },
        { "knob in a plant", panelKnob ("cutoff"), instrument.findInteractive ("cutoff") },
        { "pattern matrix row knob", matrix->getMatrix().getRowKnob (0), -1 },
    };

    struct Drag
    {
        float distance; // pixels up; negative: down
        bool towardsMaximum;
    };

    // Past the end by a little (the gain knob at 0.5 dragged up 160 pixels ended at 0.1), and
    // far past it, by several turns' worth.
    const Drag drags[] = { { 160.0f, true }, { 1000.0f, true }, { -160.0f, false }, { -1000.0f, false } };

    for (const auto& knob : knobs)
    {
        SCOPED_TRACE (knob.kind);
        ASSERT_NE (knob.slider, nullptr);
        ASSERT_EQ (knob.slider->getSliderStyle(), juce::Slider::RotaryVerticalDrag);

        const auto middle = (knob.slider->getMinimum() + knob.slider->getMaximum()) / 2.0;

        for (const auto& drag : drags)
        {
            SCOPED_TRACE (drag.distance);
            knob.slider->setValue (middle, juce::sendNotificationSync);
            dragVertically (*knob.slider, drag.distance);

            const auto end = drag.towardsMaximum ? knob.slider->getMaximum() : knob.slider->getMinimum();

            // The step comes from the file as a float, so the last step may fall a hair short
            // of the end.
            const auto range = knob.slider->getMaximum() - knob.slider->getMinimum();
            EXPECT_NEAR (knob.slider->getValue(), end, 1.0e-6 * range);

            // What the orchestra hears follows: a volume at its minimum is silent, not full.
            if (knob.parameter >= 0)
            {
                ASSERT_TRUE (VeltrimTest::runPostedSentinel());
                EXPECT_FLOAT_EQ (instrument.processor->getParameter (knob.parameter), (float) end);
            }
        }
    }
}
