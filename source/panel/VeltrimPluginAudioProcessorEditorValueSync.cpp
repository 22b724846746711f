#include "VeltrimPluginAudioProcessorEditor.h"
#include "gui/VeltrimGuiHelpers.h"

//==============================================================================
void VeltrimPluginAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    auto* parent = slider->getParentComponent();

    if (parent == nullptr)
        return;

    const auto value = (float) slider->getValue();

    for (const int i : findDescriptionsNamed (parent->getName(), false))
    {
        owner.beginParameterChangeGesture (i);
        owner.setParameter (i, value);
        owner.setParameterNotifyingHost (i, value);
        owner.endParameterChangeGesture (i);
    }
}

juce::Array<int> VeltrimPluginAudioProcessorEditor::findDescriptionsNamed (const juce::String& name, bool ignoringCase)
{
    auto lookUp = [&]
    {
        return ignoringCase ? descriptionLookup.findByNameIgnoringCase (name) : descriptionLookup.findByName (name);
    };

    // One comparison per match tells whether the index still describes the processor's list.
    auto isCurrent = [&] (const juce::Array<int>& found)
    {
        if (descriptionLookup.getNumIndexed() != owner.getInteractiveDescriptionCount())
            return false;

        for (const int i : found)
        {
            const auto described = owner.getInteractiveDescription (i).getStringAttribute ("name");

            if (ignoringCase ? ! described.equalsIgnoreCase (name) : described != name)
                return false;
        }

        return true;
    };

    auto found = lookUp();

    if (! isCurrent (found))
    {
        descriptionLookup.rebuild (owner);
        found = lookUp();
    }

    return found;
}

void VeltrimPluginAudioProcessorEditor::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (! comboBox->isEnabled())
        return;

    const auto selectedIndex = comboBox->getSelectedItemIndex();

    if (selectedIndex < 0)
        return;

    // The list shows the items trimmed.
    const auto selectedText = comboBox->getItemText (selectedIndex).trim();

    for (const int i : findDescriptionsNamed (comboBox->getName(), true))
    {
        const auto& description = owner.getInteractiveDescription (i);

        for (int k = 0; k < description.getNumItems(); ++k)
        {
            if (description.getItem (k).trim().equalsIgnoreCase (selectedText))
            {
                owner.setParameter (i, (float) (selectedIndex + 1));
                owner.setParameterNotifyingHost (i, (float) (selectedIndex + 1));
            }
        }
    }
}

void VeltrimPluginAudioProcessorEditor::buttonClicked (juce::Button* button)
{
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

            // The filter and the browser must outlive the dialog, which refers to them; inside a
            // plug-in all three wait together for the answer.
            struct FileChooserBox
            {
                FileChooserBox()
                    : filter ("*.*", {}, "Foo files"),
                      browser (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                               {}, &filter, nullptr),
                      dialog ("Open some kind of file", "Please choose...", browser, false, juce::Colours::white)
                {
                }

                juce::WildcardFileFilter filter;
                juce::FileBrowserComponent browser;
                juce::FileChooserDialogBox dialog;
            };

            auto chooser = std::make_shared<FileChooserBox>();
            chooser->dialog.setAlwaysOnTop (true);
            chooser->dialog.setColour (juce::FileChooserDialogBox::titleTextColourId, juce::Colours::lime);
            chooser->dialog.centreWithDefaultSize (nullptr);
            chooser->dialog.toFront (true);

            runBox (
                chooser->dialog,
                [safeThis = juce::Component::SafePointer<VeltrimPluginAudioProcessorEditor> (this),
                 browser = &chooser->browser,
                 channel = description.getStringAttribute ("channel")] (int result)
                {
                    // The browser lives as long as the box that calls back; the panel may not.
                    if (result != 0 && safeThis != nullptr)
                        safeThis->owner.setFileChannelText (channel, browser->getSelectedFile (0).getFullPathName());
                },
                chooser);
        }

        bool servedAsWidget = false;

        for (int w = 0; w < owner.getInteractiveDescriptionCount(); ++w)
        {
            const auto& description = owner.getInteractiveDescription (w);

            if (description.getStringAttribute ("name") == buttonName)
            {
                servedAsWidget = true;

                if (description.getStringAttribute ("type") != "button")
                    continue;

                const float newValue = owner.getParameter (w) == 0.0f ? 1.0f : 0.0f;
                owner.setParameter (w, newValue);
                owner.setParameterNotifyingHost (w, newValue);

                // The widget shows the item itself, so that it reports what it shows.
                if (auto* widget = findParameterWidget (w); widget != nullptr && &widget->getControl() == button)
                    widget->setValue (newValue, juce::dontSendNotification);
                else
                    button->setButtonText (description.getItem ((int) newValue));

                button->repaint();
            }
        }

        // Launch buttons of popup plants carry the plant's name and their window's index; they
        // open their window whether or not the instrument has interactive widgets.
        if (servedAsWidget)
            return;

        for (int j = 0; j < owner.getLayoutDescriptionCount(); ++j)
        {
            if (owner.getLayoutDescription (j).getStringAttribute ("plant") == buttonName)
            {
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

        return;
    }

    if (dynamic_cast<juce::ToggleButton*> (button) != nullptr)
    {
        const float state = button->getToggleState() ? 1.0f : 0.0f;

        // Stores the value in each description and queues it for Csound.
        for (const int v : findDescriptionsNamed (buttonName, false))
            owner.setParameterNotifyingHost (v, state);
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
        const int first = widget->getDescriptionIndex();

        if (first >= count)
            break;

        // A widget of several values shows those of its description and of the ones after it.
        const int numValues = juce::jmin (widget->getNumValues(), (int) PanelWidget::maxValues);

        if (numValues <= 0 || first + numValues > count)
            continue;

        float values[PanelWidget::maxValues];
        bool changed = false;

        for (int k = 0; k < numValues; ++k)
        {
            values[k] = owner.getParameter (first + k);
            changed = changed || values[k] != lastParameterValues.getUnchecked (first + k);
        }

        if (changed && widget->followParameters (values))
            for (int k = 0; k < numValues; ++k)
                lastParameterValues.set (first + k, values[k]);
    }

    // Widgets that show processor state (meters, tables, text output) read it every tick.
    for (auto* widget : layoutWidgets)
        widget->refresh();

    // MIDI controllers: take the controller messages of the latest audio blocks, then map
    // them onto widgets and channels outside the lock.
    juce::MidiBuffer controllers;

    {
        const juce::ScopedLock lock (owner.getCallbackLock());
        controllers = owner.getControllerMidi();
        owner.getControllerMidi().clear();
    }

    for (const auto metadata : controllers)
    {
        const auto message = metadata.getMessage();

        if (! message.isController())
            continue;

        for (int i = 0; i < owner.getInteractiveDescriptionCount(); ++i)
        {
            const auto& description = owner.getInteractiveDescription (i);

            if (description.getNumberAttribute ("midichan") != (float) message.getChannel() || description.getNumberAttribute ("midictrl") != (float) message.getControllerNumber())
                continue;

            const float minimum = description.getNumberAttribute ("min");
            const float maximum = description.getNumberAttribute ("max");
            const float value = minimum + (maximum - minimum) * ((float) message.getControllerValue() / 127.0f);

            if (auto* widget = findParameterWidget (i))
                widget->followController (value);

            const auto channel = description.getStringAttribute ("channel");
            owner.callCsound ([&] (Csound& csound)
                              { csound.SetChannel (channel.toRawUTF8(), (double) value); });
        }
    }
}
