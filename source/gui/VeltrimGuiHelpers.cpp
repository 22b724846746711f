/*
 * Shows message boxes, dialogs and popup menus and passes their result codes to callbacks, and
 * supplies the interface's colours, level gradient and fonts. Each showing function first asks
 * boxesRunAsynchronously which way to go, then lets an installed hook answer in place of a real
 * box or menu. An alert travels from showAlert through showModalBox and makeAlertWindow to runBox,
 * and its code comes back through deliver. The two hooks and the forced mode are shared state
 * without a lock, so they have to be set and read on the message thread.
 */
#include "VeltrimGuiHelpers.h"
#include "engine/files/PlantRepository.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    // The hook lives in a function-local static, built on first use, so setting it does not depend
    // on the initialisation order of other globals. An empty function means that no hook is
    // installed.
    ModalBoxHook& modalBoxHook()
    {
        static ModalBoxHook hook;
        return hook;
    }

    PopupMenuHook& popupMenuHook()
    {
        static PopupMenuHook hook;
        return hook;
    }

    // Three states: nullopt lets the wrapper type decide, while true and false override it.
    std::optional<bool>& forcedAsynchronousBoxes()
    {
        static std::optional<bool> forced;
        return forced;
    }

    // Calling an empty std::function throws, so the check here is what lets callers pass no
    // callback.
    void deliver (const BoxResultCallback& onResult, int result)
    {
        if (onResult)
            onResult (result);
    }

    std::unique_ptr<juce::AlertWindow> makeAlertWindow (const juce::String& title, const juce::String& message,
                                                        const juce::StringArray& buttons, juce::LookAndFeel* lookAndFeel)
    {
        auto window = std::make_unique<juce::AlertWindow> (title, message, juce::MessageBoxIconType::WarningIcon);

        if (lookAndFeel != nullptr)
            window->setLookAndFeel (lookAndFeel);

        // Codes start at 1 because 0 stands for a dismissed box: { "Yes", "No" } gives 1 for Yes
        // and 2 for No.
        for (int i = 0; i < buttons.size(); ++i)
            window->addButton (buttons[i], i + 1);

        return window;
    }
} // namespace

void setModalBoxHook (ModalBoxHook hook)
{
    modalBoxHook() = std::move (hook);
}

void setPopupMenuHook (PopupMenuHook hook)
{
    popupMenuHook() = std::move (hook);
}

//==============================================================================
bool boxesRunAsynchronously()
{
#if JUCE_MODAL_LOOPS_PERMITTED
    // has_value is tested, not the value: a forced false is a choice too and must win over the
    // wrapper type.
    if (const auto& forced = forcedAsynchronousBoxes(); forced.has_value())
        return *forced;

    const auto wrapper = juce::PluginHostType::getPluginLoadedAs();
    // An undefined wrapper type means the code runs outside JUCE's plug-in wrappers, as in a
    // console test program; it counts as modal, like the standalone.
    return wrapper != juce::AudioProcessor::wrapperType_Undefined && wrapper != juce::AudioProcessor::wrapperType_Standalone;
#else
    return true;
#endif
}

void setBoxesRunAsynchronously (std::optional<bool> forced)
{
    forcedAsynchronousBoxes() = forced;
}

void runBox (juce::Component& box, BoxResultCallback onResult, std::shared_ptr<void> keepAlive)
{
#if JUCE_MODAL_LOOPS_PERMITTED
    if (! boxesRunAsynchronously())
    {
        // The keepAlive parameter lives until this function returns, so the box still exists while
        // onResult runs.
        deliver (onResult, box.runModalLoop());
        return;
    }
#endif

    // The last argument, false, tells JUCE not to delete the box on dismissal: keepAlive owns it,
    // and a second delete would follow otherwise.
    box.enterModalState (true,
                         juce::ModalCallbackFunction::create ([onResult = std::move (onResult), keepAlive] (int result)
                                                              {
                             deliver (onResult, result);

                             // The modal manager still refers to the box while it calls back:
                             // the box goes with a later message.
                             juce::MessageManager::callAsync ([keepAlive] {}); }),
                         false);
}

void showModalBox (const juce::String& title, const juce::String& message,
                   const juce::StringArray& buttons, juce::LookAndFeel* lookAndFeel,
                   BoxResultCallback onResult)
{
    if (! boxesRunAsynchronously())
    {
        deliver (onResult, showModalBox (title, message, buttons, lookAndFeel));
        return;
    }

    if (modalBoxHook())
    {
        // Answered from the message loop, as a person answers the box shown below.
        juce::MessageManager::callAsync ([title, message, buttons, onResult]
                                         {
            // Looked up again when the message arrives, since the hook may have been replaced or
            // removed by then; without one the box counts as dismissed.
            const auto& hook = modalBoxHook();
            deliver (onResult, hook ? hook (title, message, buttons) : 0); });
        return;
    }

    // Shared ownership lets runBox's callback keep the window after this function has returned.
    // The deleter detaches the look and feel first, so that the window does not refer to it during
    // destruction.
    std::shared_ptr<juce::AlertWindow> window (makeAlertWindow (title, message, buttons, lookAndFeel).release(),
                                               [] (juce::AlertWindow* w)
                                               {
                                                   w->setLookAndFeel (nullptr);
                                                   delete w;
                                               });
    runBox (*window, std::move (onResult), window);
}

