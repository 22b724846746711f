#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A cell of the pattern matrix: an on/off toggle with a whole number. A left click switches
    it; while it is on, a drag with the right button changes the number (up adds, down
    subtracts, half a unit per pixel of the drag's length). Every change goes to the matrix as
    the action message "button:" + the cell's name + "|state:" + 1 or 0 + "|value:" + the
    number shown (empty for none). Message thread.
*/
class VeltrimNumToggle : public juce::Component,
                         public juce::ActionBroadcaster
{
public:
    VeltrimNumToggle (const juce::String& text, int width, int height);
    ~VeltrimNumToggle() override;

    /** The colour of the lit cell, by name (lime for a name that is none). */
    void setCellColour (const juce::String& colourName);
    juce::Colour getCellColour() const noexcept { return colour; }

    bool getState() const noexcept { return state; }
    juce::String getNumberText() const { return valueLabel->getText(); }

    /** Shows a restored cell: its state and number (0 shows no number), without a message. */
    void restore (bool isOn, int value);

    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    void sendState();

    juce::Colour colour { 0xff00ff00 };
    std::unique_ptr<juce::Label> valueLabel;
    int width, height;
    int savedValue = 0;
    int currentValue = 0;
    bool state = false;

    // The toggle picture drawn last, kept until the state, colour or size changes.
    juce::Image picture;
    bool pictureState = false;
    juce::Colour pictureColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimNumToggle)
};
