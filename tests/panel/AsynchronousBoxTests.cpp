/*
 * Runs message boxes, popup menus, dialogs and file choosers in the asynchronous mode used inside
 * a plug-in host, where the call returns first and the answer comes later from the message loop.
 * The fixture builds a small edit-mode scene of a panel with one slider and the layout overlay on
 * top of it, and logs the panel's action messages. Each test starts a box, checks that nothing has
 * been answered yet, then closes it or lets a hook answer, pumps the loop and checks the effect.
 * Flags raised only during the starting call show whether a hook ran too early.
 */
#include "PanelTestHelpers.h"

#include "panel/editmode/ComponentLayoutEditor.h"
#include "gui/VeltrimGuiHelpers.h"
#include "panel/lookandfeel/VeltrimLookAndFeel.h"
#include "panel/editmode/VeltrimMainPanel.h"
#include "engine/VeltrimSettings.h"

#include <cstdlib>
#include <optional>

namespace
{
    // The start of each message the tests look for; a colon and the command follow, as in
    // ":delete:".
    const juce::String panelMessage ("Message sent from VeltrimMainPanel");

    struct MessageLog : public juce::ActionListener
    {
        void actionListenerCallback (const juce::String& message) override { messages.add (message); }

        juce::StringArray messages;
    };

    // Searches depth first: a child is tested before its own children, and the first match wins.
    // The parent itself is never tested, and nullptr means nothing below it has the type.
    template <typename ComponentType>
    ComponentType* findDescendant (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* found = dynamic_cast<ComponentType*> (child))
                return found;

            if (auto* found = findDescendant<ComponentType> (*child))
                return found;
        }

        return nullptr;
    }

    /** The boxes run as they do inside a plug-in host; hooks and boxes left open go at the end. */
    class AsynchronousBoxes : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Overrides the mode for all boxes; TearDown passes nullopt to lift the override
            // again.
            setBoxesRunAsynchronously (true);

            host.setBounds (0, 0, 400, 400);
            widgetPanel.setBounds (0, 0, 400, 400);
            host.addAndMakeVisible (overlay);
            host.addAndMakeVisible (widgetPanel);
            // The slider is the panel's only added child and is in place before the overlay is
            // given the panel, so the tests can rely on getAlias (0) being its alias.
            slider.setBounds (100, 100, 60, 60);
            widgetPanel.addAndMakeVisible (slider);
            overlay.setTargetPanel (&widgetPanel);
            overlay.setEnabled (true);
            widgetPanel.addActionListener (&log);
        }

        void TearDown() override
        {
            // Boxes still open are cancelled first, and the loop is then run, so their callbacks
            // arrive while the listener, the hooks and the fixture's components still exist.
            juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
            VeltrimTest::runPostedSentinel();
            widgetPanel.removeActionListener (&log);
            setModalBoxHook ({});
            setPopupMenuHook ({});
            setBoxesRunAsynchronously (std::nullopt);
        }

        /** The component that is modal now, as the type expected, or nullptr. */
        template <typename ComponentType>
        static ComponentType* findModal()
        {
            // Exactly one modal component is expected. With none, with two, or with one of another
            // type, the result is nullptr and the calling test fails.
            auto& manager = *juce::ModalComponentManager::getInstance();
            return manager.getNumModalComponents() == 1 ? dynamic_cast<ComponentType*> (manager.getModalComponent (0))
                                                        : nullptr;
        }

        juce::MouseEvent makeRightClick (juce::Component& component)
        {
            const juce::Point<float> at (5.0f, 5.0f);
            // The right button makes this a popup-menu click; the event is built by hand and
            // passed straight to mouseDown.
            const auto mods = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
            return { juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                     &component, &component, juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false };
        }

        // Members are destroyed in reverse order, so the overlay goes before the panel it targets,
        // and both go before their host.
        juce::Component host;
        VeltrimMainPanel widgetPanel;
        ComponentLayoutEditor overlay;
        juce::Component slider;
        MessageLog log;
    };
} // namespace

