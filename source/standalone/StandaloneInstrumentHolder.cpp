#include "StandaloneInstrumentHolder.h"

#include "../VeltrimSettings.h"
#include "../plugin/VeltrimPluginAudioProcessor.h"

StandaloneInstrumentHolder::StandaloneInstrumentHolder (Listener& holderListener)
    : listener (holderListener)
{
    audioIsRunning = VeltrimSettings::readSharedInt (SettingsKeys::audioEnabled) != 0;

    instrumentProcessor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor ({}));

    if (instrumentProcessor == nullptr)
        return;

    listener.instrumentCreated (*instrumentProcessor);
    instrumentProcessor->loadWidgetDescriptions ({});
    instrumentProcessor->setPlayConfigDetails (2, 2, 44100.0, 512);

    auto* settings = getSettingsStore();

    audioDevices = std::make_unique<juce::AudioDeviceManager>();
    audioDevices->addAudioCallback (&processorPlayer);
    audioDevices->addMidiInputDeviceCallback ({}, &processorPlayer);
    openAudioDevices (settings);

    instrumentProcessor->suspendProcessing (true);

    if (VeltrimSettings::readSharedInt (SettingsKeys::useVeltrimIO) != 0)
    {
        processorPlayer.setProcessor (instrumentProcessor.get());

        // The saved state belongs to the instrument it was taken from, not to this idle
        // processor: it is kept until that instrument is built again.
        if (settings != nullptr)
        {
            juce::MemoryBlock state;

            if (state.fromBase64Encoding (settings->getValue (SettingsKeys::filterState)) && state.getSize() > 0)
            {
                savedProcessorState = state;
                savedProcessorStateFile = settings->getValue (SettingsKeys::filterStateFile);
            }
        }
    }
    else
    {
        audioDevices->closeAudioDevice();
    }
}

StandaloneInstrumentHolder::~StandaloneInstrumentHolder()
{
    storeSettings();

    if (instrumentProcessor != nullptr)
        instrumentProcessor->suspendProcessing (true);

    releaseInstrument();
}

void StandaloneInstrumentHolder::storeSettings()
{
    auto* settings = getSettingsStore();

    if (settings != nullptr && audioDevices != nullptr)
        if (auto xml = audioDevices->createStateXml())
            settings->setValue (SettingsKeys::audioSetup, xml.get());

    // The devices are detached first, so that no callback renders while the processor state
    // is taken.
    if (audioDevices != nullptr)
    {
        audioDevices->removeMidiInputDeviceCallback ({}, &processorPlayer);
        audioDevices->removeAudioCallback (&processorPlayer);
        audioDevices.reset();
    }

    if (settings == nullptr || instrumentProcessor == nullptr)
        return;

    const auto processorFile = instrumentProcessor->getCsdFile().getFullPathName();

    if (processorFile.isNotEmpty() || savedProcessorState.getSize() == 0)
    {
        juce::MemoryBlock state;
        instrumentProcessor->getStateInformation (state);
        settings->setValue (SettingsKeys::filterState, state.toBase64Encoding());
        settings->setValue (SettingsKeys::filterStateFile, processorFile);
    }
    else
    {
        // No instrument was built this time: the state of the last one is kept.
        settings->setValue (SettingsKeys::filterState, savedProcessorState.toBase64Encoding());
        settings->setValue (SettingsKeys::filterStateFile, savedProcessorStateFile);
    }
}

juce::PropertySet* StandaloneInstrumentHolder::getSettingsStore()
{
    return VeltrimSettings::getUserSettings();
}

void StandaloneInstrumentHolder::openAudioDevices (juce::PropertySet* settings)
{
    std::unique_ptr<juce::XmlElement> savedSetup;

    if (settings != nullptr)
        savedSetup = settings->getXmlValue (SettingsKeys::audioSetup);

    const auto inputs = instrumentProcessor->getTotalNumInputChannels();
    const auto outputs = instrumentProcessor->getTotalNumOutputChannels();
    const auto error = audioDevices->initialise (inputs, outputs, savedSetup.get(), false);

    if (error.isEmpty())
        return;

    // The saved device may have gone (unplugged, another JACK server): fall back to the
    // default device rather than leaving the program without sound and without a word.
    const auto fallbackError = audioDevices->initialise (inputs, outputs, nullptr, true);

    // With Csound's own audio I/O the device is closed straight away: nothing to report.
    if (VeltrimSettings::readSharedInt (SettingsKeys::useVeltrimIO) == 0)
        return;

    if (fallbackError.isEmpty())
        listener.audioDeviceProblem ("The audio device could not be opened:\n\n" + error + "\n\nVeltrim uses the default audio device instead. Choose another one under 'Audio Settings...'.");
    else
        listener.audioDeviceProblem ("No audio device could be opened:\n\n" + fallbackError + "\n\nChoose one under 'Audio Settings...'.");
}

//==============================================================================
void StandaloneInstrumentHolder::rebuildInstrument()
{
    // The device stops calling back before the old processor goes.
    audioDevices->closeAudioDevice();
    releaseInstrument();

    instrumentProcessor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor (instrumentFile.getFullPathName()));

    if (instrumentProcessor == nullptr)
        instrumentProcessor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor ({}));

    instrumentProcessor->suspendProcessing (true);
    listener.instrumentCreated (*instrumentProcessor);
    instrumentProcessor->loadWidgetDescriptions (instrumentFile.loadFileAsString());

    const auto useVeltrimIO = VeltrimSettings::readSharedInt (SettingsKeys::useVeltrimIO);

    listener.instrumentRebuilt (*instrumentProcessor);
    restoreSavedState();

    if (useVeltrimIO != 0)
    {
        processorRunsOwnAudio = false;
        processorPlayer.setProcessor (instrumentProcessor.get());
        audioDevices->restartLastAudioDevice();

        // Rebuilding must not switch sound back on that the user turned off.
        instrumentProcessor->suspendProcessing (! audioIsRunning);
    }
    else
    {
        processorRunsOwnAudio = true;

        if (audioIsRunning)
            instrumentProcessor->startPerformanceThread();
    }

    if (auto* settings = getSettingsStore())
    {
        settings->removeValue (SettingsKeys::filterState);
        settings->removeValue (SettingsKeys::filterStateFile);
    }
}

void StandaloneInstrumentHolder::restoreSavedState()
{
    if (savedProcessorState.getSize() == 0 || savedProcessorStateFile != instrumentFile.getFullPathName())
        return;

    instrumentProcessor->setStateInformation (savedProcessorState.getData(), (int) savedProcessorState.getSize());
    savedProcessorState.reset();
    savedProcessorStateFile.clear();
}

void StandaloneInstrumentHolder::releaseInstrument()
{
    processorPlayer.setProcessor (nullptr);

    if (instrumentProcessor != nullptr)
        listener.instrumentAboutToBeReleased (*instrumentProcessor);

    instrumentProcessor.reset();
}

void StandaloneInstrumentHolder::reloadWidgetDescriptionsFromFile()
{
    if (instrumentProcessor != nullptr)
        instrumentProcessor->loadWidgetDescriptions (instrumentFile.loadFileAsString());
}

void StandaloneInstrumentHolder::setAudioRunning (bool shouldRun)
{
    audioIsRunning = shouldRun;

    if (instrumentProcessor == nullptr)
        return;

    instrumentProcessor->suspendProcessing (! shouldRun);

    // With Csound's own audio I/O the rebuild left the performance thread unstarted while
    // sound was off; switching sound on starts it.
    if (shouldRun && processorRunsOwnAudio)
        instrumentProcessor->startPerformanceThread();
}
