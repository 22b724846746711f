/*
 * Opens the player's file chooser by a click, finds the dialog among JUCE's desktop windows, and
 * puts sample file names to the browser inside it, before checking that the dialog goes away with
 * the player.
 */
#include "PanelTestHelpers.h"
#include "common/RequiredEnvironment.h"
#include <panel/widgets/Soundfiler.h>

namespace
{
    // Searches depth first, testing the component itself before its children, and returns the
    // first match or nullptr.
    template <typename ComponentType>
    ComponentType* findInside (juce::Component& component)
    {
        if (auto* found = dynamic_cast<ComponentType*> (&component))
            return found;

        for (auto* child : component.getChildren())
            if (auto* found = findInside<ComponentType> (*child))
                return found;

        return nullptr;
    }

    juce::FileChooserDialogBox* findChooserOnScreen()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
                return dialog;

        return nullptr;
    }
}

// "Open File" offers the files that the player's reader opens, and no others.
TEST (SoundfilerChooser, OffersTheFormatsThePlayerOpensAndNoOthers)
{
    // A native dialog is no JUCE component, so the desktop search below could not find it.
    VELTRIM_REQUIRE_ENVIRONMENT (! juce::FileChooser::isPlatformDialogAvailable(),
                                 "the system's own chooser cannot be looked into");

    auto player = std::make_unique<Soundfiler> (nullptr, juce::File(), juce::Colours::lime);
    player->openButton->triggerClick();

    juce::FileChooserDialogBox* dialog = nullptr;
    // triggerClick() only posts the click, so messages must run before the dialog exists; the
    // condition also stores the pointer it finds.
    ASSERT_TRUE (VeltrimTest::pumpUntil ([&]
                                         { return (dialog = findChooserOnScreen()) != nullptr; }));
    auto* browser = findInside<juce::FileBrowserComponent> (*dialog);
    ASSERT_NE (browser, nullptr);

    struct Case
    {
        const char* name;
        bool offered;
    };

    const Case cases[] = {
        { "a.wav", true },
        { "a.aiff", true },
        { "a.aif", true },
        { "a.flac", true },
        { "a.ogg", true },
        { "a.mp3", false }, // no MP3 reader is compiled in
        { "a.caf", false },
        { "a.txt", false },
    };

    // No file is created here: only the names matter to the filter.
    const juce::File folder ("/sounds");

    for (const auto& c : cases)
        EXPECT_EQ (browser->isFileSuitable (folder.getChildFile (c.name)), c.offered) << c.name;

    // From here on dialog and browser may dangle, so the check searches the desktop afresh.
    player = nullptr;
    EXPECT_TRUE (VeltrimTest::pumpUntil ([]
                                         { return findChooserOnScreen() == nullptr; }));
}
