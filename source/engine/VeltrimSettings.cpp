#include "VeltrimSettings.h"

#include "engine/files/CheckedFileWriter.h"

namespace
{
    constexpr int millisecondsBeforeSaving = 3000;

    /** Saves the user settings a little while after they change, so that a burst of changes
        is written once and nothing waits for the program to quit.
    */
    class SettingsSaver : private juce::ChangeListener,
                          private juce::Timer
    {
    public:
        explicit SettingsSaver (juce::PropertiesFile& settingsToSave)
            : settings (settingsToSave)
        {
            settings.addChangeListener (this);
        }

        ~SettingsSaver() override
        {
            settings.removeChangeListener (this);
        }

    private:
        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            startTimer (millisecondsBeforeSaving);
        }

        void timerCallback() override
        {
            stopTimer();
            VeltrimSettings::saveUserSettings();
        }

        juce::PropertiesFile& settings;
    };

    std::unique_ptr<juce::ApplicationProperties> sharedAppProperties;
    std::unique_ptr<juce::PropertySet> fallbackSettings;
    std::unique_ptr<SettingsSaver> settingsSaver;
    std::function<void (const juce::String&)> saveFailureHandler;

    /** The settings as PropertiesFile writes them and reads them back: one VALUE element per
        key, a value that is XML itself as a child element, any other as the "val" attribute.
    */
    juce::String makeSettingsText (juce::PropertiesFile& settings)
    {
        juce::XmlElement document ("PROPERTIES");
        const juce::ScopedLock lock (settings.getLock());
        const auto& properties = settings.getAllProperties();

        for (int i = 0; i < properties.size(); ++i)
        {
            auto* element = document.createNewChildElement ("VALUE");
            element->setAttribute ("name", properties.getAllKeys()[i]);

            if (auto value = juce::parseXML (properties.getAllValues()[i]))
                element->addChildElement (value.release());
            else
                element->setAttribute ("val", properties.getAllValues()[i]);
        }

        return document.toString();
    }
} // namespace

juce::ApplicationProperties& VeltrimSettings::createSettingsStore()
{
    destroySettingsStore();

    juce::PropertiesFile::Options options;
    options.applicationName = "Veltrim";
    options.filenameSuffix = "settings";
    options.folderName = "";
    options.osxLibrarySubFolder = "Preferences";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    // JUCE's writer of the file does not notice a short write, and would rename a cut-off
    // copy over the settings on a full disk: saveUserSettings writes the file instead.
    options.doNotSave = true;
    options.millisecondsBeforeSaving = -1;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;

    sharedAppProperties = std::make_unique<juce::ApplicationProperties>();
    sharedAppProperties->setStorageParameters (options);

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

    sharedAppProperties->getUserSettings()->setFallbackPropertySet (fallbackSettings.get());
    settingsSaver = std::make_unique<SettingsSaver> (*sharedAppProperties->getUserSettings());
    return *sharedAppProperties;
}

juce::Result VeltrimSettings::destroySettingsStore()
{
    auto saved = juce::Result::ok();
    settingsSaver.reset();

    if (auto* settings = getUserSettings(); settings != nullptr && settings->needsToBeSaved())
        saved = saveUserSettings();

    if (sharedAppProperties != nullptr)
        sharedAppProperties->closeFiles();

    sharedAppProperties.reset();
    fallbackSettings.reset();
    return saved;
}

juce::Result VeltrimSettings::saveUserSettings()
{
    auto* settings = getUserSettings();

    if (settings == nullptr)
        return juce::Result::ok();

    const auto file = settings->getFile();
    const auto folder = file.getParentDirectory();
    auto saved = folder.createDirectory();

    if (saved.failed())
        saved = juce::Result::fail (folder.getFullPathName() + ": " + saved.getErrorMessage());
    else
        saved = CheckedFileWriter::writeText (file, makeSettingsText (*settings));

    if (saved.wasOk())
    {
        settings->setNeedsToBeSaved (false);
        return saved;
    }

    // The changes stay pending: the next change, or quitting, tries again.
    const auto message = "Veltrim could not save its settings: " + saved.getErrorMessage() + ". They are kept, and saved again with the next change or when Veltrim quits.";
    juce::Logger::writeToLog (message);

    if (saveFailureHandler)
        saveFailureHandler (message);

    return saved;
}

void VeltrimSettings::setSaveFailureHandler (std::function<void (const juce::String& message)> handler)
{
    saveFailureHandler = std::move (handler);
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
