/*
 * Turns options-menu picks and action messages into commands through one table, whose rows pair an
 * item id or a message text with the function to run. A pick enters at runOptionsMenuItem and a
 * message at actionListenerCallback; both take the first fitting row to runCommand, and both do
 * nothing without a processor, so the commands use it unchecked. The commands work on the
 * processor, the instrument holder, and the code editor and console windows, which are created on
 * first use. On/off choices live in the shared settings and are read afresh when needed, while
 * edit mode and auto-update also start and stop the window's timer.
 */
#include "StandaloneFilterWindow.h"

#include "CsoundMessageConsole.h"
#include "StandaloneFileDialogue.h"

#include "engine/VeltrimSettings.h"
#include "gui/VeltrimGuiHelpers.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"
#include "panel/lookandfeel/VeltrimLookAndFeel.h"
#include "codeeditor/VeltrimEditorWindow.h"

namespace
{
    const juce::String editModeWarning ("Warning!! This feature is bleeding edge! (that's programmer speak for totally "
                                        "untested and likely to crash hard!). If you like to live on the edge, disable "
                                        "this warning under the 'Preferences' menu command and try 'Edit Mode' again, "
                                        "otherwise just let it be...");

    // Must stay the same text as the message in the openPickedInstrument row of the table: that
    // row recognises the message, and this string's length marks where the number in it begins.
    const juce::String pickerPrefix ("FileChooserDialog:");
} // namespace

