/*
 * Tests plants in edit mode: inserting them from the add menu, saving them to the plant
 * repository, resizing their containers and scanning the repository for the menu. The Plants
 * fixture builds one instrument from a fixed section, points the settings at a repository inside
 * the instrument's folder and hooks the message boxes; the tests hook the popup menu where they
 * need it. They drive the panel through its mouse and action callbacks, then judge the result by
 * the files on disk, the alerts, the menu or the widgets shown. Line and widget indices refer to
 * the fixed section, so changing it shifts them.
 */
#include "PanelTestHelpers.h"
#include "engine/VeltrimSettings.h"
#include "engine/description/InstrumentSection.h"

#include <cstdlib>
#include <filesystem>

using PanelTestHelpers::Instrument;
using PanelTestHelpers::makeCsd;

namespace
{
    // Start of the action messages sent to the panel; what follows the colon names the step: Down,
    // Up, or AddingPlant with the plant's name.
    const juce::String panelMessage ("Message sent from VeltrimMainPanel");

    // Line 0 is "<Veltrim>".
    const juce::String section ("form size(400, 300)\n"
                                "groupbox bounds(10, 10, 200, 100), text(\"Synth\"), plant(\"synth\")\n" // 2
                                "hslider bounds(10, 10, 50, 50), channel(\"cutoff\"), caption(\"cutoff\")\n"
                                "hslider bounds(0.5, 0.1, 0.45, 0.3), channel(\"mix\")\n"
                                "}\n"
                                "image bounds(220, 10, 160, 100), plant(\"img\"), scale(320, 50)\n" // 6
                                "hslider bounds(5, 20, 40, 60), channel(\"level\")\n"
                                "}\n"
                                "rslider bounds(300, 200, 50, 50), channel(\"gain\")\n" // 9
                                "groupbox bounds(10, 150, 100, 100), plant(\"open\")\n" // 10, never closed
                                "hslider bounds(5, 5, 90, 20), channel(\"tail\")");

    /** An instrument in edit mode, with a plant repository named by the settings. */
    class Plants : public ::testing::Test
    {
    protected:
        Plants()
            : instrument (makeCsd (section))
        {
            ::setenv ("HOME", instrument.folder.getChildFile ("home").getFullPathName().toRawUTF8(), 1);
            instrument.folder.getChildFile ("home").createDirectory();
            // This call may create the settings store, so it comes after the change of HOME, which
            // keeps the store out of the user's real home folder.
            setRepository (repository.getFullPathName());
            repository.getChildFile ("sub").createDirectory();
            // The plant lies in a subfolder and has CRLF line ends, so the tests also cover the
            // search below the top folder and the reading of such lines.
            repository.getChildFile ("sub/pad.plant")
                .replaceWithText ("groupbox bounds(0, 0, 100, 50), plant(\"pad\")\r\n"
                                  "rslider bounds(5, 5, 40, 40), channel(\"cut\"), caption(\"cut\")\r\n}");
            instrument.processor->setLayoutEditing (true);

            // Each message box is answered with 1 at once and its text kept, so no test waits for
            // a user and a refusal can be told by its alert.
            setModalBoxHook ([this] (const juce::String&, const juce::String& message, const juce::StringArray&)
                             {
                alerts.add (message);
                return 1; });
        }

        // The hooks go first: the box hook refers to this fixture, and a menu hook set by a test
        // may refer to locals of a test body that has already ended. The panel is deleted before
        // the settings store, so that it does not outlive the settings it reads.
        ~Plants() override
        {
            setModalBoxHook (nullptr);
            setPopupMenuHook (nullptr);
            instrument.panel = nullptr;
            VeltrimSettings::destroySettingsStore();
        }

        // Writes to the shared store where there is one and creates it only otherwise, so a test
        // can switch the repository midway and the panel sees the change at the next click.
        void setRepository (const juce::String& folder)
        {
            auto& store = VeltrimSettings::getSharedAppProperties() != nullptr ? *VeltrimSettings::getSharedAppProperties()
                                                                               : VeltrimSettings::createSettingsStore();
            writeStringSetting (store, "PlantFileDir", folder);
        }

