/*
 * Puts a step pattern on screen and keeps it in step with a state object that the processor's
 * pattern player works on. The constructor fills the controls from that state; afterwards each
 * change goes from a control's listener callback to the player, together with the state it
 * concerns. In the other direction the timer reads the current step from the state and recolours
 * the lit cells. Cells and knobs are told apart by numbers written into text, which the callbacks
 * parse again.
 */
#include "PatternMatrix.h"
#include "gui/VeltrimGuiHelpers.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

namespace
{
    /** The text between the end of the first "from" and the next "to" (to the end without one). */
    juce::String textBetween (const juce::String& message, const juce::String& from, const juce::String& to)
    {
        // With "row:2|ctrl:3", from "row:" to "|ctr" gives "2", and from "|ctrl:" to an empty end
        // gives "3". A missing start gives an empty string, which getIntValue reads as 0.
        const auto start = message.indexOf (from);

        if (start < 0)
            return {};

        const auto rest = message.substring (start + from.length());
        return to.isEmpty() ? rest : rest.upToFirstOccurrenceOf (to, false, false);
    }
}

PatternMatrix::PatternMatrix (const juce::String& caption, int width, int height, const juce::StringArray& rowNames,
                              int numSteps, VeltrimPluginAudioProcessor& ownerProcessor, PatternMatrixState& state)
    : rows ((float) rowNames.size()),
      steps ((float) numSteps),
      rCtrls ((float) state.controlCount),
      processor (ownerProcessor),
      patternState (state)
{
    juce::ignoreUnused (caption);
    const int n = rowNames.size();
    const int numControls = patternState.controlCount;

    activeBox = std::make_unique<VeltrimCheckbox> ("Active", juce::String(), juce::String(), "ffff0000",
                                                   getMidGreyColour().toString(), true);
    // Clearing the caption leaves the component's name alone, and the name is what buttonClicked
    // compares.
    activeBox->toggle->setButtonText ({});
    activeBox->toggle->addListener (this);
    activeBox->setBounds (60, 25, 20, 20);
    addAndMakeVisible (activeBox.get());

    // The tempo the pattern plays at, not the default, so that what shows is what plays.
    bpmSlider = std::make_unique<juce::Slider> ("bpm");
    bpmSlider->setSliderStyle (juce::Slider::LinearBar);
    bpmSlider->setBounds (185, 27, 180, 15);
    bpmSlider->setRange (0.0, 1000.0, 1.0);
    // Set silently and before the listener is added, so that showing the stored tempo does not
    // send it back to the player.
    bpmSlider->setValue (patternState.bpm, juce::dontSendNotification);
    bpmSlider->addListener (this);
    addAndMakeVisible (bpmSlider.get());

    // Leaves 60 pixels on the left and 40 for each knob column: a width of 510 with five knobs
    // gives a grid of 250. A height of 260 gives 210 * 0.95 = 199.5, cut to 199.
    const int gridWidth = (int) ((float) width - rCtrls * 40.0f - 60.0f);
    const int gridHeight = (int) ((float) (height - 50) * 0.95f);

    if (n > 0 && numSteps > 0)
    {
        for (int i = 0; i < n; ++i)
        {
            for (int j = 0; j < numSteps; ++j)
            {
                auto* cell = cells.add (new VeltrimNumToggle ({}, (int) ((float) gridWidth / steps), gridHeight / n));
                cell->addActionListener (this);
                // Cells count row by row, k = i * numSteps + j: with 16 steps, row 1, step 3 is
                // cell 19. The state's cells use the same index.
                const int k = cells.size() - 1;
                cell->setName (juce::String (k));

                // A rebuilt matrix shows the pattern that plays: lit cells with their numbers.
                if (k < patternState.cells.size())
                {
                    const auto& record = patternState.cells.getReference (k);
                    cell->restore (record.state != 0, record.value);
                }

                // Multiplying before dividing keeps rounding from adding up. With a grid height of
                // 199 and 4 rows, the tops are 50, 99, 149 and 199, although each cell is 49 high.
                cell->setTopLeftPosition ((int) (60.0f + ((float) gridWidth / steps) * (float) j), 50 + (gridHeight * i) / n);
                addAndMakeVisible (cell);
            }
        }

        for (int r = 0; r < n; ++r)
        {
            for (int c = 0; c < numControls; ++c)
            {
                auto* knob = rowKnobs.add (new juce::Slider());
                knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
                knob->setRange (0.0, 127.0, 1.0);
                // The value shows under the knob, where the user may also type it; a 40-pixel
                // knob has no room for a box beside it.
                knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 40, 14);
                knob->setTextBoxIsEditable (true);

                if (r < patternState.rowControls.size())
                    knob->setValue (patternState.rowControls.getReference (r)[(size_t) c], juce::dontSendNotification);

                knob->addListener (this);
                // This text is how sliderValueChanged learns which row and knob moved, so its
                // format has to match the parsing there.
                knob->getProperties().set ("data", "row:" + juce::String (r) + "|ctrl:" + juce::String (c));
                knob->setBounds (gridWidth + 60 + 40 * c, 50 + (gridHeight * r) / n, 40, 40);
                addAndMakeVisible (knob);
            }
        }
    }

    // A matrix that was active when the panel went is active again, with its timer.
    if (patternState.active.load() != 0)
        activeBox->toggle->setToggleState (true, juce::sendNotification);
}

