#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** The names under which the program keeps its settings in the user settings file. Every
    reader and writer of a setting names it through here, so a key cannot be misspelt in one
    place only.
*/
namespace SettingsKeys
{
    /** Folder path: where plants are saved and looked for. */
    inline constexpr const char* plantFileDir = "PlantFileDir";

    /** Int flag: export says nothing about the plug-in it wrote. */
    inline constexpr const char* disablePluginInfo = "DisablePluginInfo";

    /** Int flag: the file watch runs at 100 ms. */
    inline constexpr const char* autoUpdate = "AutoUpdate";

    /** Int flag: the program plays the instrument on its own devices (0: Csound's own audio I/O). */
    inline constexpr const char* useVeltrimIO = "UseVeltrimIO";

    /** Int flag: sound is on. */
    inline constexpr const char* audioEnabled = "AudioEnabled";

    /** Int flag: the edit-mode items show a warning instead of switching. */
    inline constexpr const char* disableGUIEditModeWarning = "DisableGUIEditModeWarning";

    /** Int flag: the main window stays above other windows. */
    inline constexpr const char* setAlwaysOnTop = "SetAlwaysOnTop";

    /** XML: the plant repository (a fallback only). */
    inline constexpr const char* plantRepository = "PlantRepository";

    /** Int: the code editor's colour scheme (0 white, 1 dark). */
    inline constexpr const char* editorColourScheme = "EditorColourScheme";

    /** Folder path: the Csound manual's HTML pages. */
    inline constexpr const char* csoundHelpDir = "CsoundHelpDir";

    /** Ints: the main window's position at the last exit. */
    inline constexpr const char* windowX = "windowX";
    inline constexpr const char* windowY = "windowY";

    /** XML: the audio device set-up at the last exit. */
    inline constexpr const char* audioSetup = "audioSetup";

    /** Base-64 text: the processor's state at the last exit, and the instrument file it belongs to. */
    inline constexpr const char* filterState = "filterState";
    inline constexpr const char* filterStateFile = "filterStateFile";
} // namespace SettingsKeys

/** The process-wide settings store and its fallback defaults.
    Created by createSettingsStore() at start-up and destroyed by destroySettingsStore() at exit;
    everything here runs on the message thread.
*/
namespace VeltrimSettings
{
    /** Configures the store, fills the fallback set and installs it. Returns the store. */
    juce::ApplicationProperties& createSettingsStore();

    /** Writes pending changes of the user settings (saveUserSettings), then closes the settings
        files and deletes the store and the fallbacks. Returns the result of that last write.
    */
    juce::Result destroySettingsStore();

    /** Writes the user settings file, in the properties file's own XML, through
        CheckedFileWriter: a write that fails leaves the file as it was, keeps the changes
        pending for the next save, says why and tells the failure handler. JUCE's own writer of
        the file is switched off, since it can replace the file with a cut-off copy. The store
        also saves by itself a few seconds after each change.
    */
    juce::Result saveUserSettings();

    /** Receives the text of every failed write of the settings file (an empty function: none). */
    void setSaveFailureHandler (std::function<void (const juce::String& message)> handler);

    /** The store, or nullptr before createSettingsStore() and after destroySettingsStore(). */
    juce::ApplicationProperties* getSharedAppProperties();

    /** The user settings of the store (with the fallbacks behind them). */
    juce::PropertiesFile* getUserSettings();

    /** readIntSetting and writeIntSetting on the shared store; without a store a flag reads 0
        and nothing is written.
    */
    int readSharedInt (const juce::String& key);
    void writeSharedInt (const juce::String& key, int value);
} // namespace VeltrimSettings

/** The text of the key (through the fallbacks; "0" when neither holds it) as a number, truncated. */
int readIntSetting (juce::ApplicationProperties& store, const juce::String& key);
void writeIntSetting (juce::ApplicationProperties& store, const juce::String& key, int value);
juce::String readStringSetting (juce::ApplicationProperties& store, const juce::String& key);
void writeStringSetting (juce::ApplicationProperties& store, const juce::String& key, const juce::String& value);