int showModalBox (const juce::String& title, const juce::String& message,
                  const juce::StringArray& buttons, juce::LookAndFeel* lookAndFeel)
{
    if (auto& hook = modalBoxHook())
        return hook (title, message, buttons);

#if JUCE_MODAL_LOOPS_PERMITTED
    auto window = makeAlertWindow (title, message, buttons, lookAndFeel);
    const auto result = window->runModalLoop();
    window->setLookAndFeel (nullptr);
    return result;
#else
    // This cannot recurse endlessly: without modal loops boxesRunAsynchronously returns true, so
    // the callback overload does not come back here.
    showModalBox (title, message, buttons, lookAndFeel, BoxResultCallback {});
    return 0;
#endif
}

void showAlert (const juce::String& message, juce::LookAndFeel* lookAndFeel)
{
    showModalBox ("Veltrim Message", message, { "Ok" }, lookAndFeel, BoxResultCallback {});
}

void showPopupMenu (const juce::PopupMenu& menu, BoxResultCallback onResult)
{
    const auto asynchronous = boxesRunAsynchronously();

    if (popupMenuHook())
    {
        if (! asynchronous)
        {
            deliver (onResult, popupMenuHook() (menu));
            return;
        }

        // The menu is captured by value, because the caller's reference may be gone when the
        // message runs.
        juce::MessageManager::callAsync ([menu, onResult]
                                         {
            const auto& hook = popupMenuHook();
            deliver (onResult, hook ? hook (menu) : 0); });
        return;
    }

    // Shown from a copy, as the parameter is const.
    juce::PopupMenu shown (menu);

#if JUCE_MODAL_LOOPS_PERMITTED
    if (! asynchronous)
    {
        deliver (onResult, shown.show());
        return;
    }
#endif

    shown.showMenuAsync (juce::PopupMenu::Options(), [onResult] (int result)
                         { deliver (onResult, result); });
}

void fillMenuWithFiles (juce::PopupMenu& menu, juce::Array<juce::File>& files,
                        const juce::String& folder, const juce::String& wildcard)
{
    if (folder.isNotEmpty())
        files.addArray (PlantRepository::findFiles (juce::File (folder), wildcard));

    // Items are made for the whole list, including files the caller had put there: two of those
    // and three found give ids 100 to 104. An empty folder name skips just the search.
    addFileItems (menu, files);
}

void addFileItems (juce::PopupMenu& menu, const juce::Array<juce::File>& files)
{
    // The offset keeps ids clear of 0, the dismissed result; subtracting 100 from a chosen id
    // gives the index into files, so id 103 is files[3]. Other items in the same menu need ids
    // outside this range.
    for (int i = 0; i < files.size(); ++i)
        menu.addItem (100 + i, files.getReference (i).getFileNameWithoutExtension(), true, false);
}

//==============================================================================
juce::Colour getDarkBackgroundColour()
{
    return juce::Colour (StandardColourValues::darkBackground);
}
juce::Colour getSurfaceColour()
{
    return juce::Colour (StandardColourValues::surface);
}
juce::Colour getMidGreyColour()
{
    return juce::Colour (StandardColourValues::midGrey);
}
juce::Colour getDeepBackgroundColour()
{
    return getDarkBackgroundColour().darker (0.4f);
}
juce::Colour getFaintOutlineColour()
{
    return getMidGreyColour().withMultipliedAlpha (0.2f);
}
float getOutlineThickness()
{
    return 1.0f;
}

juce::ColourGradient makeLevelGradient (float bottomY, float topY)
{
    // Stops are fractions of the way from bottomY to topY: with 200 and 0, aqua at 0.07 lies at y
    // = 186. Equal neighbours, such as lime at 0.2 and 0.5, hold a flat band. The top end is
    // transparent as well, so orange-red sits at 0.999 to keep that fade within the last
    // thousandth.
    juce::ColourGradient gradient (juce::Colours::transparentBlack, 0.0f, bottomY,
                                   juce::Colours::transparentBlack, 0.0f, topY, false);
    gradient.addColour (0.07, juce::Colours::aqua);
    gradient.addColour (0.2, juce::Colours::lime);
    gradient.addColour (0.5, juce::Colours::lime);
    gradient.addColour (0.6, juce::Colours::yellow);
    gradient.addColour (0.75, juce::Colours::yellow);
    gradient.addColour (0.85, juce::Colours::orange);
    gradient.addColour (0.999, juce::Colours::orangered);
    return gradient;
}

namespace
{
    /** The named face when it is installed. Otherwise the face that stands in for it is asked for
        by name, in the same style: a face that is missing altogether gives JUCE a typeface
        without metrics, and the glyphs it borrows come in the regular weight with no room for
        descenders.
    */
    juce::Font makeInterfaceFont (const juce::String& faceName, float height, int styleFlags)
    {
        // The installed faces are listed once, on the first call, and kept; a font installed later
        // is not noticed while the program runs.
        static const auto installed = juce::Font::findAllTypefaceNames();
        static const juce::String standIn = installed.contains ("DejaVu Sans") ? juce::String ("DejaVu Sans")
                                                                               : juce::Font::getDefaultSansSerifFontName();

        return juce::Font (installed.contains (faceName, true) ? faceName : standIn, height, styleFlags);
    }
}

juce::Font getWidgetTextFont()
{
    return makeInterfaceFont ("Verdana", 11.5f, juce::Font::bold);
}
juce::Font getHeadingFont()
{
    return makeInterfaceFont ("Helvetica", 12.5f, juce::Font::bold);
}
juce::Font getReadoutFont()
{
    return makeInterfaceFont ("Helvetica", 11.5f, juce::Font::bold);
}
juce::Font getSmallPlainFont()
{
    return makeInterfaceFont ("Helvetica", 10.0f, juce::Font::plain);
}
