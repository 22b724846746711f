/*
 * Moves and resizes a widget by way of a rectangle laid over it. A press records the starting
 * bounds of the alias and of the widget's children, drags and border resizes copy the alias's
 * bounds to the widget through pushBoundsToTarget, and the release pushes once more. Results go
 * into the fields of the main panel that is the widget's parent, and a text message tells its
 * listeners about them. The widget is held by a safe pointer, since it may be deleted while the
 * alias lives. The right-click menu leads to deletion or, through a name dialog, to the
 * repository.
 */
#include "ChildAlias.h"

#include "engine/files/PlantFile.h"
#include "engine/files/PlantRepository.h"
#include "engine/VeltrimSettings.h"
#include "ComponentLayoutEditor.h"
#include "VeltrimMainPanel.h"
#include "panel/lookandfeel/VeltrimLookAndFeel.h"

namespace
{
    const juce::String panelMessage ("Message sent from VeltrimMainPanel");

    // Gives an empty string when there are no shared settings; addToRepository then skips its
    // search of the folder.
    juce::String readPlantFolder()
    {
        if (auto* store = VeltrimSettings::getSharedAppProperties())
            return readStringSetting (*store, SettingsKeys::plantFileDir);

        return {};
    }
}

//==============================================================================
void askYesNo (const juce::String& message, juce::LookAndFeel* lookAndFeel, std::function<void (int answer)> onAnswer)
{
    showModalBox ("Veltrim Message", message, { "Yes", "No" }, lookAndFeel,
                  [onAnswer = std::move (onAnswer)] (int result)
                  {
                      // The box counts its buttons from 1, the callers from 0: "Yes" arrives as 1
                      // and becomes 0, "No" arrives as 2 and becomes 1, and any other result
                      // becomes -1.
                      if (onAnswer)
                          onAnswer (result == 1 ? 0 : (result == 2 ? 1 : -1));
                  });
}

//==============================================================================
ChildAlias::ChildAlias (juce::Component* targetWidget, const juce::String& aliasTypeName, int aliasIndex)
    : index (aliasIndex),
      typeName (aliasTypeName),
      target (targetWidget)
{
    resizeConstrainer = std::make_unique<juce::ComponentBoundsConstrainer>();

    // The lower limit is taken once, from the size at creation: a widget of 100 x 40 can be shrunk
    // to 50 x 20.
    if (targetWidget != nullptr)
        resizeConstrainer->setMinimumSize (targetWidget->getWidth() / 2, targetWidget->getHeight() / 2);

    // The border keeps plain pointers to the alias and the constrainer. The constrainer is
    // declared before it in the class, so the border is destroyed first.
    resizer = std::make_unique<juce::ResizableBorderComponent> (this, resizeConstrainer.get());
    addAndMakeVisible (resizer.get(), -1);

    // Presses on the border resize through the border component, but the alias still has to
    // record them, so it listens to the border's mouse events too.
    resizer->addMouseListener (this, false);

    dragConstrainer = std::make_unique<juce::ComponentBoundsConstrainer>();

    // Setting the bounds calls resized(), which uses the border component, so this has to come
    // after the border has been made.
    followTarget();
    setRepaintsOnMouseActivity (true);
}

ChildAlias::~ChildAlias()
{
    resizer->removeMouseListener (this);
}

juce::Component* ChildAlias::getTarget()
{
    return target.getComponent();
}

void ChildAlias::followTarget()
{
    if (target != nullptr)
        setBounds (target->getBounds());
}

// Returns nullptr when the widget is gone or its parent is another kind of component, so callers
// test the result.
VeltrimMainPanel* ChildAlias::getWidgetPanel()
{
    if (target == nullptr)
        return nullptr;

    return dynamic_cast<VeltrimMainPanel*> (target->getParentComponent());
}

// The offsets are the properties that the overlay copies from the widget when it makes the alias.
// An alias at (130, 90) with offsets 100 and 50 gives the position (30, 40); the size is
// unchanged.
juce::Rectangle<int> ChildAlias::getBoundsLessPlantOffsets() const
{
    const auto plantX = (int) getProperties().getWithDefault ("plantX", 0);
    const auto plantY = (int) getProperties().getWithDefault ("plantY", 0);
    return { getX() - plantX, getY() - plantY, getWidth(), getHeight() };
}

