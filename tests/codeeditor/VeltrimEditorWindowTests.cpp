#include <gtest/gtest.h>

#include "EditorTestHelpers.h"
#include "common/RequiredEnvironment.h"
#include "codeeditor/CsoundCodeEditor.h"
#include "codeeditor/VeltrimEditorWindow.h"

#include <atomic>
#include <thread>

using namespace EditorTestHelpers;

namespace
{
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

    window->setVisible (true);
    EXPECT_EQ (window->getEditor(), editor);
    EXPECT_EQ (window->getEditorText(), "unsaved text");
}

TEST_F (EditorWindowTest, ShowsCsoundOutput)
{
    /** Sees the output pane's text area grow and scroll, and whether the thread that made the
        change held the message manager's lock.
    */
    struct LockWitness : public juce::ComponentListener
    {
        void componentMovedOrResized (juce::Component&, bool, bool) override
        {
            ++changes;

            if (! juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager())
                ++changesWithoutTheLock;
        }

        std::atomic<int> changes { 0 }, changesWithoutTheLock { 0 };
    };

    juce::TextEditor* pane = nullptr;

    for (auto* child : window->getEditor()->getChildren())
        if (child->getName() == "output")
            pane = dynamic_cast<juce::TextEditor*> (child);

    ASSERT_NE (pane, nullptr);
    juce::Component* textArea = nullptr;

    for (auto* child : pane->getChildren())
        if (auto* viewport = dynamic_cast<juce::Viewport*> (child))
            textArea = viewport->getViewedComponent();

    ASSERT_NE (textArea, nullptr);
    LockWitness witness;
    textArea->addComponentListener (&witness);

    juce::String text;

    for (int line = 1; line <= 50; ++line)
        text << "Csound compiled your file, line " << line << "\n";

    // From another thread, as the window allows, while the message loop runs.
    std::atomic<bool> written { false };
    std::thread writer ([&]
                        {
                            window->setOutputConsoleText (text);
                            written = true; });

    // A writer that never returns still holds the window and cannot be joined: the failed
    // assertion ends the test, and std::thread's destructor the process.
    ASSERT_TRUE (pumpUntil ([&]
                            { return written.load(); }));
    writer.join();
    textArea->removeComponentListener (&witness);

    EXPECT_EQ (window->getEditor()->getOutputText(), text);
    EXPECT_EQ (pane->getCaretPosition(), text.length());
    EXPECT_GT (witness.changes.load(), 0);
    EXPECT_EQ (witness.changesWithoutTheLock.load(), 0) << "the pane changed without the message manager's lock";
}

TEST_F (EditorWindowTest, CommandKeysTypedInTheCodeEditorRunTheCommands)
{
    auto& codeEditor = window->getEditor()->getCodeEditor();
    window->getEditor()->getDocument().replaceAllContent ("abc");

    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr);

    // A component takes the focus only once its window has it, which the display gives the new
    // window in its own time: ask again until it holds.
    window->toFront (true);
    ASSERT_TRUE (pumpUntil ([&]
                            {
                                if (juce::Component::getCurrentlyFocusedComponent() != &codeEditor)
                                    codeEditor.grabKeyboardFocus();

                                return juce::Component::getCurrentlyFocusedComponent() == &codeEditor; }))
        << "the window did not get the keyboard focus";

    // Ctrl + = zooms in instead of typing "=" into the text.
    peer->handleKeyPress (juce::KeyPress ('=', juce::ModifierKeys::commandModifier, '='));
    EXPECT_TRUE (pumpUntil ([&]
                            { return window->getEditor()->getFontSize() == 16; }));
    EXPECT_EQ (window->getEditorText(), "abc");

    peer->handleKeyPress (juce::KeyPress ('o', juce::ModifierKeys::commandModifier, 'o'));
    EXPECT_TRUE (pumpUntil ([this]
                            { return mainWindow.messages.contains ("fileOpen"); }));
    EXPECT_EQ (window->getEditorText(), "abc");
}

namespace
{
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
    EXPECT_EQ (editor->getTabs().getCurrentTabIndex(), 1);
    EXPECT_EQ (editor->getTabs().getCurrentContentComponent(), &editor->getHelpBrowser());
    EXPECT_FALSE (editor->getHelpBrowser().hasStartedBrowser());
}

// Starts WebKit for real, with Csound's own manual. JUCE runs WebKit in a child copy of the
// program that shows the browser; from a test program, which is no JUCE application, that copy
// is a bare fork that ends by running the test process's own exit handlers. So the tab is shown
// by a program of its own, a JUCE application like the real one, and the test reads its verdict.
TEST_F (EditorWindowTest, HelpTabLoadsTheRealPage)
{
    const auto manual = VeltrimTest::csoundManualFolder();
    const auto page = manual.getChildFile ("oscil.html");
    VELTRIM_REQUIRE_ENVIRONMENT (page.existsAsFile(), "the Csound manual (Debian's csound-doc) is missing");

    const auto probeHome = settings.home.getChildFile ("probe");
    ASSERT_TRUE (probeHome.createDirectory());

    juce::ChildProcess probe;
    ASSERT_TRUE (probe.start (juce::StringArray { VELTRIM_HELP_TAB_PROBE_PATH, manual.getFullPathName(), probeHome.getFullPathName() },
                              juce::ChildProcess::wantStdOut));

    if (! probe.waitForProcessToFinish (90000))
    {
        probe.kill();
        FAIL() << "the help tab's program did not end";
    }

    const auto url = juce::URL (page).toString (false);
    const auto verdict = probe.readAllProcessOutput();
    EXPECT_EQ (probe.getExitCode(), 0u) << verdict;
    EXPECT_TRUE (verdict.contains ("asked: " + url + "\n")) << verdict;
    EXPECT_TRUE (verdict.contains ("loaded: " + url + "\n")) << verdict;
}
