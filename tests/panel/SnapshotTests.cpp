#include "PanelTestHelpers.h"
#include <panel/widgets/VeltrimCheckbox.h>
#include <panel/widgets/VeltrimComboBox.h>
#include <panel/widgets/VeltrimSlider.h>
#include <panel/widgets/VeltrimSnapshot.h>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    // A plant whose widgets are group P, a slider of group PX, a selector for each group and a
    // master selector.
    const juce::String section ("form size(500, 400)\n"
                                "groupbox bounds(0, 0, 300, 200), plant(\"p\"), preset(\"P\")\n"
                                "hslider bounds(10, 10, 200, 30), channel(\"gain\"), range(0, 1, 0.5)\n"
                                "checkbox bounds(10, 50, 100, 20), channel(\"on\"), value(0)\n"
                                "combobox bounds(10, 80, 100, 20), channel(\"wave\"), items(\"a\", \"b\", \"c\"), value(1)\n"
                                "}\n"
                                "hslider bounds(10, 220, 200, 30), channel(\"other\"), range(0, 1, 0.25), preset(\"PX\")\n"
                                "snapshot bounds(10, 260, 200, 30), preset(\"P\"), items(\"One\", \"Two\")\n"
                                "snapshot bounds(220, 260, 200, 30), preset(\"PX\"), items(\"One\")\n"
                                "snapshot bounds(10, 300, 200, 30), preset(\"M\"), items(\"All\"), master(1)");

    struct CallCounter : public juce::Slider::Listener,
                         public juce::Button::Listener
    {
        void sliderValueChanged (juce::Slider*) override { ++sliderCalls; }
        void buttonClicked (juce::Button*) override { ++buttonCalls; }
        int sliderCalls = 0, buttonCalls = 0;
    };

    /** The widgets of the section, found by their description indexes. */
    struct Widgets
    {
        explicit Widgets (VeltrimPluginAudioProcessorEditor& panel)
            : gain (dynamic_cast<VeltrimSlider*> (panel.findParameterWidget (0))),
              on (dynamic_cast<VeltrimCheckbox*> (panel.findParameterWidget (1))),
              wave (dynamic_cast<VeltrimComboBox*> (panel.findParameterWidget (2))),
              selectorP (dynamic_cast<VeltrimSnapshot*> (panel.findLayoutWidget (2))),
              selectorPX (dynamic_cast<VeltrimSnapshot*> (panel.findLayoutWidget (3))),
              master (dynamic_cast<VeltrimSnapshot*> (panel.findLayoutWidget (4)))
        {
        }

        bool found() const { return gain && on && wave && selectorP && selectorPX && master; }

        VeltrimSlider* gain;
        VeltrimCheckbox* on;
        VeltrimComboBox* wave;
        VeltrimSnapshot *selectorP, *selectorPX, *master;
    };

    /** Chooses the preset in the selector's list, as a user does (which recalls it). */
    void choose (VeltrimSnapshot& selector, const juce::String& preset)
    {
        for (int k = 0; k < selector.combo->getNumItems(); ++k)
            if (selector.combo->getItemText (k).trim() == preset)
                selector.combo->setSelectedItemIndex (k, juce::sendNotificationSync);

        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    }

    void pressSnapshot (VeltrimSnapshot& selector)
    {
        selector.button->triggerClick();
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    }

    const char* const presetOne = "------------------------ Instrument ID: P\r\n"
                                  "-------- Start of Preset: One\r\n"
                                  "gain:\t\t\t0.300000012\r\n"
                                  "on:\t\t\t1\r\n"
                                  "wave:\t\t\t3\r\n"
                                  "-------- End of Preset: One\r\n"
                                  "------------------------ End of Instrument ID: P\r\n";
}

