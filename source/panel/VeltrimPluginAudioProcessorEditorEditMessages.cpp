#include "VeltrimPluginAudioProcessorEditor.h"

#include "InstrumentFileText.h"

namespace
{
    const juce::String panelMessage ("Message sent from VeltrimMainPanel");

    struct ControlKey
    {
        const char* description;
        const char* message;
    };

    const ControlKey controlKeys[] = {
        { "ctrl + B", "MENU COMMAND: manual update instrument" },
        { "ctrl + O", "MENU COMMAND: open instrument" },
        { "ctrl + U", "MENU COMMAND: manual update GUI" },
        { "ctrl + M", "MENU COMMAND: suspend audio" },
        { "ctrl + E", "MENU COMMAND: toggle edit" }
    };
}

//==============================================================================
void VeltrimPluginAudioProcessorEditor::actionListenerCallback (const juce::String& message)
{
    if (message.contains (panelMessage))
    {
        // Drag and resize steps only move widgets on screen; the file follows on release.
        if (message == panelMessage)
            return;

        // Every handler reads the file afresh, so edits saved from the code editor count. A
        // file that cannot be read reads as empty and is never written back.
        const auto csdText = readEditedCsdText();
        auto lines = InstrumentSection::splitLines (csdText);

        if (message == panelMessage + ":Down")
        {
            // A press that matches no line (a popup plant's launch button) selects nothing, so
            // that the release or a delete cannot act on the line of an earlier press.
            selectedLineIndex = csdText.isEmpty() ? -1
                                                  : InstrumentFileText::findWidgetLine (lines, widgetPanel->pressBounds);
        }
        else if (message == panelMessage + ":Up")
        {
            if (csdText.isEmpty() || selectedLineIndex < 0)
                return;

            const auto before = lines;

            if (! InstrumentFileText::rewriteBounds (lines, selectedLineIndex, widgetPanel->currentBounds,
                                                     widgetPanel->resizedChildBounds, widgetPanel->pressChildBounds))
            {
                // The file changed under the selection: nothing there to move.
                selectedLineIndex = -1;
                return;
            }

            movedPlantText = InstrumentFileText::getPlantText (lines, selectedLineIndex);

            // A change the file could not take before is written with this release, even one
            // that moves nothing. When the file did not change, nothing may be shown as if it had.
            const auto hasUnsavedChange = lines != before || unsavedCsdText.isNotEmpty();

            if (hasUnsavedChange && ! saveEditedLines (lines, csdText, "The widget's new place was not saved", true))
                return;

            owner.setEditedLineText (lines[selectedLineIndex]);
            owner.setLayoutEditing (true);
            owner.sendActionMessage ("GUI Update");
        }
        else if (message.contains (panelMessage + ":delete:"))
        {
            const auto lineToDelete = selectedLineIndex;
            selectedLineIndex = -1;

            if (csdText.isEmpty() || lineToDelete < 0 || ! InstrumentFileText::deleteWidget (lines, lineToDelete))
                return;

            // The widget is still on the panel and in the file: the user can delete it again.
            if (! saveEditedLines (lines, csdText, "The widget was not deleted", false))
                return;
            movedPlantText.clear();
            owner.setLayoutEditing (true);
            owner.setEditedLineText ({});
            owner.sendActionMessage ("GUI Updated, controls deleted");
        }
        else if (message.contains (panelMessage + ":AddingPlant:"))
        {
            writePlantFile (message.fromFirstOccurrenceOf (panelMessage + ":AddingPlant:", false, false));
        }

        return;
    }

    if (message.equalsIgnoreCase ("updatingTables"))
    {
        for (int j = 0; j < owner.getLayoutDescriptionCount(); ++j)
        {
            if (! owner.getLayoutDescription (j).getStringAttribute ("type").containsIgnoreCase ("directorylist"))
                continue;

            auto* widget = findLayoutWidget (j);
            owner.queueFunctionTableStatements (widget != nullptr ? widget->getFunctionTableStatements() : juce::StringArray());
        }
    }

    // Anything else (the panel's own messages to the main window coming back through the
    // processor, pattern-matrix messages) is not for the panel. Snapshot selectors ask the
    // panel directly (handleSnapshotRequest), their names carried as they are.
}

