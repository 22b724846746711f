/*
 * Hosts a CsoundEditor that is at once the window's content, its menu bar model and the source of
 * the action messages it sends on. The window owns the editor through setContentOwned, and the raw
 * pointer only gives access to it. The destructor therefore undoes each link before the editor
 * goes.
 */
#include "editor/VeltrimEditorWindow.h"

VeltrimEditorWindow::VeltrimEditorWindow (juce::LookAndFeel* windowLookAndFeel)
    : juce::DocumentWindow ("Veltrim Csound Editor", juce::Colours::black, juce::DocumentWindow::allButtons, true)
{
    centreWithSize (800, 600);
    setVisible (true);
    setResizable (true, true);

    if (windowLookAndFeel != nullptr)
        setLookAndFeel (windowLookAndFeel);

    editor = new CsoundEditor();
    editor->addActionListener (this);
    editor->setBounds (0, 0, getWidth(), getHeight());
    setContentOwned (editor, true);

    setMenuBar (editor, 25);
}

VeltrimEditorWindow::~VeltrimEditorWindow()
{
    // The menu bar uses the editor as its model, so it must go before clearContentComponent
    // deletes the editor.
    setMenuBar (nullptr);
    editor->removeActionListener (this);
    clearContentComponent();
    editor = nullptr;
    setLookAndFeel (nullptr);
}

void VeltrimEditorWindow::loadFileIntoEditor (const juce::File& file)
{
    editor->loadDocumentFromFile (file);
}

juce::String VeltrimEditorWindow::getEditorText() const
{
    return editor->getDocumentText();
}

void VeltrimEditorWindow::setOutputConsoleText (const juce::String& text)
{
    const juce::MessageManagerLock lock;
    editor->setOutputText (text);
}

void VeltrimEditorWindow::closeButtonPressed()
{
    // The main window shows the same window again from its menu.
    setVisible (false);
}

void VeltrimEditorWindow::actionListenerCallback (const juce::String& message)
{
    sendActionMessage (message);
}
