#include "StandaloneFilterWindow.h"

#include "StandaloneChoosers.h"

#include "engine/files/CheckedFileWriter.h"
#include "engine/files/InstrumentFileWriting.h"
#include "engine/VeltrimSettings.h"
#include "gui/VeltrimGuiHelpers.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"
#include "panel/lookandfeel/VeltrimLookAndFeel.h"
#include "codeeditor/VeltrimEditorWindow.h"

#include <iostream>

namespace
{
    // Texts that come from the editor and from disk differ in their line endings only.
    juce::String withUnixLineEndings (const juce::String& text)
    {
        return text.replace ("\r\n", "\n");
    }
} // namespace

//==============================================================================
void StandaloneFilterWindow::openInstrumentFile (const juce::String& path)
{
    // The length alone decides: "a.csd" has 5 characters and is opened directly, while "test" has
    // 4 and brings up the chooser.
    if (path.length() >= 5)
    {
        // A relative path is resolved against the current working directory; an absolute one is
        // taken as it stands.
        instrumentHolder->setInstrumentFile (juce::File::getCurrentWorkingDirectory().getChildFile (path));
        rebuildInstrument();
        return;
    }

    setAlwaysOnTop (false);
    const auto chosen = runFileChooser (ChooserKind::openFile, "Open a Veltrim .csd file...", {}, "*.csd");

    // A cancelled chooser gives an empty File, and the current instrument, the editor and
    // instrumentLoaded all stay as they are.
    if (chosen != juce::File())
    {
        instrumentHolder->setInstrumentFile (chosen);
        rebuildInstrument();

        if (codeEditorWindow != nullptr)
            codeEditorWindow->loadFileIntoEditor (chosen);

        instrumentLoaded = true;
    }

    restoreAlwaysOnTop();
}

void StandaloneFilterWindow::reportFailedWrite (const juce::Result& written)
{
    showAlert ("Veltrim could not write the file\n\n" + written.getErrorMessage() + "\n\nIts content is unchanged. Check that the folder exists, that you may write there and that the disk has room.",
               windowLookAndFeel.get());
}

bool StandaloneFilterWindow::writeInstrumentText (const juce::File& file, const juce::String& text)
{
    const auto written = StandaloneInstrumentHolder::writeInstrumentText (file, text);

    if (written.failed())
        reportFailedWrite (written);

    return written.wasOk();
}

void StandaloneFilterWindow::saveInstrumentFile()
{
    if (codeEditorWindow == nullptr)
        return;

    // A failed save leaves the editor's text and its changed state as they are, so that the
    // user can make room and save again.
    const auto written = instrumentHolder->saveInstrumentText (codeEditorWindow->getEditorText());

    if (written.failed())
        reportFailedWrite (written);

    rebuildInstrument();
}

bool StandaloneFilterWindow::saveInstrumentFileAs()
{
    setAlwaysOnTop (false);
    const auto chosen = runFileChooser (ChooserKind::saveFile, "Save Veltrim file as...", {}, "*.csd");
    auto saved = false;

    if (chosen != juce::File() && codeEditorWindow != nullptr)
    {
        // The question must be about the file that is really written, which always ends in .csd.
        const auto target = chosen.withFileExtension (".csd");
        auto shouldWrite = true;

        if (target.exists())
            shouldWrite = showModalBox ("Veltrim Message",
                                        "The file\n\n" + target.getFullPathName() + "\n\nalready exists. Do you want to replace it?",
                                        { "Replace", "Cancel" }, windowLookAndFeel.get()) == 1;

        if (shouldWrite)
        {
            const auto written = instrumentHolder->saveInstrumentTextAs (target, codeEditorWindow->getEditorText());

            if (written.wasOk())
            {
                codeEditorWindow->loadFileIntoEditor (target);
                rebuildInstrument();
                saved = true;
            }
            else
            {
                reportFailedWrite (written);
            }
        }
    }

    restoreAlwaysOnTop();
    return saved;
}

void StandaloneFilterWindow::chooseFolderSetting (const juce::String& title, const char* key)
{
    auto* store = VeltrimSettings::getSharedAppProperties();

    if (store == nullptr)
        return;

    setAlwaysOnTop (false);
    // A stored absolute path is used as it is, while a relative one is looked up below the
    // instrument folder.
    const auto start = getProcessor()->getInstrumentFolder().getChildFile (readStringSetting (*store, key));
    const auto folder = runFileChooser (ChooserKind::chooseFolder, title, start, "*.csd");

    // Cancelling keeps the stored folder.
    if (folder != juce::File())
        writeStringSetting (*store, key, folder.getFullPathName());

    restoreAlwaysOnTop();
}

