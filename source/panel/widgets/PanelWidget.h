#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

/** What every widget of the instrument panel offers the panel. A widget is built from one
    widget description (see WidgetRegistry) and remembers which description that was, so the
    panel finds widgets by description index; the panel's timer, its MIDI controller mapping,
    its key bindings and its tests work through this interface, whatever the widget's type.

    The defaults suit widgets that carry no value. Message thread only.
*/
class PanelWidget
{
public:
    /** The description list a widget was built from. */
    enum class DescriptionList
    {
        layout,
        interactive
    };

    virtual ~PanelWidget() = default;

    /** The component the panel places, owns and deletes through this interface. */
    virtual juce::Component& getComponent() noexcept = 0;

    /** The JUCE control the user works; it carries the name by which the panel's listeners find
        the description. The widget's own component when it has no inner control.
    */
    virtual juce::Component& getControl() noexcept { return getComponent(); }

    DescriptionList getDescriptionList() const noexcept { return descriptionList; }
    int getDescriptionIndex() const noexcept { return descriptionIndex; }

    /** Set once by the panel, right after the widget is built. */
    void setDescriptionIndex (DescriptionList list, int index) noexcept
    {
        descriptionList = list;
        descriptionIndex = index;
    }

    //==============================================================================
    /** The value the widget shows, in its description's units (a slider's value, a button's
        item number, 0 or 1 for a check box, a combo box's item number). 0 without a value.
    */
    virtual float getValue() const { return 0.0f; }

    /** Shows the value. With a notification the widget tells its listeners (the panel) as a
        user's change would, where its control reports such changes.
    */
    virtual void setValue (float value, juce::NotificationType notification)
    {
        juce::ignoreUnused (value, notification);
    }

    /** The panel's timer found a new value in the widget's host parameter. The widget shows it
        and returns the value that the panel records as the one last shown; nothing when the
        widget does not follow processor values (the record then stays as it was).
    */
    virtual std::optional<float> followParameter (float value)
    {
        juce::ignoreUnused (value);
        return {};
    }

    /** A snapshot recalled a value for the widget's channel. Sliders show it without telling
        the panel, check boxes with a click's notification; other widgets wait for the panel's
        timer, which follows the recalled parameter.
    */
    virtual void recallSnapshotValue (float value) { juce::ignoreUnused (value); }

    //==============================================================================
    // Widgets with more than one value (an XY pad's X and Y). Value k belongs to interactive
    // description (description index + k), each its own host parameter; value 0 is the one that
    // getValue, setValue and followParameter speak of.

    /** The most values a widget shows. */
    static constexpr int maxValues = 2;

    /** How many values the widget shows (at most maxValues): 1 for most widgets; 0 for a
        widget that stands in for a description whose value another widget shows.
    */
    virtual int getNumValues() const { return 1; }

    /** Value k (below getNumValues), as getValue gives value 0. */
    virtual float getValueAt (int k) const { return k == 0 ? getValue() : 0.0f; }

    /** Shows value k (below getNumValues), as setValue shows value 0. */
    virtual void setValueAt (int k, float value, juce::NotificationType notification)
    {
        if (k == 0)
            setValue (value, notification);
    }

    /** The panel's timer found a new value in at least one of the widget's host parameters:
        values[k] is the processor's value of value k, for every k below getNumValues. The
        widget shows them and leaves in values what the panel records as last shown; it returns
        false when it does not follow them (the records then stay as they were). One value
        goes to followParameter.
    */
    virtual bool followParameters (float* values)
    {
        if (const auto shown = followParameter (values[0]))
        {
            values[0] = *shown;
            return true;
        }

        return false;
    }

    /** A MIDI controller mapped onto the widget, already scaled into the description's range:
        shown without notification.
    */
    virtual void followController (float value) { juce::ignoreUnused (value); }

    /** The first key of the widget's key binding is down (outside edit mode): the widget acts
        as clicked, telling the click listener. Returns false when the widget has no binding.
    */
    virtual bool answerKeyBinding (juce::Button::Listener& clickListener)
    {
        juce::ignoreUnused (clickListener);
        return false;
    }

    /** The function-table statements the widget wants Csound to load (a directory list's
        banks); the panel hands new ones to the processor when asked to update the tables.
    */
    virtual juce::StringArray getFunctionTableStatements() const { return {}; }

    /** Every tick of the panel's timer: widgets that show processor state read it here. */
    virtual void refresh() {}

    /** True for a widget that takes the keyboard focus while a key is down and the mouse is
        over the panel (an on-screen keyboard playing from the computer keys).
    */
    virtual bool takesFocusForKeys() const { return false; }

    /** True for a container that holds the widgets of its plant (a group box, an image): the
        panel places them inside it, whatever the container is named.
    */
    virtual bool holdsPlant() const { return false; }

private:
    DescriptionList descriptionList = DescriptionList::layout;
    int descriptionIndex = -1;
};
