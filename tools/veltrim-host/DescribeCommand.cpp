#include "HostCommands.h"

int HostCommands::describe (const juce::StringArray&)
{
    return fail ("describe is not available yet");
}
