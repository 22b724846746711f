#pragma once

#include "gui/VeltrimGuiHelpers.h"

class VeltrimMainPanel;

/** A translucent rectangle lying over one widget in edit mode. Dragging it moves the widget,
    dragging its border resizes it, and a right click offers "Delete" and "Add to repository".
    It never touches the instrument file: it records the result in the widget panel and sends
    the panel's edit-mode messages. Message thread only.
*/
class ChildAlias : public juce::Component,
                   public VeltrimUtils
{
public:
    ChildAlias (juce::Component* targetWidget, const juce::String& typeName, int index);
    ~ChildAlias() override;

    /** The widget, or nullptr once it has been deleted. */
    juce::Component* getTarget();

    /** Takes the widget's bounds (while it exists). */
    void followTarget();

    /** Gives the widget the alias's bounds, rescaling its children after a resize, and tells
        the widget panel.
    */
    void pushBoundsToTarget();

    /** Keeps further resizing inside the overlay. */
    virtual void refreshResizeLimits();

    /** Hooks for derived aliases: every press, and every release after a press. */
    virtual void aliasSelected();
    virtual void aliasReleased();

    /** Acts on a choice of the alias menu: 2 "Delete", 1 "Add to repository", else nothing. */
    void handleMenuResult (int result);

    /** Offers the widget (or its plant) to the repository under the name: asks before it
        overwrites a plant file of that name, and only the "Yes" button goes ahead. Inside a
        plug-in the question is answered later, through the message loop.
    */
    void addToRepository (const juce::String& plantName);

    int getIndex() const noexcept { return index; }
    juce::String getTypeName() const { return typeName; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    VeltrimMainPanel* getWidgetPanel();
    juce::Rectangle<int> getBoundsLessPlantOffsets() const;
    bool isContainer() const;
    void keepContainersBehind (juce::Component& component);
    void sendPanelMessage (const juce::String& message);
    /** Asks for the plant's name in a dialog that Escape ends, then hands the name on. */
    void askForPlantName (std::function<void (const juce::String& name)> onName);
    void showAliasMenu();

    int index = 0;
    juce::Array<juce::Rectangle<int>> childStartBounds;
    juce::String typeName;
    std::unique_ptr<juce::ComponentBoundsConstrainer> dragConstrainer;
    juce::ComponentDragger dragger;
    juce::Component::SafePointer<juce::Component> target;
    bool isHovered = false, isSelected = false;
    juce::Rectangle<int> startBounds;
    std::unique_ptr<juce::ComponentBoundsConstrainer> resizeConstrainer;
    std::unique_ptr<juce::ResizableBorderComponent> resizer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChildAlias)
};

/** The "Veltrim Message" question with the buttons "Yes" (0) and "No" (1); a box closed
    without either button gives -1, so callers never take it for an answer. The answer reaches
    onAnswer at once in the standalone program, through the message loop inside a plug-in.
    Message thread.
*/
void askYesNo (const juce::String& message, juce::LookAndFeel* lookAndFeel, std::function<void (int answer)> onAnswer);
