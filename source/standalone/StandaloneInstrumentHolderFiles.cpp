#include "StandaloneInstrumentHolder.h"

#include "engine/files/InstrumentFileWriting.h"

#include <sys/stat.h>

void StandaloneInstrumentHolder::setInstrumentFile (const juce::File& file)
{
    instrumentFile = file;
    instrumentFileTime = readFileStamp (instrumentFile);
}

bool StandaloneInstrumentHolder::hasInstrumentFileChanged() const
{
    return isNewer (readFileStamp (instrumentFile), instrumentFileTime);
}

void StandaloneInstrumentHolder::markInstrumentFileSeen()
{
    instrumentFileTime = readFileStamp (instrumentFile);
}

juce::Result StandaloneInstrumentHolder::saveInstrumentText (const juce::String& text)
{
    return writeInstrumentText (instrumentFile, text);
}

juce::Result StandaloneInstrumentHolder::saveInstrumentTextAs (const juce::File& target, const juce::String& text)
{
    const auto written = writeInstrumentText (target, text);

    if (written.wasOk())
        instrumentFile = target;

    return written;
}

juce::Result StandaloneInstrumentHolder::writeInstrumentText (const juce::File& file, const juce::String& text)
{
    return InstrumentFileWriting::replaceText (file, text);
}

//==============================================================================
StandaloneInstrumentHolder::FileStamp StandaloneInstrumentHolder::readFileStamp (const juce::File& file)
{
    // JUCE reports modification times in whole seconds here; a change written within the
    // same second as the last open would go unnoticed. stat gives nanoseconds.
    FileStamp stamp;
    struct stat info;

    if (file.getFullPathName().isNotEmpty() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode))
    {
        stamp.modificationNanos = (juce::int64) info.st_mtim.tv_sec * 1000000000 + (juce::int64) info.st_mtim.tv_nsec;
        stamp.size = (juce::int64) info.st_size;
    }

    return stamp;
}

bool StandaloneInstrumentHolder::isNewer (const FileStamp& now, const FileStamp& before)
{
    if (now.modificationNanos == 0)
        return false;

    // Two writes can share one timestamp tick of the file system; a changed size still shows them.
    return now.modificationNanos > before.modificationNanos || (now.modificationNanos == before.modificationNanos && now.size != before.size);
}
