#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The row of a directory list's bank: the table number in a small text field and the sound
    file's path. Clicks on the row itself go through to the list. Message thread.
*/
class listBoxItem : public juce::Component
{
public:
    listBoxItem();
    ~listBoxItem() override;

    /** Shows the table number (telling the text field's listeners) and the path. */
    void setRow (int tableNumber, const juce::String& path);

    juce::String getPath() const { return itemPath; }
    juce::String getNumberText() const { return numberEditor->getText(); }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::String itemPath;
    juce::Colour itemOutlineColour { juce::Colours::white };
    std::unique_ptr<juce::LookAndFeel_V1> itemLookAndFeel;
    std::unique_ptr<juce::TextEditor> numberEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (listBoxItem)
};