//==============================================================================
const std::vector<StandaloneFilterWindow::Command>& StandaloneFilterWindow::getCommandTable()
{
    using Window = StandaloneFilterWindow;
    using Call = CommandCall;
    using Match = MessageMatch;
    namespace Keys = SettingsKeys;

    // Messages are tested in this order and the first match runs, so the rows that carry a
    // message keep their order; the menu-only rows follow. The options menu's layout (order,
    // submenus, separators) is in createOptionsMenu.
    // clang-format off
    static const std::vector<Command> commands = {
        // id                              item  item text                             tick setting            tick at 0  message                                   match
        {CommandID::showEditedLine,          0,   nullptr,                             nullptr,                  false, "GUI Update",                            Match::exact,        [] (Window& w, const Call&) { w.showEditedLineInEditor(); }},
        {CommandID::openPickedInstrument,    0,   nullptr,                             nullptr,                  false, "FileChooserDialog:",                    Match::contains,     [] (Window& w, const Call& c) { w.openPickedInstrument (c.message); }},
        {CommandID::controlsAdded,           0,   nullptr,                             nullptr,                  false, "GUI Updated, controls added",           Match::exact,        [] (Window& w, const Call&) { w.reloadAfterPanelEdit (false); }},
        {CommandID::controlsDeleted,         0,   nullptr,                             nullptr,                  false, "GUI Updated, controls deleted",         Match::exact,        [] (Window& w, const Call&) { w.reloadAfterPanelEdit (true); }},
        {CommandID::saveInstrument,          0,   nullptr,                             nullptr,                  false, "fileSaved",                             Match::ignoringCase, [] (Window& w, const Call&) { w.saveInstrumentFile(); }},
        {CommandID::openInstrument,          openInstrumentItem, "Open Veltrim Instrument | Ctrl+o", nullptr,    false, "fileOpen",                              Match::contains,     [] (Window& w, const Call&) { w.openInstrumentFile ({}); }},
        {CommandID::saveInstrumentAs,        0,   nullptr,                             nullptr,                  false, "fileSaveAs",                            Match::contains,     [] (Window& w, const Call&) { w.saveInstrumentFileAs(); }},
        {CommandID::exportSynth,             exportSynthItem, "Plugin Synth",          nullptr,                  false, "fileExportSynth",                       Match::contains,     [] (Window& w, const Call&) { w.exportAsPlugin ("VSTi", false); }},
        {CommandID::exportEffect,            exportEffectItem, "Plugin Effect",        nullptr,                  false, "fileExportEffect",                      Match::contains,     [] (Window& w, const Call&) { w.exportAsPlugin ("VST", false); }},
        {CommandID::updateGuiFromEditor,     0,   nullptr,                             nullptr,                  false, "fileUpdateGUI",                         Match::contains,     [] (Window& w, const Call&) { w.updateGuiFromEditor(); }},
        {CommandID::rebuildInstrument,       rebuildInstrumentItem, "Rebuild Instrument | Ctrl+b", nullptr,      false, "MENU COMMAND: manual update instrument", Match::contains,    [] (Window& w, const Call&) { w.rebuildInstrument(); }},
        {CommandID::openInstrument,          0,   nullptr,                             nullptr,                  false, "MENU COMMAND: open instrument",         Match::contains,     nullptr},
        {CommandID::rebuildGui,              rebuildGuiItem, "Rebuild GUI | Ctrl+u",   nullptr,                  false, "MENU COMMAND: manual update GUI",       Match::contains,     [] (Window& w, const Call&) { w.instrumentHolder->reloadWidgetDescriptionsFromFile(); }},
        {CommandID::toggleEditMode,          toggleEditModeItem, "Toggle Edit-mode",   nullptr,                  false, "MENU COMMAND: toggle edit",             Match::contains,     [] (Window& w, const Call& c) { w.toggleEditMode (c.fromMenu); }},
        {CommandID::suspendAudio,            0,   nullptr,                             nullptr,                  false, "MENU COMMAND: suspend audio",           Match::contains,     [] (Window& w, const Call&) { w.instrumentHolder->setAudioRunning (! w.instrumentHolder->isAudioRunning()); }},

        {CommandID::newEffect,               newEffectItem, "Effect",                  nullptr,                  false, nullptr, Match::none, [] (Window& w, const Call&) { w.newFromTemplate ("effect"); }},
        {CommandID::newInstrument,           newInstrumentItem, "Instrument",          nullptr,                  false, nullptr, Match::none, [] (Window& w, const Call&) { w.newFromTemplate ("instrument"); }},
        {CommandID::viewSourceEditor,        viewSourceEditorItem, "View Source Editor", nullptr,                false, nullptr, Match::none, [] (Window& w, const Call&) { w.showSourceEditor(); }},
        {CommandID::viewCsoundOutput,        viewCsoundOutputItem, "View Csound output", nullptr,                false, nullptr, Match::none, [] (Window& w, const Call&) { w.showCsoundOutput(); }},
        {CommandID::audioEnabled,            audioEnabledItem, "Audio Enabled | Ctrl+m", Keys::audioEnabled,     false, nullptr, Match::none, [] (Window& w, const Call&) { w.toggleAudioEnabled(); }},
        {CommandID::audioSettings,           audioSettingsItem, "Audio Settings...",   nullptr,                  false, nullptr, Match::none, [] (Window& w, const Call&) { w.changeAudioSettings(); }},
        {CommandID::exportSynthAs,           exportAsSynthItem, "Plugin Synth",        nullptr,                  false, nullptr, Match::none, [] (Window& w, const Call&) { w.exportAsPlugin ("VSTi", true); }},
        {CommandID::exportEffectAs,          exportAsEffectItem, "Plugin Effect",      nullptr,                  false, nullptr, Match::none, [] (Window& w, const Call&) { w.exportAsPlugin ("VST", true); }},
        {CommandID::alwaysOnTop,             alwaysOnTopItem, "Always on Top",         Keys::setAlwaysOnTop,     false, nullptr, Match::none, [] (Window& w, const Call&) { w.toggleAlwaysOnTop(); }},
        {CommandID::plantDirectory,          plantDirectoryItem, "Set Veltrim Plant Directory", nullptr,         false, nullptr, Match::none, [] (Window& w, const Call&) { w.chooseFolderSetting ("Please select your Plant file directory...", Keys::plantFileDir); }},
        {CommandID::csoundManualDirectory,   csoundManualDirectoryItem, "Set Csound Manual Directory", nullptr,  false, nullptr, Match::none, [] (Window& w, const Call&) { w.chooseFolderSetting ("Please select the Csound manual directory...", Keys::csoundHelpDir); }},
        {CommandID::disablePluginInfo,       disablePluginInfoItem, "Disable Export Plugin Info", Keys::disablePluginInfo, false, nullptr, Match::none, [] (Window& w, const Call& c) { w.toggleSetting (c.command.settingKey); }},
        {CommandID::autoUpdate,              autoUpdateItem, "Auto-update",            Keys::autoUpdate,         false, nullptr, Match::none, [] (Window& w, const Call&) { w.toggleAutoUpdate(); }},
        {CommandID::disableEditModeWarning,  disableEditModeWarningItem, "Disable GUI Edit Mode warning", Keys::disableGUIEditModeWarning, true, nullptr, Match::none, [] (Window& w, const Call& c) { w.toggleSetting (c.command.settingKey); }},
        {CommandID::useVeltrimIO,            useVeltrimIOItem, "Use Veltrim IO",       Keys::useVeltrimIO,       false, nullptr, Match::none, [] (Window& w, const Call& c) { w.toggleSetting (c.command.settingKey); }},
        {CommandID::about,                   aboutItem, "About",                       nullptr,                  false, nullptr, Match::none, [] (Window& w, const Call&) { w.showAbout(); }},
    };
    // clang-format on

    return commands;
}

