#pragma once

#include <juce_core/juce_core.h>

/** The commands of veltrim-host. Each takes the arguments after its name and returns the
    process exit code; errors go to standard error as one line. Adding a command is adding
    one function here, its file, and one row of the table in Main.cpp.
*/
namespace HostCommands
{
    int parse (const juce::StringArray& args);
    int describe (const juce::StringArray& args);
    int render (const juce::StringArray& args);

    /** Writes the application's help page: the template with its reference tables filled in
        from the widget language's own tables. Fails when those tables and the help texts differ.
    */
    int helpPage (const juce::StringArray& args);

    /** Writes one line to standard error and returns the exit code to pass on. */
    int fail (const juce::String& message, int exitCode = 1);
}