TEST (Snapshots, SavedPresetsReachTheFileAtOnceAndComeBackIntoWidgetsAndCsound)
{
    Instrument instrument (makeCsd (section, "instr 1\nendin\n", "i1 0 3600"));
    auto* panel = instrument.panel.get();
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    Widgets widgets (*panel);
    ASSERT_TRUE (widgets.found());

    const auto snapshotFile = instrument.file.withFileExtension ("snaps");
    EXPECT_FALSE (snapshotFile.exists());

    // Preset One, saved while the panel lives: the file holds it at once.
    widgets.gain->setValue (0.3f, juce::sendNotificationSync);
    widgets.on->setValue (1.0f, juce::sendNotificationSync);
    widgets.wave->setValue (3.0f, juce::sendNotificationSync);
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    choose (*widgets.selectorP, "One");
    pressSnapshot (*widgets.selectorP);

    // The slider's steps make its value the float next to 0.3; the file holds exactly that.
    const auto savedGain = instrument.processor->getParameter (0);
    EXPECT_NEAR (savedGain, 0.3f, 1.0e-6f);
    const auto expectedFile = juce::String (presetOne).replace ("gain:\t\t\t0.300000012", SnapshotFile::makeValueLine ("gain", savedGain));
    EXPECT_EQ (snapshotFile.loadFileAsString(), expectedFile);

    // Preset Two, and the other group's and the master's presets, each in its own block.
    widgets.gain->setValue (0.9f, juce::sendNotificationSync);
    widgets.on->setValue (0.0f, juce::sendNotificationSync);
    widgets.wave->setValue (1.0f, juce::sendNotificationSync);
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    const auto savedGainTwo = instrument.processor->getParameter (0);
    choose (*widgets.selectorP, "Two");
    pressSnapshot (*widgets.selectorP);
    choose (*widgets.selectorPX, "One");
    pressSnapshot (*widgets.selectorPX);
    choose (*widgets.master, "All");
    pressSnapshot (*widgets.master);

    const auto reading = SnapshotFile::read (snapshotFile.loadFileAsString());
    ASSERT_NE (reading.findPreset ("P", "Two"), nullptr);
    EXPECT_EQ (reading.findPreset ("P", "One")->values.size(), 3);
    EXPECT_EQ (reading.findPreset ("PX", "One")->values.size(), 1);
    EXPECT_EQ (reading.findPreset ("M", "All")->values.size(), 4);
    EXPECT_TRUE (snapshotFile.loadFileAsString().startsWith (expectedFile.upToFirstOccurrenceOf ("------------------------ End", false, false)));

    // Quit and start again: a new processor and panel on the same file recall both presets.
    instrument.panel = nullptr;
    instrument.processor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor (instrument.file.getFullPathName()));
    instrument.processor->loadWidgetDescriptions (instrument.file.loadFileAsString());
    instrument.panel = std::make_unique<VeltrimPluginAudioProcessorEditor> (*instrument.processor);
    panel = instrument.panel.get();
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    Widgets restarted (*panel);
    ASSERT_TRUE (restarted.found());
    panel->timerCallback();

    CallCounter counter;
    restarted.gain->slider->addListener (&counter);
    restarted.on->toggle->addListener (&counter);

    struct Recall
    {
        const char* preset;
        float gain, on, wave;
    };

    // Recalled values equal the saved ones to the last bit.
    for (const auto& recall : { Recall { "One", savedGain, 1.0f, 3.0f }, Recall { "Two", savedGainTwo, 0.0f, 1.0f } })
    {
        SCOPED_TRACE (recall.preset);
        const auto callsBefore = counter.sliderCalls;
        const auto clicksBefore = counter.buttonCalls;
        choose (*restarted.selectorP, recall.preset);

        // The slider moves without telling anyone, the check box as a click would.
        EXPECT_EQ (restarted.gain->getValue(), recall.gain);
        EXPECT_EQ (counter.sliderCalls, callsBefore);
        EXPECT_EQ (restarted.on->getValue(), recall.on);
        EXPECT_EQ (counter.buttonCalls, clicksBefore + 1);

        // The parameters hold the recalled values, and so do Csound's channels after an exchange.
        EXPECT_EQ (instrument.processor->getParameter (0), recall.gain);
        EXPECT_EQ (instrument.processor->getParameter (1), recall.on);
        EXPECT_EQ (instrument.processor->getParameter (2), recall.wave);
        instrument.render (4);
        EXPECT_FLOAT_EQ ((float) instrument.readChannel ("gain"), recall.gain);
        EXPECT_FLOAT_EQ ((float) instrument.readChannel ("on"), recall.on);
        EXPECT_FLOAT_EQ ((float) instrument.readChannel ("wave"), recall.wave);

        // The combo box shows the recalled item once the timer has seen the new value.
        panel->timerCallback();
        EXPECT_EQ (restarted.wave->combo->getSelectedId(), (int) recall.wave);
    }

    // The other group's preset of the same name recalls only its own widget.
    choose (*restarted.selectorPX, "One");
    EXPECT_EQ (instrument.processor->getParameter (3), 0.25f);
    EXPECT_EQ (instrument.processor->getParameter (0), savedGainTwo);

    restarted.gain->slider->removeListener (&counter);
    restarted.on->toggle->removeListener (&counter);
}