PatternMatrix::~PatternMatrix()
{
    // The state is left active, so the next matrix built on it finds the flag set and ticks its
    // box again.
    stopTimer();
}

// Also runs from the constructor, whose notification for an active state starts the timer and
// calls setActive just as a click would.
void PatternMatrix::buttonClicked (juce::Button* button)
{
    if (button->getName() != "Active")
        return;

    auto& player = processor.getPatternMatrices();

    if (button->getToggleState())
    {
        startTimer (timerIntervalMs);
        player.setActive (patternState, true);
    }
    else
    {
        stopTimer();
        player.setActive (patternState, false);
    }
}

void PatternMatrix::sliderValueChanged (juce::Slider* slider)
{
    if (slider == bpmSlider.get())
    {
        // Whatever moved the bar (a drag, the wheel, typing), the tempo follows it.
        processor.getPatternMatrices().setBpm (patternState, (float) slider->getValue());
        return;
    }

    const auto data = slider->getProperties()["data"].toString();

    // A slider without the property gives an empty string and is ignored.
    if (! data.contains ("row"))
        return;

    const auto row = textBetween (data, "row:", "|ctr");
    const auto control = textBetween (data, "|ctrl:", {});

    // Comparing text keeps an empty or malformed number out, where getIntValue would turn it into
    // control 0.
    if (control == "0" || control == "1" || control == "2" || control == "3" || control == "4")
        processor.getPatternMatrices().setRowControl (patternState, row.getIntValue(), control.getIntValue(), (int) slider->getValue());
}

// The tempo has already followed the drag through sliderValueChanged; the step count restarts
// once, on release, rather than at each change. The knobs report here too and are turned away by
// name.
void PatternMatrix::sliderDragEnded (juce::Slider* slider)
{
    if (slider->getName() != "bpm")
        return;

    auto& player = processor.getPatternMatrices();
    player.setBpm (patternState, (float) slider->getValue());
    player.restartStepCount (patternState);
    startTimer (timerIntervalMs);
}

void PatternMatrix::actionListenerCallback (const juce::String& message)
{
    if (! message.contains ("button"))
        return;

    // For example, "button:19|state:1|value:64" gives cell 19, state 1 and value 64.
    const auto cell = textBetween (message, "button:", "|st").getIntValue();
    const auto state = textBetween (message, "|state:", "|val").getIntValue();
    const auto value = textBetween (message, "|value:", {}).getIntValue();

    processor.getPatternMatrices().setCell (patternState, cell, state, value);
}

void PatternMatrix::timerCallback()
{
    // Read once per tick, so that all cells are compared with the same step even if playback moves
    // on meanwhile.
    const int current = patternState.currentStep.load();
    const int numSteps = (int) steps;

    // Only cells whose colour changes repaint: a step moves two columns' worth of colour.
    for (int k = 0; k < cells.size(); ++k)
    {
        auto* cell = cells.getUnchecked (k);

        // The remainder is the cell's column: with 16 steps, cell 19 is in column 3 and turns
        // yellow at step 3. Testing numSteps first avoids a division by zero.
        if (cell->getState())
            cell->setCellColour (numSteps > 0 && k % numSteps == current ? "yellow" : "lime");
    }
}
