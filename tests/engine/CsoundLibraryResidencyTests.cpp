/*
 * Checks that the shared libraries loaded while a processor lives are still loaded after it is
 * destroyed. Each case makes a processor its own way; the test lists the loaded libraries, lets
 * the processor go, lists them again and fails if a path has disappeared. The cases cover a
 * processor without an instrument, one that has played a block, and one whose Csound options name
 * an additional library.
 */
#include "ProcessorTestHelpers.h"

#include <algorithm>
#include <dlfcn.h>
#include <functional>
#include <iterator>
#include <link.h>
#include <memory>
#include <set>
#include <string>

using namespace ProcessorTestHelpers;

// Csound opens its plug-in libraries for each instance and closes them when the instance goes.
// Unloading them (and the libraries they pulled in, some with thread-local storage whose
// destructors then run in the middle of the program) must not happen: whatever a processor's
// Csound loaded is still loaded once the processor is gone.

namespace
{
    std::set<std::string> loadedLibraries()
    {
        std::set<std::string> paths;

        // The callback is a plain C function pointer, so the lambda cannot capture and gets the
        // set through the data pointer. Objects without a name, such as the main program, are left
        // out. Returning anything but 0 would end the walk early.
        dl_iterate_phdr ([] (dl_phdr_info* info, size_t, void* data)
                         {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                static_cast<std::set<std::string>*> (data)->insert (info->dlpi_name);

            return 0; },
                         &paths);

        return paths;
    }

    // Puts the full count first and then at most five paths, so seven paths a to g give "7: a, b,
    // c, d, e".
    juce::String firstFew (const std::vector<std::string>& paths)
    {
        juce::StringArray names;

        for (size_t i = 0; i < std::min<size_t> (paths.size(), 5); ++i)
            names.add (paths[i]);

        return juce::String ((int) paths.size()) + ": " + names.joinIntoString (", ");
    }

    // Uses the lfsr opcode, which comes from a plug-in library, so compiling it makes Csound rely
    // on one.
    const juce::String lfsrOrchestra = "ksmps = 32\nnchnls = 1\n"
                                       "instr 1\n"
                                       "kbits lfsr 4, 1\n"
                                       "chnset kbits, \"bits\"\n"
                                       "endin\n";

    /** Where a case's options load a library from: a copy of one of Csound's own plug-in
        libraries, under a name Csound does not load by itself.
    */
    juce::File extraLibraryIn (const TempFolder& folder)
    {
        // Gives only the path and makes no file. The copy, the option and the final check all take
        // it from here, so that they agree.
        return folder.folder.getChildFile ("libcopiedopcodes.so");
    }

    std::unique_ptr<VeltrimPluginAudioProcessor> compile (const TempFolder& folder, const juce::String& options)
    {
        const auto file = folder.write ("instrument.csd", makeCsd (options, lfsrOrchestra, "i1 0 1"));
        std::unique_ptr<VeltrimPluginAudioProcessor> processor (VeltrimPluginAudioProcessor::createInstrumentProcessor (file.getFullPathName()));
        // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and
        // this function has to return the processor.
        EXPECT_EQ (processor->getCompileStatus(), 0);
        return processor;
    }
} // namespace

struct ResidencyCase
{
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char* name;
    std::function<std::unique_ptr<VeltrimPluginAudioProcessor> (const TempFolder&)> make;
    bool optionsLoadExtraLibrary = false;
};

// googletest finds this by its name and uses it to show the parameter; without it the struct would
// be printed as raw bytes.
void PrintTo (const ResidencyCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsoundLibraryResidency : public ::testing::TestWithParam<ResidencyCase>
{
};

TEST_P (CsoundLibraryResidency, WhatCsoundLoadedStaysLoadedAfterTheProcessorIsGone)
{
    // Declared outside the block below, so that the folder and the library copied into it outlast
    // the processor.
    TempFolder folder;
    std::set<std::string> whileAlive;

    {
        auto processor = GetParam().make (folder);
        ASSERT_NE (processor, nullptr);
        whileAlive = loadedLibraries();
    }

    const auto afterwards = loadedLibraries();
    std::vector<std::string> unloaded;
    // Gives the paths of the first list that the second lacks: from {a, b, c} and {a, c, d} it
    // gives {b}. Libraries that appear only later do not matter. Both inputs must be sorted, which
    // std::set sees to.
    std::set_difference (whileAlive.begin(), whileAlive.end(), afterwards.begin(), afterwards.end(),
                         std::back_inserter (unloaded));

    EXPECT_TRUE (unloaded.empty()) << "unloaded " << firstFew (unloaded);

    // If the option had been ignored, nothing would have been unloaded and the test would pass
    // without having tried the case.
    if (GetParam().optionsLoadExtraLibrary)
    {
        EXPECT_EQ (whileAlive.count (extraLibraryIn (folder).getFullPathName().toStdString()), 1u) << "the options loaded the library";
    }
}

INSTANTIATE_TEST_SUITE_P (
    Processors, CsoundLibraryResidency,
    ::testing::Values (
        ResidencyCase { "WithoutAnInstrument", [] (const TempFolder&)
                        { return std::unique_ptr<VeltrimPluginAudioProcessor> (VeltrimPluginAudioProcessor::createInstrumentProcessor ({})); } },
        ResidencyCase { "AfterPlaying", [] (const TempFolder& folder)
                        {
                            auto processor = compile (folder, "-n -d");
                            juce::AudioBuffer<float> block (2, 512);
                            juce::MidiBuffer midi;
                            processor->prepareToPlay (44100.0, 512);
                            // Released when the lambda returns; the processor is still alive then,
                            // as its ownership passes to the caller.
                            const juce::ScopedLock lock (processor->getCallbackLock());
                            processor->processBlock (block, midi);
                            return processor;
                        } },
        ResidencyCase { "WithALibraryItsOptionsLoad", [] (const TempFolder& folder)
                        {
                            // Takes the plug-in folder from Csound's own environment variable if
                            // it is set, otherwise the usual place on 64-bit Debian-like systems.
                            // The copy has to be there before compile runs, since the options name
                            // it.
                            const auto pluginFolder = juce::SystemStats::getEnvironmentVariable ("OPCODE6DIR64",
                                                                                                 "/usr/lib/x86_64-linux-gnu/csound/plugins64-6.0");
                            EXPECT_TRUE (juce::File (pluginFolder).getChildFile ("liblfsr.so").copyFileTo (extraLibraryIn (folder)));
                            return compile (folder, "-n -d --opcode-lib=" + extraLibraryIn (folder).getFullPathName());
                        },
                        true }),
    [] (const auto& testCase)
    { return std::string (testCase.param.name); });
