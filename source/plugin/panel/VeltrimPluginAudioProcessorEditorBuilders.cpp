/*
 * Turns one widget description at a time into a live JUCE widget: each builder constructs it from
 * the description's attributes, hands it to an owning array, places it, applies the starting value
 * and connects the panel as a listener. Builders of interactive widgets also append the starting
 * value to lastParameterValues, one entry per widget, and the timer later compares the processor's
 * values with those entries. The keyboard goes to the layout widgets instead and has no such
 * entry. Both arrays grow at the end here, so the order of the calls decides which index a widget
 * gets.
 */
#include "VeltrimPluginAudioProcessorEditor.h"
#include "plugin/widgets/VeltrimSlider.h"
#include "plugin/widgets/VeltrimButton.h"
#include "plugin/widgets/VeltrimCheckbox.h"
#include "plugin/widgets/VeltrimComboBox.h"

//==============================================================================
void VeltrimPluginAudioProcessorEditor::buildSlider (WidgetDescription& description)
{
    auto* widget = new VeltrimSlider (description.getStringAttribute ("name"),
                                      description.getStringAttribute ("text"),
                                      description.getStringAttribute ("caption"),
                                      description.getStringAttribute ("kind"),
                                      description.getColourAttribute ("colour"),
                                      description.getColourAttribute ("fontcolour"),
                                      (int) description.getNumberAttribute ("textbox"),
                                      description.getColourAttribute ("tracker"),
                                      (int) description.getNumberAttribute ("decimalPlaces"));
    // The array owns the widget from here on. The index is the position it received, which is why
    // it is added before it is placed.
    parameterWidgets.add (widget);
    const int index = parameterWidgets.size() - 1;

    placeWidget (widget, description, description.getStringAttribute ("type"), index, true);

    // The range comes from the file: a slider needs a rising range, a non-negative step and a
    // positive skew, or its value mapping divides by zero.
    const double minimum = description.getNumberAttribute ("min");
    double maximum = description.getNumberAttribute ("max");
    // A negative step becomes 0, which JUCE takes as a slider without steps.
    const double interval = juce::jmax (0.0, (double) description.getNumberAttribute ("sliderIncr"));
    double skew = description.getNumberAttribute ("sliderSkew");

    // The negated comparison catches a NaN maximum as well as an equal or reversed range: min 5
    // with max 5 gives 5 to 6, and min 10 with max 2 gives 10 to 11.
    if (! (maximum > minimum))
        maximum = minimum + 1.0;

    if (! (skew > 0.0))
        skew = 1.0;

    // setRange keeps the skew set here. The range must be in place before the value, because
    // setValue clamps to the current range: a slider still at 0 to 10 would cut a start of 50 to
    // 10.
    widget->slider->setSkewFactor (skew);
    widget->slider->setRange (minimum, maximum, interval);
    widget->slider->setValue (description.getNumberAttribute ("value"), juce::sendNotificationAsync);
    widget->updateTextBox();

    lastParameterValues.add (description.getNumberAttribute ("value"));
    // Adding the listener after setValue is early enough, because the asynchronous notification is
    // delivered later from the message loop. If the start value moves the slider,
    // sliderValueChanged still hears of it.
    widget->slider->addListener (this);
}

void VeltrimPluginAudioProcessorEditor::buildKeyboard (WidgetDescription& description)
{
    auto* keyboard = new juce::MidiKeyboardComponent (owner.getKeyboardState(),
                                                      juce::MidiKeyboardComponent::horizontalKeyboard);
    layoutWidgets.add (keyboard);
    const int index = layoutWidgets.size() - 1;

    placeWidget (keyboard, description, {}, index, false);

    // The key number is limited to the MIDI range, so a value of 200 asks for key 127 and -5 for
    // key 0.
    keyboard->setLowestVisibleKey (juce::jlimit (0, 127, (int) description.getNumberAttribute ("value")));
    keyboard->getProperties().set ("plant", description.getStringAttribute ("plant"));
    keyboard->setWantsKeyboardFocus (true);
    keyboard->setAlwaysOnTop (true);
    // With false, the panel receives mouse events of the keyboard itself but not those of its
    // child components.
    keyboard->addMouseListener (this, false);
    keyboard->setName ("midiKeyboard");
}

