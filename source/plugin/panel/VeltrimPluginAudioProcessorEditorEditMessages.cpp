#include "VeltrimPluginAudioProcessorEditor.h"

#include "plugin/panel/InstrumentFileText.h"

namespace
{
    const juce::String panelMessage ("Message sent from VeltrimMainPanel");

    /** The text between the two positions of a message, as the widgets' messages are cut:
        a missing start delimiter counts as position -1, an end before the start gives "".
    */
    juce::String messagePart (const juce::String& message, int startDelimiter, int endDelimiter)
    {
        const auto start = startDelimiter + 1;
        return endDelimiter < start ? juce::String() : message.substring (start, endDelimiter);
    }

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
        const auto csdText = owner.loadCsdText();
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

            if (lines != before)
                owner.saveCsdText (InstrumentFileText::joinLines (lines));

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

            owner.saveCsdText (InstrumentFileText::joinLines (lines));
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

    const auto bar = message.indexOf ("|");
    const auto colon = message.indexOf (":");
    const auto semicolon = message.indexOf (";");
    const auto question = message.indexOf ("?");

    const auto type = messagePart (message, bar, colon);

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
    else if (type.equalsIgnoreCase ("snapshot"))
    {
        const auto name = messagePart (message, -1, bar);
        const auto command = messagePart (message, colon, semicolon);
        const auto text = messagePart (message, semicolon, question);
        const auto argument = message.substring (question + 1, 100).getIntValue();
        handleSnapshotCommand (name, command, text, argument);
    }

    // Anything else (the panel's own messages to the main window coming back through the
    // processor, pattern-matrix messages) is not for the panel.
}

//==============================================================================
void VeltrimPluginAudioProcessorEditor::insertBeforeSectionEnd (const juce::String& text)
{
    const auto csdText = owner.loadCsdText();

    if (csdText.isEmpty())
        return;

    auto lines = InstrumentSection::splitLines (csdText);
    const auto index = InstrumentFileText::insertBeforeSectionEnd (lines, text);

    if (index >= 0)
    {
        owner.setInsertedLineIndex (index);
        owner.saveCsdText (InstrumentFileText::joinLines (lines));
    }

    owner.setLayoutEditing (true);

    // The XY pads get new automations when the widgets are rebuilt.
    owner.clearXYAutomations();
    owner.setXYAutomationsBuilt (false);
    owner.sendActionMessage ("GUI Updated, controls added");
}

void VeltrimPluginAudioProcessorEditor::writeFormSizeToFile()
{
    const auto csdText = owner.loadCsdText();

    if (csdText.isEmpty())
        return;

    auto lines = InstrumentSection::splitLines (csdText);

    if (InstrumentFileText::writeFormSize (lines, getWidth(), getHeight()))
        owner.saveCsdText (InstrumentFileText::joinLines (lines));

    owner.sendActionMessage ("GUI Update");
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
