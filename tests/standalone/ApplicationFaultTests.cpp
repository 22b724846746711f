#include "StandaloneTestSupport.h"

#include "codeeditor/VeltrimEditorWindow.h"
#include "standalone/CsoundMessageConsole.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"
#include "panel/VeltrimPluginAudioProcessorEditor.h"

using namespace standalone_test;

namespace
{
    class ApplicationFaultTest : public StandaloneTest
    {
    };
} // namespace

TEST_F (ApplicationFaultTest, CancelledSaveAsOfANewFileLeavesTheInstrumentUnloaded)
{
    openWindow();

    // An empty File stands for a chooser that was cancelled.
    chooserAnswer = juce::File();
    window->runOptionsMenuItem (StandaloneFilterWindow::newEffectItem);
    EXPECT_FALSE (window->isInstrumentLoaded()) << "nothing was saved, so edit mode has no file to write";

    chooserAnswer = folder.getChildFile ("Effect.csd");
    window->runOptionsMenuItem (StandaloneFilterWindow::newInstrumentItem);
    EXPECT_TRUE (window->isInstrumentLoaded());
    EXPECT_EQ (window->getInstrumentFile(), chooserAnswer);

    // Once a file is open, cancelling the next new file keeps that one loaded.
    chooserAnswer = juce::File();
    window->runOptionsMenuItem (StandaloneFilterWindow::newEffectItem);
    EXPECT_TRUE (window->isInstrumentLoaded());
}

TEST_F (ApplicationFaultTest, AudioSettingsChannelLimitsStayInOrder)
{
    struct Case
    {
        int instrumentChannels;
        // The instrument's own count, held to 16: 2 stays 2, while 24 and 64 both become 16.
        int minimum;
    };

    // An instrument without channels still gets a stereo pair; one with more channels than the
    // dialog offers asks for all it may.
    const Case cases[] = { { 1, 1 }, { 2, 2 }, { 16, 16 }, { 24, 16 }, { 64, 16 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.instrumentChannels);
        // The sine's two-channel outs is swapped for outch 1, which writes to the first channel
        // alone and so fits each of the counts, from 1 to 64.
        const auto file = writeInstrument ("Channels" + juce::String (c.instrumentChannels) + ".csd",
                                           sineInstrument().replace ("nchnls = 2", "nchnls = " + juce::String (c.instrumentChannels)).replace ("outs asig, asig", "outch 1, asig"));
        // The previous case's window is destroyed before the next one is made.
        window.reset();
        openWindow();
        window->openInstrumentFile (file.getFullPathName());
        ASSERT_EQ (window->getProcessor()->getCompileStatus(), 0);
        ASSERT_EQ (window->getProcessor()->getTotalNumOutputChannels(), c.instrumentChannels);

        const auto limits = window->getAudioSettingsChannelLimits();
        EXPECT_EQ (limits.minimumOutputs, c.minimum);
        // Checked apart from the exact values, since a minimum above the maximum is what the 24
        // and 64 channel cases could bring about.
        EXPECT_LE (limits.minimumOutputs, limits.maximumOutputs);
        EXPECT_LE (limits.minimumInputs, limits.maximumInputs);
        EXPECT_EQ (limits.maximumOutputs, 16);

        // The dialog is built with them (JUCE's selector checks the order itself).
        EXPECT_NE (window->createAudioSettingsSelector(), nullptr);
    }
}

