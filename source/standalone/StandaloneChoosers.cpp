/*
 * Answers a chooser request from the installed hook or, without one, from a modal native dialog.
 */
#include "StandaloneChoosers.h"

namespace
{
    FileChooserHook& fileChooserHook()
    {
        // Built on first use, so it exists by the time a hook is first stored or looked up.
        static FileChooserHook hook;
        return hook;
    }
} // namespace

void setFileChooserHook (FileChooserHook hook)
{
    // Storing an empty hook brings the native choosers back, since runFileChooser tests it before
    // calling.
    fileChooserHook() = std::move (hook);
}

juce::File runFileChooser (ChooserKind kind, const juce::String& title,
                           const juce::File& start, const juce::String& pattern)
{
    if (auto& hook = fileChooserHook())
        return hook (kind, title, start, pattern);

    juce::FileChooser chooser (title, start, pattern, true);
    bool picked = false;

    switch (kind)
    {
        case ChooserKind::openFile:
            picked = chooser.browseForFileToOpen();
            break;
        case ChooserKind::saveFile:
            picked = chooser.browseForFileToSave (false);
            break;
        case ChooserKind::chooseFolder:
            picked = chooser.browseForDirectory();
            break;
    }

    return picked ? chooser.getResult() : juce::File();
}
