#include "VeltrimPluginAudioProcessor.h"

#include <csPerfThread.hpp>
#include <cstdio>

VeltrimPluginAudioProcessor::EditorFactory VeltrimPluginAudioProcessor::editorFactory = nullptr;

namespace
{
    /** Stands in for the instrument panel when no editor factory is installed. */
    class PlaceholderEditor : public juce::AudioProcessorEditor
    {
    public:
        explicit PlaceholderEditor (juce::AudioProcessor& owner)
            : juce::AudioProcessorEditor (owner)
        {
            setSize (400, 300);
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (getDarkBackgroundColour());
        }
    };
} // namespace

//==============================================================================
VeltrimPluginAudioProcessor::VeltrimPluginAudioProcessor (const juce::String& csdPath, bool hostDrivesAudio)
    : instrumentFile (csdPath.isEmpty() ? juce::File() : juce::File::getCurrentWorkingDirectory().getChildFile (csdPath))
{
    setPlayConfigDetails (2, 2, 44100.0, 512);

    csound = std::make_unique<Csound>();
    csound->SetHostData (this);
    csound->SetMessageCallback (handleCsoundMessage);

    // When the host drives audio and MIDI, a file's device options (-odac, -iadc, -M0) compile
    // and play through processBlock instead of failing for want of a sound card. Csound's own
    // performance thread instead needs Csound's own devices, or it would run unpaced.
    if (hostDrivesAudio)
    {
        csound->SetHostImplementedAudioIO (1, 0);
        csound->SetHostImplementedMIDIIO (1);
        csound->SetOption ("-+rtmidi=hostbased");
    }
    csound->SetExternalMidiInOpenCallback (openMidiInput);
    csound->SetExternalMidiReadCallback (readMidiInput);
    csound->SetExternalMidiOutOpenCallback (openMidiOutput);
    csound->SetExternalMidiWriteCallback (writeMidiOutput);

    performanceThread = std::make_unique<CsoundPerformanceThread> (csound.get());
    performanceThread->SetProcessCallback (performanceThreadTick, this);

    pvsData = std::make_unique<PVSDATEXT>();
    *pvsData = {};

    csoundMessageLines.ensureStorageAllocated (1024);

    if (csdPath.isEmpty())
    {
        juce::Logger::writeToLog ("Welcome to Veltrim");
        return;
    }

    instrumentFile.getParentDirectory().setAsCurrentWorkingDirectory();
    compileStatus = csound->Compile (instrumentFile.getFullPathName().toRawUTF8());

    if (compileStatus != 0)
    {
        juce::Logger::writeToLog ("Csound couldn't compile your file");
        return;
    }

    csoundOutputChannels = (int) csound->GetNchnls();
    csoundInputChannels = (int) csound->GetNchnlsInput();
    csoundKsmps = (int) csound->GetKsmps();
    setPlayConfigDetails (csoundOutputChannels, csoundOutputChannels, (double) (int) csound->GetSr(), csoundKsmps);

    // A compiled Csound 6 instance already stands at score time 0. Rendering a period here and
    // rewinding would run the init pass of every note at time 0 twice and lose the events the
    // orchestra header schedules, so the first period is rendered by the first block instead.
    juce::Logger::writeToLog ("Csound compiled your file");

    csoundSpout = csound->GetSpout();
    csoundSpin = csound->GetSpin();
    csoundChannelCount = csoundListChannels (csound->GetCsound(), &csoundChannelList);

    if (csoundChannelCount < 0)
    {
        csoundChannelCount = 0;
        csoundChannelList = nullptr;
    }

    kPeriodPosition = csoundKsmps;
    zeroDbfs = csound->Get0dBFS();
    soundfilerBlock.setSize (2, csoundKsmps);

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

        if (performanceThreadStarted)
            performanceThread->Join();

        performanceThread.reset();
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

bool VeltrimPluginAudioProcessor::startPerformanceThread()
{
    if (! performanceThreadStarted && performanceThread != nullptr)
    {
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
    if (editorFactory != nullptr)
        if (auto* editor = editorFactory (*this))
            return editor;

    return new PlaceholderEditor (*this);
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

    if (processor == nullptr || format == nullptr)
        return;

    char text[1024];
    va_list argsCopy;
    va_copy (argsCopy, args);
    std::vsnprintf (text, sizeof (text), format, argsCopy);
    va_end (argsCopy);
    text[sizeof (text) - 1] = 0;

    processor->appendCsoundMessage (juce::String::fromUTF8 (text));
    processor->sendChangeMessage();
}

void VeltrimPluginAudioProcessor::appendCsoundMessage (const juce::String& text)
{
    const juce::ScopedLock sl (messageLock);

    // Long sessions would otherwise grow the text without limit, and every copy the window
    // takes would make the next append on the audio thread duplicate all of it. The oldest part
    // goes in one step, leaving room, so trimming is rare.
    csoundMessageText += text;

    if (csoundMessageText.length() > maxMessageTextLength)
        csoundMessageText = csoundMessageText.getLastCharacters (trimmedMessageTextLength);

    csoundMessageLines.add (text);

    if (csoundMessageLines.size() > maxMessageLines)
        csoundMessageLines.removeRange (0, csoundMessageLines.size() - maxMessageLines * 3 / 4);
}

juce::String VeltrimPluginAudioProcessor::getCsoundMessageText() const
{
    const juce::ScopedLock sl (messageLock);
    return csoundMessageText;
}

juce::StringArray VeltrimPluginAudioProcessor::getCsoundMessageLines() const
{
    const juce::ScopedLock sl (messageLock);
    return csoundMessageLines;
}

void VeltrimPluginAudioProcessor::addCsoundMessageLine (const juce::String& line)
{
    const juce::ScopedLock sl (messageLock);
    csoundMessageLines.add (line);

    if (csoundMessageLines.size() > maxMessageLines)
        csoundMessageLines.removeRange (0, csoundMessageLines.size() - maxMessageLines * 3 / 4);
}