// Finds the row that does a command's work. Rows without a function are passed over, so a second
// row such as the one for "MENU COMMAND: open instrument" can never be returned here, wherever it
// stands in the table.
const StandaloneFilterWindow::Command* StandaloneFilterWindow::findCommand (CommandID id)
{
    // The loop variable has to be a reference, because the address returned is that of the table's
    // own row. It stays valid after the call since the table is a static that is never changed
    // once built.
    for (const auto& command : getCommandTable())
        if (command.id == id && command.run != nullptr)
            return &command;

    return nullptr;
}

// Item id 0 means "no menu item" in the table and is also what a JUCE popup menu returns when it
// is dismissed. The test for 0 keeps a dismissed menu from running the first message-only row. Ids
// must be unique among the rows, as only the first row with an id is reachable.
const StandaloneFilterWindow::Command* StandaloneFilterWindow::findMenuCommand (int itemId)
{
    for (const auto& command : getCommandTable())
        if (command.menuItemId != 0 && command.menuItemId == itemId)
            return &command;

    return nullptr;
}

// A new row needs a match kind that fits its text: a text paired with none would never be found.
bool StandaloneFilterWindow::messageMatches (const Command& command, const juce::String& message)
{
    switch (command.match)
    {
        // The exact match matters for "GUI Update": as a substring it would also be found in "GUI
        // Updated, controls added" and "GUI Updated, controls deleted", and its row, being the
        // first, would take both messages.
        case MessageMatch::exact:
            return message == command.messageText;
        // Letter case is ignored for "fileSaved" without catching "fileSaveAs", since the two
        // texts still differ in their ninth character.
        case MessageMatch::ignoringCase:
            return message.equalsIgnoreCase (command.messageText);
        // Finds the text anywhere in the message, which lets a message carry more after it, as the
        // picker's does with its number. A new row of this kind must not have a text that occurs
        // in a message meant for a later row.
        case MessageMatch::contains:
            return message.contains (command.messageText);
        // Menu-only rows end here before their messageText, which is nullptr, is used.
        case MessageMatch::none:
            break;
    }

    return false;
}

const StandaloneFilterWindow::Command* StandaloneFilterWindow::findMessageCommand (const juce::String& message)
{
    for (const auto& command : getCommandTable())
        if (messageMatches (command, message))
            return &command;

    return nullptr;
}

// Menu items and messages meet here. For a row without a function, the call carries the row that
// has one, so a function reading c.command.settingKey sees the first row's key and not that of the
// row that matched. The call only refers to the message, so a function must not keep it after
// returning.
void StandaloneFilterWindow::runCommand (const Command& command, bool fromMenu, const juce::String& message)
{
    // A second row of a command only routes another message to it.
    const auto* implementation = command.run != nullptr ? &command : findCommand (command.id);

    if (implementation != nullptr)
        implementation->run (*this, { *implementation, fromMenu, message });
}