TEST_F (ApplicationFaultTest, ViewSourceEditorAsksBeforeReplacingUnsavedText)
{
    const auto file = writeInstrument ("Edited.csd", sineInstrument());
    openWindow();
    window->openInstrumentFile (file.getFullPathName());
    window->runOptionsMenuItem (StandaloneFilterWindow::viewSourceEditorItem);
    auto* editorWindow = window->getCodeEditorWindow();
    ASSERT_NE (editorWindow, nullptr);
    EXPECT_TRUE (boxes.empty()) << "nothing to lose on the first showing: " << (boxes.empty() ? juce::String() : boxes[0].message);

    // The file's text plus one line, so the editor and the file differ.
    const auto edited = sineInstrument() + "; my unsaved note\n";

    struct Case
    {
        const char* name;
        // The number of the button pressed, counted from 1: 1 keeps, 2 reloads. 0 means the box
        // was closed without a button and must count as keeping, so nothing is lost.
        int answer;
        bool reloaded;
    };

    // clang-format off
    const Case cases[] = {
        { "keep", 1, false },
        { "dismissed", 0, false },
        { "reload", 2, true },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Set again for each case, so that a question is due whatever the case before left in the
        // editor.
        editorWindow->getEditor()->getDocument().replaceAllContent (edited);
        editorWindow->closeButtonPressed();
        // Cleared after the close, so that only questions from the menu command are counted.
        boxes.clear();
        boxAnswer = c.answer;

        window->runOptionsMenuItem (StandaloneFilterWindow::viewSourceEditorItem);

        ASSERT_EQ (boxes.size(), 1u);
        EXPECT_TRUE (boxes[0].message.contains (file.getFullPathName()));
        EXPECT_EQ (boxes[0].buttons, juce::StringArray ({ "Keep my changes", "Reload the file" }));
        EXPECT_TRUE (editorWindow->isVisible());
        // The document may hand back CRLF line ends, while the expected text has plain newlines.
        EXPECT_EQ (editorWindow->getEditorText().replace ("\r\n", "\n"), c.reloaded ? sineInstrument() : edited);
    }

    // Text that matches the file (whatever its line ends) is reloaded without a question.
    boxes.clear();
    // Relies on "reload" being the last case: the editor now holds the file's own text. After
    // "keep" there would still be a change to ask about.
    window->runOptionsMenuItem (StandaloneFilterWindow::viewSourceEditorItem);
    EXPECT_TRUE (boxes.empty());
}

TEST_F (ApplicationFaultTest, ConsoleTextCannotBeTypedInto)
{
    const auto file = writeInstrument ("Console.csd", sineInstrument());
    openWindow();
    window->openInstrumentFile (file.getFullPathName());
    window->runOptionsMenuItem (StandaloneFilterWindow::viewCsoundOutputItem);
    auto* console = window->getOutputConsole();
    ASSERT_NE (console, nullptr);
    // The console's content is the text editor itself, so keys can be handed to it directly,
    // without giving it the focus.
    auto* text = dynamic_cast<juce::TextEditor*> (console->getContentComponent());
    ASSERT_NE (text, nullptr);

    const auto before = text->getText();
    // A letter and Return would insert text, Backspace and Delete would remove it; a read-only
    // editor must ignore all four.
    for (const auto& key : { juce::KeyPress ('x', {}, 'x'), juce::KeyPress (juce::KeyPress::returnKey),
                             juce::KeyPress (juce::KeyPress::backspaceKey), juce::KeyPress (juce::KeyPress::deleteKey) })
        text->keyPressed (key);

    EXPECT_TRUE (text->isReadOnly());
    EXPECT_EQ (text->getText(), before);
}

