#include "StandaloneInstrumentHolder.h"

#include "JackRouting.h"

#include "engine/VeltrimSettings.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

namespace
{
    /** The channels of the mask, made count long: the chosen ones kept from the lowest, then
        the lowest free ones added, never beyond what the device has.
    */
    juce::BigInteger withChannelCount (const juce::BigInteger& chosen, int count, int available)
    {
        juce::BigInteger channels;
        int kept = 0;

        for (int i = 0; i < available && kept < count; ++i)
            if (chosen[i])
            {
                channels.setBit (i);
                ++kept;
            }

        for (int i = 0; i < available && kept < count; ++i)
            if (! channels[i])
            {
                channels.setBit (i);
                ++kept;
            }

        return channels;
    }
} // namespace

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
    deviceWatch = std::make_unique<AudioDeviceWatch> (*audioDevices, static_cast<AudioDeviceWatch::Listener&> (*this));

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

    deviceWatch->setWatching (VeltrimSettings::readSharedInt (SettingsKeys::useVeltrimIO) != 0);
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
    deviceWatch.reset();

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
std::unique_ptr<VeltrimPluginAudioProcessor> StandaloneInstrumentHolder::makeProcessor (bool hostDrivesAudio)
{
    std::unique_ptr<VeltrimPluginAudioProcessor> processor (
        VeltrimPluginAudioProcessor::createInstrumentProcessor (instrumentFile.getFullPathName(), hostDrivesAudio));

    if (processor == nullptr)
        processor.reset (VeltrimPluginAudioProcessor::createInstrumentProcessor ({}));

    processor->suspendProcessing (true);
    listener.instrumentCreated (*processor);
    processor->loadWidgetDescriptions (instrumentFile.loadFileAsString());
    return processor;
}

void StandaloneInstrumentHolder::rebuildInstrument()
{
    const auto useVeltrimIO = VeltrimSettings::readSharedInt (SettingsKeys::useVeltrimIO) != 0;
    auto* device = audioDevices->getCurrentAudioDevice();

    if (useVeltrimIO && ! processorRunsOwnAudio && device != nullptr && device->isOpen() && device->isPlaying())
    {
        replaceOnOpenDevice();
    }
    else
    {
        // The device stops calling back before the old processor goes.
        audioDevices->closeAudioDevice();
        releaseInstrument();

        // Csound's own performance thread plays through Csound's own devices.
        instrumentProcessor = makeProcessor (useVeltrimIO);
        listener.instrumentRebuilt (*instrumentProcessor);
        restoreSavedState (*instrumentProcessor);

        if (useVeltrimIO)
        {
            processorRunsOwnAudio = false;
            processorPlayer.setProcessor (instrumentProcessor.get());

            // Starting, the device prepares the processor, which makes Csound run at its rate.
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
    }

    deviceWatch->setWatching (useVeltrimIO);

    if (auto* settings = getSettingsStore())
    {
        settings->removeValue (SettingsKeys::filterState);
        settings->removeValue (SettingsKeys::filterStateFile);
    }
}

void StandaloneInstrumentHolder::replaceOnOpenDevice()
{
    // Built while the old instrument still plays: the silence between the two is only the
    // swap in the player, not the compile.
    auto newProcessor = makeProcessor (true);
    auto* device = audioDevices->getCurrentAudioDevice();
    auto setup = audioDevices->getAudioDeviceSetup();

    // A device that can run at the instrument's own rate (an ALSA device that offers it) is
    // asked for it; any other (JACK's rate is the server's) makes Csound run at the device's.
    const auto ownRate = newProcessor->getOrchestraSampleRate();
    const bool askForOwnRate = ownRate > 0 && ownRate != (int) device->getCurrentSampleRate() && device->getAvailableSampleRates().contains ((double) ownRate);

    if (askForOwnRate)
        setup.sampleRate = ownRate;
    else
        newProcessor->matchSampleRate (device->getCurrentSampleRate());

    // The device carries as many channels as the instrument has, as far as it can.
    const auto inputs = juce::jmin (newProcessor->getTotalNumInputChannels(), device->getInputChannelNames().size());
    const auto outputs = juce::jmin (newProcessor->getTotalNumOutputChannels(), device->getOutputChannelNames().size());
    const bool otherChannels = inputs != setup.inputChannels.countNumberOfSetBits() || outputs != setup.outputChannels.countNumberOfSetBits();

    if (otherChannels)
    {
        setup.useDefaultInputChannels = setup.useDefaultOutputChannels = false;
        setup.inputChannels = withChannelCount (setup.inputChannels, inputs, device->getInputChannelNames().size());
        setup.outputChannels = withChannelCount (setup.outputChannels, outputs, device->getOutputChannelNames().size());
    }

    restoreSavedState (*newProcessor);

    auto oldProcessor = std::move (instrumentProcessor);
    instrumentProcessor = std::move (newProcessor);
    processorRunsOwnAudio = false;

    if (askForOwnRate || otherChannels)
    {
        // Reopening takes every JACK connection away: those that other programs made are made
        // again afterwards.
        std::unique_ptr<JackRouting> routing;
        JackRouting::Snapshot connections;

        if (audioDevices->getCurrentAudioDeviceType() == "JACK")
        {
            routing = std::make_unique<JackRouting>();
            connections = routing->capture();
        }

        processorPlayer.setProcessor (nullptr);
        audioDevices->setAudioDeviceSetup (setup, false);
        processorPlayer.setProcessor (instrumentProcessor.get());

        if (routing != nullptr)
            routing->restore (connections);
    }
    else
    {
        // One step under the player's lock: once it returns, no callback is in the old
        // processor, and none will reach it.
        processorPlayer.setProcessor (instrumentProcessor.get());
    }

    instrumentProcessor->suspendProcessing (! audioIsRunning);

    listener.instrumentAboutToBeReleased (*oldProcessor);
    oldProcessor.reset();
    listener.instrumentRebuilt (*instrumentProcessor);
}

void StandaloneInstrumentHolder::restoreSavedState (VeltrimPluginAudioProcessor& processor)
{
    if (savedProcessorState.getSize() == 0 || savedProcessorStateFile != instrumentFile.getFullPathName())
        return;

    processor.setStateInformation (savedProcessorState.getData(), (int) savedProcessorState.getSize());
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

//==============================================================================
void StandaloneInstrumentHolder::audioDeviceLost (const juce::String& message)
{
    if (instrumentProcessor != nullptr)
        instrumentProcessor->addConsoleMessage (message);

    listener.audioDeviceLost (message);
}

void StandaloneInstrumentHolder::audioDeviceBack (const juce::String& message)
{
    if (instrumentProcessor != nullptr)
        instrumentProcessor->addConsoleMessage (message);
}
