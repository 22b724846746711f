#include "VeltrimPluginAudioProcessor.h"

#include "CsoundModuleResidency.h"

#include <csPerfThread.hpp>
#include <cstdio>
#include <cstdlib>
#include <vector>

VeltrimPluginAudioProcessor::EditorFactory VeltrimPluginAudioProcessor::editorFactory = nullptr;

namespace
{
    /** Keeps a Csound instance that can no longer be cleaned up for the rest of the process,
        reachable, so that it stays a known cost and not a leak. Message thread.
    */
    void keepAbandonedInstance (Csound* instance)
    {
        static auto* abandoned = new std::vector<Csound*>();
        abandoned->push_back (instance);
    }
} // namespace

//==============================================================================
VeltrimPluginAudioProcessor::VeltrimPluginAudioProcessor (const juce::String& csdPath, bool hostDrivesAudio)
    : instrumentFile (csdPath.isEmpty() ? juce::File() : juce::File::getCurrentWorkingDirectory().getChildFile (csdPath)),
      hostDrivesAudioIO (hostDrivesAudio)
{
    setPlayConfigDetails (2, 2, 44100.0, 512);

    // Before the first Csound of the process (later calls change nothing): Csound's signal
    // handlers would swallow SIGTERM and Ctrl-C, and its exit handler would clean up every
    // instance left, waiting forever for one whose performance ended through an exit jump.
    csoundInitialize (CSOUNDINIT_NO_SIGNAL_HANDLER | CSOUNDINIT_NO_ATEXIT);
    csound = std::make_unique<Csound>();

    // Csound has loaded its plug-in libraries now; they stay for the life of the process.
    CsoundModuleResidency::keepLoadedModulesResident();
    configureCsound();

    // Csound's performance thread is made only when it is started: made here it would run
    // Csound's cleanup from its own thread at teardown, behind the back of a host that renders
    // through processBlock.

    pvsData = std::make_unique<PVSDATEXT>();
    *pvsData = {};

    if (csdPath.isEmpty())
    {
        juce::Logger::writeToLog ("Welcome to Veltrim");
        return;
    }

    compileStatus = compileInstrument (0);

    if (compileStatus != 0)
    {
        juce::Logger::writeToLog ("Csound couldn't compile your file");
        return;
    }

    readCompiledInstrument();
    orchestraSampleRate = (int) csound->GetSr();
    setPlayConfigDetails (csoundOutputChannels, csoundOutputChannels, (double) orchestraSampleRate, csoundKsmps);

    // A compiled Csound 6 instance already stands at score time 0. Rendering a period here and
    // rewinding would run the init pass of every note at time 0 twice and lose the events the
    // orchestra header schedules, so the first period is rendered by the first block instead.
    juce::Logger::writeToLog ("Csound compiled your file");

    addCsoundMessageLine ("Veltrim v0.04.00 BETA");
    addCsoundMessageLine ("\n");
}

VeltrimPluginAudioProcessor::~VeltrimPluginAudioProcessor()
{
    const juce::MessageManagerLock messageManagerLock;
    stopTimer();

    if (performanceThread != nullptr)
    {
        performanceThread->Stop();
        performanceThread->Join();

        if (endedThroughExitJump (performanceThread->GetStatus()))
        {
            csoundLockedByExit = true;
            exitJumpThread = nullptr; // the thread that holds Csound's lock has ended
        }

        performanceThread.reset();
    }

    // After an exit jump (exitnow) Csound's own lock stays with the thread that
    // performed; every later Cleanup or Reset from another thread would wait for it forever.
    // The instance is then left to the process instead.
    if (csoundLockedByExit && exitJumpThread != juce::Thread::getCurrentThreadId())
    {
        juce::Logger::writeToLog ("Csound ended through an exit on another thread; its instance is left as it is");
        csoundChannelList = nullptr;
        keepAbandonedInstance (csound.release());
        soundfilerSources.clear();
        xyAutomations.clear();
        return;
    }

    if (csoundChannelList != nullptr)
        csoundDeleteChannelList (csound->GetCsound(), csoundChannelList);

    csoundChannelList = nullptr;
    juce::Logger::writeToLog ("about to cleanup Csound");
    csound->Cleanup();
    csound->Reset();
    csound.reset();
    juce::Logger::writeToLog ("Csound cleaned up");

    soundfilerSources.clear();
    xyAutomations.clear();
}

