/*
 * Drives a real editor window on the desktop and checks what leaves it: its layout, the action
 * messages it passes on, its text and its help page. A fixture builds a fresh window for each test
 * and registers a collector in the place of the main window. Action messages travel through JUCE's
 * message queue, so tests that expect one pump the queue until it arrives before they compare. The
 * help tests first write a manual page and its setting, then run the help command on a word.
 */
#include <gtest/gtest.h>

#include "EditorTestHelpers.h"
#include "editor/CsoundCodeEditor.h"
#include "editor/VeltrimEditorWindow.h"

using namespace EditorTestHelpers;

namespace
{
    // The window is made in the constructor body, when the settings, the look and feel and the
    // listener already exist, and it is reset before they go. It is given the latter two by
    // pointer, so both must outlive it.
    class EditorWindowTest : public ::testing::Test
    {
    protected:
        EditorWindowTest()
        {
            window = std::make_unique<VeltrimEditorWindow> (&lookAndFeel);
            window->addActionListener (&mainWindow);
        }

        ~EditorWindowTest() override
        {
            window->removeActionListener (&mainWindow);
            window.reset();
        }

        ScopedSettingsAndBoxes settings;
        juce::LookAndFeel_V2 lookAndFeel;
        MessageCollector mainWindow;
        std::unique_ptr<VeltrimEditorWindow> window;
    };
}

TEST_F (EditorWindowTest, OpensVisibleWithTheEditorAsContentAndMenuBar)
{
    EXPECT_EQ (window->getName(), "Veltrim Csound Editor");
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_TRUE (window->isResizable());
    EXPECT_EQ (&window->getLookAndFeel(), &lookAndFeel);

    ASSERT_NE (window->getEditor(), nullptr);
    EXPECT_EQ (window->getContentComponent(), window->getEditor());
    // The window is fitted around an editor of 800 pixels.
    EXPECT_EQ (window->getEditor()->getWidth(), 800);
    EXPECT_EQ (window->getMenuBarComponent()->getHeight(), 25);
    EXPECT_EQ (window->getEditor()->getTabs().getTabNames(), juce::StringArray ({ "Source", "Help" }));
}

TEST_F (EditorWindowTest, RelaysEveryEditorMessageUnchanged)
{
    const juce::StringArray messages ({ "fileOpen", "fileSaved", "fileSaveAs", "fileExportSynth",
                                        "fileExportEffect", "fileUpdateGUI", "fileSavedAs" });

    for (const auto& message : messages)
        window->getEditor()->sendActionMessage (message);

    // Waits for the count alone, seven here; the comparison after it covers content and order, so
    // a lost, doubled or swapped message fails the test.
    EXPECT_TRUE (pumpUntil ([this, &messages]
                            { return mainWindow.messages.size() == messages.size(); }));
    EXPECT_EQ (mainWindow.messages, messages);
}

TEST_F (EditorWindowTest, SaveCommandReachesTheMainWindowForTheLoadedFile)
{
    const auto file = settings.home.getChildFile ("instrument.csd");
    ASSERT_TRUE (file.replaceWithText ("<CsoundSynthesizer>\n</CsoundSynthesizer>"));

    window->loadFileIntoEditor (file);
    EXPECT_EQ (window->getEditorText(), file.loadFileAsString());

    // Passing false runs the command within this call, but the message it sends still has to come
    // through the queue, hence the wait.
    window->getEditor()->getCommandManager().invokeDirectly (CsoundEditor::fileSave, false);
    EXPECT_TRUE (pumpUntil ([this]
                            { return mainWindow.messages.contains ("fileSaved"); }));
}

TEST_F (EditorWindowTest, CloseButtonHidesTheSameWindow)
{
    auto* editor = window->getEditor();
    window->getEditor()->getDocument().replaceAllContent ("unsaved text");

    window->closeButtonPressed();
    EXPECT_FALSE (window->isVisible());

    // Closing must only hide the window: the same editor pointer and the unsaved text, found after
    // showing it again, prove that nothing was rebuilt.
    window->setVisible (true);
    EXPECT_EQ (window->getEditor(), editor);
    EXPECT_EQ (window->getEditorText(), "unsaved text");
}

TEST_F (EditorWindowTest, ShowsCsoundOutput)
{
    window->setOutputConsoleText ("Csound compiled your file\n");
    EXPECT_EQ (window->getEditor()->getOutputText(), "Csound compiled your file\n");
}

