/*
 * Feeds the plug-in editor the text messages of the edit-mode panel and checks what happens to the
 * instrument file. The fixture builds an instrument with a known section, opens an editor on it in
 * layout-editing mode and listens to the processor. A test puts bounds on the widget panel, sends
 * a message, lets the posted messages run and compares the file's lines with an edited copy of the
 * original. Notifications are compared as a complete list, so an extra one fails as surely as a
 * missing one. The last test builds its own editor and looks at the processor's queues instead.
 */
#include "engine/ProcessorTestHelpers.h"
#include "panel/InstrumentFileText.h"
#include "panel/VeltrimPanelFactory.h"
#include "panel/VeltrimPluginAudioProcessorEditor.h"
#include "common/TestFixtures.h"

#include <gtest/gtest.h>

namespace juce
{
    // Line lists show their lines when a comparison fails.
    static void PrintTo (const StringArray& lines, std::ostream* os)
    {
        *os << "\n  " << lines.joinIntoString ("\n  ");
    }
}

namespace
{
    const juce::String panelMessage ("Message sent from VeltrimMainPanel");

    const juce::String section (
        "form size(400, 300), caption(\"formant\")\n"
        "rslider bounds(10, 10, 50, 50), channel(\"bounds(1, 2, 3, 4)\"), range(0, 1, 0.5)\n" // line 2
        "button bounds(100, 10, 60, 25), channel(\"go\"), text(\"on\", \"off\")\n"            // 3
        "groupbox bounds(10, 100, 200, 100), text(\"synth\"), plant(\"synth\")\n"             // 4
        "; the synth's knob\n"
        "rslider bounds(10, 10, 50, 50), channel(\"cutoff\"), range(0, 1, 0.5)\n" // 6
        "}\n"
        "groupbox bounds(250, 100, 100, 100), text(\"fx\"), plant(\"fx\")\n" // 8
        "hslider bounds(5, 5, 90, 20), channel(\"mix\"), range(0, 1, 0.5)\n"
        "}");

    // Keeps messages in order of arrival, repeats included, so that a test can compare the exact
    // sequence.
    struct WindowLog : public juce::ActionListener
    {
        void actionListenerCallback (const juce::String& message) override { messages.add (message); }
        juce::StringArray messages;
    };

    class EditModeMessages : public ::testing::Test
    {
    protected:
        EditModeMessages()
            : instrument (ProcessorTestHelpers::makeCsd ("-n -d", "instr 1\nendin", "f0 3600", section))
        {
            installVeltrimPanel();
            auto& processor = *instrument.processor;
            processor.setLayoutEditing (true);
            editor.reset (new VeltrimPluginAudioProcessorEditor (processor));
            processor.addActionListener (&window);
            // Read back from the file instead of built from the section text, so expected lines
            // also cover what surrounds the section.
            original = fileLines();
        }

        // The listener is taken off while the window log still exists, and the editor goes before
        // the processor it was built on.
        ~EditModeMessages() override
        {
            instrument.processor->removeActionListener (&window);
            editor.reset();
        }

        // Reads the disk on each call, so a comparison sees what was really written and not a copy
        // held by the editor.
        juce::StringArray fileLines() const
        {
            return InstrumentSection::splitLines (instrument.file.loadFileAsString());
        }

        /** Delivers a message as the widget panel would, then lets queued messages arrive. */
        void send (const juce::String& message)
        {
            editor->actionListenerCallback (message);
            pump();
        }

        void press (juce::Rectangle<int> bounds)
        {
            // At a press both rectangles are equal. A release changes only currentBounds, so
            // pressBounds still tells which line was pressed while currentBounds tells where the
            // widget went.
            editor->getWidgetPanel()->currentBounds = bounds;
            editor->getWidgetPanel()->pressBounds = bounds;
            send (panelMessage + ":Down");
        }

        // Empty child lists describe a move. For a resized plant the two lists run in parallel:
        // pressBounds holds a child's old rectangle and childBounds its new one at the same index.
        void release (juce::Rectangle<int> bounds, juce::Array<juce::Rectangle<int>> childBounds = {},
                      juce::Array<juce::Rectangle<int>> pressBounds = {})
        {
            auto* widgetPanel = editor->getWidgetPanel();
            widgetPanel->currentBounds = bounds;
            widgetPanel->resizedChildBounds = childBounds;
            widgetPanel->pressChildBounds = pressBounds;
            send (panelMessage);
            send (panelMessage + ":Up");
        }

        /** Runs every message posted so far (and what those post before the sentinel runs). */
        static void pump()
        {
            // A failed ASSERT leaves only the function it stands in, which has to return void; the
            // calling test records the failure and goes on.
            ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        }

        ProcessorTestHelpers::Instrument instrument;
        std::unique_ptr<VeltrimPluginAudioProcessorEditor> editor;
        WindowLog window;
        juce::StringArray original;
    };
}

