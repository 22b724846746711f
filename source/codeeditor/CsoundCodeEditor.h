#pragma once

#include "CsoundEditor.h"

#include <functional>

/** The editing surface of the code editor, with its own right-click menu. Besides the editing
    items the menu offers a colour selector: with the caret on a colour clause of a widget line
    (colour, fontcolour, outline or tracker) it rewrites that clause with the colour picked.
    Message thread only.
*/
class CsoundEditor::CsoundCodeEditor : public juce::CodeEditorComponent,
                                       private juce::ChangeListener
{
public:
    /** Menu id of the colour selector. */
    static constexpr int colourSelectorItem = 10;

    /** The colour picker shown by the colour selector. */
    class colourPallete : public juce::ColourSelector
    {
    public:
        colourPallete();
    };

    /** Runs the colour picker until the user closes it. By default it sits in a call-out box on
        the desktop, run modally; tests install a runner of their own (nullptr restores it). */
    using ColourBoxRunner = std::function<void (colourPallete& palette, juce::Point<int> screenPosition)>;
    static void setColourBoxRunner (ColourBoxRunner runner);

    CsoundCodeEditor (juce::CodeDocument& document, juce::CodeTokeniser* tokeniser);
    ~CsoundCodeEditor() override;

    void addPopupMenuItems (juce::PopupMenu& menu, const juce::MouseEvent* mouseClickEvent) override;
    void performPopupMenuAction (int menuItemID) override;
    void caretPositionMoved() override;

    /** The colour selector: checks the clause at the caret, runs the picker and rewrites the
        clause when a colour was picked. Closing the picker without picking changes nothing. */
    void runColourSelector();

    /** The bounds of the identifier (letters, digits, "_") that the caret stands in or touches;
        start and end are equal when there is none. */
    static void findIdentifierAt (const juce::CodeDocument::Position& caret,
                                  juce::CodeDocument::Position& start, juce::CodeDocument::Position& end);

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::CodeDocument::Position wordStart, wordEnd;
    int popupX = 10, popupY = 10;
    juce::Colour selectedColour;
    bool colourWasPicked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CsoundCodeEditor)
};