TEST_F (ApplicationFaultTest, NewDocumentTitleNamesNoOldFile)
{
    const auto file = writeInstrument ("Old.csd", sineInstrument());
    openWindow();
    window->openInstrumentFile (file.getFullPathName());
    window->runOptionsMenuItem (StandaloneFilterWindow::viewSourceEditorItem);
    // The rebuild leaves the file's path in the title, as the assertion below confirms; without it
    // there would be no old name to get rid of.
    window->rebuildInstrument();
    auto* editorWindow = window->getCodeEditorWindow();
    ASSERT_EQ (editorWindow->getName(), file.getFullPathName());

    // From the options menu, the save-as cancelled; and from the editor's own New command.
    chooserAnswer = juce::File();
    window->runOptionsMenuItem (StandaloneFilterWindow::newEffectItem);
    // Runs what the command has posted, so that a title change arriving by message is in place
    // before the check.
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_EQ (editorWindow->getName(), VeltrimEditorWindow::getUntitledName());

    // Brings the old path back into the title, so that the editor's own New command is tested from
    // the same start as the menu's.
    window->rebuildInstrument();
    ASSERT_EQ (editorWindow->getName(), file.getFullPathName());
    editorWindow->getEditor()->newDocumentFromTemplate ("effect");
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_EQ (editorWindow->getName(), VeltrimEditorWindow::getUntitledName());

    // Saved under a name, the title is that file's.
    chooserAnswer = folder.getChildFile ("Saved.csd");
    // Sends the window the save-as command as an action message, without going through a menu; the
    // chooser answer set above supplies the name.
    window->actionListenerCallback ("fileSaveAs");
    EXPECT_EQ (editorWindow->getName(), chooserAnswer.getFullPathName());
}

namespace
{
    /** An exported program: an executable under another name than the product's, in a folder
        of its own.
    */
    juce::File makeExportedProgram (const juce::File& parent, const juce::String& name)
    {
        auto programFolder = parent.getChildFile (name + "-program");
        programFolder.createDirectory();
        auto executable = programFolder.getChildFile (name);
        // The content is only a placeholder, as nothing runs this file. What counts is its path,
        // from which the tests derive the instrument expected beside it: "Broken" leads to
        // "Broken.csd".
        executable.replaceWithText ("program");
        return executable;
    }

    // Takes the place of the sine's outs line. The sound is still written; the last line, with an
    // opcode Csound does not know, is what stops the compile.
    const juce::String brokenOrchestra ("  asig oscili kgain, 440\n  outs asig, asig\n  undefinedopcode asig\n");
} // namespace

TEST_F (ApplicationFaultTest, FailedCompileInAnExportedProgramIsReported)
{
    const auto executable = makeExportedProgram (folder, "Broken");
    const auto instrument = executable.withFileExtension (".csd");
    ASSERT_TRUE (instrument.replaceWithText (sineInstrument().replace ("  outs asig, asig\n", brokenOrchestra)));

    // Presses the second button, "View Csound output", once the box appears.
    boxAnswer = 2;
    openWindow (false, executable);
    // Also guards the replacement above: had the outs line not been found, the text would be
    // unchanged and would compile.
    ASSERT_NE (window->getProcessor()->getCompileStatus(), 0);

    ASSERT_TRUE (pumpUntil ([this]
                            { return ! boxes.empty(); }))
        << window->getProcessor()->getCsoundMessageText();
    const auto& box = boxes[0];
    EXPECT_TRUE (box.message.contains (instrument.getFullPathName())) << box.message;
    EXPECT_TRUE (box.message.contains ("did not compile")) << box.message;
    EXPECT_TRUE (box.message.contains ("undefinedopcode")) << "Csound's own error: " << box.message;
    // The escape character starts terminal colour codes, which a message box would show as stray
    // characters.
    EXPECT_FALSE (box.message.contains ("\x1b")) << box.message;
    EXPECT_EQ (box.buttons, juce::StringArray ({ "Ok", "View Csound output" }));

    // The second button opens the console, which the exported program's menu offers too.
    ASSERT_TRUE (pumpUntil ([this]
                            { return window->getOutputConsole() != nullptr; }));
    EXPECT_TRUE (window->getOutputConsole()->isVisible());
    EXPECT_TRUE (window->getOutputConsole()->getOutputText().contains ("undefinedopcode"));

    // An instrument that compiles says nothing.
    boxes.clear();
    ASSERT_TRUE (instrument.replaceWithText (sineInstrument()));
    // The same window compiles the corrected file, so the silence checked below belongs to a
    // success that follows a failure.
    window->rebuildInstrument();
    ASSERT_EQ (window->getProcessor()->getCompileStatus(), 0);
    // There is no event to wait for when nothing should happen, so the queue is run once and a
    // late box would have shown up by then.
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_TRUE (boxes.empty());
}

