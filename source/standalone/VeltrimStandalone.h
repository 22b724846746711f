#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class StandaloneFilterWindow;
class QuitSignalWatch;

/** The standalone program: creates the settings store with its fallbacks, opens the main
    window and tears both down at exit, also when a signal (SIGTERM, SIGINT, SIGHUP) asks it to
    end. The command line is not read. Message thread.
*/
class VeltrimStandalone : public juce::JUCEApplication
{
public:
    /** The executable decides whether the program runs as an exported standalone instrument. */
    explicit VeltrimStandalone (const juce::File& executable = juce::File::getSpecialLocation (juce::File::currentExecutableFile));
    ~VeltrimStandalone() override;

    const juce::String getApplicationName() override { return "veltrim"; }
    const juce::String getApplicationVersion() override { return "0.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;

    StandaloneFilterWindow* getMainWindow() const noexcept { return filterWindow.get(); }

    /** Makes the instruments' information windows show their pages in a web browser (in a
        plug-in, which has none, they offer a link instead). Message thread, at start-up.
    */
    static void installInfoPageBrowser();

private:
    void closeOnSignal (int signalNumber);

    juce::File executableFile;
    std::unique_ptr<QuitSignalWatch> quitSignalWatch;
    bool closingOnSignal = false;
    std::unique_ptr<StandaloneFilterWindow> filterWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimStandalone)
};
