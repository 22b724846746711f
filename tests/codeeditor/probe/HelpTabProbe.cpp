#include "engine/VeltrimSettings.h"
#include "codeeditor/CsoundCodeEditor.h"
#include "codeeditor/CsoundEditor.h"
#include "codeeditor/VeltrimEditorWindow.h"

#include <cstdlib>
#include <iostream>

/** The code editor's help tab in a program of its own, which the editor tests run. It is a JUCE
    application, as the real program is, so JUCE starts the tab's WebKit side by running this
    program again rather than in a bare fork of it, and whatever WebKit leaves at its exit stays
    out of the test process.

    Command line: MANUAL_FOLDER HOME_FOLDER. With its settings under HOME_FOLDER and the manual
    folder set, it opens the editor window, presses the help key on "oscil" and waits for the
    tab's page. It prints the page asked for ("asked: URL") and the page the browser last reported
    as loaded ("loaded: URL"), and quits with 0 once that is the page asked for, or with 1 when
    its bound ran out first. Message thread.
*/
class HelpTabProbe : public juce::JUCEApplication,
                     private juce::Timer
{
public:
    HelpTabProbe() = default;

    const juce::String getApplicationName() override { return "HelpTabProbe"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        const auto arguments = getCommandLineParameterArray();

        if (arguments.size() != 2)
        {
            std::cout << "usage: HelpTabProbe MANUAL_FOLDER HOME_FOLDER" << std::endl;
            setApplicationReturnValue (2);
            quit();
            return;
        }

        ::setenv ("HOME", arguments[1].toRawUTF8(), 1);
        writeStringSetting (VeltrimSettings::createSettingsStore(), SettingsKeys::csoundHelpDir, arguments[0]);

        window = std::make_unique<VeltrimEditorWindow> (nullptr);
        auto& editor = *window->getEditor();
        editor.getDocument().replaceAllContent ("a1 oscil 1, 440");
        editor.getCodeEditor().moveCaretTo (juce::CodeDocument::Position (editor.getDocument(), 5), false);
        editor.getCommandManager().invokeDirectly (CsoundEditor::viewHelp, false);

        startedAt = juce::Time::getMillisecondCounter();
        startTimer (20);
    }

    void shutdown() override
    {
        stopTimer();
        window = nullptr;
        VeltrimSettings::destroySettingsStore();
    }

    void systemRequestedQuit() override { quit(); }

private:
    void timerCallback() override
    {
        auto& browser = window->getEditor()->getHelpBrowser();
        const auto asked = browser.getCurrentURL();
        const auto loaded = browser.getLoadedURL();
        const bool arrived = browser.hasStartedBrowser() && asked.isNotEmpty() && loaded == asked;

        if (! arrived && juce::Time::getMillisecondCounter() - startedAt < boundMs)
            return;

        stopTimer();
        std::cout << "asked: " << asked << "\nloaded: " << loaded << std::endl;
        setApplicationReturnValue (arrived ? 0 : 1);
        quit();
    }

    static constexpr juce::uint32 boundMs = 30000;

    std::unique_ptr<VeltrimEditorWindow> window;
    juce::uint32 startedAt = 0;
};

START_JUCE_APPLICATION (HelpTabProbe)
