#include "HostCommands.h"

int HostCommands::render (const juce::StringArray&)
{
    return fail ("render is not available yet");
}