        // Reads the file from disk at each call, so the lines are what an edit really saved. An
        // index taken before an edit may not fit the lines read after it.
        juce::StringArray fileLines() const
        {
            return InstrumentSection::splitLines (instrument.file.loadFileAsString());
        }

        // The position serves as both the current and the mouse-down point, which makes this a
        // single click without a drag.
        void rightClick (juce::Point<float> position, juce::ModifierKeys mods = juce::ModifierKeys::rightButtonModifier)
        {
            auto& panel = *instrument.panel;
            panel.mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), position, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                               &panel, &panel, juce::Time::getCurrentTime(), position, juce::Time::getCurrentTime(), 1, false });
            // A fatal assertion leaves only this helper, not the test that called it, and it needs
            // the void return type.
            ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        }

        void send (const juce::String& message)
        {
            instrument.panel->actionListenerCallback (message);
            ASSERT_TRUE (VeltrimTest::runPostedSentinel());
        }

        // The panel learns which widget is pressed from the bounds alone, so they must equal that
        // widget's present bounds. Both rectangles start out equal, as before any drag; a test
        // that resizes changes currentBounds after this call.
        void press (juce::Rectangle<int> bounds)
        {
            instrument.panel->getWidgetPanel()->currentBounds = bounds;
            instrument.panel->getWidgetPanel()->pressBounds = bounds;
            send (panelMessage + ":Down");
        }

        // The order of the members matters: repository is initialised from instrument.folder, so
        // instrument must be declared before it.
        Instrument instrument;
        const juce::File repository { instrument.folder.getChildFile ("plants") };
        juce::StringArray alerts;
    };

    // Writes a menu as one line of text, calling itself for submenus. An item becomes its ID and
    // text, a submenu its text with its items in brackets, as in "Homegrown [100 pad]".
    juce::String describeMenu (const juce::PopupMenu& menu)
    {
        juce::StringArray items;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items.add (item.subMenu != nullptr ? item.text + " [" + describeMenu (*item.subMenu) + "]"
                                               : juce::String (item.itemID) + " " + item.text);
        }

        return items.joinIntoString (", ");
    }

    /** The names the add menu's "Homegrown" submenu offers, sorted. */
    juce::StringArray describeHomegrown (const juce::PopupMenu& menu)
    {
        juce::StringArray names;

        // Takes the names without their IDs, since the tests that use this check which plants are
        // offered, not their order or numbering.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == "Homegrown" && it.getItem().subMenu != nullptr)
                for (juce::PopupMenu::MenuItemIterator plant (*it.getItem().subMenu); plant.next();)
                    names.add (plant.getItem().text);

        names.sort (false);
        return names;
    }

    // Leads from JUCE's files to std::filesystem, which the tests need for directory links and for
    // setting a folder's write time.
    std::filesystem::path toPath (const juce::File& file)
    {
        return std::filesystem::path (file.getFullPathName().toStdString());
    }
}

