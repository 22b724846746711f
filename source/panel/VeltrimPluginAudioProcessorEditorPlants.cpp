// The panel's plants: the edit mode's add menu, plant files inserted into the instrument, and
// widgets or plants written into the plant repository.

#include "VeltrimPluginAudioProcessorEditor.h"

#include "engine/files/CheckedFileWriter.h"
#include "engine/files/InstrumentFileWriting.h"
#include "engine/files/PlantFile.h"
#include "engine/VeltrimSettings.h"
#include "InstrumentFileText.h"

namespace
{
    // One item of the add menu. The click position goes between the two strings: a button added at
    // (40, 30) becomes button bounds(40, 30, 60, 25), channel("but1"), text("on", "off"). That is
    // why restOfLine starts with a comma and closes the bounds bracket itself.
    struct BuiltInWidget
    {
        const char* typeWord;
        const char* restOfLine; // what follows "bounds(x, y"
    };

    // The add menu's "Indigenous" items, in menu order (item id = position + 1).
    const BuiltInWidget builtInWidgets[] = {
        { "button", ", 60, 25), channel(\"but1\"), text(\"on\", \"off\")" },
        { "rslider", ", 50, 50), channel(\"rslider\"), range(0, 100, 0)" },
        { "vslider", ", 30, 200), channel(\"vslider\"), range(0, 100, 0), colour(\"white\")" },
        { "hslider", ", 200, 30), channel(\"hslider\"), range(0, 100, 0), colour(\"white\")" },
        { "combobox", ", 100, 30), channel(\"combobox\"), items(\"Item 1\", \"Item 2\", \"Item 3\")" },
        { "checkbox", ", 80, 20), channel(\"checkbox\"), text(\"checkbox\")" },
        { "groupbox", ", 200, 150), text(\"groupbox\"), colour(\"black\"), caption(\"groupbBox\")" },
        { "image", ", 200, 150), colour(\"white\"), line(0)" },
        { "keyboard", ", 150, 60)" },
        { "xypad", ", 200, 200), channel(\"xchan\", \"ychan\"), rangex(0, 100, 0), rangey(0, 100, 0)" },
        { "label", ", 50, 15), text(\"Label\"), fontcolour(\"white\")" },
        { "infobutton", ", 60, 25), text(\"Info\"), file(\"info.html\")" },
    };

    // Menu results from here up are plant files, at index result - firstPlantItem. The built-in
    // items use 1 to 12 and are tested first, so their table has to stay shorter than this number.
    constexpr int firstPlantItem = 100;

    // Returns an empty string when there is no settings store, which mouseDown treats like a
    // missing setting.
    juce::String readPlantFolderSetting()
    {
        if (auto* store = VeltrimSettings::getSharedAppProperties())
            return readStringSetting (*store, SettingsKeys::plantFileDir);

        return {};
    }
}

//==============================================================================
void VeltrimPluginAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    // Outside edit mode the menu would be empty; a left click never opens it.
    if (! owner.isLayoutEditing() || ! e.mods.isPopupMenu())
        return;

    // The click may arrive through a child component. The new widget's bounds are written from
    // this point, so it is converted to the panel's own coordinates.
    const auto position = e.getEventRelativeTo (this).getPosition();

    juce::PopupMenu menu;
    menu.setLookAndFeel (panelLookAndFeel.get());

    juce::PopupMenu indigenous;
    indigenous.setLookAndFeel (panelLookAndFeel.get());

    for (int k = 0; k < (int) std::size (builtInWidgets); ++k)
        indigenous.addItem (k + 1, builtInWidgets[k].typeWord, true, false);

    menu.addSubMenu ("Indigenous", indigenous);

    // The repository named by the setting only: with no setting, no plant is offered.
    const auto folderSetting = readPlantFolderSetting();
    juce::Array<juce::File> plantFiles;

    // A setting shorter than two characters counts as none; the list then stays empty and so
    // matches no menu result.
    if (folderSetting.length() >= 2)
        plantFiles = plantRepository->getPlantFiles (PlantFile::getRepositoryFolder (folderSetting));

    juce::PopupMenu homegrown;
    homegrown.setLookAndFeel (panelLookAndFeel.get());
    addFileItems (homegrown, plantFiles);
    menu.addSubMenu ("Homegrown", homegrown);

    // The panel may be gone by the time the menu answers, hence the SafePointer. Position and file
    // list are captured by value, so the result indexes the same list the menu was built from: 102
    // picks plantFiles[2]. A result of 0, or one from 13 to 99, inserts nothing.
    showPopupMenu (menu, [safeThis = juce::Component::SafePointer<VeltrimPluginAudioProcessorEditor> (this),
                          position, plantFiles] (int result)
                   {
        if (safeThis == nullptr)
            return;

        if (result >= 1 && result <= (int) std::size (builtInWidgets))
        {
            const auto& widget = builtInWidgets[result - 1];
            safeThis->insertBeforeSectionEnd (juce::String (widget.typeWord) + " bounds(" + juce::String (position.x) + ", "
                                              + juce::String (position.y) + widget.restOfLine);
        }
        else if (result >= firstPlantItem && result - firstPlantItem < plantFiles.size())
        {
            safeThis->insertPlantFile (plantFiles[result - firstPlantItem], position);
        } });
}