VeltrimPluginAudioProcessor* VeltrimPluginAudioProcessor::createInstrumentProcessor (const juce::String& csdPath,
                                                                                     bool hostDrivesAudio)
{
    return new VeltrimPluginAudioProcessor (csdPath, hostDrivesAudio);
}

void VeltrimPluginAudioProcessor::configureCsound()
{
    csound->SetHostData (this);
    csound->SetMessageCallback (handleCsoundMessage);

    // When the host drives audio and MIDI, a file's device options (-odac, -iadc, -M0) compile
    // and play through processBlock instead of failing for want of a sound card. Csound's own
    // performance thread instead needs Csound's own devices, or it would run unpaced.
    if (hostDrivesAudioIO)
    {
        csound->SetHostImplementedAudioIO (1, 0);
        csound->SetHostImplementedMIDIIO (1);
        csound->SetOption ("-+rtmidi=hostbased");
    }

    csound->SetExternalMidiInOpenCallback (openMidiInput);
    csound->SetExternalMidiReadCallback (readMidiInput);
    csound->SetExternalMidiOutOpenCallback (openMidiOutput);
    csound->SetExternalMidiWriteCallback (writeMidiOutput);

    // The working directory stays as it is: it belongs to the whole process, which may hold
    // several instruments. Csound itself looks beside the .csd for the files it reads
    // (#include, soundin, GEN01); sound files it writes under relative names (fout) go beside
    // the .csd too, unless the user's environment names a folder for them.
    if (instrumentFile != juce::File() && std::getenv ("SFDIR") == nullptr)
        csound->SetOption (("--env:SFDIR=" + getInstrumentFolder().getFullPathName()).toRawUTF8());
}

int VeltrimPluginAudioProcessor::compileInstrument (int sampleRateOverride)
{
    // As on Csound's own command line: an -r given there wins over the file's options, and the
    // orchestra's ksmps stays as written.
    const auto path = instrumentFile.getFullPathName();
    const auto rate = juce::String (sampleRateOverride);
    const char* withRate[] = { "csound", "-r", rate.toRawUTF8(), path.toRawUTF8() };
    const char* withoutRate[] = { "csound", path.toRawUTF8() };

    const auto status = sampleRateOverride > 0 ? csound->Compile (4, withRate) : csound->Compile (2, withoutRate);

    // The file's options may have loaded more plug-in libraries (--opcode-lib, --opcode-dir).
    CsoundModuleResidency::keepLoadedModulesResident();
    return status;
}

void VeltrimPluginAudioProcessor::readCompiledInstrument()
{
    csoundOutputChannels = (int) csound->GetNchnls();
    csoundInputChannels = (int) csound->GetNchnlsInput();
    csoundKsmps = (int) csound->GetKsmps();
    csoundSpout = csound->GetSpout();
    csoundSpin = csound->GetSpin();
    csoundChannelCount = csoundListChannels (csound->GetCsound(), &csoundChannelList);

    if (csoundChannelCount < 0)
    {
        csoundChannelCount = 0;
        csoundChannelList = nullptr;
    }

    kPeriodPosition = csoundKsmps;
    exchangeCounter = 10;
    performResult = 0;
    zeroDbfs = csound->Get0dBFS();
    soundfilerBlock.setSize (2, csoundKsmps);
}

juce::File VeltrimPluginAudioProcessor::getInstrumentFolder() const
{
    return instrumentFile == juce::File() ? juce::File::getCurrentWorkingDirectory()
                                          : instrumentFile.getParentDirectory();
}

bool VeltrimPluginAudioProcessor::startPerformanceThread()
{
    if (! performanceThreadStarted)
    {
        performanceThread = std::make_unique<CsoundPerformanceThread> (csound.get());
        performanceThread->SetProcessCallback (performanceThreadTick, this);
        performanceThread->Play();
        performanceThreadStarted = true;
    }

    return true;
}

