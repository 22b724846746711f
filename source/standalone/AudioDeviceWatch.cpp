#include "AudioDeviceWatch.h"

AudioDeviceWatch::AudioDeviceWatch (juce::AudioDeviceManager& deviceManager, Listener& watchListener)
    : devices (deviceManager),
      listener (watchListener)
{
    devices.addChangeListener (this);
}

AudioDeviceWatch::~AudioDeviceWatch()
{
    stopTimer();
    devices.removeChangeListener (this);
}

void AudioDeviceWatch::setWatching (bool shouldWatch)
{
    watching = shouldWatch;

    if (! watching)
    {
        deviceLost = false;
        stopTimer();
        return;
    }

    // A slow look now and then as well: not every device tells the manager that it stopped.
    startTimer (retryInterval);
    check();
}

juce::String AudioDeviceWatch::describeDevice (const juce::AudioDeviceManager::AudioDeviceSetup& setup,
                                               const juce::String& typeName)
{
    const auto name = setup.outputDeviceName.isNotEmpty() ? setup.outputDeviceName : setup.inputDeviceName;
    return "\"" + name + "\"" + (typeName.isNotEmpty() ? " (" + typeName + ")" : juce::String());
}

bool AudioDeviceWatch::isPlaying() const
{
    auto* device = devices.getCurrentAudioDevice();
    return device != nullptr && device->isOpen() && device->isPlaying();
}

void AudioDeviceWatch::check()
{
    if (! watching || reopening)
        return;

    if (isPlaying())
    {
        if (deviceLost)
        {
            deviceLost = false;
            listener.audioDeviceBack ("The audio device " + describeDevice (devices.getAudioDeviceSetup(), devices.getCurrentAudioDeviceType()) + " plays again.");
        }

        return;
    }

    if (! deviceLost)
    {
        // Closed by the program or the user: nothing went away by itself.
        if (devices.getCurrentAudioDevice() == nullptr)
            return;

        deviceLost = true;
        lostSetup = devices.getAudioDeviceSetup();
        lostTypeName = devices.getCurrentAudioDeviceType();
        choiceWhenLost = devices.createStateXml();
        listener.audioDeviceLost ("The audio device " + describeDevice (lostSetup, lostTypeName) + " has stopped, so Veltrim makes no sound. Veltrim tries to open it again every " + juce::String (retryInterval / 1000) + " seconds; 'Audio Settings...' in the options menu can choose another one.");
        return;
    }

    tryToReopen();
}

bool AudioDeviceWatch::userChoseAnotherDevice() const
{
    // A choice in the audio settings is the manager's explicit set-up; the watch's own tries
    // never change it.
    const auto choice = devices.createStateXml();

    if (choice == nullptr || choiceWhenLost == nullptr)
        return (choice == nullptr) != (choiceWhenLost == nullptr);

    return ! choice->isEquivalentTo (choiceWhenLost.get(), false);
}

void AudioDeviceWatch::tryToReopen()
{
    if (userChoseAnotherDevice())
    {
        deviceLost = false;
        return;
    }

    const juce::ScopedValueSetter<bool> guard (reopening, true);

    // The stopped device object is closed for good (JACK's is without its client): it goes,
    // the device list is read afresh (a server that came back, a device plugged in again), and
    // the same set-up opens a new one of the same type. A try that failed may have left the
    // manager on another type, or without a device name.
    devices.closeAudioDevice();

    for (auto* type : devices.getAvailableDeviceTypes())
        if (type->getTypeName() == lostTypeName)
            type->scanForDevices();

    if (devices.getCurrentAudioDeviceType() != lostTypeName)
        devices.setCurrentAudioDeviceType (lostTypeName, false);

    devices.setAudioDeviceSetup (lostSetup, false);
}

void AudioDeviceWatch::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Only a look: the next try waits for the timer, so a device that fails at once is not
    // opened again and again.
    if (! deviceLost)
        check();
    else if (isPlaying())
        check();
}

void AudioDeviceWatch::timerCallback()
{
    check();

    // A try that worked is told at once rather than at the next tick.
    if (deviceLost && isPlaying())
        check();
}
