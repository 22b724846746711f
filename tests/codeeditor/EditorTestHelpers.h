#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "engine/VeltrimSettings.h"
#include "gui/VeltrimGuiHelpers.h"
#include "common/TestFixtures.h"

#include <cstdlib>

namespace EditorTestHelpers
{
    /** Runs the message loop until the condition holds or the bound (in milliseconds) runs out. */
    inline bool pumpUntil (const std::function<bool()>& condition, int maximumMilliseconds = 5000)
    {
        return VeltrimTest::pumpUntil (condition, maximumMilliseconds);
    }

    /** Collects the action messages of a broadcaster. */
    class MessageCollector : public juce::ActionListener
    {
    public:
        void actionListenerCallback (const juce::String& message) override { messages.add (message); }

        juce::StringArray messages;
    };

    /** A settings store under a temporary HOME, and modal boxes answered by the test: every box
        is recorded and dismissed. */
    class ScopedSettingsAndBoxes
    {
    public:
        ScopedSettingsAndBoxes()
        {
            if (const auto* currentHome = std::getenv ("HOME"))
                previousHome = currentHome;

            home.createDirectory();
            ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
            VeltrimSettings::createSettingsStore();

            setModalBoxHook ([this] (const juce::String&, const juce::String& message, const juce::StringArray&)
                             {
                                 boxMessages.add (message);
                                 return 0; });
        }

        ~ScopedSettingsAndBoxes()
        {
            setModalBoxHook (nullptr);
            VeltrimSettings::destroySettingsStore();

            if (previousHome.isNotEmpty())
                ::setenv ("HOME", previousHome.toRawUTF8(), 1);
            else
                ::unsetenv ("HOME");

            home.deleteRecursively();
        }

        juce::ApplicationProperties& store() { return *VeltrimSettings::getSharedAppProperties(); }

        /** A fresh folder, deleted with everything in it at the end. */
        const juce::File home { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                    .getChildFile ("veltrim-editor-test-" + juce::Uuid().toString()) };
        juce::StringArray boxMessages;

    private:
        juce::String previousHome;
    };
}