TEST_F (ApplicationFaultTest, FailedCompileBesideTheCodeEditorShowsInItsOutputOnly)
{
    const auto file = writeInstrument ("Broken.csd", sineInstrument().replace ("  outs asig, asig\n", brokenOrchestra));
    openWindow();
    // Opened before the instrument, so that the editor is already on show when the compile fails.
    window->runOptionsMenuItem (StandaloneFilterWindow::viewSourceEditorItem);
    window->openInstrumentFile (file.getFullPathName());
    ASSERT_NE (window->getProcessor()->getCompileStatus(), 0);
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_TRUE (boxes.empty());

    // With the editor closed, the failure is said in a box.
    window->getCodeEditorWindow()->closeButtonPressed();
    window->rebuildInstrument();
    ASSERT_TRUE (pumpUntil ([this]
                            { return ! boxes.empty(); }));
    EXPECT_TRUE (boxes[0].message.contains ("did not compile"));
}

TEST_F (ApplicationFaultTest, ExportedProgramWithoutItsInstrumentSaysWhatItLookedFor)
{
    struct Case
    {
        const char* name;
        // Puts another .csd next to the executable under a name that is not the program's, which
        // gives the picker something to list.
        bool otherInstrumentBeside;
        juce::StringArray answers; // button texts pressed, one per box; "" dismisses
        // Decides what the chooser returns: the instrument from another folder, or an empty File
        // for a cancelled chooser.
        bool choosesAFile;
        bool quits;
    };

    // clang-format off
    const Case cases[] = {
        { "choose a file", false, { "Choose a file..." }, true, false },
        { "quit", false, { "Quit" }, false, true },
        { "dismissed with nothing to pick", false, { "" }, false, true },
        { "chooser cancelled, then quit", false, { "Choose a file...", "Quit" }, false, true },
        { "other files: the picker stays", true, { "Use the file selector" }, false, false },
        { "other files: another file chosen", true, { "Choose a file..." }, true, false },
    };
    // clang-format on

    const auto chosenInstrument = writeInstrument ("elsewhere/Chosen.csd", sineInstrument());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        window.reset();
        boxes.clear();

        // Spaces, commas and colons go, as the name becomes a file name: "chooser cancelled, then
        // quit" turns into "choosercancelledthenquit". Each case gets a folder of its own this
        // way, so no case finds another's files.
        const auto executable = makeExportedProgram (folder, juce::String (c.name).removeCharacters (" ,:"));

        if (c.otherInstrumentBeside)
        {
            ASSERT_TRUE (executable.getSiblingFile ("Other.csd").replaceWithText (sineInstrument()));
        }

        // Both hooks are set before openWindow, because the question about the absent instrument
        // comes from opening the window.
        setFileChooserHook ([&] (ChooserKind, const juce::String&, const juce::File&, const juce::String&)
                            { return c.choosesAFile ? chosenInstrument : juce::File(); });
        setModalBoxHook ([&] (const juce::String& title, const juce::String& message, const juce::StringArray& buttons)
                         {
                             boxes.push_back ({ title, message, buttons });
                             // The first box takes answers[0], the second answers[1]. Should more
                             // boxes come than expected, the last answer is given again instead of
                             // reading past the end, and the count below reports it.
                             const auto answer = c.answers[juce::jmin ((int) boxes.size(), c.answers.size()) - 1];
                             // indexOf counts from 0 and the buttons from 1. A text that is not
                             // among the buttons gives -1 + 1 = 0, the same as dismissing the box.
                             return answer.isEmpty() ? 0 : buttons.indexOf (answer) + 1; });

        openWindow (false, executable);
        ASSERT_TRUE (pumpUntil ([&]
                                { return boxes.size() >= (size_t) c.answers.size(); }));
        // The wait above ends at the expected number of boxes; this gives one too many the chance
        // to appear before they are counted.
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());

        EXPECT_TRUE (boxes[0].message.contains (executable.withFileExtension (".csd").getFullPathName())) << boxes[0].message;
        EXPECT_TRUE (boxes[0].buttons.contains ("Quit"));
        EXPECT_EQ (boxes.size(), (size_t) c.answers.size()) << "asked again only after a cancelled chooser";
        EXPECT_EQ (window->hasRequestedQuit(), c.quits);
        // An empty File is expected wherever no instrument was opened, including when the picker
        // is left on show.
        EXPECT_EQ (window->getInstrumentFile(), c.choosesAFile ? chosenInstrument : juce::File());
        EXPECT_EQ (window->getInstrumentPicker() != nullptr, c.otherInstrumentBeside) << "no empty picker";

        if (c.choosesAFile)
        {
            EXPECT_EQ (window->getProcessor()->getCompileStatus(), 0);
        }
    }
}

