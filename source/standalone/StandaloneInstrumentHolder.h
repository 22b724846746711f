#pragma once

#include "AudioDeviceWatch.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>

class VeltrimPluginAudioProcessor;

/** What the standalone program keeps apart from its window: the current instrument (a
    processor built from the open .csd file), the audio and MIDI devices that play it (or
    Csound's own performance thread when "UseVeltrimIO" is 0), the open file and the time it
    was last seen, and the device set-up and processor state kept in the settings between runs.

    The window that shows the instrument listens to it: it connects to every new processor,
    shows its editor and takes the editor away before the processor goes.

    A rebuild keeps the audio device open: the new processor is built while the old one plays,
    made to run at the device's rate, and takes the old one's place in the player; the device
    reopens only for other channel counts (or an ALSA device that offers the instrument's own
    rate), and then the JACK connections other programs made to it are made again. A device
    that stops by itself is opened again by the AudioDeviceWatch.

    Everything here runs on the message thread.
*/
class StandaloneInstrumentHolder : private AudioDeviceWatch::Listener
{
public:
    /** The window's side of the instrument's lifecycle. Called on the message thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A new processor exists: connect to its change and action broadcasters. */
        virtual void instrumentCreated (VeltrimPluginAudioProcessor& processor) = 0;

        /** A rebuilt processor has read its widget section: show it. Not called for the idle
            processor made at construction.
        */
        virtual void instrumentRebuilt (VeltrimPluginAudioProcessor& processor) = 0;

        /** The processor is about to be deleted: take its editor away and let go of it. */
        virtual void instrumentAboutToBeReleased (VeltrimPluginAudioProcessor& processor) = 0;

        /** The saved audio device could not be opened; the text says what happened instead. */
        virtual void audioDeviceProblem (const juce::String& message) = 0;

        /** The audio device stopped by itself and is being opened again; the text names it. */
        virtual void audioDeviceLost (const juce::String& message) = 0;
    };

    /** Makes the idle processor (no file) and opens the devices from the saved set-up. When no
        processor can be made, getProcessor() stays nullptr and no devices are opened.
    */
    explicit StandaloneInstrumentHolder (Listener& listener);

    /** Stores the device set-up and the processor state, closes the devices and releases the
        processor.
    */
    ~StandaloneInstrumentHolder() override;

    //==============================================================================
    /** Replaces the processor by a new one built from the open file and starts it playing, on
        the devices (kept open while they play) or on Csound's own thread.
    */
    void rebuildInstrument();

    /** Detaches the processor from the player and deletes it with its editor. */
    void releaseInstrument();

    /** The widget section of the open file, read again into the current processor. */
    void reloadWidgetDescriptionsFromFile();

    /** Sound on or off; switched on with Csound's own audio I/O, its thread is started. */
    void setAudioRunning (bool shouldRun);
    bool isAudioRunning() const noexcept { return audioIsRunning; }

    //==============================================================================
    /** Makes the file the open one, seen as it is now; the working directory stays as it is. */
    void setInstrumentFile (const juce::File& file);
    juce::File getInstrumentFile() const { return instrumentFile; }

    /** True when the open file was changed after it was last seen (a missing file never is). */
    bool hasInstrumentFileChanged() const;

    /** Takes the open file as it is now as seen. */
    void markInstrumentFileSeen();

    /** Writes the text into the open file (UTF-8, no byte-order mark); a failure leaves the
        file as it was and says why.
    */
    juce::Result saveInstrumentText (const juce::String& text);

    /** Writes the text into the target and, when that worked, makes it the open file. The time
        it was seen is left alone, so the file watch rebuilds once more.
    */
    juce::Result saveInstrumentTextAs (const juce::File& target, const juce::String& text);

    /** Writes the text into a file (UTF-8, no byte-order mark), keeping the line ends of the
        file it replaces; a failure leaves the file as it was and says why.
    */
    static juce::Result writeInstrumentText (const juce::File& file, const juce::String& text);

    //==============================================================================
    VeltrimPluginAudioProcessor* getProcessor() const noexcept { return instrumentProcessor.get(); }
    juce::AudioDeviceManager* getAudioDeviceManager() const noexcept { return audioDevices.get(); }
    juce::AudioProcessorPlayer& getPlayer() noexcept { return processorPlayer; }
    AudioDeviceWatch* getDeviceWatch() const noexcept { return deviceWatch.get(); }

    /** The user settings (with the fallbacks behind them), or nullptr without a store. */
    static juce::PropertySet* getSettingsStore();

private:
    /** When a file was last changed, finer than JUCE's whole seconds on this platform. */
    struct FileStamp
    {
        juce::int64 modificationNanos = 0;
        juce::int64 size = 0;
    };

    static FileStamp readFileStamp (const juce::File& file);
    static bool isNewer (const FileStamp& now, const FileStamp& before);

    void openAudioDevices (juce::PropertySet* settings);
    void restoreSavedState (VeltrimPluginAudioProcessor& processor);
    void storeSettings();

    /** A processor for the open file (an idle one when none can be made), suspended, its
        section read.
    */
    std::unique_ptr<VeltrimPluginAudioProcessor> makeProcessor (bool hostDrivesAudio);
    /** The rebuild while the device plays: the new processor replaces the old one in the player. */
    void replaceOnOpenDevice();

    void audioDeviceLost (const juce::String& message) override;
    void audioDeviceBack (const juce::String& message) override;

    Listener& listener;

    juce::File instrumentFile;
    FileStamp instrumentFileTime;
    bool audioIsRunning = true;
    std::unique_ptr<VeltrimPluginAudioProcessor> instrumentProcessor;
    std::unique_ptr<juce::AudioDeviceManager> audioDevices;
    juce::AudioProcessorPlayer processorPlayer;
    std::unique_ptr<AudioDeviceWatch> deviceWatch;

    // Whether the current processor plays through Csound's own performance thread.
    bool processorRunsOwnAudio = false;

    // The state saved at the last exit, held until the instrument it belongs to is built.
    juce::MemoryBlock savedProcessorState;
    juce::String savedProcessorStateFile;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneInstrumentHolder)
};