bool StandaloneFilterWindow::editorHoldsUnsavedText() const
{
    // Line endings are evened out on both sides, so "a\r\nb" on disk equals "a\nb" in the editor.
    // A file that cannot be read loads as empty text, so any text in the editor then counts as
    // unsaved.
    return codeEditorWindow != nullptr && withUnixLineEndings (codeEditorWindow->getEditorText()) != withUnixLineEndings (getInstrumentFile().loadFileAsString());
}

juce::String StandaloneFilterWindow::describeEditorFile() const
{
    const auto instrumentFile = getInstrumentFile();
    return instrumentFile.getFullPathName().isNotEmpty() ? instrumentFile.getFullPathName() : juce::String ("a new file");
}

// Returns true when the caller may reload. The question appears only if the text differs from the
// file and the document has changed since its save point. The first test is also false without an
// editor window, so it must stay ahead of the use of codeEditorWindow.
bool StandaloneFilterWindow::shouldReloadEditorFromFile()
{
    // A document that was only loaded (or a window that never loaded one) holds nothing the
    // user typed: reloading it loses nothing.
    if (! editorHoldsUnsavedText() || ! codeEditorWindow->getEditor()->getDocument().hasChangedSinceSavePoint())
        return true;

    // Closing the editor only hid it; what the user typed there is still theirs. A dismissed
    // box keeps it too.
    return showModalBox ("Veltrim Message",
                         "The code editor holds changes that are not saved in\n\n" + describeEditorFile() + "\n\nKeep editing them, or reload the file and lose them?",
                         { "Keep my changes", "Reload the file" }, windowLookAndFeel.get()) == 2;
}

juce::File StandaloneFilterWindow::keepUnsavedEditorText()
{
    if (! editorHoldsUnsavedText())
        return {};

    // The close button would ask whether to save into the instrument. Without anyone to ask,
    // overwriting the instrument could destroy work as surely as dropping the text: so the
    // text is kept beside it, in a new file that never replaces another, and the user
    // decides later which one to keep.
    const auto instrumentFile = getInstrumentFile();
    const auto text = InstrumentFileWriting::withLineEnds (codeEditorWindow->getEditorText(),
                                                           InstrumentFileWriting::getLineEnd (instrumentFile));
    juce::Array<juce::File> places;

    if (instrumentFile != juce::File())
        places.add (instrumentFile.getSiblingFile (instrumentFile.getFileName() + ".save"));

    places.add (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Untitled.csd.save"));

    // The message loop is ending and no box can show: the terminal is told where the text went.
    for (const auto& place : places)
    {
        const auto target = place.getNonexistentSibling();
        const auto written = CheckedFileWriter::writeText (target, text);

        if (written.wasOk())
        {
            std::cerr << "Veltrim: the code editor's unsaved text is in " << target.getFullPathName() << std::endl;
            return target;
        }

        std::cerr << "Veltrim: the code editor's unsaved text could not be kept: " << written.getErrorMessage() << std::endl;
    }

    return {};
}

// Returns true when closing may go on: nothing is unsaved, the user discards the text, or it was
// written. Cancel, a dismissed chooser and a failed write return false, so the text is not lost.
bool StandaloneFilterWindow::offerToSaveEditorText()
{
    if (! editorHoldsUnsavedText())
        return true;

    const auto text = codeEditorWindow->getEditorText();
    const auto instrumentFile = getInstrumentFile();
    const auto name = describeEditorFile();
    const auto answer = showModalBox ("Veltrim Message",
                                      "The code editor holds changes that are not saved in\n\n" + name + "\n\nSave them before closing?",
                                      { "Save", "Discard", "Cancel" }, windowLookAndFeel.get());

    if (answer == 2)
        return true;

    // Catches every answer but Save, as Discard has already returned above.
    if (answer != 1)
        return false;

    auto target = instrumentFile;

    // Text that never had a file needs a name first.
    if (target == juce::File())
    {
        const auto chosen = runFileChooser (ChooserKind::saveFile, "Save Veltrim file as...", {}, "*.csd");

        if (chosen == juce::File())
            return false;

        target = chosen.withFileExtension (".csd");
    }

    return writeInstrumentText (target, text);
}
