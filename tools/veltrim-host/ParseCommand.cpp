#include "HostCommands.h"

int HostCommands::parse (const juce::StringArray&)
{
    return fail ("parse is not available yet");
}