// Fits the plant's text to the instrument and the clicked position, then hands it to the same
// insertion step as the built-in widgets, which saves the file and announces the change.
void VeltrimPluginAudioProcessorEditor::insertPlantFile (const juce::File& plantFile, juce::Point<int> position)
{
    const auto insertion = PlantFile::prepareInsertion (plantFile.loadFileAsString(), owner.loadCsdText(),
                                                        position.x, position.y);

    if (insertion.error.isNotEmpty())
    {
        showAlert (insertion.error, panelLookAndFeel.get());
        return;
    }

    // Unlike an error, notes don't stop the insertion; they are only reported in the console.
    if (! insertion.notes.isEmpty())
        owner.addConsoleMessage ("Plant file " + plantFile.getFullPathName() + ": " + insertion.notes.joinIntoString ("; "));

    insertBeforeSectionEnd (insertion.text);
}

// Copies the selected widget or plant into a repository file of the given name. The selection
// comes from the panel's last ":Down" message, so a press has to come first. The instrument itself
// is not changed.
void VeltrimPluginAudioProcessorEditor::writePlantFile (const juce::String& plantName)
{
    // Checked before the name becomes part of a file path; an empty answer means the name is
    // accepted.
    const auto problem = PlantFile::checkName (plantName);

    if (problem.isNotEmpty())
    {
        showAlert (problem + " Nothing written to repository.", panelLookAndFeel.get());
        return;
    }

    const auto lines = InstrumentSection::splitLines (owner.loadCsdText());
    juce::StringArray widgetLines;
    const bool isPlant = InstrumentFileText::isPlantLine (lines, selectedLineIndex);

    if (isPlant)
    {
        // The container's line up to the plant's closing line, or, without one, to its last
        // widget: never past the widget section into the orchestra.
        const auto block = InstrumentFileText::findPlantBlock (lines, selectedLineIndex);
        const auto last = block.hasClosingLine ? block.lastLine - 1 : block.lastLine;

        for (int i = block.firstLine; i <= last; ++i)
            widgetLines.add (lines[i]);
    }
    else
    {
        // A widget can span several lines. It is recognised by its first line only, then copied
        // whole.
        for (auto& entry : InstrumentFileText::getWidgetEntries (lines))
            if (entry.firstLine == selectedLineIndex)
                for (int i = entry.firstLine; i <= entry.lastLine; ++i)
                    widgetLines.add (lines[i]);
    }

    // Reached when the selection is the first line of no widget entry.
    if (widgetLines.isEmpty())
    {
        showAlert ("The widget has no line of its own in the instrument. Nothing written to repository.", panelLookAndFeel.get());
        return;
    }

    const auto folder = PlantFile::getRepositoryFolder (readPlantFolderSetting());
    const auto file = PlantFile::getFile (folder, plantName);

    // Only a file directly inside the repository folder is accepted. The test runs before the
    // folder is created, so a refused name leaves nothing on disk.
    if (file.getParentDirectory() != folder)
    {
        showAlert ("The plant file " + file.getFullPathName() + " cannot be written. Nothing written to repository.",
                   panelLookAndFeel.get());
        return;
    }

    // Plant files are the format's CR LF text, whatever the instrument's own line ends.
    auto written = folder.createDirectory();

    // The file is written only once the folder exists. Both steps report through the same result,
    // and a folder failure gets the folder's path in front to tell the two apart.
    if (written.failed())
        written = juce::Result::fail (folder.getFullPathName() + ": " + written.getErrorMessage());
    else
        written = CheckedFileWriter::writeText (file, InstrumentFileWriting::withLineEnds (PlantFile::makeText (widgetLines, isPlant), "\r\n"));

    if (written.failed())
    {
        tellFailedWrite ("The plant file " + file.getFullPathName() + " cannot be written: " + written.getErrorMessage() + ". Nothing written to repository.");
        return;
    }

    owner.addConsoleMessage ("Plant " + plantName.trim() + " written to " + file.getFullPathName());
}