TEST_F (EditorWindowTest, CommandKeysTypedInTheCodeEditorRunTheCommands)
{
    auto& codeEditor = window->getEditor()->getCodeEditor();
    window->getEditor()->getDocument().replaceAllContent ("abc");
    codeEditor.grabKeyboardFocus();

    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr);

    // The keys go in through the native peer, which hands them to the focused component, so they
    // take the path of typed ones. Without the focus on the code editor they would end elsewhere
    // and the test would prove nothing.
    if (juce::Component::getCurrentlyFocusedComponent() != &codeEditor)
        GTEST_SKIP() << "the window did not get the keyboard focus on this display";

    // Ctrl + = zooms in instead of typing "=" into the text.
    peer->handleKeyPress (juce::KeyPress ('=', juce::ModifierKeys::commandModifier, '='));
    EXPECT_TRUE (pumpUntil ([&]
                            { return window->getEditor()->getFontSize() == 16; }));
    // The unchanged text shows that the key was used up as a command and not inserted as well.
    EXPECT_EQ (window->getEditorText(), "abc");

    peer->handleKeyPress (juce::KeyPress ('o', juce::ModifierKeys::commandModifier, 'o'));
    EXPECT_TRUE (pumpUntil ([this]
                            { return mainWindow.messages.contains ("fileOpen"); }));
    EXPECT_EQ (window->getEditorText(), "abc");
}

namespace
{
    // Writes manual/oscil.html under the test's home folder and stores that folder as
    // CsoundHelpDir. It has to run before the help command, which looks for the page there. The
    // returned file gives the tests the URL to compare with.
    juce::File writeManualPage (ScopedSettingsAndBoxes& settings)
    {
        const auto manual = settings.home.getChildFile ("manual");
        manual.createDirectory();
        const auto page = manual.getChildFile ("oscil.html");
        page.replaceWithText ("<html><head><title>oscil</title></head><body>oscil</body></html>");
        writeStringSetting (settings.store(), "CsoundHelpDir", manual.getFullPathName());
        return page;
    }

    void pressHelpOnOscil (CsoundEditor& editor)
    {
        editor.getDocument().replaceAllContent ("a1 oscil 1, 440");
        // Position 5 falls inside the word to look up: in "a1 oscil 1, 440" oscil covers positions
        // 3 to 7, so the caret stands between its s and its c.
        editor.getCodeEditor().moveCaretTo (juce::CodeDocument::Position (editor.getDocument(), 5), false);
        editor.getCommandManager().invokeDirectly (CsoundEditor::viewHelp, false);
    }
}

TEST_F (EditorWindowTest, HelpKeyPutsTheManualPageInFrontInTheHelpTab)
{
    const auto page = writeManualPage (settings);

    // Hidden, so that no WebKit process is started: the page asked for is what counts here.
    window->setVisible (false);
    auto* editor = window->getEditor();
    pressHelpOnOscil (*editor);

    EXPECT_EQ (editor->getHelpPageUrl(), juce::URL (page).toString (false));
    // Index 1 is the Help tab, as Source comes first at 0.
    EXPECT_EQ (editor->getTabs().getCurrentTabIndex(), 1);
    EXPECT_EQ (editor->getTabs().getCurrentContentComponent(), &editor->getHelpBrowser());
    EXPECT_FALSE (editor->getHelpBrowser().hasStartedBrowser());
}

// Starts WebKit for real. JUCE runs its GTK side in a forked copy of this test program, which is
// not reliable in a process that already runs many threads (and a child that hangs on exit hangs
// JUCE's clean-up), so this runs only on request: --gtest_also_run_disabled_tests.
TEST_F (EditorWindowTest, DISABLED_HelpTabLoadsTheRealPage)
{
    const auto page = writeManualPage (settings);
    auto* editor = window->getEditor();
    pressHelpOnOscil (*editor);

    // The fixture's window is still visible here, unlike in the test above, so showing the help
    // page does start the browser. The page then loads in another process, which is why its URL is
    // polled.
    ASSERT_TRUE (editor->getHelpBrowser().hasStartedBrowser());
    EXPECT_TRUE (pumpUntil ([&]
                            { return editor->getHelpBrowser().getLoadedURL() == juce::URL (page).toString (false); },
                            20000))
        << editor->getHelpBrowser().getLoadedURL();
}
