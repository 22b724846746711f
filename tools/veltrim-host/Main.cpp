#include "HostCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <csignal>
#include <csound.h>
#include <iostream>

namespace
{
    struct Command
    {
        const char* name;
        int (*run) (const juce::StringArray&);
    };

    const Command commands[] = {
        { "parse", HostCommands::parse },
        { "describe", HostCommands::describe },
        { "render", HostCommands::render },
        { "help-page", HostCommands::helpPage },
    };
}

int HostCommands::fail (const juce::String& message, int exitCode)
{
    std::cerr << "veltrim-host: " << message << std::endl;
    return exitCode;
}

int main (int argc, char** argv)
{
    // Some opcodes write to a helper process through a pipe (flashtxt runs Tcl/Tk's wish); when
    // that process has gone, the write must fail, not end the render with SIGPIPE.
    std::signal (SIGPIPE, SIG_IGN);

    // Before any Csound exists: Csound's own handlers would catch SIGTERM and Ctrl-C, print
    // "Csound tidy up" and carry on, so that nothing could stop a render that does not end.
    csoundInitialize (CSOUNDINIT_NO_SIGNAL_HANDLER | CSOUNDINIT_NO_ATEXIT);

    // Csound's and JUCE's classes expect the message manager to exist, though no window opens.
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    if (args.isEmpty())
        return HostCommands::fail ("usage: veltrim-host parse | describe FILE.csd | render FILE.csd --seconds S [--sample-rate R] | help-page TEMPLATE.html OUTPUT.html");

    const auto name = args[0];
    args.remove (0);

    for (const auto& command : commands)
        if (name == command.name)
            return command.run (args);

    return HostCommands::fail ("unknown command \"" + name + "\"");
}
