#include <engine/description/InstrumentSection.h>
#include <engine/description/WidgetDescription.h>
#include <engine/processor/VeltrimPluginAudioProcessor.h>
#include <gtest/gtest.h>

// Every input that once made the parser or the section reader fail (under the sanitizers: any
// undefined behaviour) is kept in tests/fuzz/crashers and read again here, line by line and as
// a whole section, through the real entry points.
TEST (FuzzCrashers, EveryKeptInputParsesAndReads)
{
    const auto folder = juce::File (VELTRIM_TEST_DATA_DIR).getSiblingFile ("fuzz").getChildFile ("crashers");
    const auto files = folder.findChildFiles (juce::File::findFiles, false);
    ASSERT_FALSE (files.isEmpty()) << folder.getFullPathName();

    VeltrimPluginAudioProcessor processor ("");

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());

        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        const auto text = juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
        const auto lines = InstrumentSection::splitLines (text);

        for (const auto& line : lines)
        {
            const WidgetDescription description (line, -99);
            description.getBoundsRect();
        }

        // What matters is that reading ends, with nothing undefined on the way (the sanitized
        // build stops at the first fault).
        processor.loadWidgetDescriptions (text);
    }
}
