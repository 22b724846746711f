#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The process-wide settings store and its fallback defaults.
    Created by createSettingsStore() at start-up and destroyed by destroySettingsStore() at exit;
    everything here runs on the message thread.
*/
namespace VeltrimSettings
{
    /** Configures the store, fills the fallback set and installs it. Returns the store. */
    juce::ApplicationProperties& createSettingsStore();

    /** Closes the settings files (writing pending changes) and deletes the store and the fallbacks. */
    void destroySettingsStore();

    /** The store, or nullptr before createSettingsStore() and after destroySettingsStore(). */
    juce::ApplicationProperties* getSharedAppProperties();

    /** The user settings of the store (with the fallbacks behind them). */
    juce::PropertiesFile* getUserSettings();
}

/** The text of the key (through the fallbacks; "0" when neither holds it) as a number, truncated. */
int readIntSetting (juce::ApplicationProperties& store, const juce::String& key);
void writeIntSetting (juce::ApplicationProperties& store, const juce::String& key, int value);
juce::String readStringSetting (juce::ApplicationProperties& store, const juce::String& key);
void writeStringSetting (juce::ApplicationProperties& store, const juce::String& key, const juce::String& value);
