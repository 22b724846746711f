/*
 * Carries values both ways between the panel's controls, the processor's parameters and Csound.
 * The listener callbacks find their descriptions by component name and write the user's change to
 * the processor. The timer works in the other direction, comparing the processor's values with
 * lastParameterValues, refreshing the layout widgets and mapping MIDI controller messages. Names
 * need not be unique: a slider, combo box or toggle change goes to each description that matches.
 */
#include "VeltrimPluginAudioProcessorEditor.h"

//==============================================================================
void VeltrimPluginAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    auto* parent = slider->getParentComponent();

    if (parent == nullptr)
        return;

    // The description's name sits on the enclosing widget. The inner slider is named after its
    // label text, so looking up its own name could find a wrong description or none.
    const auto widgetName = parent->getName();
    const auto value = (float) slider->getValue();

    for (int i = 0; i < owner.getInteractiveDescriptionCount(); ++i)
    {
        if (owner.getInteractiveDescription (i).getStringAttribute ("name") == widgetName)
        {
            // The begin and end calls must stay paired on the same index around the writes, so
            // that the host sees one complete gesture for the parameter.
            owner.beginParameterChangeGesture (i);
            owner.setParameter (i, value);
            owner.setParameterNotifyingHost (i, value);
            owner.endParameterChangeGesture (i);
        }
    }
}

void VeltrimPluginAudioProcessorEditor::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (! comboBox->isEnabled())
        return;

    const auto selectedIndex = comboBox->getSelectedItemIndex();

    // An index of -1 means that no list entry is chosen, for instance while the box shows only its
    // placeholder text, so there is no item number to store.
    if (selectedIndex < 0)
        return;

    const auto selectedText = comboBox->getItemText (selectedIndex);

    for (int i = 0; i < owner.getInteractiveDescriptionCount(); ++i)
    {
        const auto& description = owner.getInteractiveDescription (i);

        if (! description.getStringAttribute ("name").equalsIgnoreCase (comboBox->getName()))
            continue;

        for (int k = 0; k < description.getNumItems(); ++k)
        {
            if (description.getItem (k).equalsIgnoreCase (selectedText))
            {
                // The box counts entries from 0 and the parameter from 1: picking the third entry
                // gives selectedIndex 2 and stores 3. The number comes from the box; the walk
                // through the description's items only confirms that the chosen text is one of
                // them.
                owner.setParameter (i, (float) (selectedIndex + 1));
                owner.setParameterNotifyingHost (i, (float) (selectedIndex + 1));
            }
        }
    }
}

void VeltrimPluginAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // While the layout is being edited, a click must neither change a value nor open a dialog or
    // popup window.
    if (owner.isLayoutEditing() || ! button->isEnabled())
        return;

    const auto buttonName = button->getName();

    if (dynamic_cast<juce::TextButton*> (button) != nullptr)
    {
        // File buttons hand the chosen file's full path to their string channel.
        for (int j = 0; j < owner.getLayoutDescriptionCount(); ++j)
        {
            const auto& description = owner.getLayoutDescription (j);

            if (description.getStringAttribute ("name") != buttonName || description.getStringAttribute ("type") != "filebutton")
                continue;

            juce::WildcardFileFilter filter ("*.*", {}, "Foo files");
            juce::FileBrowserComponent browser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                                                {}, &filter, nullptr);
            juce::FileChooserDialogBox dialog ("Open some kind of file", "Please choose...",
                                               browser, false, juce::Colours::white);
            dialog.setAlwaysOnTop (true);
            dialog.setColour (juce::FileChooserDialogBox::titleTextColourId, juce::Colours::lime);

            // show() runs the dialog modally and returns false when it is cancelled, which leaves
            // the string channel as it was.
            if (dialog.show())
            {
                const auto path = browser.getSelectedFile (0).getFullPathName();
                const auto channel = description.getStringAttribute ("channel");

                owner.callCsound ([&] (Csound& csound)
                                  { csound.SetChannel (channel.toRawUTF8(), const_cast<char*> (path.toRawUTF8())); });
            }
        }

        for (int w = 0; w < owner.getInteractiveDescriptionCount(); ++w)
        {
            const auto& description = owner.getInteractiveDescription (w);

            if (description.getStringAttribute ("name") == buttonName)
            {
                if (description.getStringAttribute ("type") != "button")
                    continue;

                // Any non-zero value counts as on: 0 becomes 1, while 1 or 0.5 becomes 0. When the
                // button has to be captioned directly, the same number picks the text, item 0 for
                // off and item 1 for on.
                const float newValue = owner.getParameter (w) == 0.0f ? 1.0f : 0.0f;
                owner.setParameter (w, newValue);
                owner.setParameterNotifyingHost (w, newValue);

                // The widget shows the item itself, so that it reports what it shows.
                if (auto* widget = findParameterWidget (w); widget != nullptr && &widget->getControl() == button)
                    widget->setValue (newValue, juce::dontSendNotification);
                else
                    button->setButtonText (description.getItem ((int) newValue));

                button->repaint();

                continue;
            }

            // Launch buttons of popup plants carry the plant's name and their window's index.
            for (int j = 0; j < owner.getLayoutDescriptionCount(); ++j)
            {
                if (owner.getLayoutDescription (j).getStringAttribute ("plant") == buttonName)
                {
                    // The property reads as 0 when the button does not carry it. A null window
                    // entry shows nothing, and either way the first matching plant ends the click.
                    const int windowIndex = button->getProperties().getWithDefault ("index", 0);

                    if (auto* window = plantPopupWindows[windowIndex])
                    {
                        window->setVisible (true);
                        window->setAlwaysOnTop (true);
                        window->toFront (true);
                    }

                    return;
                }
            }
        }

        return;
    }

    if (dynamic_cast<juce::ToggleButton*> (button) != nullptr)
    {
        // A toggle button has already flipped when its click arrives, so its state is the new
        // value and is not inverted as for text buttons.
        const float state = button->getToggleState() ? 1.0f : 0.0f;

        for (int v = 0; v < owner.getInteractiveDescriptionCount(); ++v)
        {
            if (owner.getInteractiveDescription (v).getStringAttribute ("name") == buttonName)
            {
                // Stores the value in the description and queues it for Csound.
                owner.setParameterNotifyingHost (v, state);
            }
        }
    }
}