// The hook records each menu and returns chosen, which it holds by reference, so the test picks
// the next answer by changing the variable before a click. An answer of 0 means the menu was
// dismissed.
TEST_F (Plants, TheAddMenuInsertsBuiltInWidgetsAtTheClickAndOnlyInEditMode)
{
    juce::StringArray shown;
    int chosen = 1;
    setPopupMenuHook ([&] (const juce::PopupMenu& menu)
                      {
        shown.add (describeMenu (menu));
        return chosen; });

    rightClick ({ 35.0f, 80.0f });
    ASSERT_EQ (shown.size(), 1);
    // Built-in widgets have the IDs 1 to 12 and the plants start at 100. The plant is offered by
    // its bare name, although its file lies in a subfolder.
    EXPECT_EQ (shown[0], "Indigenous [1 button, 2 rslider, 3 vslider, 4 hslider, 5 combobox, 6 checkbox, 7 groupbox, "
                         "8 image, 9 keyboard, 10 xypad, 11 label, 12 infobutton], Homegrown [100 pad]");

    auto lines = fileLines();
    const auto end = lines.indexOf ("</Veltrim>");
    // The click at (35, 80) becomes the top left corner of the bounds, and the new line goes right
    // before the closing tag.
    EXPECT_EQ (lines[end - 1], "button bounds(35, 80, 60, 25), channel(\"but1\"), text(\"on\", \"off\")");

    // The last built-in item, then a dismissed menu.
    chosen = 12;
    rightClick ({ 5.0f, 6.0f });
    lines = fileLines();
    EXPECT_EQ (lines[lines.indexOf ("</Veltrim>") - 1], "infobutton bounds(5, 6, 60, 25), text(\"Info\"), file(\"info.html\")");
    chosen = 0;
    const auto before = fileLines();
    rightClick ({ 5.0f, 6.0f });
    EXPECT_EQ (fileLines(), before);

    // No menu for a left click, nor outside edit mode.
    rightClick ({ 5.0f, 6.0f }, juce::ModifierKeys::leftButtonModifier);
    instrument.processor->setLayoutEditing (false);
    rightClick ({ 5.0f, 6.0f });
    // The menu opened for the answers 1, 12 and 0; the two clicks after those must not add a
    // fourth.
    EXPECT_EQ (shown.size(), 3);
}

// Each insertion numbers the plant name and the channel, pad1 and cut1, then pad2 and cut2, so
// that copies do not share them. The caption keeps its text. The container takes its position from
// the click, x = 20, 40 and 60, while the child's bounds stay as they are, being relative to the
// container.
TEST_F (Plants, APlantFileInsertedThreeTimesGetsItsOwnNameAndChannelsEachTime)
{
    setPopupMenuHook ([] (const juce::PopupMenu&)
                      { return 100; });

    for (int n = 1; n <= 3; ++n)
        rightClick ({ 20.0f * (float) n, 30.0f });

    auto lines = fileLines();
    const auto end = lines.indexOf ("</Veltrim>");
    // The tail is cut first, while end still fits the lines. removeRange takes a start and a count
    // and stops at the end of the array. Three insertions of three lines each make the nine lines
    // kept.
    lines.removeRange (end, lines.size());
    lines.removeRange (0, end - 9);

    EXPECT_EQ (lines, (juce::StringArray {
                          "groupbox bounds(20, 30, 100, 50), plant(\"pad1\")",
                          "rslider bounds(5, 5, 40, 40), channel(\"cut1\"), caption(\"cut\")",
                          "}",
                          "groupbox bounds(40, 30, 100, 50), plant(\"pad2\")",
                          "rslider bounds(5, 5, 40, 40), channel(\"cut2\"), caption(\"cut\")",
                          "}",
                          "groupbox bounds(60, 30, 100, 50), plant(\"pad3\")",
                          "rslider bounds(5, 5, 40, 40), channel(\"cut3\"), caption(\"cut\")",
                          "}" }));
    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");

    // A plant file without a bounds clause is refused with the alert, and nothing is inserted.
    repository.getChildFile ("sub/pad.plant").replaceWithText ("hslider channel(\"x\")");
    // The repository still holds just this one plant, so the answer 100 picks it again, and the
    // insertion has to go by the file's new content.
    const auto before = fileLines();
    rightClick ({ 1.0f, 1.0f });
    EXPECT_EQ (fileLines(), before);
    EXPECT_EQ (alerts, juce::StringArray ("Invalid control(No bounds identifier found)"));
}

