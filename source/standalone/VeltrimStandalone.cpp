#include "VeltrimStandalone.h"

#include "QuitSignalWatch.h"
#include "StandaloneFilterWindow.h"

#include "engine/VeltrimSettings.h"
#include "codeeditor/HelpBrowser.h"
#include "panel/VeltrimPanelFactory.h"
#include "panel/widgets/InfoWindow.h"

#include <csignal>
#include <cstring>
#include <csound.h>
#include <iostream>

VeltrimStandalone::VeltrimStandalone (const juce::File& executable)
    : executableFile (executable)
{
}

VeltrimStandalone::~VeltrimStandalone()
{
    filterWindow.reset();
}

void VeltrimStandalone::initialise (const juce::String&)
{
    // Some opcodes write to a helper process through a pipe (flashtxt runs Tcl/Tk's wish); when
    // that process has gone (no display, its window closed), the write must fail, not end the
    // program with SIGPIPE and the user's unsaved editor text. A plug-in leaves this to its host.
    std::signal (SIGPIPE, SIG_IGN);

    // A signal to end (kill, Ctrl-C, a closed terminal, the session ending) closes the program
    // as its close button does; left to their defaults they would end it on the spot, with
    // nothing stored and no helper process told to go.
    quitSignalWatch = std::make_unique<QuitSignalWatch> ([this] (int signalNumber)
                                                         { closeOnSignal (signalNumber); });

    // Before any Csound instance exists: Csound's own signal handlers would swallow SIGINT and
    // SIGTERM (the program could no longer be stopped from a terminal), and its exit handler
    // would run after JUCE has shut down.
    csoundInitialize (CSOUNDINIT_NO_SIGNAL_HANDLER | CSOUNDINIT_NO_ATEXIT);

    // Without a display there is no screen to put the window on (JUCE would crash placing
    // it): say so and stop, as a command-line program would.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::cerr << "Veltrim needs a graphical display: none was found (is DISPLAY set?)" << std::endl;
        setApplicationReturnValue (1);
        quit();
        return;
    }

    installVeltrimPanel();
    installInfoPageBrowser();
    VeltrimSettings::createSettingsStore();

    filterWindow = std::make_unique<StandaloneFilterWindow> ("Veltrim", juce::Colours::black, executableFile);
    filterWindow->setTitleBarButtonsRequired (juce::DocumentWindow::allButtons, false);
    filterWindow->setVisible (true);

    juce::Thread::setCurrentThreadName ("veltrim");
}

void VeltrimStandalone::installInfoPageBrowser()
{
    // Information windows show their pages in the browser the code editor's help uses: it starts
    // WebKit only once the window is on screen.
    InfoWindow::setPageViewFactory ([] (const juce::String& url)
                                    {
        auto browser = std::make_unique<HelpBrowser>();
        browser->goToURL (url);
        return browser; });
}

void VeltrimStandalone::closeOnSignal (int signalNumber)
{
    if (closingOnSignal)
        return;

    closingOnSignal = true;
    std::cerr << "Veltrim: closing on signal " << signalNumber << " (" << strsignal (signalNumber) << ")" << std::endl;

    // The close button would ask about unsaved code-editor text, but a signal has nobody to
    // answer: the window keeps that text in a file of its own instead.
    if (filterWindow != nullptr)
        filterWindow->keepUnsavedEditorText();

    // From inside a modal loop (a message box, a chooser) too: the loops end, the box gives
    // its dismissed answer, and shutdown follows as after the close button.
    quit();
}

void VeltrimStandalone::shutdown()
{
    // The window's destructor stores position, device set-up and state, so the store must
    // still be there; closing the store then writes everything out.
    filterWindow.reset();

    // The message loop has ended, so no box can show any more: the terminal is told instead.
    const auto saved = VeltrimSettings::destroySettingsStore();

    if (saved.failed())
        std::cerr << "Veltrim could not save its settings: " << saved.getErrorMessage() << std::endl;

    quitSignalWatch.reset();
}
