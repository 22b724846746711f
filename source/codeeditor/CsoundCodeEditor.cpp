/*
 * Adds a colour picker to the code editor's right-click menu and passes caret moves on to the
 * owning CsoundEditor. addPopupMenuItems stores the click position, performPopupMenuAction starts
 * runColourSelector for its own item, and that method finds the word at the caret, runs the picker
 * and rewrites the clause. While the picker runs, changeListenerCallback records the colour in
 * selectedColour and colourWasPicked, which runColourSelector reads once the runner has returned.
 * A runner therefore has to return only after the picker is closed.
 */
#include "CsoundCodeEditor.h"

namespace
{
    // One runner shared by all editors, empty until setColourBoxRunner installs one; empty means
    // the call-out box on the desktop.
    CsoundEditor::CsoundCodeEditor::ColourBoxRunner& colourBoxRunner()
    {
        static CsoundEditor::CsoundCodeEditor::ColourBoxRunner runner;
        return runner;
    }

    void runColourBoxOnDesktop (CsoundEditor::CsoundCodeEditor::colourPallete& palette, juce::Point<int> screenPosition)
    {
        // The box shows the caller's palette without owning it, so the loop has to block here
        // until the box is closed: the palette is a local of runColourSelector.
        juce::CallOutBox box (palette, {}, nullptr);
        box.setTopLeftPosition (screenPosition);
        box.runModalLoop();
    }

    // ASCII only, so an accented letter ends an identifier, and so does the 0 read at the end of
    // the text.
    bool isIdentifierCharacter (juce::juce_wchar c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }

    bool isColourIdentifier (const juce::String& word)
    {
        return word == "colour" || word == "fontcolour" || word == "outline" || word == "tracker";
    }

    // A clause is the identifier followed by "(" (spaces allowed between), outside any quoted text.
    bool startsClauseAt (const juce::String& line, int start, int length)
    {
        // An odd number of quotes before the word means that it stands inside an open text: in
        // caption("colour(1)") one quote precedes colour, so it is refused.
        int quotes = 0;

        for (int i = 0; i < start; ++i)
            if (line[i] == '"')
                ++quotes;

        if (quotes % 2 != 0)
            return false;

        auto i = start + length;

        // Only spaces and tabs are passed, so i stops at the end of the line at the latest, where
        // the character read is 0.
        while (line[i] == ' ' || line[i] == '\t')
            ++i;

        return line[i] == '(';
    }

    const char* const invalidIdentifierMessage =
        "No valid colur identifier found? Please use a valid identifer and try again. "
        "(See any of the colour entries in the Veltrim help file for details on using the colour selector)";
}

//==============================================================================
CsoundEditor::CsoundCodeEditor::colourPallete::colourPallete()
    : juce::ColourSelector (juce::ColourSelector::showAlphaChannel | juce::ColourSelector::showColourAtTop | juce::ColourSelector::showSliders | juce::ColourSelector::showColourspace,
                            4, 7)
{
}

void CsoundEditor::CsoundCodeEditor::setColourBoxRunner (ColourBoxRunner runner)
{
    colourBoxRunner() = std::move (runner);
}

//==============================================================================
CsoundEditor::CsoundCodeEditor::CsoundCodeEditor (juce::CodeDocument& documentToEdit, juce::CodeTokeniser* tokeniser)
    : juce::CodeEditorComponent (documentToEdit, tokeniser)
{
    setColour (juce::CodeEditorComponent::highlightColourId, juce::Colours::cornflowerblue);
}

CsoundEditor::CsoundCodeEditor::~CsoundCodeEditor() = default;

void CsoundEditor::CsoundCodeEditor::addPopupMenuItems (juce::PopupMenu& menu, const juce::MouseEvent* mouseClickEvent)
{
    // The editing items carry out their operations through the component's standard commands.
    menu.addItem (juce::StandardApplicationCommandIDs::cut, "Cut");
    menu.addItem (juce::StandardApplicationCommandIDs::copy, "Copy");
    menu.addItem (juce::StandardApplicationCommandIDs::paste, "Paste");
    menu.addItem (juce::StandardApplicationCommandIDs::selectAll, "Select All");
    menu.addSeparator();
    menu.addItem (juce::StandardApplicationCommandIDs::undo, "Undo");
    menu.addItem (juce::StandardApplicationCommandIDs::redo, "Redo");
    menu.addItem (colourSelectorItem, "Colour selector");

    // Without a mouse event the picker keeps the last click position, at first 10, 10.
    if (mouseClickEvent != nullptr)
    {
        const auto position = mouseClickEvent->getEventRelativeTo (this).getPosition();
        popupX = position.x;
        popupY = position.y;
    }
}