TEST_F (AsynchronousBoxes, AnswersArriveAtOnceInTheStandaloneAndFromTheMessageLoopInAPlugIn)
{
    juce::PopupMenu menu;
    menu.addItem (2, "Delete");
    menu.addItem (1, "Add to repository");

    // Four rounds: box and menu, each in modal and asynchronous mode. The hooks are set anew in
    // each, because they refer to variables of that round.
    for (const bool asynchronous : { false, true })
    {
        for (const bool isMenu : { false, true })
        {
            SCOPED_TRACE (juce::String (asynchronous ? "asynchronous " : "modal ") + (isMenu ? "menu" : "box"));
            setBoxesRunAsynchronously (asynchronous);

            // True only while the show call is running, so a hook that records it tells whether it
            // was called directly or from the message loop.
            bool insideTheCall = false;
            juce::Array<bool> hookCallsInsideTheCall;

            setModalBoxHook ([&] (const juce::String& title, const juce::String& message, const juce::StringArray& buttons)
                             {
                EXPECT_EQ (title + "|" + message + "|" + buttons.joinIntoString (","), "Title|Keep it?|Yes,No");
                hookCallsInsideTheCall.add (insideTheCall);
                return 2; });
            setPopupMenuHook ([&] (const juce::PopupMenu& shown)
                              {
                EXPECT_EQ (shown.getNumItems(), 2);
                hookCallsInsideTheCall.add (insideTheCall);
                return 1; });

            // An optional keeps "not answered yet" apart from any real answer, including 0.
            std::optional<int> result;
            insideTheCall = true;

            if (isMenu)
                showPopupMenu (menu, [&] (int answer)
                               { result = answer; });
            else
                showModalBox ("Title", "Keep it?", { "Yes", "No" }, nullptr, [&] (int answer)
                              { result = answer; });

            insideTheCall = false;
            // In modal mode the answer is there when the call returns; in asynchronous mode it
            // must still be missing.
            EXPECT_EQ (result.has_value(), ! asynchronous);

            ASSERT_TRUE (VeltrimTest::runPostedSentinel());
            EXPECT_EQ (result, std::optional<int> (isMenu ? 1 : 2));
            // One entry means that the hook ran exactly once, and its value says where: true
            // inside the call for modal, false for asynchronous.
            EXPECT_EQ (hookCallsInsideTheCall, juce::Array<bool> { ! asynchronous });
        }
    }
}

TEST_F (AsynchronousBoxes, ARealBoxReturnsAtOnceAndAnswersWhenItIsClosed)
{
    // Declared before the box is shown, and the test waits for the box to be deleted, so the box
    // never outlives the look it uses.
    VeltrimLookAndFeel lookAndFeel;
    std::optional<int> result;

    showModalBox ("Veltrim Message", "Replace it?", { "Replace", "Cancel" }, &lookAndFeel, [&] (int answer)
                  { result = answer; });

    // The call came back without a modal loop: the box waits, modal, for its answer.
    juce::Component::SafePointer<juce::AlertWindow> box (findModal<juce::AlertWindow>());
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (&box->getLookAndFeel(), &lookAndFeel);
    EXPECT_EQ (box->getNumButtons(), 2);
    EXPECT_FALSE (result.has_value());

    // Ends the box with the second button's number. The callback and the deletion follow from the
    // message loop, so both are waited for; the safe pointer turns null once the box is gone.
    box->exitModalState (2);
    ASSERT_TRUE (VeltrimTest::pumpUntil ([&]
                                         { return result.has_value() && box == nullptr; }));
    EXPECT_EQ (*result, 2);
}

