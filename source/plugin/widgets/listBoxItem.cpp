/*
 * Draws one list row, a path beside a small editor with a number. setRow() fills both parts, and
 * paint() reads the stored path back on the next repaint.
 */
#include "listBoxItem.h"

listBoxItem::listBoxItem()
{
    itemLookAndFeel = std::make_unique<juce::LookAndFeel_V1>();
    numberEditor = std::make_unique<juce::TextEditor> (juce::String());
    numberEditor->setLookAndFeel (itemLookAndFeel.get());
    addAndMakeVisible (numberEditor.get());
    setInterceptsMouseClicks (false, true);
    // Changing the height to 50 runs resized() straight away, so numberEditor has to exist by now.
    setSize (getWidth(), 50);
}

listBoxItem::~listBoxItem()
{
    numberEditor->setLookAndFeel (nullptr);
}

void listBoxItem::setRow (int tableNumber, const juce::String& path)
{
    itemPath = path;
    numberEditor->setText (juce::String (tableNumber), true);
    repaint();
}

void listBoxItem::resized()
{
    // At the height of 50 the editor is 45 high and ends at 48, leaving 2 pixels below it.
    numberEditor->setBounds (3, 3, 40, getHeight() - 5);
}

void listBoxItem::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.5f));
    g.setColour (itemOutlineColour);
    g.drawRect (juce::Rectangle<float> (1.0f, 1.0f, (float) getWidth() - 1.0f, (float) getHeight() - 1.0f), 2.0f);
    g.setColour (juce::Colours::whitesmoke);
    g.drawText (itemPath, 55, 0, getWidth() - 4, getHeight(), juce::Justification::centredLeft, true);
}
