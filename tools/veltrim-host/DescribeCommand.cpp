/*
 * Prints an instrument's widgets and Csound figures as JSON on standard output, one object to a
 * line: the layout list, the interactive list, then a closing summary. The early returns for bad
 * arguments, a missing file and a failed compile all come before the first of these lines.
 */
#include "HostCommands.h"
#include "DescriptionJson.h"

#include <engine/processor/VeltrimPluginAudioProcessor.h>
#include <iostream>

int HostCommands::describe (const juce::StringArray& args)
{
    if (args.size() != 1)
        return fail ("usage: veltrim-host describe FILE.csd");

    // getChildFile() takes an absolute path as it stands, so both relative and absolute arguments
    // work.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);

    if (! file.existsAsFile())
        return fail ("no such file: " + file.getFullPathName());

    // Built exactly as the application builds an instrument: compile, then read the section.
    const auto text = file.loadFileAsString();
    std::unique_ptr<VeltrimPluginAudioProcessor> processor (
        VeltrimPluginAudioProcessor::createInstrumentProcessor (file.getFullPathName()));

    // A file Csound cannot compile has no figures to describe: say why, as render does.
    if (processor->getCompileStatus() != 0)
    {
        std::cerr << processor->getCsoundMessageText() << std::endl;
        return fail ("Csound couldn't compile " + file.getFileName(), 2);
    }

    // Has to come before the loops, which walk the descriptions read from this text.
    processor->loadWidgetDescriptions (text);

    for (int i = 0; i < processor->getLayoutDescriptionCount(); ++i)
        std::cout << descriptionToJson (processor->getLayoutDescription (i), i,
                                        "\"list\": \"layout\", \"position\": " + juce::String (i))
                  << '\n';

    // Positions start again at 0 here, so a reader needs "list" and "position" together to
    // identify a widget.
    for (int i = 0; i < processor->getInteractiveDescriptionCount(); ++i)
        std::cout << descriptionToJson (processor->getInteractiveDescription (i), i,
                                        "\"list\": \"interactive\", \"position\": " + juce::String (i))
                  << '\n';

    const bool compiled = processor->getCompileStatus() == 0;
    // The sample rate is cut to a whole number.
    std::cout << "{\"compileStatus\": " << processor->getCompileStatus()
              << ", \"sr\": " << (int) processor->getSampleRate()
              << ", \"ksmps\": " << processor->getBlockSize()
              << ", \"nchnls\": " << processor->getTotalNumOutputChannels()
              << ", \"zeroDbfs\": " << jsonNumber (compiled ? processor->getZeroDbfs() : 1.0)
              << ", \"name\": " << jsonString (processor->getName()) << "}" << std::endl;
    return 0;
}