TEST (Snapshots, UnreadableOrForeignSnapshotFilesAreToldAndKept)
{
    Instrument instrument (makeCsd (section), false);
    const auto snapshotFile = instrument.file.withFileExtension ("snaps");

    struct Case
    {
        const char* what;
        juce::MemoryBlock content;
        const char* told;
        bool saves;
    };

    const char binary[] = { 'x', 0, 1, 2, '\n', 'y' };
    const auto foreign = juce::String ("------------------------ Instrument ID: Elsewhere\r\n-------- Start of Preset: One\r\n"
                                       "freq:\t\t\t440\r\n-------- End of Preset: One\r\n------------------------ End of Instrument ID: Elsewhere\r\n");

    const Case cases[] = {
        { "binary", juce::MemoryBlock (binary, sizeof (binary)), "holds no snapshot text", false },
        { "another instrument's", juce::MemoryBlock (foreign.toRawUTF8(), foreign.getNumBytesAsUTF8()), "Elsewhere", true },
        { "cut short", juce::MemoryBlock (presetOne, 100), "cut short", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (snapshotFile.replaceWithData (c.content.getData(), c.content.getSize()));
        int alerts = 0;
        setModalBoxHook ([&] (const juce::String&, const juce::String&, const juce::StringArray&)
                         {
            ++alerts;
            return 1; });

        instrument.panel = std::make_unique<VeltrimPluginAudioProcessorEditor> (*instrument.processor);
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        Widgets widgets (*instrument.panel);
        ASSERT_TRUE (widgets.found());

        // Opening the instrument reads the file (the prompt's recall) and says what it skipped.
        ASSERT_TRUE (VeltrimTest::pumpUntil ([&]
                                             { return instrument.processor->getCsoundMessageText().contains (c.told); }));

        choose (*widgets.selectorP, "Two");
        pressSnapshot (*widgets.selectorP);
        juce::MemoryBlock after;
        ASSERT_TRUE (snapshotFile.loadFileAsData (after));

        if (c.saves)
        {
            // Every byte the file held stays; the new preset follows.
            EXPECT_EQ (alerts, 0);
            EXPECT_TRUE (SnapshotFile::read (after.toString()).findPreset ("P", "Two") != nullptr);
            EXPECT_TRUE (after.toString().startsWith (c.content.toString())) << after.toString();
        }
        else
        {
            // A file that is no snapshot file is never overwritten; the failed save is told.
            EXPECT_EQ (alerts, 1);
            EXPECT_EQ (after, c.content);
        }

        setModalBoxHook (nullptr);
        instrument.panel = nullptr;
    }
}

namespace
{
    /** The popup menu now open (the topmost modal component), or nullptr. */
    juce::Component* findOpenMenu()
    {
        auto* modal = juce::ModalComponentManager::getInstance();
        return modal->getNumModalComponents() > 0 ? modal->getModalComponent (0) : nullptr;
    }

    /** Presses the list as a user does, waits for its popup, moves the highlight from the item
        shown by the steps with the arrow keys (down, or up for a negative count) and presses
        Return.
    */
    void chooseFromPopup (VeltrimSnapshot& selector, int steps)
    {
        // A user's press on the list comes with the window in front and the keyboard focus in
        // the program; without that focus JUCE closes a popup menu as soon as it looks. The
        // display gives a new window the focus in its own time: ask again until it holds.
        auto& window = *selector.getTopLevelComponent();

        if (! window.isOnDesktop())
        {
            window.addToDesktop (0);
            window.setVisible (true);
        }

        ASSERT_TRUE (VeltrimTest::pumpUntil ([&]
                                             {
                                                 if (! juce::Process::isForegroundProcess())
                                                     window.toFront (true);

                                                 return juce::Process::isForegroundProcess(); }))
            << "the panel's window did not get the keyboard focus";

        auto& list = *selector.combo;
        const auto centre = list.getLocalBounds().getCentre().toFloat();
        const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), centre,
                                      juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &list, &list,
                                      juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false);
        list.mouseDown (press);
        list.mouseUp (press.withNewPosition (centre));

        ASSERT_TRUE (VeltrimTest::pumpUntil ([]
                                             { return findOpenMenu() != nullptr; }));
        auto* menu = findOpenMenu();

        for (int step = 0; step < std::abs (steps); ++step)
            menu->keyPressed (juce::KeyPress (steps > 0 ? juce::KeyPress::downKey : juce::KeyPress::upKey));

        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (VeltrimTest::pumpUntil ([]
                                             { return findOpenMenu() == nullptr; }));
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    }
}