TEST_F (AsynchronousBoxes, TheAliasMenuAnswersLaterAndNotAtAllOnceTheAliasIsGone)
{
    bool insideTheClick = false, menuAskedInsideTheClick = false;
    int menusShown = 0;
    // Answers 2, "Delete", each time a menu is asked for, so the two halves of the test differ
    // only in whether the alias still exists.
    setPopupMenuHook ([&] (const juce::PopupMenu&)
                      {
        ++menusShown;
        menuAskedInsideTheClick = menuAskedInsideTheClick || insideTheClick;
        return 2; });

    auto* alias = overlay.getAlias (0);
    ASSERT_NE (alias, nullptr);
    insideTheClick = true;
    alias->mouseDown (makeRightClick (*alias));
    insideTheClick = false;

    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_EQ (menusShown, 1);
    // The menu was asked for from the loop and not from within mouseDown.
    EXPECT_FALSE (menuAskedInsideTheClick);
    EXPECT_TRUE (log.messages.contains (panelMessage + ":delete:"));

    // The overlay rebuilds its aliases (the panel was rebuilt) while the menu is still open.
    log.messages.clear();
    alias = overlay.getAlias (0);
    alias->mouseDown (makeRightClick (*alias));
    // The old alias goes here with its menu still pending, so the pointer must not be used after
    // this call.
    overlay.rebuildAliases();
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    // The second menu was still asked for and answered; what must be missing is the effect of that
    // answer.
    EXPECT_EQ (menusShown, 2);
    EXPECT_FALSE (log.messages.contains (panelMessage + ":delete:"));
}

TEST_F (AsynchronousBoxes, ThePlantNameDialogAndTheOverwriteQuestionAnswerThroughTheMessageLoop)
{
    auto* alias = overlay.getAlias (0);
    ASSERT_NE (alias, nullptr);

    // "Add to repository" opens the name dialog and comes back at once.
    alias->handleMenuResult (1);
    // A safe pointer, because the dialog deletes itself after closing and the wait below has to
    // notice it.
    juce::Component::SafePointer<juce::AlertWindow> dialog (findModal<juce::AlertWindow>());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Add to Repository");
    ASSERT_NE (dialog->getTextEditor ("textEditor"), nullptr);
    dialog->getTextEditor ("textEditor")->setText ("lead");
    dialog->exitModalState (0); // Escape

    // The name typed into the dialog ends the message: "lead" gives ":AddingPlant:lead".
    const auto added = panelMessage + ":AddingPlant:lead";
    ASSERT_TRUE (VeltrimTest::pumpUntil ([&]
                                         { return log.messages.contains (added) && dialog == nullptr; }));

    // A plant of that name exists: the question is answered later, and only "Yes" writes.
    const auto home = juce::File::createTempFile ("home");
    ASSERT_TRUE (home.getChildFile ("plants").createDirectory());
    ASSERT_TRUE (home.getChildFile ("plants/lead.plant").replaceWithText ("groupbox bounds(0, 0, 10, 10)"));
    // HOME is copied into a string before it is changed, because the pointer from getenv may not
    // survive setenv. A null result, for a variable that is not set, becomes an empty string.
    const char* oldHome = std::getenv ("HOME");
    const juce::String previousHome (oldHome != nullptr ? oldHome : "");
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    // Written after HOME has been switched to the temporary folder. The setting points the
    // repository at the folder that already holds lead.plant, which is what brings up the
    // question.
    writeStringSetting (VeltrimSettings::createSettingsStore(), "PlantFileDir", home.getChildFile ("plants").getFullPathName());

    // Button 1 is "Yes" and 2 is "No".
    for (const int button : { 1, 2 })
    {
        SCOPED_TRACE (button);
        bool insideTheCall = false, askedInsideTheCall = false;
        juce::StringArray asked;
        setModalBoxHook ([&] (const juce::String&, const juce::String& message, const juce::StringArray&)
                         {
            asked.add (message);
            askedInsideTheCall = askedInsideTheCall || insideTheCall;
            return button; });

        log.messages.clear();
        insideTheCall = true;
        alias->addToRepository ("lead");
        insideTheCall = false;
        // The call has returned, and the question has not even been asked yet.
        EXPECT_TRUE (asked.isEmpty());

        // The number of boxes happens to equal the button: "Yes" brings up the question alone,
        // "No" the question and then a notice.
        ASSERT_TRUE (VeltrimTest::pumpUntil ([&]
                                             { return asked.size() == button; }));
        // Lets everything already posted arrive before the log is compared, so a late or surplus
        // message would be seen.
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        EXPECT_FALSE (askedInsideTheCall);

        if (button == 1)
        {
            EXPECT_EQ (asked, juce::StringArray ("Do you wish to overwrite the existing plant?"));
            EXPECT_EQ (log.messages, juce::StringArray (added));
        }
        else
        {
            EXPECT_EQ (asked, (juce::StringArray { "Do you wish to overwrite the existing plant?", "Nothing written to repository" }));
            // After "No" the panel must not have been told to add anything.
            EXPECT_TRUE (log.messages.isEmpty());
        }
    }

    // The store is closed while HOME still points at the temporary folder; only then is the
    // variable put back and the folder deleted.
    VeltrimSettings::destroySettingsStore();
    ::setenv ("HOME", previousHome.toRawUTF8(), 1);
    home.deleteRecursively();
}