//==============================================================================
void VeltrimPluginAudioProcessorEditor::buildButton (WidgetDescription& description)
{
    const float value = description.getNumberAttribute ("value");

    // The item at the whole part of the value is passed as the starting text: a value of 1 picks
    // item 1, the second in the list.
    auto* widget = new VeltrimButton (description.getStringAttribute ("name"),
                                      description.getStringAttribute ("caption"),
                                      description.getItem ((int) value),
                                      description.getColourAttribute ("colour"),
                                      description.getColourAttribute ("fontcolour"));
    parameterWidgets.add (widget);
    placeWidget (widget, description, {}, parameterWidgets.size() - 1, true);

    widget->button->addListener (this);
    widget->button->setWantsKeyboardFocus (true);

    lastParameterValues.add (value);
}

void VeltrimPluginAudioProcessorEditor::buildCheckbox (WidgetDescription& description)
{
    const bool isRect = description.getStringAttribute ("shape").equalsIgnoreCase ("square");

    auto* widget = new VeltrimCheckbox (description.getStringAttribute ("name"),
                                        description.getStringAttribute ("caption"),
                                        description.getItem (0),
                                        description.getColourAttribute ("colour"),
                                        description.getColourAttribute ("fontcolour"),
                                        isRect);
    parameterWidgets.add (widget);
    placeWidget (widget, description, {}, parameterWidgets.size() - 1, true);

    // This must come before setToggleState below, whose click is sent during the call and would
    // otherwise be missed. Only a value of exactly 1 asks for the on state, and a box that is
    // already off sends no click for 0.
    widget->toggle->addListener (this);

    if (description.getNumItems() > 0)
        widget->toggle->setButtonText (description.getItem (0));

    // A box that starts on tells the processor at once, through the click listener.
    widget->toggle->setToggleState (description.getNumberAttribute ("value") == 1.0f, juce::sendNotification);
    widget->toggle->setWantsKeyboardFocus (true);

    lastParameterValues.add (description.getNumberAttribute ("value"));
}

void VeltrimPluginAudioProcessorEditor::buildComboBox (WidgetDescription& description)
{
    auto* widget = new VeltrimComboBox (description.getStringAttribute ("name"),
                                        description.getStringAttribute ("caption"),
                                        description.getItem (0),
                                        description.getColourAttribute ("colour"),
                                        description.getColourAttribute ("fontcolour"));
    parameterWidgets.add (widget);
    placeWidget (widget, description, {}, parameterWidgets.size() - 1, true);

    const auto fileType = description.getStringAttribute ("fileType");

    if (fileType.isEmpty())
    {
        // Ids start at 1 because JUCE reserves 0 for no selection, so a description value of 1
        // selects item 0.
        for (int k = 0; k < description.getNumItems(); ++k)
            widget->combo->addItem (description.getItem (k), k + 1);
    }
    else
    {
        const auto workingDir = description.getStringAttribute ("workingDir");
        // A relative folder is taken from the instrument's own folder.
        const auto instrumentFolder = owner.getCsdFile().getParentDirectory();
        // getChildFile returns an absolute path as it is, so workingDir may also name a folder
        // outside the instrument's own.
        const auto folder = workingDir.isNotEmpty() ? instrumentFolder.getChildFile (workingDir)
                                                    : instrumentFolder;

        // Subfolders are not searched; fileType serves as the wildcard pattern.
        auto files = folder.findChildFiles (juce::File::findFiles, false, fileType);

        // The file system's order differs between machines: list the files by name.
        std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
        {
            // Natural order compares runs of digits as numbers, so tone2.wav comes before
            // tone10.wav. The ids below follow this order, so a value names a position in the
            // sorted list, and adding or removing a file can change what it selects.
            return a.getFileName().compareNatural (b.getFileName()) < 0;
        });

        for (int k = 0; k < files.size(); ++k)
            widget->combo->addItem (juce::String (k + 1) + ": " + files[k].getFileName(), k + 1);
    }

    panelLookAndFeel->setColour (juce::ComboBox::textColourId,
                                 juce::Colour::fromString (description.getColourAttribute ("fontcolour")));

    // The items must be in the box before this call: an id without an item leaves nothing
    // selected, and comboBoxChanged then returns early. The change is sent later, so the listener
    // added below still receives it.
    widget->combo->setSelectedId ((int) description.getNumberAttribute ("value"), juce::sendNotificationAsync);
    widget->setName (description.getStringAttribute ("name"));
    widget->combo->addListener (this);

    lastParameterValues.add (description.getNumberAttribute ("value"));
}
