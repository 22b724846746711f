#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

/** Notices when the audio device stops by itself (the JACK server quits or restarts, a USB
    device is unplugged), says so once, and tries to open the same device again every
    retryInterval milliseconds until it plays again. The processor stays with the player while
    the device is gone, so the instrument and its values are there when the sound comes back;
    the audio settings can still choose another device, which ends the waiting.

    A device counts as gone when the device manager still holds it but it is no longer open or
    no longer plays: a device that the program or the user closed is not held any more.

    Message thread only: the device manager tells it of a stop with a change message.
*/
class AudioDeviceWatch : private juce::ChangeListener,
                         private juce::Timer
{
public:
    /** Told on the message thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The device stopped by itself; the text names it and says what happens now. */
        virtual void audioDeviceLost (const juce::String& message) = 0;

        /** The device (or one the user chose instead) plays again; the text names it. */
        virtual void audioDeviceBack (const juce::String& message) = 0;
    };

    AudioDeviceWatch (juce::AudioDeviceManager& devices, Listener& listener);
    ~AudioDeviceWatch() override;

    /** Whether a device should play (the program's own audio I/O is on). Off, nothing is
        looked at and nothing is retried.
    */
    void setWatching (bool shouldWatch);

    bool isDeviceLost() const noexcept { return deviceLost; }

    /** One look at the device: a device that stopped is reported once, and while it is gone
        one try is made to open it again. The timer calls it every retryInterval milliseconds.
    */
    void check();

    static constexpr int retryInterval = 2000;

    /** "system" (JACK) for the setup's device. */
    static juce::String describeDevice (const juce::AudioDeviceManager::AudioDeviceSetup& setup, const juce::String& typeName);

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;

    bool isPlaying() const;
    bool userChoseAnotherDevice() const;
    void tryToReopen();

    juce::AudioDeviceManager& devices;
    Listener& listener;
    bool watching = false;
    bool deviceLost = false;
    bool reopening = false;
    juce::AudioDeviceManager::AudioDeviceSetup lostSetup;
    std::unique_ptr<juce::XmlElement> choiceWhenLost; // the user's device choice when the device stopped
    juce::String lostTypeName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioDeviceWatch)
};