TEST_F (Plants, AddToRepositoryWritesThePlantFormatAndRefusesWhatItCannotWrite)
{
    // pressed selects the widget by its bounds, and name is sent as a user might type it. In " my
    // synth " the outer blanks are dropped from the file name and the inner one stays.
    struct Case
    {
        juce::Rectangle<int> pressed;
        const char* name;
        const char* fileName;
        const char* content;
    };

    // Lines are joined with CRLF and nothing follows the last one. A container is written with its
    // closing brace even where the section lacks it; a single widget such as gain is written as
    // its line alone.
    const Case cases[] = {
        { { 10, 10, 200, 100 }, " my synth ", "my synth.plant", "groupbox bounds(10, 10, 200, 100), text(\"Synth\"), plant(\"synth\")\r\n"
                                                                "hslider bounds(10, 10, 50, 50), channel(\"cutoff\"), caption(\"cutoff\")\r\n"
                                                                "hslider bounds(0.5, 0.1, 0.45, 0.3), channel(\"mix\")\r\n}" },
        // Without its closing line the plant ends with the section, not with the orchestra.
        { { 10, 150, 100, 100 }, "open", "open.plant", "groupbox bounds(10, 150, 100, 100), plant(\"open\")\r\nhslider bounds(5, 5, 90, 20), channel(\"tail\")\r\n}" },
        { { 300, 200, 50, 50 }, "gain", "gain.plant", "rslider bounds(300, 200, 50, 50), channel(\"gain\")" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        press (c.pressed);
        send (panelMessage + ":AddingPlant:" + c.name);

        juce::MemoryBlock written;
        // The file is read as raw bytes, so the comparison below covers the line ends too.
        ASSERT_TRUE (repository.getChildFile (c.fileName).loadFileAsData (written));
        EXPECT_EQ (written.toString(), c.content);
        EXPECT_TRUE (instrument.processor->getCsoundMessageText().contains (repository.getChildFile (c.fileName).getFullPathName()));
    }

    EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");

    // Names that would leave the repository, or name nothing, are refused with the reason.
    const auto filesBefore = instrument.folder.findChildFiles (juce::File::findFiles, true).size();

    for (const auto* name : { "", "   ", "../escaped", "a/b", "..\\x" })
    {
        SCOPED_TRACE (name);
        // Clearing the alerts and pressing the widget anew for each name ties the one alert
        // counted below to that name.
        alerts.clear();
        press ({ 10, 10, 200, 100 });
        send (panelMessage + ":AddingPlant:" + name);
        ASSERT_EQ (alerts.size(), 1);
        EXPECT_TRUE (alerts[0].endsWith ("Nothing written to repository.")) << alerts[0];
    }

    // The count covers the whole instrument folder, so a file that "../escaped" put beside the
    // repository would show up as well.
    EXPECT_EQ (instrument.folder.findChildFiles (juce::File::findFiles, true).size(), filesBefore);

    // A repository that cannot be written says so instead of dropping the plant.
    alerts.clear();
    // instrument.file is a regular file, so no folder can be made below it. Unlike a
    // write-protected folder, this fails whatever rights the user running the test has.
    setRepository (instrument.file.getChildFile ("plants").getFullPathName());
    press ({ 10, 10, 200, 100 });
    send (panelMessage + ":AddingPlant:synth");
    ASSERT_EQ (alerts.size(), 1);
    EXPECT_TRUE (alerts[0].contains ("cannot be written")) << alerts[0];
}

// The steps alternate between the group box (0, 2, 4, 6) and the image (1, 3, 5, 7). Each resize
// starts from the bounds the container's last one left, so errors in the written lines would carry
// on into later steps.
TEST_F (Plants, ResizedContainersWriteTheirChildrenInTheUnitsTheirLinesUse)
{
    auto& processor = *instrument.processor;

    // The widgets of each container, as the panel shows them now.
    struct Container
    {
        // The children are consecutive parameter widgets: 0 and 1 for the group box, 2 for the
        // image.
        int firstChild, numChildren;
        juce::Rectangle<int> bounds;
    };

    Container containers[] = { { 0, 2, { 10, 10, 200, 100 } }, { 2, 1, { 220, 10, 160, 100 } } };
    // The fixed seed gives the same sizes on each run, so a failing step can be repeated.
    juce::Random random (19);

    for (int step = 0; step < 8; ++step)
    {
        // This is a reference, so that the bounds stored further down are still there at the
        // container's next turn.
        auto& container = containers[step % 2];
        SCOPED_TRACE (juce::String (step) + ": " + container.bounds.toString());

        // As the overlay does for a resize from the corner: the children scale with the container.
        const auto newBounds = container.bounds.withSize (random.nextInt ({ 80, 400 }), random.nextInt ({ 60, 300 }));
        // The random ranges leave out their upper end: widths run from 80 to 399, heights from 60
        // to 299. Going from 200 by 100 to 300 by 200 gives the factors 1.5 and 2, which take
        // cutoff from (10, 10, 50, 50) to (15, 20, 75, 100).
        const auto scaleX = (float) ((double) newBounds.getWidth() / container.bounds.getWidth());
        const auto scaleY = (float) ((double) newBounds.getHeight() / container.bounds.getHeight());
        // The two lists run in parallel: entry k is child firstChild + k, before and after the
        // resize.
        juce::Array<juce::Rectangle<int>> pressed, resized;

        for (int i = container.firstChild; i < container.firstChild + container.numChildren; ++i)
        {
            const auto start = instrument.panel->getParameterWidget (i)->getBounds();
            pressed.add (start);
            resized.add ({ (int) ((float) start.getX() * scaleX), (int) ((float) start.getY() * scaleY),
                           (int) ((float) start.getWidth() * scaleX), (int) ((float) start.getHeight() * scaleY) });
        }

        press (container.bounds);
        auto* widgetPanel = instrument.panel->getWidgetPanel();
        // press set both rectangles to the old bounds. Only currentBounds moves on, so pressBounds
        // still holds the size the resize began with. The children's lists must also be in place
        // before Up is sent, since that message makes the panel write the lines.
        widgetPanel->currentBounds = newBounds;
        widgetPanel->resizedChildBounds = resized;
        widgetPanel->pressChildBounds = pressed;
        send (panelMessage + ":Up");

        // The fractional child's line keeps its fractions; the others follow in their own units.
        EXPECT_EQ (fileLines()[4], "hslider bounds(0.5, 0.1, 0.45, 0.3), channel(\"mix\")");

        // Read back, every child stands where the resize put it where its line is in pixels; the
        // fractional child takes its fractions of the new size.
        processor.loadWidgetDescriptions (instrument.file.loadFileAsString());
        processor.setLayoutEditing (true);
        container.bounds = newBounds;
        EXPECT_EQ (instrument.panel->getLayoutWidget (container.firstChild == 0 ? 1 : 2)->getBounds(), newBounds);

        for (int k = 0; k < container.numChildren; ++k)
        {
            const auto shown = instrument.panel->getParameterWidget (container.firstChild + k)->getBounds();
            const auto wanted = resized[k];
            // Parameter widget 1 is mix, the only child of these containers whose line is in
            // fractions.
            const bool fractional = container.firstChild + k == 1;

            if (fractional)
            {
                const auto width = (float) newBounds.getWidth(), height = (float) newBounds.getHeight();
                // The products are cut to whole pixels, not rounded. A group box of 300 by 200
                // gives (150, 20, 135, 60).
                EXPECT_EQ (shown, juce::Rectangle<int> ((int) (0.5f * width), (int) (0.1f * height), (int) (0.45f * width),
                                                        (int) (0.3f * height)));
            }
            else
            {
                EXPECT_EQ (shown, wanted);
            }
        }
    }
}

// A scan that went by paths alone would meet the same folders again through a link and could list
// a plant twice or not come to an end. The links are tried one at a time, and the hook dismisses
// the menu so that nothing is inserted.
TEST_F (Plants, TheAddMenuListsEachPlantOnceThroughLinksThatLoop)
{
    juce::StringArray offered;
    setPopupMenuHook ([&] (const juce::PopupMenu& menu)
                      {
        offered = describeHomegrown (menu);
        return 0; });

    struct Link
    {
        const char* where;
        std::filesystem::path target; // relative to the link's folder, or absolute
    };

    // Each target is a folder that has the link itself somewhere below it, which is what closes
    // the loop.
    const Link links[] = {
        { "loop", toPath (repository) },                 // the repository inside itself
        { "sub/up", ".." },                              // a subfolder's way back up
        { "sub/elsewhere", toPath (instrument.folder) }, // the folder above the repository
    };

    // Counts the plants written so far, one in each pass. The third pass first expects added0,
    // added1 and pad, then added2 as well.
    int added = 0;

    for (const auto& link : links)
    {
        SCOPED_TRACE (link.where);
        const auto linkFile = repository.getChildFile (link.where);
        std::error_code error;
        std::filesystem::create_directory_symlink (link.target, toPath (linkFile), error);
        ASSERT_FALSE (error) << error.message();

        rightClick ({ 5.0f, 6.0f });
        juce::StringArray expected ("pad");

        for (int k = 0; k < added; ++k)
            expected.add ("added" + juce::String (k));

        // The order must match the one describeHomegrown gives, because comparing two string
        // arrays takes order into account.
        expected.sort (false);
        EXPECT_EQ (offered, expected);

        // A plant added since is offered at the next click.
        ASSERT_TRUE (repository.getChildFile ("added" + juce::String (added) + ".plant").replaceWithText ("label bounds(0, 0, 10, 10)"));
        ++added;
        expected.add ("added" + juce::String (added - 1));
        expected.sort (false);
        rightClick ({ 5.0f, 6.0f });
        EXPECT_EQ (offered, expected);

        // This removes the link, not the folder it leads to, so the next pass has only its own
        // link to deal with.
        ASSERT_TRUE (linkFile.deleteFile());
    }
}

// The menu keeps its list of plants and goes by the folders' write times to decide whether to read
// them again. The test sets those times itself, so it can tell a kept list from a fresh one.
TEST_F (Plants, TheAddMenuReadsTheRepositoryAgainOnlyWhenAFolderChanged)
{
    juce::StringArray offered;
    setPopupMenuHook ([&] (const juce::PopupMenu& menu)
                      {
        offered = describeHomegrown (menu);
        return 0; });

    // Folders last changed an hour ago, so that their times can be told apart from any change.
    const auto sub = repository.getChildFile ("sub");
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours (1);

    // The fixture has only just filled both folders, so both are set back before the first click
    // reads them.
    for (const auto& folder : { repository, sub })
        std::filesystem::last_write_time (toPath (folder), anHourAgo);

    rightClick ({ 5.0f, 6.0f });
    EXPECT_EQ (offered, juce::StringArray ("pad"));

    // A plant slipped in while its folder keeps its time is not seen: the folders are not read
    // again while their times stand.
    ASSERT_TRUE (sub.getChildFile ("hidden.plant").replaceWithText ("label bounds(0, 0, 10, 10)"));
    // Writing the file moved the folder's time on; putting back exactly the earlier value makes
    // the folder look unchanged.
    std::filesystem::last_write_time (toPath (sub), anHourAgo);
    rightClick ({ 5.0f, 6.0f });
    EXPECT_EQ (offered, juce::StringArray ("pad"));

    // A plant added as usual changes its folder's time, and the menu offers it.
    ASSERT_TRUE (sub.getChildFile ("added.plant").replaceWithText ("label bounds(0, 0, 10, 10)"));
    rightClick ({ 5.0f, 6.0f });
    // hidden turns up as well, because the new time has the whole of sub read again, not just the
    // added file.
    EXPECT_EQ (offered, (juce::StringArray { "added", "hidden", "pad" }));

    // Another repository is read at once.
    const auto other = instrument.folder.getChildFile ("other");
    ASSERT_TRUE (other.createDirectory());
    ASSERT_TRUE (other.getChildFile ("x.plant").replaceWithText ("label bounds(0, 0, 10, 10)"));
    // This folder gets the same time as the first repository had, so its age gives no hint of a
    // change and the new path in the settings has to be enough.
    std::filesystem::last_write_time (toPath (other), anHourAgo);
    setRepository (other.getFullPathName());
    rightClick ({ 5.0f, 6.0f });
    EXPECT_EQ (offered, juce::StringArray ("x"));
}
