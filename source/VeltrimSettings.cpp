/*
 * Creates, hands out and tears down the settings store that the whole process shares. Two
 * file-scope pointers hold the store and the set of fallback values that answers for keys the
 * user's file lacks. createSettingsStore() has to run first: until then the shared accessors
 * return nullptr or 0 and drop writes. The free functions at the end work on whatever store they
 * are given, and the shared int accessors put a null check in front of them.
 */
#include "VeltrimSettings.h"

namespace
{
    std::unique_ptr<juce::ApplicationProperties> sharedAppProperties;
    std::unique_ptr<juce::PropertySet> fallbackSettings;
} // namespace

juce::ApplicationProperties& VeltrimSettings::createSettingsStore()
{
    // A repeated call starts afresh: the old store saves and closes its file before a new one
    // opens, so two stores never compete for it.
    destroySettingsStore();

    juce::PropertiesFile::Options options;
    options.applicationName = "Veltrim";
    options.filenameSuffix = "settings";
    options.folderName = "";
    options.osxLibrarySubFolder = "Preferences";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    // Changes made within three seconds of each other can share one write; closing the files saves
    // what is still pending.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;

    sharedAppProperties = std::make_unique<juce::ApplicationProperties>();
    sharedAppProperties->setStorageParameters (options);

    // False makes key names case-sensitive, to match ignoreCaseOfKeyNames in the options above.
    fallbackSettings = std::make_unique<juce::PropertySet> (false);

    // The all-users settings file would sit under /var, and finding out whether it may be
    // written means saving it there, which succeeds for root and leaves files outside HOME.
    // An ordinary user is always given the user settings folder instead, so that is the
    // plant folder for everyone and nothing is written outside the user's own folder.
    auto* user = sharedAppProperties->getUserSettings();
    const auto plantFolder = user != nullptr ? user->getFile().getParentDirectory().getFullPathName()
                                             : juce::String();
    juce::Logger::writeToLog (plantFolder);

    fallbackSettings->setValue (SettingsKeys::plantFileDir, plantFolder);
    fallbackSettings->setValue (SettingsKeys::disablePluginInfo, "");
    fallbackSettings->setValue (SettingsKeys::autoUpdate, "");
    fallbackSettings->setValue (SettingsKeys::useVeltrimIO, 1);
    fallbackSettings->setValue (SettingsKeys::audioEnabled, 1);
    fallbackSettings->setValue (SettingsKeys::disableGUIEditModeWarning, "");
    fallbackSettings->setValue (SettingsKeys::setAlwaysOnTop, 1);
    juce::XmlElement plants ("PLANTS");
    fallbackSettings->setValue (SettingsKeys::plantRepository, &plants);
    fallbackSettings->setValue (SettingsKeys::editorColourScheme, 1);

    // The settings keep a plain pointer to the fallback set and do not own it, so fallbackSettings
    // must outlive them.
    sharedAppProperties->getUserSettings()->setFallbackPropertySet (fallbackSettings.get());
    return *sharedAppProperties;
}

void VeltrimSettings::destroySettingsStore()
{
    if (sharedAppProperties != nullptr)
        sharedAppProperties->closeFiles();

    // The store goes before the fallbacks because its settings still point to them.
    sharedAppProperties.reset();
    fallbackSettings.reset();
}

juce::ApplicationProperties* VeltrimSettings::getSharedAppProperties()
{
    return sharedAppProperties.get();
}

juce::PropertiesFile* VeltrimSettings::getUserSettings()
{
    return sharedAppProperties != nullptr ? sharedAppProperties->getUserSettings() : nullptr;
}

int VeltrimSettings::readSharedInt (const juce::String& key)
{
    return sharedAppProperties != nullptr ? readIntSetting (*sharedAppProperties, key) : 0;
}

void VeltrimSettings::writeSharedInt (const juce::String& key, int value)
{
    if (sharedAppProperties != nullptr)
        writeIntSetting (*sharedAppProperties, key, value);
}

int readIntSetting (juce::ApplicationProperties& store, const juce::String& key)
{
    // Going through double lets a fractional text such as "2.7" read as 2; a text that does not
    // start with a number reads as 0.
    return (int) store.getUserSettings()->getValue (key, "0").getDoubleValue();
}

void writeIntSetting (juce::ApplicationProperties& store, const juce::String& key, int value)
{
    store.getUserSettings()->setValue (key, value);
}

juce::String readStringSetting (juce::ApplicationProperties& store, const juce::String& key)
{
    return store.getUserSettings()->getValue (key);
}

void writeStringSetting (juce::ApplicationProperties& store, const juce::String& key, const juce::String& value)
{
    store.getUserSettings()->setValue (key, value);
}