//==============================================================================
void VeltrimPluginAudioProcessorEditor::timerCallback()
{
    for (int k = 0; k < owner.getXYAutomationCount(); ++k)
        if (auto* automation = owner.getXYAutomation (k))
            automation->update();

    // Processor values to widgets: only widgets whose value changed are touched.
    const int count = juce::jmin (owner.getInteractiveDescriptionCount(), lastParameterValues.size());

    for (auto* widget : parameterWidgets)
    {
        const int i = widget->getDescriptionIndex();

        // Stopping here relies on parameterWidgets being in ascending order of description index.
        // The limit also keeps i inside both the descriptions and lastParameterValues, whose
        // lengths may differ.
        if (i >= count)
            break;

        const float value = owner.getParameter (i);

        if (value == lastParameterValues.getUnchecked (i))
            continue;

        // The value stored is the one the widget reports as shown. Without a report the old entry
        // stays, so the widget is asked again on the next tick as long as the parameter still
        // differs.
        if (const auto shown = widget->followParameter (value))
            lastParameterValues.set (i, *shown);
    }

    // Widgets that show processor state (meters, tables, text output) read it every tick.
    for (auto* widget : layoutWidgets)
        widget->refresh();

    // MIDI controllers: take the controller messages of the latest audio blocks, then map
    // them onto widgets and channels outside the lock.
    juce::MidiBuffer controllers;

    {
        // Copying and clearing belong under one lock: a message added between the two steps by
        // code holding the same lock would otherwise be wiped unread.
        const juce::ScopedLock lock (owner.getCallbackLock());
        controllers = owner.getControllerMidi();
        owner.getControllerMidi().clear();
    }

    for (const auto metadata : controllers)
    {
        const auto message = metadata.getMessage();

        if (! message.isController())
            continue;

        // The search goes on after a match, so one controller can drive several descriptions.
        for (int i = 0; i < owner.getInteractiveDescriptionCount(); ++i)
        {
            const auto& description = owner.getInteractiveDescription (i);

            if (description.getNumberAttribute ("midichan") != (float) message.getChannel() || description.getNumberAttribute ("midictrl") != (float) message.getControllerNumber())
                continue;

            const float minimum = description.getNumberAttribute ("min");
            const float maximum = description.getNumberAttribute ("max");
            // Maps the controller range 0 to 127 linearly onto the description's range. With min
            // 20 and max 220, controller value 0 gives 20, 127 gives 220 and 64 gives about 120.8.
            const float value = minimum + (maximum - minimum) * ((float) message.getControllerValue() / 127.0f);

            if (auto* widget = findParameterWidget (i))
                widget->followController (value);

            // The channel is written even when the description has no parameter widget.
            const auto channel = description.getStringAttribute ("channel");
            owner.callCsound ([&] (Csound& csound)
                              { csound.SetChannel (channel.toRawUTF8(), (double) value); });
        }
    }
}