void StandaloneFilterWindow::runOptionsMenuItem (int itemId)
{
    if (getProcessor() == nullptr)
        return;

    // The empty message is enough here: the one command that reads its message,
    // openPickedInstrument, has no menu item.
    if (const auto* command = findMenuCommand (itemId))
        runCommand (*command, true, {});
}

// JUCE delivers action messages asynchronously, so one can arrive after the processor it was meant
// for has been released; the check for a processor drops it. A message that fits no row is ignored
// as well.
void StandaloneFilterWindow::actionListenerCallback (const juce::String& message)
{
    if (getProcessor() == nullptr)
        return;

    if (const auto* command = findMessageCommand (message))
        runCommand (*command, false, message);
}

//==============================================================================
void StandaloneFilterWindow::toggleEditMode (bool fromMenu)
{
    // The options item and the panel's key have always answered differently: the item shows
    // its warning in a plain box and explains why nothing happens without a file; the key,
    // pressed while working in the panel, shows the warning in the titled box that puts the
    // window back on top afterwards, and without a file it does nothing.
    if (VeltrimSettings::readSharedInt (SettingsKeys::disableGUIEditModeWarning) != 0)
    {
        // Any nonzero value of the setting ends here, with the warning shown and the mode
        // unchanged. Reading 0 is the state in which the warning is disabled, which is why this
        // setting's menu row is the one with tickedWhileZero set.
        if (fromMenu)
            showPlainAlert ({}, editModeWarning, windowLookAndFeel.get());
        else
            showTitledAlert ({}, editModeWarning, windowLookAndFeel.get(), this);
    }
    else if (instrumentLoaded)
    {
        switchEditMode();
    }
    else if (fromMenu)
    {
        showTitledAlert ({}, "Open or create a file first", windowLookAndFeel.get(), this);
    }
}

// Turns layout editing on or off, going by the processor's own flag and not by what the panel
// shows. The caller must have made sure that an instrument is loaded.
void StandaloneFilterWindow::switchEditMode()
{
    auto* processor = getProcessor();
    // The cast gives nullptr when no editor is open or the editor is not an instrument panel. The
    // mode, the timer and the setting still change then; only the panel's layout editor is left
    // out.
    auto* panel = dynamic_cast<InstrumentPanelInterface*> (processor->getActiveEditor());

    if (processor->isLayoutEditing())
    {
        if (panel != nullptr)
            panel->showLayoutEditor (false);

        processor->setLayoutEditing (false);

        // The watch was paused so that the panel's own rewrites of the file would not rebuild
        // the instrument under it; those rewrites are already applied, so they count as seen.
        instrumentHolder->markInstrumentFileSeen();
        startTimer (200);
    }
    else
    {
        if (panel != nullptr)
            panel->showLayoutEditor (true);

        processor->setLayoutEditing (true);
        stopTimer();
        // Auto-update is stored as off together with the stopped watch, so that the menu item's
        // tick does not claim a watch that is paused.
        VeltrimSettings::writeSharedInt (SettingsKeys::autoUpdate, 0);
    }
}

void StandaloneFilterWindow::showEditedLineInEditor()
{
    if (codeEditorWindow == nullptr)
        return;

    // Loading comes first because it brings in the text in which the edited line is then
    // highlighted. Without a code editor window nothing happens; one is not created just for this.
    codeEditorWindow->loadFileIntoEditor (getInstrumentFile());
    codeEditorWindow->getEditor()->highlightText (getProcessor()->getEditedLineText());
    codeEditorWindow->getEditor()->grabKeyboardFocus();
}

void StandaloneFilterWindow::openPickedInstrument (const juce::String& message)
{
    if (instrumentPicker != nullptr)
        instrumentPicker->setAlwaysOnTop (false);

    // The number counts from 1. "FileChooserDialog:3" loses its first 18 characters, leaving 3,
    // which is entry 2 of the list. Text that is not a number reads as 0 and is turned away by the
    // check below.
    const auto item = message.substring (pickerPrefix.length()).getIntValue();

    // A number that names no listed file (a stale or forged message) opens nothing.
    if (item > 0 && item <= instrumentFiles.size())
        openInstrumentFile (instrumentFiles.getReference (item - 1).getFullPathName());
}