void CsoundEditor::CsoundCodeEditor::performPopupMenuAction (int menuItemID)
{
    if (menuItemID == colourSelectorItem)
        runColourSelector();
    else
        juce::CodeEditorComponent::performPopupMenuAction (menuItemID);
}

void CsoundEditor::CsoundCodeEditor::caretPositionMoved()
{
    if (auto* owner = findParentComponentOfClass<CsoundEditor>())
        owner->updateHelpLineFromCaret (getCaretPos());
}

void CsoundEditor::CsoundCodeEditor::findIdentifierAt (const juce::CodeDocument::Position& caret,
                                                       juce::CodeDocument::Position& start,
                                                       juce::CodeDocument::Position& end)
{
    start = caret;
    end = caret;

    // Identifiers never span lines, so the walk stays within the caret's line.
    while (start.getIndexInLine() > 0 && isIdentifierCharacter (start.movedBy (-1).getCharacter()))
        start.moveBy (-1);

    // A caret just behind a word still finds it: in "colour(" with the caret before "(", end stays
    // at 6 while start has walked back to 0.
    while (isIdentifierCharacter (end.getCharacter()))
        end.moveBy (1);
}

void CsoundEditor::CsoundCodeEditor::runColourSelector()
{
    auto& doc = getDocument();
    findIdentifierAt (getCaretPos(), wordStart, wordEnd);

    const auto word = doc.getTextBetween (wordStart, wordEnd);
    const auto lineNumber = wordStart.getLineNumber();
    const auto line = doc.getLine (lineNumber).trimCharactersAtEnd ("\r\n");
    const auto clauseStart = wordStart.getIndexInLine();

    // Only the clause the caret is on is rewritten: the same word elsewhere in the line, inside a
    // longer identifier or inside a quoted text is left alone.
    if (! isColourIdentifier (word) || ! startsClauseAt (line, clauseStart, word.length()))
    {
        showAlert (invalidIdentifierMessage, &getLookAndFeel());
        return;
    }

    colourPallete palette;
    palette.setBounds (popupX, popupY, 200, 200);
    palette.addChangeListener (this);
    // Cleared before each run, or a colour picked earlier would make a cancel look like a choice.
    colourWasPicked = false;

    const auto screenPosition = localPointToGlobal (juce::Point<int> (popupX + 20, popupY));

    if (auto& runner = colourBoxRunner())
        runner (palette, screenPosition);
    else
        runColourBoxOnDesktop (palette, screenPosition);

    palette.removeChangeListener (this);

    // Closing the picker without choosing a colour is a cancel.
    if (! colourWasPicked)
        return;

    // Red, green, blue and alpha from 0 to 255: opaque red on fontcolour gives fontcolour(255, 0,
    // 0, 255).
    const auto clause = word + "(" + juce::String (selectedColour.getRed()) + ", " + juce::String (selectedColour.getGreen()) + ", " + juce::String (selectedColour.getBlue()) + ", " + juce::String (selectedColour.getAlpha()) + ")";

    const auto newLine = replaceClauseAt (line, clauseStart, clause);

    auto allLines = juce::StringArray::fromLines (doc.getAllContent());

    if (lineNumber >= allLines.size())
        return;

    allLines.set (lineNumber, newLine);

    int newLineStart = 0;

    // The + 1 counts the "\n" that joinIntoString puts between lines: with lines of 9 and 20
    // characters ahead, the rewritten line starts at 10 + 21 = 31.
    for (int i = 0; i < lineNumber; ++i)
        newLineStart += allLines[i].length() + 1;

    doc.replaceAllContent (allLines.joinIntoString ("\n"));

    const auto newClauseStart = newLineStart + clauseStart;
    selectRegion (juce::CodeDocument::Position (doc, newClauseStart),
                  juce::CodeDocument::Position (doc, newClauseStart + clause.length()));
}

void CsoundEditor::CsoundCodeEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* selector = dynamic_cast<juce::ColourSelector*> (source))
    {
        // Each change overwrites the one before, so the last colour reported before closing
        // counts.
        selectedColour = selector->getCurrentColour();
        colourWasPicked = true;
    }
}