//==============================================================================
void VeltrimPluginAudioProcessor::setEditorFactory (EditorFactory factory)
{
    editorFactory = factory;
}

juce::AudioProcessorEditor* VeltrimPluginAudioProcessor::createEditor()
{
    return editorFactory != nullptr ? editorFactory (*this) : nullptr;
}

bool VeltrimPluginAudioProcessor::hasEditor() const
{
    return editorFactory != nullptr;
}

//==============================================================================
int VeltrimPluginAudioProcessor::getCsoundChannelCount() const
{
    return (int) csound->GetNchnls();
}

int VeltrimPluginAudioProcessor::getCsoundInputChannelCount() const
{
    return (int) csound->GetNchnlsInput();
}

int VeltrimPluginAudioProcessor::getCsoundSampleRate() const
{
    return (int) csound->GetSr();
}

int VeltrimPluginAudioProcessor::getKPeriodLength() const
{
    return (int) csound->GetKsmps();
}

//==============================================================================
void VeltrimPluginAudioProcessor::handleCsoundMessage (CSOUND* instance, int /*attributes*/,
                                                       const char* format, va_list args)
{
    auto* processor = static_cast<VeltrimPluginAudioProcessor*> (csoundGetHostData (instance));

    if (processor == nullptr || format == nullptr || processor->quietCsound)
        return;

    char text[1024];
    va_list argsCopy;
    va_copy (argsCopy, args);
    const int formatted = std::vsnprintf (text, sizeof (text), format, argsCopy);
    va_end (argsCopy);

    if (formatted < 0)
        return;

    int length = juce::jmin (formatted, (int) sizeof (text) - 1);

    // A cut message ends on a whole character, not on the first bytes of one.
    if (formatted > length)
    {
        int start = length;

        while (start > 0 && (((juce::uint8) text[start - 1]) & 0xc0) == 0x80)
            --start;

        if (start > 0 && ((juce::uint8) text[start - 1]) >= 0xc0)
        {
            const auto lead = (juce::uint8) text[start - 1];
            const int sequenceLength = lead >= 0xf0 ? 4 : (lead >= 0xe0 ? 3 : 2);

            if (length - (start - 1) < sequenceLength)
                length = start - 1;
        }
    }

    processor->appendCsoundMessage (text, length, true);
    processor->sendChangeMessage();
}

void VeltrimPluginAudioProcessor::appendCsoundMessage (const char* utf8, int numBytes, bool isCsoundText)
{
    // The ring's storage is allocated once, so this costs only the message's own length and
    // never allocates, whichever thread Csound speaks from.
    const juce::ScopedLock sl (messageLock);
    messageRing.add (utf8, numBytes, isCsoundText);
}

juce::String VeltrimPluginAudioProcessor::getCsoundMessageText() const
{
    CsoundMessageRing::Snapshot snapshot;

    {
        const juce::ScopedLock sl (messageLock);
        snapshot = messageRing.snapshot();
    }

    return snapshot.getText();
}

juce::String VeltrimPluginAudioProcessor::getCsoundMessageTextSince (juce::uint64& readPosition) const
{
    CsoundMessageRing::Snapshot snapshot;

    {
        const juce::ScopedLock sl (messageLock);
        snapshot = messageRing.snapshotSince (readPosition);
    }

    return snapshot.getTextSince (readPosition);
}

juce::StringArray VeltrimPluginAudioProcessor::getCsoundMessageLines() const
{
    CsoundMessageRing::Snapshot snapshot;

    {
        const juce::ScopedLock sl (messageLock);
        snapshot = messageRing.snapshot();
    }

    return snapshot.getLines();
}

void VeltrimPluginAudioProcessor::addCsoundMessageLine (const juce::String& line)
{
    appendCsoundMessage (line.toRawUTF8(), (int) line.getNumBytesAsUTF8(), false);
}

void VeltrimPluginAudioProcessor::addConsoleMessage (const juce::String& text)
{
    const auto line = text.endsWithChar ('\n') ? text : text + "\n";
    appendCsoundMessage (line.toRawUTF8(), (int) line.getNumBytesAsUTF8(), true);
    sendChangeMessage();
}