TEST_F (AsynchronousBoxes, AFileButtonsChooserHandsItsFileOnWhenItIsClosed)
{
    PanelTestHelpers::Instrument instrument (PanelTestHelpers::makeCsd (
        "filebutton bounds(0, 0, 60, 20), channel(\"sample\"), text(\"Open\")"));
    auto& processor = *instrument.processor;
    // Asserted because index 0 is read next.
    ASSERT_EQ (processor.getLayoutDescriptionCount(), 1);

    juce::TextButton button;
    // This button is not the panel's own. It carries the widget's name, which is what ties the
    // click to the description.
    button.setName (processor.getLayoutDescription (0).getStringAttribute ("name"));

    // Points the open chooser at a file in the instrument's folder and returns it still open, or
    // nullptr if there is none. It uses EXPECT because ASSERT cannot be used in a function that
    // returns a value, and the cast gives both returns the same type.
    const auto chooseInTheBox = [&] (const juce::String& fileName)
    {
        auto* dialog = findModal<juce::FileChooserDialogBox>();
        EXPECT_NE (dialog, nullptr);

        if (dialog == nullptr)
            return (juce::FileChooserDialogBox*) nullptr;

        auto* browser = findDescendant<juce::FileBrowserComponent> (*dialog);
        EXPECT_NE (browser, nullptr);

        if (browser != nullptr)
        {
            browser->setRoot (instrument.folder);
            browser->setFileName (fileName);
        }

        return dialog;
    };

    instrument.panel->buttonClicked (&button);
    auto* dialog = chooseInTheBox ("take one.wav");
    ASSERT_NE (dialog, nullptr);
    // The name is entered but the chooser is still open, so the channel has to be empty.
    EXPECT_EQ (processor.getFileChannelText ("sample"), "");

    // 1 accepts the choice; 0, used further down, cancels it.
    dialog->exitModalState (1);
    const auto chosen = instrument.folder.getChildFile ("take one.wav").getFullPathName();
    ASSERT_TRUE (VeltrimTest::pumpUntil ([&]
                                         { return processor.getFileChannelText ("sample") == chosen; }));

    // The same path is then read from Csound itself, as UTF-8 text. The buffer has to hold the
    // whole path and its terminating zero.
    char text[1024] = {};
    processor.callCsound ([&] (Csound& csound)
                          { csound.GetStringChannel ("sample", text); });
    EXPECT_EQ (juce::String::fromUTF8 (text), chosen);

    // Cancelled: nothing is handed on.
    instrument.panel->buttonClicked (&button);
    dialog = chooseInTheBox ("take two.wav");
    ASSERT_NE (dialog, nullptr);
    dialog->exitModalState (0);
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    // The channel still holds the first file, so cancelling neither clears nor replaces it.
    EXPECT_EQ (processor.getFileChannelText ("sample"), chosen);

    // The panel goes while its chooser is open: the answer finds no panel and changes nothing.
    instrument.panel->buttonClicked (&button);
    dialog = chooseInTheBox ("take three.wav");
    ASSERT_NE (dialog, nullptr);
    // Destroys the panel while the chooser stays open. The chooser is closed on the next line, so
    // it must not be deleted along with the panel.
    instrument.panel.reset();
    dialog->exitModalState (1);
    // Gives the late answer its chance to run; without this the check below would pass before
    // anything could go wrong.
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    EXPECT_EQ (processor.getFileChannelText ("sample"), chosen);
}
