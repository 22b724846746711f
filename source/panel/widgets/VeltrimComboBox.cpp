/*
 * Fills a drop-down list either from the description's items or from the files of a folder, and
 * treats the 1-based item number as the value. The build step must fill the list before it selects
 * the starting item, because a selection is looked up among the items present. After that setValue
 * selects whatever number it is given, while followParameter first checks that the number exists.
 */
#include "VeltrimComboBox.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

VeltrimComboBox::VeltrimComboBox (const juce::String& name, const juce::String& caption,
                                  const juce::String& text, const juce::String& colour,
                                  const juce::String& fontColour)
    : CaptionedWidget (name)
{
    combo = std::make_unique<juce::ComboBox> (name);
    // Added before the combo box and not made visible at this point, so the frame lies behind the
    // list.
    addChildComponent (groupbox.get());
    addAndMakeVisible (combo.get());

    combo->getProperties().set ("colour", colour);
    combo->getProperties().set ("fontcolour", fontColour);

    const auto boxColour = juce::Colour::fromString (colour);
    groupbox->setColour (juce::GroupComponent::outlineColourId, boxColour);
    groupbox->setColour (juce::GroupComponent::textColourId, boxColour);

    if (caption.isNotEmpty())
        showCaption (caption, 10, 35, -20, -45);

    combo->setEditableText (false);
    combo->setJustificationType (juce::Justification::centredLeft);
    // The build step passes the first item's text here, so that text also appears while no item is
    // selected.
    combo->setTextWhenNothingSelected (text);
}

VeltrimComboBox::~VeltrimComboBox() = default;

std::unique_ptr<PanelWidget> VeltrimComboBox::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto widget = std::make_unique<VeltrimComboBox> (description.getStringAttribute ("name"),
                                                     description.getStringAttribute ("caption"),
                                                     description.getItem (0),
                                                     description.getColourAttribute ("colour"),
                                                     description.getColourAttribute ("fontcolour"));
    context.place (*widget, {});

    const auto fileType = description.getStringAttribute ("fileType");

    // The file pattern alone decides the source: with one given, the items serve only for the text
    // shown when nothing is selected.
    if (fileType.isEmpty())
    {
        // items("Warm", "Bright") holds " Bright": the list shows each item trimmed, as the
        // rest of the program compares them; item k stays item number k + 1.
        for (int k = 0; k < description.getNumItems(); ++k)
            widget->combo->addItem (description.getItem (k).trim(), k + 1);
    }
    else
    {
        const auto workingDir = description.getStringAttribute ("workingDir");
        // A relative folder is taken from the instrument's own folder.
        const auto instrumentFolder = context.processor.getCsdFile().getParentDirectory();
        const auto folder = workingDir.isNotEmpty() ? instrumentFolder.getChildFile (workingDir)
                                                    : instrumentFolder;

        // Looks only in the folder itself, not in its subfolders.
        auto files = folder.findChildFiles (juce::File::findFiles, false, fileType);

        // The file system's order differs between machines: list the files by name.
        std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
                   { return a.getFileName().compareNatural (b.getFileName()) < 0; });

        // The id is the place in the sorted list, starting at 1 because JUCE reserves 0 for no
        // selection. Natural order puts "pad2.wav" before "pad10.wav", so they become "1:
        // pad2.wav" and "2: pad10.wav". Adding or removing a file can therefore change which file
        // a stored number means.
        for (int k = 0; k < files.size(); ++k)
            widget->combo->addItem (juce::String (k + 1) + ": " + files[k].getFileName(), k + 1);
    }

    // Shared by every combo box of the panel: the one built last decides the text colour.
    context.panelLookAndFeel.setColour (juce::ComboBox::textColourId,
                                        juce::Colour::fromString (description.getColourAttribute ("fontcolour")));

    // The notification has to be asynchronous: the listener is attached two lines further down,
    // and a synchronous one would go out before it is there. The message is delivered only once
    // control is back in the message loop.
    widget->combo->setSelectedId ((int) description.getNumberAttribute ("value"), juce::sendNotificationAsync);
    widget->setName (description.getStringAttribute ("name"));
    widget->combo->addListener (&context.comboBoxListener);
    return widget;
}

void VeltrimComboBox::setValue (float value, juce::NotificationType notification)
{
    // A number without an item clears the selection, after which getValue gives 0.
    combo->setSelectedId ((int) value, notification);
}

std::optional<float> VeltrimComboBox::followParameter (float value)
{
    const auto itemNumber = truncateToInt (value);

    // Without this check an unknown number would clear the box, since setSelectedId accepts ids
    // that no item has.
    if (combo->indexOfItemId (itemNumber) >= 0)
        combo->setSelectedId (itemNumber, juce::dontSendNotification);

    // The value goes back untruncated, even when no item matched: 2.7 selects item 2 and returns
    // 2.7.
    return value;
}