TEST_F (EditModeMessages, MoveRewritesOnlyThePressedWidgetsBoundsClause)
{
    press ({ 10, 10, 50, 50 });
    release ({ 30, 40, 50, 50 });

    auto expected = original;
    expected.set (2, "rslider bounds(30, 40, 50, 50), channel(\"bounds(1, 2, 3, 4)\"), range(0, 1, 0.5)");
    EXPECT_EQ (fileLines(), expected);
    EXPECT_EQ (window.messages, juce::StringArray ("GUI Update"));
    EXPECT_EQ (instrument.processor->getEditedLineText(), expected[2]);

    // The panel's own message coming back through the processor changes nothing.
    send ("GUI Update");
    EXPECT_EQ (fileLines(), expected);
}

// The child's line is found through its old rectangle (10, 10, 50, 50) and gets (20, 20, 100,
// 100), while the first slider, with the same old numbers outside the plant, stays as it is. The
// delete needs no new press, because the plant is still selected after its release.
TEST_F (EditModeMessages, ResizingAPlantRewritesItsChildrenAndDeleteRemovesItsBlock)
{
    press ({ 10, 100, 200, 100 });
    release ({ 10, 100, 400, 200 }, { juce::Rectangle<int> (20, 20, 100, 100) }, { juce::Rectangle<int> (10, 10, 50, 50) });

    auto expected = original;
    expected.set (4, "groupbox bounds(10, 100, 400, 200), text(\"synth\"), plant(\"synth\")");
    expected.set (6, "rslider bounds(20, 20, 100, 100), channel(\"cutoff\"), range(0, 1, 0.5)");
    EXPECT_EQ (fileLines(), expected);

    send (panelMessage + ":delete:");
    expected.removeRange (4, 4);
    EXPECT_EQ (fileLines(), expected);
    EXPECT_TRUE (expected[4].contains ("plant(\"fx\")"));
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ (window.messages, (juce::StringArray { "GUI Update", "GUI Updated, controls deleted" }));
}

TEST_F (EditModeMessages, DeleteRemovesOneWidgetAndNeverActsOnAStaleSelection)
{
    press ({ 100, 10, 60, 25 });
    send (panelMessage + ":delete:");

    auto expected = original;
    expected.remove (3);
    EXPECT_EQ (fileLines(), expected);
    EXPECT_EQ (window.messages, juce::StringArray ("GUI Updated, controls deleted"));

    // A second delete without a new press, and a press that matches no line (a popup
    // plant's launch button) followed by a release and a delete, leave the file alone.
    send (panelMessage + ":delete:");
    // These are the bounds of the button deleted above, so this press matches nothing either.
    press ({ 100, 10, 60, 25 });
    press ({ 1, 1, 100, 30 });
    release ({ 5, 5, 100, 30 });
    send (panelMessage + ":delete:");

    EXPECT_EQ (fileLines(), expected);
    EXPECT_EQ (window.messages, juce::StringArray ("GUI Updated, controls deleted"));
}

TEST_F (EditModeMessages, InsertAndFormSizeWriteTheirLines)
{
    editor->insertBeforeSectionEnd ("label bounds(35, 80, 50, 15), text(\"Label\")");
    pump();

    auto expected = original;
    // The index is taken from the text before the insertion, so the label lands directly ahead of
    // the line that stood there, and the processor has to report that same index.
    const auto end = InstrumentSection::findSectionEnd (original);
    expected.insert (end, "label bounds(35, 80, 50, 15), text(\"Label\")");
    EXPECT_EQ (fileLines(), expected);
    EXPECT_EQ (instrument.processor->getInsertedLineIndex(), end);

    editor->setSize (500, 350);
    editor->writeFormSizeToFile();
    pump();

    expected.set (1, "form size(500, 350), caption(\"formant\")");
    EXPECT_EQ (fileLines(), expected);
    EXPECT_EQ (window.messages, (juce::StringArray { "GUI Updated, controls added", "GUI Update" }));
}

// The widget is selected while the file still exists, so the release and the delete get past the
// selection and meet the missing file. An insertion and a size change follow. None of the four may
// create a file or announce a change.
TEST_F (EditModeMessages, AMissingInstrumentFileIsNeverWrittenAsEmpty)
{
    press ({ 10, 10, 50, 50 });
    ASSERT_TRUE (instrument.file.deleteFile());

    release ({ 30, 40, 50, 50 });
    send (panelMessage + ":delete:");
    editor->insertBeforeSectionEnd ("label bounds(1, 1, 5, 5)");
    editor->writeFormSizeToFile();
    pump();

    EXPECT_FALSE (instrument.file.exists());
    EXPECT_TRUE (window.messages.isEmpty());
}

