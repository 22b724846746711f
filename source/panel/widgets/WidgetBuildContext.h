#pragma once

#include "SnapshotRequest.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class PanelWidget;
class VeltrimPluginAudioProcessor;
class WidgetDescription;

/** What a widget builder gets from the panel besides its description: the processor, the
    panel's listeners and look and feel, and the panel's placement of a new widget.
    Message thread only; valid for the duration of one builder call.
*/
struct WidgetBuildContext
{
    VeltrimPluginAudioProcessor& processor;

    juce::Slider::Listener& sliderListener;
    juce::Button::Listener& buttonListener;
    juce::ComboBox::Listener& comboBoxListener;

    /** Sees mouse events of widgets whose clicks the panel handles too (its add menu). */
    juce::MouseListener& mouseListener;

    juce::LookAndFeel& panelLookAndFeel;

    /** The panel's plainer look and feel, for the parts of widgets that are drawn in it. */
    juce::LookAndFeel& basicLookAndFeel;

    /** Hears the action messages of widgets that speak to the panel. */
    juce::ActionListener& actionListener;

    /** How the bounds of a widget inside a plant are read. */
    enum class PlantBounds
    {
        byRule,      // the panel's one rule for plant children (absolute or fractional bounds)
        alwaysScaled // the numbers as pixels, scaled by the container's "scaleX" and "scaleY"
    };

    /** Gives the new widget its parent and bounds from the description's bounds and plant
        relation; typeText decides plant-relative shaping ("rslider" stays square).
    */
    struct Placement
    {
        std::function<void (PanelWidget& widget, const juce::String& typeText, PlantBounds plantBounds)> function;

        void operator() (PanelWidget& widget, const juce::String& typeText,
                         PlantBounds plantBounds = PlantBounds::byRule) const
        {
            function (widget, typeText, plantBounds);
        }
    };

    Placement place;

    /** Applies a form line to the panel itself: its size, name, colours and author line. */
    std::function<void (const WidgetDescription& form)> applyForm;

    /** The widget already built for a layout description (widgets are built in description
        order, layout descriptions first), or nullptr.
    */
    std::function<PanelWidget* (int layoutIndex)> findLayoutWidget;

    /** Says a line of the program's own in the console once in the panel's life: rebuilding
        the widgets does not say it again.
    */
    std::function<void (const juce::String& text)> tellOnce = {};

    /** Carries out a snapshot selector's request (store or recall a preset). */
    std::function<void (const SnapshotRequest& request)> snapshotRequest = {};

    /** Keeps a popup plant's launch button, shown on the widget panel at its own bounds, and the
        window it opens (the panel's click listener opens the window whose index the button's
        "index" property holds); returns that index.
    */
    std::function<int (std::unique_ptr<juce::Component> launchButton, std::unique_ptr<juce::Component> window)> addPopupPlant = {};

    /** The description's index in its list: for an interactive description, the host parameter
        of the widget's value 0.
    */
    int descriptionIndex = -1;
};