//==============================================================================
void VeltrimPluginAudioProcessorEditor::insertBeforeSectionEnd (const juce::String& text)
{
    const auto csdText = readEditedCsdText();

    if (csdText.isEmpty())
        return;

    auto lines = InstrumentSection::splitLines (csdText);
    const auto index = InstrumentFileText::insertBeforeSectionEnd (lines, text);

    if (index >= 0)
    {
        // The add menu offers the same widget or plant again.
        if (! saveEditedLines (lines, csdText, "Nothing was added to the instrument", false))
            return;

        owner.setInsertedLineIndex (index);
    }

    owner.setLayoutEditing (true);

    // The XY pads get new automations when the widgets are rebuilt.
    owner.clearXYAutomations();
    owner.setXYAutomationsBuilt (false);
    owner.sendActionMessage ("GUI Updated, controls added");
}

void VeltrimPluginAudioProcessorEditor::writeFormSizeToFile()
{
    const auto csdText = readEditedCsdText();

    if (csdText.isEmpty())
        return;

    auto lines = InstrumentSection::splitLines (csdText);

    const auto hasUnsavedChange = unsavedCsdText.isNotEmpty();

    if ((InstrumentFileText::writeFormSize (lines, getWidth(), getHeight()) || hasUnsavedChange) && ! saveEditedLines (lines, csdText, "The instrument's new size was not saved", true))
        return;

    owner.sendActionMessage ("GUI Update");
}

juce::String VeltrimPluginAudioProcessorEditor::readEditedCsdText()
{
    auto onDisk = owner.loadCsdText();

    if (unsavedCsdText.isNotEmpty() && onDisk == csdTextBeforeUnsavedEdit)
        return unsavedCsdText;

    // Someone else wrote the file since (the code editor): its text is what the panel edits now.
    unsavedCsdText.clear();
    csdTextBeforeUnsavedEdit.clear();
    return onDisk;
}

bool VeltrimPluginAudioProcessorEditor::saveEditedLines (const juce::StringArray& lines, const juce::String& csdTextRead,
                                                         const juce::String& whatNotSaved, bool keepOnFailure)
{
    const auto text = InstrumentFileText::joinLines (lines);
    const auto written = owner.saveCsdText (text);

    if (written.wasOk())
    {
        unsavedCsdText.clear();
        csdTextBeforeUnsavedEdit.clear();
        return true;
    }

    // A moved widget stays where the user put it, and the next press finds it by where it is
    // on the panel: the next change works on this text and writes both.
    if (keepOnFailure)
    {
        if (unsavedCsdText.isEmpty())
            csdTextBeforeUnsavedEdit = csdTextRead;

        unsavedCsdText = text;
    }

    tellFailedWrite (whatNotSaved + ": " + written.getErrorMessage() + "." + (keepOnFailure ? " The panel keeps the change; your next change in edit mode saves it too." : ""));
    return false;
}

void VeltrimPluginAudioProcessorEditor::tellFailedWrite (const juce::String& text)
{
    // A plug-in's host owns the screen: the line goes where the instrument's own messages go.
    const auto wrapper = owner.wrapperType;

    if (wrapper != juce::AudioProcessor::wrapperType_Undefined && wrapper != juce::AudioProcessor::wrapperType_Standalone)
        owner.addConsoleMessage (text);
    else
        showAlert (text, panelLookAndFeel.get());
}

//==============================================================================
bool VeltrimPluginAudioProcessorEditor::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto description = key.getTextDescription();

    for (auto& controlKey : controlKeys)
        if (description == controlKey.description)
            owner.sendActionMessage (controlKey.message);

    if (owner.isLayoutEditing())
        return true;

    if (const auto character = key.getTextCharacter(); character != 0)
        owner.callCsound ([character] (Csound& csound)
                          { csound.KeyPressed ((char) character); });

    for (auto* widget : parameterWidgets)
    {
        if (widget->getDescriptionIndex() >= owner.getInteractiveDescriptionCount())
            break;

        const auto& widgetDescription = owner.getInteractiveDescription (widget->getDescriptionIndex());

        if (widgetDescription.getNumKeys() == 0)
            continue;

        if (widgetDescription.getKey (0).equalsIgnoreCase (description) && key.isCurrentlyDown())
            widget->answerKeyBinding (*this);
    }

    return true;
}

juce::String VeltrimPluginAudioProcessorEditor::makeBoundsText (juce::Rectangle<int> bounds)
{
    return InstrumentFileText::makeBoundsText (bounds);
}
