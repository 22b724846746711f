#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The window that shows everything Csound has printed for the current instrument.
    Created on first use by the main window, hidden (never deleted) by its close button.
    Message thread only.
*/
class CsoundMessageConsole : public juce::DocumentWindow
{
public:
    CsoundMessageConsole (const juce::String& title, juce::Colour backgroundColour, int x, int y);
    ~CsoundMessageConsole() override;

    /** Replaces the whole text and puts the caret after its last character. */
    void setOutputText (const juce::String& text);

    juce::String getOutputText() const;

    void closeButtonPressed() override;

private:
    std::unique_ptr<juce::TextEditor> outputText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CsoundMessageConsole)
};
