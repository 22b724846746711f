#include "VeltrimMainPanel.h"

VeltrimMainPanel::VeltrimMainPanel()
{
    setName ("VeltrimMainPanel");
    setVisible (true);
    setSize (0, 0);
}

VeltrimMainPanel::~VeltrimMainPanel() = default;

void VeltrimMainPanel::paint (juce::Graphics&)
{
    // The instrument's background is painted by the panel below; this layer stays clear.
}

void VeltrimMainPanel::setMouseState (const juce::String& newState)
{
    mouseState = newState;
}

void VeltrimMainPanel::setCurrentChildIndex (int newIndex)
{
    currentChildIndex = newIndex;
}