// Follows a change the panel made to the file. Layout editing is set after the reload so that the
// user ends up still in edit mode. The code editor's text is replaced only if asked for, which the
// table does for deleted controls and not for added ones.
void StandaloneFilterWindow::reloadAfterPanelEdit (bool reloadEditor)
{
    instrumentHolder->reloadWidgetDescriptionsFromFile();
    getProcessor()->setLayoutEditing (true);

    if (reloadEditor && codeEditorWindow != nullptr)
        codeEditorWindow->loadFileIntoEditor (getInstrumentFile());
}

// Applies the code editor's text to the widgets and the open file without calling for a rebuild.
// The widgets take the text directly and before the write, so they do not depend on the write
// succeeding.
void StandaloneFilterWindow::updateGuiFromEditor()
{
    if (codeEditorWindow == nullptr)
        return;

    const auto text = codeEditorWindow->getEditorText();
    const auto instrumentFile = getInstrumentFile();
    getProcessor()->loadWidgetDescriptions (text);
    writeInstrumentText (instrumentFile, text);
    codeEditorWindow->setName (instrumentFile.getFullPathName());

    // JUCE expects a component to be on screen when it grabs the keyboard focus, so a hidden
    // editor is left alone.
    if (codeEditorWindow->isVisible())
        codeEditorWindow->getEditor()->grabKeyboardFocus();
}

// The argument counts only for the call that creates the window; later calls return at once and
// leave its state as it is. The early return also keeps the listener from being registered on a
// replacement window while the old one is in use.
void StandaloneFilterWindow::ensureCodeEditorWindow (bool hideAndFullScreen)
{
    if (codeEditorWindow != nullptr)
        return;

    codeEditorWindow = std::make_unique<VeltrimEditorWindow> (windowLookAndFeel.get());

    if (hideAndFullScreen)
    {
        codeEditorWindow->setVisible (false);
        codeEditorWindow->setFullScreen (true);
    }

    // This registration is what brings the code editor's messages, such as those for saving and
    // opening, to actionListenerCallback.
    codeEditorWindow->addActionListener (this);
}

void StandaloneFilterWindow::showSourceEditor()
{
    ensureCodeEditorWindow (true);

    // The file is not loaded on every opening, because loading replaces the text the editor holds.
    if (shouldReloadEditorFromFile())
        codeEditorWindow->loadFileIntoEditor (getInstrumentFile());

    toBehind (codeEditorWindow.get());
    codeEditorWindow->setVisible (true);
    // Needed even after ensureCodeEditorWindow (true), since the window may already exist from
    // newFromTemplate, which creates it without full screen.
    codeEditorWindow->setFullScreen (true);
    codeEditorWindow->toFront (true);
    codeEditorWindow->setOutputConsoleText (getProcessor()->getCsoundMessageText());
    // JUCE gives the focus to a component itself only if it wants keyboard focus, so this must
    // come before the grab.
    codeEditorWindow->getEditor()->setWantsKeyboardFocus (true);
    codeEditorWindow->getEditor()->grabKeyboardFocus();
}

void StandaloneFilterWindow::showCsoundOutput()
{
    if (outputConsoleWindow == nullptr)
    {
        // The position passed is the main window's lower left corner: a window at 100, 50 that is
        // 400 high gives 100, 450.
        outputConsoleWindow = std::make_unique<CsoundMessageConsole> ("Csound Output Message", juce::Colours::black,
                                                                      getX(), getY() + getHeight());
        // A JUCE component does not own its look-and-feel, which must outlive it. The class
        // declares windowLookAndFeel before the windows that use it, so by member order it is
        // destroyed after them.
        outputConsoleWindow->setLookAndFeel (windowLookAndFeel.get());
        // The text so far is filled in only at creation. Later openings just show the same window
        // again, and output that arrives in between reaches it through the timer.
        outputConsoleWindow->setOutputText (getProcessor()->getCsoundMessageText());
        outputConsoleWindow->setAlwaysOnTop (true);
        outputConsoleWindow->toFront (true);
    }

    outputConsoleWindow->setVisible (true);
}