namespace
{
    // Depends on the exact form text of sineInstrument: if that changes, the replacement finds
    // nothing and the width assertion in the test below fails.
    juce::String instrumentOfSize (int width, int height)
    {
        return sineInstrument().replace ("form size(300, 120)",
                                         "form size(" + juce::String (width) + ", " + juce::String (height) + ")");
    }
} // namespace

TEST_F (ApplicationFaultTest, WindowIsPlacedOnScreenOnceItsSizeIsKnown)
{
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // On a user area of 1920 by 1080 this is 1728 by 864: too large to fit from a position near
    // the corner, yet with room left for the window's own frame.
    const auto large = juce::Point<int> (screen.getWidth() * 9 / 10, screen.getHeight() * 8 / 10);

    struct Case
    {
        const char* name;
        juce::Point<int> savedPosition; // -100: none saved
        juce::Point<int> formSize;
        bool centred;
    };

    // clang-format off
    const Case cases[] = {
        { "first start, large form", { -100, -100 }, large, true },
        { "first start, small form", { -100, -100 }, { 200, 150 }, true },
        { "saved near the right bottom corner", { screen.getRight() - 100, screen.getBottom() - 100 }, large, false },
        { "saved in the middle, small form", { 100, 80 }, { 200, 150 }, false },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        window.reset();
        // Written before openWindow, so that the new window finds the saved position in place.
        writeIntSetting (store(), "windowX", c.savedPosition.x);
        writeIntSetting (store(), "windowY", c.savedPosition.y);
        const auto file = writeInstrument ("Sized.csd", instrumentOfSize (c.formSize.x, c.formSize.y));

        openWindow();
        window->openInstrumentFile (file.getFullPathName());
        const auto bounds = window->getBounds();

        // The panel must have taken the form's width first; otherwise the position checks would
        // judge a window of another size.
        ASSERT_EQ (window->getContentComponent()->getWidth(), c.formSize.x);
        EXPECT_TRUE (screen.contains (bounds)) << bounds.toString() << " on " << screen.toString();

        if (c.centred)
        {
            // One pixel of slack, because halving an odd difference in whole pixels cannot centre
            // exactly.
            EXPECT_LE (std::abs (bounds.getCentreX() - screen.getCentreX()), 1);
            EXPECT_LE (std::abs (bounds.getCentreY() - screen.getCentreY()), 1);
        }
        else if (c.formSize.x < 300)
        {
            // The small form, 200 wide, fits completely at (100, 80), so there is no reason to
            // move it.
            EXPECT_EQ (bounds.getPosition(), c.savedPosition) << "a window that fits stays where it was";
        }
        else
        {
            // The large form starts 100 pixels from the right and bottom edges and would run far
            // off the screen. The least move that brings it back lines up the two bottom right
            // corners.
            EXPECT_EQ (bounds.getBottomRight(), screen.getBottomRight()) << "moved just enough";
        }
    }

    // Only the first instrument centres the window: the next one stays where the user put it.
    window->setTopLeftPosition (10, 20);
    window->rebuildInstrument();
    EXPECT_EQ (window->getPosition(), juce::Point<int> (10, 20));
}

