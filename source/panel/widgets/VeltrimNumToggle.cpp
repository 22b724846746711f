/*
 * Turns clicks and drags into a state and a number, and broadcasts both after each change;
 * restore() sets them silently. The label's text is what a message carries, while savedValue is
 * the base a drag counts from.
 */
#include "VeltrimNumToggle.h"
#include "panel/lookandfeel/VeltrimLookAndFeel.h"

VeltrimNumToggle::VeltrimNumToggle (const juce::String& text, int cellWidth, int cellHeight)
    : width (cellWidth),
      height (cellHeight)
{
    juce::ignoreUnused (text);
    // The size is fixed here: paint() draws at width and height, which nothing changes later.
    setBounds (0, 0, width, height);

    valueLabel = std::make_unique<juce::Label> (juce::String(), juce::String());
    valueLabel->setText ({}, juce::dontSendNotification);
    valueLabel->getProperties().set ("textColour", "black");
    valueLabel->setBounds (0, 0, width, height);
    valueLabel->setEditable (false, true, false);

    // Every click reaches the cell: its number changes only by dragging.
    valueLabel->setInterceptsMouseClicks (false, true);
    addAndMakeVisible (valueLabel.get());
    valueLabel->toFront (false);
}

VeltrimNumToggle::~VeltrimNumToggle() = default;

void VeltrimNumToggle::setCellColour (const juce::String& colourName)
{
    const auto newColour = juce::Colours::findColourForName (colourName, juce::Colours::lime);

    if (newColour != colour)
    {
        colour = newColour;
        repaint();
    }
}

void VeltrimNumToggle::restore (bool isOn, int value)
{
    state = isOn;
    savedValue = currentValue = value;
    // A restored 0 leaves the label empty, whereas a drag that ends at 0 shows "0".
    valueLabel->setText (value != 0 ? juce::String (value) : juce::String(), juce::dontSendNotification);
    repaint();
}

void VeltrimNumToggle::sendState()
{
    // The text is put together now but delivered asynchronously, so it holds the values of this
    // moment. The cell's name must be set before, as it tells the cells apart.
    sendActionMessage ("button:" + getName() + "|state:" + (state ? "1" : "0") + "|value:" + valueLabel->getText());
}

void VeltrimNumToggle::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    state = ! state;
    repaint();
    sendState();
}

void VeltrimNumToggle::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown() || ! state)
        return;

    // The straight-line length of the drag counts, sideways too; its direction up or down
    // decides the sign.
    const int steps = event.getDistanceFromDragStart() / 2;
    // Counted from savedValue because the distance is measured from the start of the drag: adding
    // to currentValue would count it again at each event. From 5, ten pixels up give 10 and ten
    // down give 0; a purely sideways drag subtracts.
    const int value = event.getDistanceFromDragStartY() < 0 ? savedValue + steps : savedValue - steps;

    valueLabel->setText (juce::String (value), juce::dontSendNotification);
    currentValue = value;
    sendState();
}

void VeltrimNumToggle::mouseExit (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        savedValue = currentValue;
}

void VeltrimNumToggle::paint (juce::Graphics& g)
{
    if (width < 1 || height < 1)
        return;

    // The null test covers the first paint.
    if (picture.isNull() || pictureState != state || pictureColour != colour)
    {
        picture = VeltrimLookAndFeel::createToggleImage ((float) width, (float) height, state, colour, true);
        pictureState = state;
        pictureColour = colour;
    }

    g.drawImage (picture, 0, 0, width, height, 0, 0, width, height);
}
