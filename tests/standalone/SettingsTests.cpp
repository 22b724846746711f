/*
 * Checks the settings store as successive program starts see it: the fallbacks read before
 * anything is stored, where the file lies, how stored text turns into integers, and what survives
 * from one application run to the next. The fixture gives each test a temporary HOME, and store()
 * creates the shared store on first use, so no test sees another's settings. The restart test lets
 * the application hold the store first and calls store() only after shutdown has taken it away.
 */
#include "StandaloneTestSupport.h"

#include "standalone/VeltrimStandalone.h"

using namespace standalone_test;

namespace
{
    class SettingsTest : public StandaloneTest
    {
    };
} // namespace

TEST_F (SettingsTest, FirstStartReadsEveryFallback)
{
    auto& settings = store();
    // With a file already there, the values below could come from it and would prove nothing about
    // fallbacks.
    ASSERT_FALSE (settings.getUserSettings()->getFile().exists());

    struct Case
    {
        const char* key;
        int expected;
    };
    const Case flags[] = {
        { "UseVeltrimIO", 1 },
        { "AudioEnabled", 1 },
        { "SetAlwaysOnTop", 1 },
        { "EditorColourScheme", 1 },
        { "DisablePluginInfo", 0 },
        { "AutoUpdate", 0 },
        { "DisableGUIEditModeWarning", 0 },
        { "windowX", 0 },
        { "NoSuchKey", 0 },
    };

    for (const auto& flag : flags)
        EXPECT_EQ (readIntSetting (settings, flag.key), flag.expected) << flag.key;

    // The helper gave 0 for windowX above; asking the property file directly with -100 shows that
    // the key is truly absent, not stored as 0.
    EXPECT_EQ (settings.getUserSettings()->getIntValue ("windowX", -100), -100);
    EXPECT_EQ (readStringSetting (settings, "CsoundHelpDir"), juce::String());

    auto plants = settings.getUserSettings()->getXmlValue ("PlantRepository");
    ASSERT_NE (plants, nullptr);
    EXPECT_TRUE (plants->hasTagName ("PLANTS"));
    EXPECT_EQ (plants->getNumChildElements(), 0);
    EXPECT_EQ (plants->getNumAttributes(), 0);
}

TEST_F (SettingsTest, UserSettingsAndPlantFolderStayUnderHome)
{
    // Run as root, the all-users file would go to /var; nothing may be written outside HOME.
    const juce::File commonFolder ("/var/.Veltrim");
    // Noted before store() runs, because a folder that was there beforehand says nothing about
    // what this test wrote.
    const auto commonExisted = commonFolder.exists();

    auto& settings = store();
    writeIntSetting (settings, "AutoUpdate", 1);
    ASSERT_TRUE (VeltrimSettings::saveUserSettings().wasOk());

    const auto userFile = settings.getUserSettings()->getFile();
    EXPECT_TRUE (userFile.isAChildOf (homeFolder)) << userFile.getFullPathName();
    EXPECT_TRUE (userFile.existsAsFile());
    EXPECT_EQ (readStringSetting (settings, "PlantFileDir"), userFile.getParentDirectory().getFullPathName());

    if (! commonExisted)
    {
        EXPECT_FALSE (commonFolder.exists());
    }
}

TEST_F (SettingsTest, IntHelperTruncatesNumbersAndReadsOtherTextAsZero)
{
    auto& settings = store();

    struct Case
    {
        const char* stored;
        int expected;
    };
    // Fractions are cut towards zero, so "-1.9" gives -1 and not -2. AudioEnabled falls back to 1,
    // so the 0 for "abc" and for the empty text must come from the stored text.
    const Case cases[] = { { "1.9", 1 }, { "-1.9", -1 }, { "abc", 0 }, { "", 0 }, { "7", 7 } };

    for (const auto& c : cases)
    {
        writeStringSetting (settings, "AudioEnabled", c.stored);
        EXPECT_EQ (readIntSetting (settings, "AudioEnabled"), c.expected) << "stored \"" << c.stored << "\"";
    }

    // An empty text is stored, so the fallback of 1 no longer answers.
    writeStringSetting (settings, "EditorColourScheme", "");
    EXPECT_EQ (readIntSetting (settings, "EditorColourScheme"), 0);
}

TEST_F (SettingsTest, ApplicationKeepsPositionAndPreferencesAcrossARestart)
{
    {
        VeltrimStandalone application (productExecutable());
        application.initialise ({});
        auto* mainWindow = application.getMainWindow();
        ASSERT_NE (mainWindow, nullptr);
        EXPECT_EQ (mainWindow->getName(), "Veltrim");
        EXPECT_TRUE (mainWindow->isVisible());
        EXPECT_FALSE (mainWindow->isExportedProgram());
        EXPECT_EQ (readIntSetting (*VeltrimSettings::getSharedAppProperties(), "AutoUpdate"), 0);

        // Both coordinates differ from the -100 used as fallback below, so reading them back
        // proves that they were stored.
        mainWindow->setTopLeftPosition (123, 77);
        // Each menu item flips its setting: always-on-top goes from its fallback of 1 to 0, plugin
        // info from 0 to 1.
        mainWindow->runOptionsMenuItem (StandaloneFilterWindow::alwaysOnTopItem);
        mainWindow->runOptionsMenuItem (StandaloneFilterWindow::disablePluginInfoItem);
        application.shutdown();
        EXPECT_EQ (VeltrimSettings::getSharedAppProperties(), nullptr);
    }

    // The shared store is gone after shutdown, so this creates a new one, and the values below
    // have to come from the file on disk.
    auto& settings = store();
    EXPECT_TRUE (settings.getUserSettings()->getFile().existsAsFile());
    EXPECT_EQ (settings.getUserSettings()->getIntValue ("windowX", -100), 123);
    EXPECT_EQ (settings.getUserSettings()->getIntValue ("windowY", -100), 77);
    EXPECT_EQ (readIntSetting (settings, "SetAlwaysOnTop"), 0);
    EXPECT_EQ (readIntSetting (settings, "DisablePluginInfo"), 1);
    EXPECT_EQ (readIntSetting (settings, "UseVeltrimIO"), 1);

    // The restarted window comes back where the first one was.
    window = std::make_unique<StandaloneFilterWindow> ("Veltrim", juce::Colours::black, productExecutable());
    EXPECT_EQ (window->getPosition(), juce::Point<int> (123, 77));
    EXPECT_FALSE (window->isAlwaysOnTop());
}