TEST_F (EditModeMessages, ControlKeysBecomeMenuCommandsInAndOutOfEditMode)
{
    struct KeyCase
    {
        char key;
        const char* message;
    };

    const KeyCase cases[] = {
        { 'B', "MENU COMMAND: manual update instrument" },
        { 'O', "MENU COMMAND: open instrument" },
        { 'U', "MENU COMMAND: manual update GUI" },
        { 'M', "MENU COMMAND: suspend audio" },
        { 'E', "MENU COMMAND: toggle edit" },
    };

    // The shortcuts must give the same commands whether or not the layout is being edited.
    for (const bool editing : { true, false })
    {
        instrument.processor->setLayoutEditing (editing);

        for (auto& c : cases)
        {
            window.messages.clear();
            EXPECT_TRUE (editor->keyPressed (juce::KeyPress (c.key, juce::ModifierKeys::ctrlModifier, 0), nullptr));
            pump();
            EXPECT_EQ (window.messages, juce::StringArray (c.message)) << c.key << " editing " << (int) editing;
        }

        window.messages.clear();
        // The letter without the control key must not be taken for a command.
        editor->keyPressed (juce::KeyPress ('e'), nullptr);
        pump();
        EXPECT_TRUE (window.messages.isEmpty());
    }

    EXPECT_EQ (fileLines(), original);
}

// Covers the path from mouse events on an alias, through the panel's messages, to the file. Since
// the messages arrive after the gesture is over, the widget is already at its new place when the
// press is handled, and the old place has to be remembered for finding the line.
TEST_F (EditModeMessages, DraggingAnAliasRewritesTheFile)
{
    editor->showLayoutEditor (true);
    auto* overlay = editor->getLayoutOverlay();
    ChildAlias* alias = nullptr;

    for (int i = 0; i < overlay->getNumAliases(); ++i)
        if (overlay->getAlias (i)->getBounds() == juce::Rectangle<int> (100, 10, 60, 25))
            alias = overlay->getAlias (i);

    ASSERT_NE (alias, nullptr);
    ASSERT_NE (alias->getTarget(), nullptr);
    // The bounds in the file are relative to the panel, so the alias has to stand for a direct
    // child of it.
    ASSERT_EQ (alias->getTarget()->getParentComponent(), editor->getWidgetPanel());

    // Positions are relative to the alias. The last argument marks the event as dragged when it is
    // away from the press.
    auto event = [alias] (juce::Point<float> at, juce::Point<float> down, juce::ModifierKeys mods)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, alias, alias, juce::Time::getCurrentTime(), down,
                                 juce::Time::getCurrentTime(), 1, at != down);
    };

    // The pointer travels 20 to the right and 50 down, which takes the button from (100, 10) to
    // (120, 60).
    const juce::Point<float> start (20.0f, 10.0f), end (40.0f, 60.0f);
    alias->mouseDown (event (start, start, juce::ModifierKeys::leftButtonModifier));
    alias->mouseDrag (event (end, start, juce::ModifierKeys::leftButtonModifier));
    alias->mouseUp (event (end, start, {}));

    // The whole gesture happens before any of its messages is delivered.
    ASSERT_TRUE (VeltrimTest::pumpUntil ([this]
                                         { return ! window.messages.isEmpty(); }));

    auto expected = original;
    expected.set (3, "button bounds(120, 60, 60, 25), channel(\"go\"), text(\"on\", \"off\")");
    EXPECT_EQ (fileLines(), expected);
    EXPECT_EQ (window.messages, juce::StringArray ("GUI Update"));
}

TEST (EditModeTableUpdate, QueuesTheDirectoryListEventEvenWithoutNewStatements)
{
    installVeltrimPanel();
    ProcessorTestHelpers::Instrument instrument (ProcessorTestHelpers::makeCsd (
        "-n -d", "instr 1\nendin", "f0 3600", "form size(400, 300)\ndirectorylist bounds(0, 0, 100, 100)"));
    auto editor = std::make_unique<VeltrimPluginAudioProcessorEditor> (*instrument.processor);

    auto& queue = instrument.processor->getChannelEventQueue();
    // Drops whatever building the instrument and the editor queued, so the count below belongs to
    // the two messages alone.
    queue.clearEvents();

    editor->actionListenerCallback ("updatingTables");
    // Has separators in it but is no table request, so the count must stay at one.
    editor->actionListenerCallback ("a preset|snapshot:load;name?0"); // not a table request

    ASSERT_EQ (queue.getEventCount(), 1);
    EXPECT_EQ (queue.getEvent (0).type, "directoryList");
    EXPECT_EQ (queue.getEvent (0).channel, "");
    const juce::ScopedLock sl (queue.getLock());
    EXPECT_TRUE (instrument.processor->getFunctionTableStatementQueue().getWaiting().isEmpty());
}
