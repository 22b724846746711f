/*
 * Shows Csound's output in a text box that fills a floating window; the window only borrows the
 * box, and an update replaces the text and scrolls to its end.
 */
#include "CsoundMessageConsole.h"

CsoundMessageConsole::CsoundMessageConsole (const juce::String& title, juce::Colour backgroundColour, int x, int y)
    : juce::DocumentWindow (title, backgroundColour, juce::DocumentWindow::allButtons, true)
{
    outputText = std::make_unique<juce::TextEditor> ("");
    outputText->setColour (juce::TextEditor::backgroundColourId, juce::Colours::black);
    outputText->setColour (juce::TextEditor::textColourId, juce::Colours::white);
    outputText->setMultiLine (true, true);
    // The text is Csound's and is replaced whole at every update: typing into it would be lost.
    outputText->setReadOnly (true);

    setSize (700, 200);
    setTopLeftPosition (x, y);
    setAlwaysOnTop (true);
    setResizable (true, false);
    setTitleBarHeight (20);

    // Only the size counts here: the window positions its content itself and, with true below,
    // resizes to fit it, title bar added.
    outputText->setBounds (0, 30, getWidth(), getHeight());
    setContentNonOwned (outputText.get(), true);
}

CsoundMessageConsole::~CsoundMessageConsole()
{
    // Detached first, because outputText is destroyed before the base window that refers to it.
    clearContentComponent();
}

void CsoundMessageConsole::setOutputText (const juce::String& text)
{
    outputText->setText (text, true);
    outputText->setCaretPosition (text.length());
}

juce::String CsoundMessageConsole::getOutputText() const
{
    return outputText->getText();
}

void CsoundMessageConsole::closeButtonPressed()
{
    setVisible (false);
}
