#pragma once

#include "gui/VeltrimGuiHelpers.h"

/** The transparent component that holds every widget of an instrument. In edit mode it also
    keeps the state of the widget being worked on, written by the overlay's aliases, and
    broadcasts the edit-mode messages to the panel that owns it. Message thread only.
*/
class VeltrimMainPanel : public juce::Component,
                         public juce::ActionBroadcaster,
                         public VeltrimUtils
{
public:
    VeltrimMainPanel();
    ~VeltrimMainPanel() override;

    void paint (juce::Graphics&) override;

    /** "down" from the press on an alias until its release, then "up". */
    void setMouseState (const juce::String& newState);
    juce::String getMouseState() const { return mouseState; }

    /** The index of the alias pressed last (its widget's index among this panel's children). */
    void setCurrentChildIndex (int newIndex);
    int getCurrentChildIndex() const { return currentChildIndex; }

    //==============================================================================
    /** The bounds of the widget being pressed, moved or resized, less its plant offsets. */
    juce::Rectangle<int> currentBounds;

    /** The bounds of the widget at the last press, less its plant offsets. The press's message
        arrives after the mouse events that follow it may have moved the widget, so the line
        of the pressed widget is looked up by these.
    */
    juce::Rectangle<int> pressBounds;

    /** After a bounds push on a widget that was not moved: each of its children's new bounds and
        its bounds at the press, in child order; both empty after a move.
    */
    juce::Array<juce::Rectangle<int>> resizedChildBounds, pressChildBounds;

private:
    int currentChildIndex = 0;
    juce::String mouseState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimMainPanel)
};