// The type name comes from typeid, whose text depends on the compiler, for example "class
// VeltrimGroupbox" or "15VeltrimGroupbox". That is why the name is searched for and not compared
// whole.
bool ChildAlias::isContainer() const
{
    return typeName.containsIgnoreCase ("VeltrimGroupbox") || typeName.containsIgnoreCase ("VeltrimImage");
}

void ChildAlias::keepContainersBehind (juce::Component& component)
{
    // Containers stay behind the widgets lying over them, so that those remain reachable.
    if (isContainer())
        component.toBack();
    else
        component.toFront (false);
}

// The text carries no index or bounds. Listeners read those from the panel, and they are called
// later through the message loop, so they see the panel's fields as they are by then.
void ChildAlias::sendPanelMessage (const juce::String& message)
{
    if (auto* panel = getWidgetPanel())
        panel->sendActionMessage (message);
}

//==============================================================================
void ChildAlias::pushBoundsToTarget()
{
    if (target == nullptr)
        return;

    auto* panel = getWidgetPanel();

    if (panel != nullptr)
    {
        // Emptied on each push, so that a move does not leave the child bounds of an earlier
        // resize behind.
        panel->resizedChildBounds.clear();
        panel->pressChildBounds.clear();
    }

    keepContainersBehind (*target);

    // An unmoved top-left corner means a resize from the right or bottom border (or a press
    // without movement): the widget's children then scale with it. The factors use the size
    // set by the previous push, so the push on release gives the children their final scale.
    if (target->getPosition() == startBounds.getPosition())
    {
        // With a start width of 100 and a width of 150 from the previous push, scaleX is 1.5, and
        // a child that started at x 10 with width 20 goes to x 15 with width 30. A start size of
        // zero gives the factor 1.
        const auto scaleX = (float) (startBounds.getWidth() > 0 ? (double) target->getWidth() / startBounds.getWidth() : 1.0);
        const auto scaleY = (float) (startBounds.getHeight() > 0 ? (double) target->getHeight() / startBounds.getHeight() : 1.0);
        // The smaller count guards against children added or removed since the press. Before any
        // press the list is empty and nothing is scaled.
        const auto count = juce::jmin (target->getNumChildComponents(), childStartBounds.size());

        for (int i = 0; i < count; ++i)
        {
            const auto start = childStartBounds.getReference (i);
            auto* child = target->getChildComponent (i);

            // Scaling starts from the bounds at the press, not the current ones, so the rounding
            // of many small steps does not add up.
            child->setBounds ((int) ((float) start.getX() * scaleX), (int) ((float) start.getY() * scaleY),
                              (int) ((float) start.getWidth() * scaleX), (int) ((float) start.getHeight() * scaleY));

            if (panel != nullptr)
            {
                panel->resizedChildBounds.add (child->getBounds());
                panel->pressChildBounds.add (start);
            }
        }
    }

    sendPanelMessage (panelMessage);
    // This has to follow the scaling above, which compares the widget's old position with the
    // press.
    target->setBounds (getBounds());
    refreshResizeLimits();
}

void ChildAlias::refreshResizeLimits()
{
    if (target == nullptr)
        return;

    // An on-screen amount at least as large as the component allows no part of it past the edge.
    // The sum of both heights is never below the alias's own, and after a push it is twice that,
    // which leaves room for the next step to grow.
    const auto vertical = getHeight() + target->getHeight();
    const auto horizontal = getWidth() + target->getWidth();
    resizeConstrainer->setMinimumOnscreenAmounts (vertical, horizontal, vertical, horizontal);
}

// Called once startBounds is set, but before the children's bounds and the panel's fields are
// written, so an override still finds the values of the previous press there.
void ChildAlias::aliasSelected()
{
}

// Called before the final push of a release, so the panel's currentBounds and the widget may still
// hold earlier values.
void ChildAlias::aliasReleased()
{
}

//==============================================================================
void ChildAlias::paint (juce::Graphics& g)
{
    // The idle colour is looked up through the parents, which reaches the overlay's own setting.
    // With white at alpha 0.5 the fill ends at 0.1, and under the mouse at 0.2.
    auto fill = isHovered ? juce::Colours::findColourForName ("white", juce::Colours::white)
                          : findColour (ComponentLayoutEditor::aliasColourId, true);

    g.setColour (fill.withMultipliedAlpha (0.2f));
    g.fillAll();

    g.setColour (juce::Colour (0xffffa500).withAlpha (0.5f));
    g.drawRect (getLocalBounds(), 1);
}

