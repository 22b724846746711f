#pragma once

#include "CsoundEditor.h"

/** The top-level window around the code editor. It gives the editor a menu bar, passes every
    action message of the editor on unchanged to its own listeners (the main window), and hides
    itself when closed. Message thread only, apart from setOutputConsoleText.
*/
class VeltrimEditorWindow : public juce::DocumentWindow,
                            public juce::ActionBroadcaster,
                            private juce::ActionListener
{
public:
    /** Creates the window visible, centred at 800 x 600, in the given look and feel (may be null). */
    explicit VeltrimEditorWindow (juce::LookAndFeel* windowLookAndFeel);
    ~VeltrimEditorWindow() override;

    /** Loads the file's text into the editor. */
    void loadFileIntoEditor (const juce::File& file);

    /** The editor's whole text. */
    juce::String getEditorText() const;

    /** Replaces the text of the editor's output pane. Takes the message-manager lock, so another
        thread may call it too. */
    void setOutputConsoleText (const juce::String& text);

    /** The code editor component, owned by the window as its content. */
    CsoundEditor* getEditor() const noexcept { return editor; }

    void closeButtonPressed() override;

    /** The title while the editor holds a new document that no file holds yet. */
    static juce::String getUntitledName();

private:
    void actionListenerCallback (const juce::String& message) override;

    CsoundEditor* editor = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimEditorWindow)
};
