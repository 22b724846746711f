#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The row of a directory list's bank: the table number in a small text field and the sound
    file's path. A path too long for the row shows its end, the file name whole, cut from the
    left. Clicks on the row itself go through to the list. Message thread.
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

    /** The path as the row shows it at its present width. */
    juce::String getShownPath() const { return shownPath; }

    /** The path, or its end after "..." when the whole is wider than the width in the font;
        the file name is never cut.
    */
    static juce::String fitPathToWidth (const juce::String& path, const juce::Font& font, float width);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    /** Where the path is drawn: right of the number field, to the row's right edge. */
    juce::Rectangle<int> getPathArea() const;
    void updateShownPath();

    juce::String itemPath, shownPath;
    juce::Font pathFont;
    juce::Colour itemOutlineColour { juce::Colours::white };
    std::unique_ptr<juce::LookAndFeel_V1> itemLookAndFeel;
    std::unique_ptr<juce::TextEditor> numberEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (listBoxItem)
};