void ChildAlias::resized()
{
    resizer->setBounds (0, 0, getWidth(), getHeight());

    // Only a resize by hand is pushed. When followTarget sets the size, the bounds came from the
    // widget and must not be sent back as an edit.
    if (resizer->isMouseButtonDown())
        pushBoundsToTarget();
}

void ChildAlias::mouseEnter (const juce::MouseEvent&)
{
    // Also runs when the mouse enters the border, through the listener, so the border counts as
    // part of the hovered area.
    isHovered = true;
    repaint();
}

void ChildAlias::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    repaint();
}

void ChildAlias::mouseDown (const juce::MouseEvent& e)
{
    auto* panel = getWidgetPanel();

    if (panel != nullptr)
        panel->setMouseState ("down");

    toFront (true);

    // The border handles its own presses; starting the dragger for them too would move the alias
    // while it is being resized.
    if (e.eventComponent != resizer.get())
    {
        // The whole alias stays inside the overlay while it is dragged.
        dragConstrainer->setMinimumOnscreenAmounts (getHeight(), getWidth(), getHeight(), getWidth());
        dragger.startDraggingComponent (this, e);
    }

    isSelected = true;
    // pushBoundsToTarget measures moves and scale factors against this rectangle until the next
    // press.
    startBounds = getBounds();
    aliasSelected();

    childStartBounds.clear();

    if (target != nullptr)
        for (int i = 0; i < target->getNumChildComponents(); ++i)
            childStartBounds.add (target->getChildComponent (i)->getBounds());

    if (panel != nullptr)
    {
        // Written before the ":Down" message goes out, since the message itself does not say which
        // alias was pressed.
        panel->setCurrentChildIndex (index);
        panel->currentBounds = getBoundsLessPlantOffsets();
        panel->pressBounds = panel->currentBounds;
    }

    sendPanelMessage (panelMessage + ":Down");

    // The menu comes last, so that the panel already knows the index and bounds when "Delete"
    // sends its bare message.
    if (e.mods.isPopupMenu())
        showAliasMenu();
}

void ChildAlias::mouseDrag (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    // Border drags are left out because resized() pushes those. A mouse that has barely moved
    // still counts as a click, so a shaky press does not shift the widget.
    if (e.eventComponent != resizer.get() && ! e.mouseWasClicked())
    {
        dragConstrainer->setMinimumOnscreenAmounts (getHeight(), getWidth(), getHeight(), getWidth());
        dragger.dragComponent (this, e, dragConstrainer.get());
        // A move does not change the size, so resized() is not called and the push has to be made
        // here.
        pushBoundsToTarget();
    }

    // The press brought the alias to the front; a container's alias goes back again so that it
    // does not cover the others.
    keepContainersBehind (*this);
}

void ChildAlias::mouseUp (const juce::MouseEvent& e)
{
    auto* panel = getWidgetPanel();

    if (panel != nullptr)
        panel->setMouseState ("up");

    // After a press on the alias itself, keyboard focus goes to the window's first child, since
    // toFront gave it to the alias.
    if (e.eventComponent != resizer.get())
        if (auto* topLevel = getTopLevelComponent())
            if (auto* first = topLevel->getChildComponent (0))
                first->grabKeyboardFocus();

    if (isSelected)
        aliasReleased();

    isSelected = false;

    // Set before the push and the ":Up" message, so that listeners find the final bounds.
    if (panel != nullptr)
        panel->currentBounds = getBoundsLessPlantOffsets();

    pushBoundsToTarget();
    sendPanelMessage (panelMessage + ":Up");
    keepContainersBehind (*this);
}

//==============================================================================
void ChildAlias::showAliasMenu()
{
    juce::PopupMenu menu;

    if (auto* parent = getParentComponent())
        menu.setLookAndFeel (&parent->getLookAndFeel());

    // The ids are the ones handleMenuResult tests. A menu closed without a choice gives 0, which
    // matches neither.
    menu.addItem (2, "Delete", true, false);
    menu.addItem (1, "Add to repository", true, false);

    // Inside a plug-in the menu answers later: the alias may be gone by then.
    showPopupMenu (menu, [safeThis = juce::Component::SafePointer<ChildAlias> (this)] (int result)
                   {
        if (safeThis != nullptr)
            safeThis->handleMenuResult (result); });
}