TEST (Snapshots, ChoosingThePresetTheListShowsRecallsIt)
{
    Instrument instrument (makeCsd (section));
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    Widgets widgets (*instrument.panel);
    ASSERT_TRUE (widgets.found());

    // "One" stored, then the knobs changed while the list still shows "One".
    widgets.gain->setValue (0.25f, juce::sendNotificationSync);
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    choose (*widgets.selectorP, "One");
    pressSnapshot (*widgets.selectorP);
    const auto storedGain = instrument.processor->getParameter (0);

    widgets.gain->setValue (0.75f, juce::sendNotificationSync);
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    ASSERT_NE (instrument.processor->getParameter (0), storedGain);
    ASSERT_EQ (widgets.selectorP->combo->getText(), "One");

    // Chosen again from the popup, "One" comes back.
    chooseFromPopup (*widgets.selectorP, 0);
    EXPECT_EQ (widgets.selectorP->combo->getText(), "One");
    EXPECT_EQ (widgets.gain->getValue(), storedGain);
    EXPECT_EQ (instrument.processor->getParameter (0), storedGain);

    // Another item through the popup recalls as before, and only its own preset: "Two" holds
    // nothing yet, so the gain stays.
    widgets.gain->setValue (0.75f, juce::sendNotificationSync);
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    chooseFromPopup (*widgets.selectorP, 1);
    EXPECT_EQ (widgets.selectorP->combo->getText(), "Two");
    EXPECT_FLOAT_EQ (instrument.processor->getParameter (0), 0.75f);

    // "Two" stored, the gain moved, "Two" chosen again; then up to "One".
    pressSnapshot (*widgets.selectorP);
    widgets.gain->setValue (0.5f, juce::sendNotificationSync);
    ASSERT_TRUE (VeltrimTest::runPostedSentinel());
    chooseFromPopup (*widgets.selectorP, 0);
    EXPECT_FLOAT_EQ (instrument.processor->getParameter (0), 0.75f);
    chooseFromPopup (*widgets.selectorP, -1);
    EXPECT_EQ (widgets.selectorP->combo->getText(), "One");
    EXPECT_EQ (instrument.processor->getParameter (0), storedGain);
}

TEST (Snapshots, GroupAndPresetNamesHoldingSeparatorCharactersAreRecalledAndSaved)
{
    struct Case
    {
        const char* group;
        const char* preset;
    };

    // A ";" in a widget line starts a comment, so no preset item can hold one; that group is
    // given to the descriptions after they are read.
    const Case cases[] = { { "A:B", "In:tro" }, { "A|B", "In|tro" }, { "A?B", "Intro?" }, { "A;B", "Intro" } };

    auto check = [] (const Case& c)
    {
        const juce::String group (c.group);
        const auto groupInFile = group.containsChar (';') ? juce::String ("placeholder") : group;

        const auto groupClause = "preset(\"" + groupInFile + "\")";
        const auto slider = "hslider bounds(10, 10, 200, 30), channel(\"gain\"), range(0, 1, 0.5), " + groupClause;
        const auto selector = "snapshot bounds(10, 60, 200, 30), " + groupClause + ", items(\"Other\", \"" + c.preset + "\")";
        Instrument instrument (makeCsd ("form size(400, 200)\n" + slider + "\n" + selector), false);

        for (auto* descriptions : { &instrument.processor->getLayoutDescriptions(), &instrument.processor->getInteractiveDescriptions() })
            for (auto& description : *descriptions)
                if (description.getStringAttribute ("preset") == groupInFile)
                    description.setStringAttribute ("preset", group);

        const auto snapshotFile = instrument.file.withFileExtension ("snaps");
        SnapshotFile::Preset preset { c.preset, {} };
        preset.values.add ({ "gain", 0.25 });
        ASSERT_TRUE (snapshotFile.replaceWithText (SnapshotFile::storePreset ({}, group, preset)));

        instrument.panel = std::make_unique<VeltrimPluginAudioProcessorEditor> (*instrument.processor);
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        auto* gain = dynamic_cast<VeltrimSlider*> (instrument.panel->findParameterWidget (0));
        auto* list = dynamic_cast<VeltrimSnapshot*> (instrument.panel->findLayoutWidget (1));
        ASSERT_TRUE (gain != nullptr && list != nullptr);

        // The preset in the file comes back when chosen.
        choose (*list, c.preset);
        EXPECT_EQ (gain->getValue(), 0.25f) << "not recalled";
        EXPECT_EQ (instrument.processor->getParameter (0), 0.25f);

        // Stored again with another value, it replaces its block in the file.
        gain->setValue (0.75f, juce::sendNotificationSync);
        ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        pressSnapshot (*list);

        const auto reading = SnapshotFile::read (snapshotFile.loadFileAsString());
        const auto* stored = reading.findPreset (group, c.preset);
        ASSERT_NE (stored, nullptr);
        ASSERT_EQ (stored->values.size(), 1);
        EXPECT_EQ (stored->values[0].channel, "gain");
        EXPECT_EQ ((float) stored->values[0].value, instrument.processor->getParameter (0)) << "not saved";
        EXPECT_FLOAT_EQ (instrument.processor->getParameter (0), 0.75f);
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.group + juce::String (" / ") + c.preset);
        check (c);
    }
}