TEST_F (ApplicationFaultTest, PanelKeysWorkRightAfterOpening)
{
    const auto file = writeInstrument ("Keys.csd", sineInstrument());
    openWindow();
    // A component has to be showing on screen before JUCE gives it the keyboard focus.
    window->setVisible (true);
    chooserAnswer = file;
    window->runOptionsMenuItem (StandaloneFilterWindow::openInstrumentItem);
    ASSERT_TRUE (window->isInstrumentLoaded());

    auto* panel = dynamic_cast<VeltrimPluginAudioProcessorEditor*> (window->getContentComponent());
    ASSERT_NE (panel, nullptr);
    // Waited for rather than checked at once, as the focus can arrive after the command has
    // returned.
    ASSERT_TRUE (pumpUntil ([&]
                            { return juce::Component::getCurrentlyFocusedComponent() == panel->getWidgetPanel(); }))
        << "focused: " << (juce::Component::getCurrentlyFocusedComponent() != nullptr ? juce::Component::getCurrentlyFocusedComponent()->getName() : juce::String ("nothing"));

    // The key arrives as the window's peer hands it on, with no click in between.
    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr);
    // Ctrl+E switches layout editing on, and the processor's flag is where that can be seen.
    peer->handleKeyPress (juce::KeyPress ('e', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_TRUE (pumpUntil ([&]
                            { return window->getProcessor()->isLayoutEditing(); }));

    // A rebuild makes a new panel; its keys work at once as well.
    window->getProcessor()->setLayoutEditing (false);
    window->rebuildInstrument();
    // Fetched again because the rebuild replaced the content component, so the earlier pointer
    // must not be used any more.
    panel = dynamic_cast<VeltrimPluginAudioProcessorEditor*> (window->getContentComponent());
    ASSERT_TRUE (pumpUntil ([&]
                            { return juce::Component::getCurrentlyFocusedComponent() == panel->getWidgetPanel(); }));
    window->getPeer()->handleKeyPress (juce::KeyPress ('e', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_TRUE (pumpUntil ([&]
                            { return window->getProcessor()->isLayoutEditing(); }));
}

TEST_F (ApplicationFaultTest, AboutTextKeepsEveryLineWhole)
{
    openWindow();
    window->runOptionsMenuItem (StandaloneFilterWindow::aboutItem);
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0].message, StandaloneFilterWindow::getAboutText());

    // The box lays its text out at a width of its own; a line broken in the middle makes it
    // taller than a box with the same number of short lines.
    auto boxHeight = [this] (const juce::String& title, const juce::String& text)
    {
        // Measures a real AlertWindow that is never shown, since its size is already worked out
        // when it is built. The window's look and feel supplies the same fonts for both texts, and
        // the button takes its share of the height.
        juce::AlertWindow box (title, text, juce::MessageBoxIconType::WarningIcon);
        box.setLookAndFeel (&window->getLookAndFeel());
        box.addButton ("Ok", 1);
        const auto height = box.getHeight();
        // Detached once the height has been read, so the box no longer refers to a look and feel
        // that it does not own.
        box.setLookAndFeel (nullptr);
        return height;
    };

    juce::StringArray shortLines;

    // Each line shrinks to a single "x" and empty lines stay empty, so the number of lines is the
    // same but none is long enough to wrap: "About this\n\nMore" would become "x\n\nx".
    for (const auto& line : juce::StringArray::fromLines (boxes[0].message))
        shortLines.add (line.isEmpty() ? juce::String() : juce::String ("x"));

    // Equal heights mean that no line was broken. The title is shortened as well, so a title that
    // wrapped would also make the real box taller.
    EXPECT_EQ (boxHeight (boxes[0].title, boxes[0].message), boxHeight ("x", shortLines.joinIntoString ("\n")));
}