void ChildAlias::handleMenuResult (int result)
{
    if (result == 2)
    {
        sendPanelMessage (panelMessage + ":delete:");
    }
    else if (result == 1)
    {
        askForPlantName ([safeThis = juce::Component::SafePointer<ChildAlias> (this)] (const juce::String& name)
                         {
            if (safeThis != nullptr)
                safeThis->addToRepository (name); });
    }
}

void ChildAlias::askForPlantName (std::function<void (const juce::String& name)> onName)
{
    auto* topLevel = getTopLevelComponent();
    // The window gives up its always-on-top state so that it cannot cover the dialog; the answer
    // below restores it.
    const auto wasOnTop = topLevel != nullptr && topLevel->isAlwaysOnTop();

    if (topLevel != nullptr)
        topLevel->setAlwaysOnTop (false);

    // The dialog and its own look and feel live together until the dialog has answered; the
    // look and feel is taken off before either goes.
    struct NameDialog
    {
        explicit NameDialog (juce::Component* associated)
            : dialog ("Add to Repository", "Enter a name and hit 'escape'", juce::MessageBoxIconType::NoIcon, associated)
        {
            dialog.setLookAndFeel (&lookAndFeel);
            dialog.setColour (juce::TextEditor::textColourId, juce::Colours::white);
            dialog.addTextEditor ("textEditor", "name", {});
        }

        ~NameDialog() { dialog.setLookAndFeel (nullptr); }

        // Declared before the dialog, so it is built first and destroyed last.
        VeltrimLookAndFeel lookAndFeel;
        juce::AlertWindow dialog;
    };

    auto nameDialog = std::make_shared<NameDialog> (topLevel);
    auto& dialog = nameDialog->dialog;

    // Without buttons, Escape is what ends the dialog.
    runBox (
        dialog,
        [safeDialog = juce::Component::SafePointer<juce::AlertWindow> (&dialog),
         safeTopLevel = juce::Component::SafePointer<juce::Component> (topLevel),
         wasOnTop, onName = std::move (onName)] (int)
        {
            // The text is read through a safe pointer, and a dialog that is already gone yields an
            // empty name. onName is called either way.
            const auto name = safeDialog != nullptr ? safeDialog->getTextEditorContents ("textEditor") : juce::String();

            if (safeTopLevel != nullptr)
                safeTopLevel->setAlwaysOnTop (wasOnTop);

            onName (name);
        },
        nameDialog);
}

void ChildAlias::addToRepository (const juce::String& plantName)
{
    // The name is compared as the panel writes it: trimmed. The file it writes counts, and so
    // does a plant of that name anywhere in the repository, which the add menu would offer too.
    const auto folderSetting = readPlantFolder();
    const auto folder = PlantFile::getRepositoryFolder (folderSetting);
    const auto fileName = plantName.trim();
    // The empty name is ruled out first, so that no path is made from it. This test finds the file
    // that would be written; the loop below looks for the same name elsewhere in the repository.
    bool exists = fileName.isNotEmpty() && PlantFile::getFile (folder, fileName).existsAsFile();

    if (folderSetting.length() >= 2 && folder.isDirectory())
    {
        const juce::SharedResourcePointer<PlantRepository> repository;

        for (const auto& file : repository->getPlantFiles (folder))
            exists = exists || file.getFileNameWithoutExtension() == fileName;
    }

    // Without a clash there is nothing to ask. The message carries the name as typed, so " Pad "
    // is compared as "Pad" but sent with its spaces.
    if (! exists)
    {
        sendPanelMessage (panelMessage + ":AddingPlant:" + plantName);
        return;
    }

    askYesNo ("Do you wish to overwrite the existing plant?", &getLookAndFeel(),
              [safeThis = juce::Component::SafePointer<ChildAlias> (this), plantName] (int answer)
              {
                  if (safeThis == nullptr)
                      return;

                  if (answer != 0)
                  {
                      // "No", Escape and the close button all keep the existing plant.
                      showAlert ("Nothing written to repository", &safeThis->getLookAndFeel());
                      return;
                  }

                  safeThis->sendPanelMessage (panelMessage + ":AddingPlant:" + plantName);
              });
}
