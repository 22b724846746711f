#include "StandaloneFilterWindow.h"

#include "engine/VeltrimSettings.h"
#include "panel/lookandfeel/VeltrimLookAndFeel.h"

void StandaloneFilterWindow::buttonClicked (juce::Button*)
{
    if (getProcessor() == nullptr)
        return;

    // showMenu blocks until the menu closes and returns the item's number, or 0 if it was
    // dismissed.
    const auto chosen = createOptionsMenu().showMenu (juce::PopupMenu::Options().withTargetComponent (&optionsMenuButton));
    runOptionsMenuItem (chosen);
    repaint();
}

// A command without a setting is never ticked. With tickedWhileZero set, a stored 0 shows a tick
// and a 1 does not; without it, 0 shows none and 1 does.
bool StandaloneFilterWindow::isCommandTicked (const Command& command)
{
    if (command.settingKey == nullptr)
        return false;

    const auto isZero = VeltrimSettings::readSharedInt (command.settingKey) == 0;
    return command.tickedWhileZero ? isZero : ! isZero;
}

void StandaloneFilterWindow::addCommandItem (juce::PopupMenu& menu, CommandID id)
{
    const auto* command = findCommand (id);
    // An item number of 0 could not be told from a dismissed menu.
    jassert (command != nullptr && command->menuItemId != 0);

    if (command != nullptr)
        menu.addItem (command->menuItemId, command->menuText, true, isCommandTicked (*command));
}

juce::PopupMenu StandaloneFilterWindow::createOptionsMenu()
{
    auto* menuLookAndFeel = windowLookAndFeel.get();
    juce::PopupMenu menu;
    menu.setLookAndFeel (menuLookAndFeel);

    // Each submenu is given the look and feel itself. Fill it before passing it to addSubMenu,
    // which takes it by value: items added later would not appear.
    auto subMenu = [menuLookAndFeel]
    {
        juce::PopupMenu sub;
        sub.setLookAndFeel (menuLookAndFeel);
        return sub;
    };

    if (! runsAsExportedApp)
    {
        addCommandItem (menu, CommandID::openInstrument);

        auto newMenu = subMenu();
        addCommandItem (newMenu, CommandID::newEffect);
        addCommandItem (newMenu, CommandID::newInstrument);
        menu.addSubMenu ("New Veltrim...", newMenu);

        addCommandItem (menu, CommandID::viewSourceEditor);
    }

    // An exported program has no code editor: its console is where Csound's errors show.
    addCommandItem (menu, CommandID::viewCsoundOutput);
    menu.addSeparator();

    addCommandItem (menu, CommandID::audioEnabled);
    addCommandItem (menu, CommandID::audioSettings);
    menu.addSeparator();

    // Editing, exporting, rebuilding, preferences and the about item are left out of an exported
    // program.
    if (runsAsExportedApp)
        return menu;

    addCommandItem (menu, CommandID::toggleEditMode);
    menu.addSeparator();

    auto exportMenu = subMenu();
    addCommandItem (exportMenu, CommandID::exportSynth);
    addCommandItem (exportMenu, CommandID::exportEffect);
    menu.addSubMenu ("Export...", exportMenu);

    auto exportAsMenu = subMenu();
    addCommandItem (exportAsMenu, CommandID::exportSynthAs);
    addCommandItem (exportAsMenu, CommandID::exportEffectAs);
    menu.addSubMenu ("Export As...", exportAsMenu);
    menu.addSeparator();

    addCommandItem (menu, CommandID::rebuildInstrument);
    addCommandItem (menu, CommandID::rebuildGui);
    menu.addSeparator();

    auto preferences = subMenu();
    addCommandItem (preferences, CommandID::alwaysOnTop);
    addCommandItem (preferences, CommandID::plantDirectory);
    addCommandItem (preferences, CommandID::csoundManualDirectory);
    addCommandItem (preferences, CommandID::disablePluginInfo);
    addCommandItem (preferences, CommandID::autoUpdate);
    addCommandItem (preferences, CommandID::disableEditModeWarning);
    addCommandItem (preferences, CommandID::useVeltrimIO);
    menu.addSubMenu ("Preferences", preferences);

    addCommandItem (menu, CommandID::about);
    return menu;
}
