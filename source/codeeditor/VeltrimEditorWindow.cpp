#include "VeltrimEditorWindow.h"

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
    // A document made from a template belongs to no file yet: the title must not go on
    // naming the file that was open before, which a save would no longer touch.
    if (message == "fileSavedAs")
        setName (getUntitledName());

    sendActionMessage (message);
}

juce::String VeltrimEditorWindow::getUntitledName()
{
    return "Veltrim Csound Editor - new file, not saved yet";
}