void StandaloneFilterWindow::newFromTemplate (const juce::String& kind)
{
    // Passes false because the window is shown straight away. The document must be created before
    // the save below, which writes whatever text the editor holds.
    ensureCodeEditorWindow (false);
    codeEditorWindow->setVisible (true);
    codeEditorWindow->getEditor()->newDocumentFromTemplate (kind);

    // Edit mode writes into the open file: a new document that was not saved has none yet.
    if (saveInstrumentFileAs())
        instrumentLoaded = true;

    codeEditorWindow->getEditor()->grabKeyboardFocus();
}

void StandaloneFilterWindow::changeAudioSettings()
{
    // The dialog is modal, so the user has finished with it before the setting is read and any
    // rebuild picks up the new devices.
    openAudioSettings();

    // Csound's own audio I/O reads the devices only when it compiles.
    if (VeltrimSettings::readSharedInt (SettingsKeys::useVeltrimIO) == 0)
        rebuildInstrument();
}

// The direction comes from the stored setting, not from whether audio is running: 0 starts audio
// and stores 1, any other value stops it and stores 0. The "suspend audio" message works the other
// way, flipping the running state and leaving the setting alone.
void StandaloneFilterWindow::toggleAudioEnabled()
{
    const bool enable = VeltrimSettings::readSharedInt (SettingsKeys::audioEnabled) == 0;
    instrumentHolder->setAudioRunning (enable);
    VeltrimSettings::writeSharedInt (SettingsKeys::audioEnabled, enable ? 1 : 0);
}

void StandaloneFilterWindow::toggleAlwaysOnTop()
{
    const bool onTop = VeltrimSettings::readSharedInt (SettingsKeys::setAlwaysOnTop) == 0;
    setAlwaysOnTop (onTop);
    VeltrimSettings::writeSharedInt (SettingsKeys::setAlwaysOnTop, onTop ? 1 : 0);
}

void StandaloneFilterWindow::toggleAutoUpdate()
{
    if (VeltrimSettings::readSharedInt (SettingsKeys::autoUpdate) == 0)
    {
        VeltrimSettings::writeSharedInt (SettingsKeys::autoUpdate, 1);
        // Starting a JUCE timer that already runs just gives it the new interval, so this is also
        // right when the watch was left running at another rate.
        startTimer (100);
    }
    else
    {
        VeltrimSettings::writeSharedInt (SettingsKeys::autoUpdate, 0);
        // The same timer forwards new Csound output, so that pauses along with the file watch.
        stopTimer();
    }
}

// Stores only 0 or 1: a setting that reads 5 counts as on and becomes 0. Nothing is applied at
// once, so this suits settings that are read when they are needed, as toggleEditMode does with its
// warning. The key must not be nullptr, so a row using this needs a settingKey.
void StandaloneFilterWindow::toggleSetting (const char* key)
{
    VeltrimSettings::writeSharedInt (key, VeltrimSettings::readSharedInt (key) != 0 ? 0 : 1);
}

void StandaloneFilterWindow::showAbout()
{
    showTitledAlert (getAboutTitle(), getAboutText(), windowLookAndFeel.get(), this);
}

juce::String StandaloneFilterWindow::getAboutTitle()
{
    return "\t\t\tAbout Veltrim";
}

juce::String StandaloneFilterWindow::getAboutText()
{
    // The box wraps its text to a width of its own choosing, narrowing it until its last two
    // lines are of about one length, and a tab has no width it can measure: lines indented
    // with spaces, the last two of one length, keep every line whole.
    return "Developers:\n"
           "      The Veltrim developers\n"
           "\n"
           "Veltrim Farmers:\n"
           "      everyone who tried its instruments, told\n"
           "      what broke and shared the plants they grew";
}
