#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <csound.hpp>
#include <array>
#include <atomic>

#include "../VeltrimUtils.h"
#include "../WidgetDescription.h"
#include "ChannelEventQueue.h"
#include "VeltrimAudioSource.h"
#include "XYPadAutomation.h"

class CsoundPerformanceThread;

/** What the instrument panel offers the processor so that a reload of the descriptions can
    rebuild it in place. The panel editor implements it; the engine only sees this interface.
    Message thread.
*/
class InstrumentPanelInterface
{
public:
    virtual ~InstrumentPanelInterface() = default;

    /** Shows or hides the edit-mode overlay. */
    virtual void showLayoutEditor (bool shouldShow) = 0;

    /** Deletes every widget and builds them again from the processor's descriptions. */
    virtual void buildWidgets() = 0;
};

/** What the pattern-matrix widget keeps in the processor, so that it outlives a rebuilt panel.
    Message thread only.
*/
struct PatternMatrixState
{
    struct Cell
    {
        int state = 0;
        int value = 0;
    };

    juce::Array<Cell> cells;
    juce::Array<std::array<int, 6>> rowControls;
    juce::StringArray rowNames;
    int stepCount = 0;
    int rowCount = 0;
    int active = 0;
    int stepCounter = 0;
    int currentStep = 0;
    float bpm = 120.0f;
};

/** The running instrument: one object per loaded .csd file. Owns the Csound instance, compiles
    the file, holds the widget descriptions of its <Veltrim> section (host parameter i is
    interactive description i), renders audio and MIDI one Csound control period at a time,
    exchanges channel values with Csound and collects Csound's text output.

    Threads: the message thread builds, reads the section, sets parameters and destroys it; the
    audio device thread runs processBlock; Csound's own performance thread runs
    performanceThreadTick when startPerformanceThread was called instead.

    Locks, outermost first:
      1. the callback lock (getCallbackLock): processBlock and every call into Csound from the
         message thread (readCsoundTable, the reader's and timers' SetChannel, the panel's
         direct SetChannel calls, the panel's taking of the controller MIDI);
      2. either the queue's lock (every queue operation, held through a drain, guards the
         directory list's score lines) or a description list's lock (values written by the
         exchange, getParameter, setParameter, list replacement) - never a queue lock and a
         list lock together;
      3. messageLock (Csound's message text), always taken last.
    Nothing takes the callback lock while holding one of the others.
*/
class VeltrimPluginAudioProcessor : public juce::AudioProcessor,
                                    public VeltrimUtils,
                                    public juce::ChangeBroadcaster,
                                    public juce::Timer,
                                    public juce::ActionBroadcaster,
                                    public juce::ChangeListener
{
public:
    /** Builds the processor and, for a non-empty path, compiles the file. hostDrivesAudio is
        true when processBlock will render (an audio device through a player, "UseVeltrimIO" on),
        false when startPerformanceThread will let Csound use its own devices. Message thread.
    */
    explicit VeltrimPluginAudioProcessor (const juce::String& csdPath, bool hostDrivesAudio = true);

    /** Stops the performance thread, cleans up Csound, then releases the sources. Message thread. */
    ~VeltrimPluginAudioProcessor() override;

    /** A new processor for the path (empty for an idle one), owned by the caller. Message thread. */
    static VeltrimPluginAudioProcessor* createInstrumentProcessor (const juce::String& csdPath,
                                                                   bool hostDrivesAudio = true);

    /** Starts Csound's own performance thread (for Csound's own audio I/O) once; returns true.
        Message thread.
    */
    bool startPerformanceThread();
    bool isPerformanceThreadStarted() const noexcept { return performanceThreadStarted; }

    //==============================================================================
    // The editor seam: the panel library installs its factory; without one a plain placeholder
    // editor is made. The factory decides between the panel and the generic editor through
    // usesGenericEditor().
    using EditorFactory = juce::AudioProcessorEditor* (*) (VeltrimPluginAudioProcessor&);

    /** Installs the editor factory used by createEditor. Message thread, at start-up. */
    static void setEditorFactory (EditorFactory factory);

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    /** True when the instrument asked for the generic parameter editor (a "native" line). */
    bool usesGenericEditor() const noexcept { return useGenericEditor; }

    //==============================================================================
    // The instrument section reader. Message thread.

    /** Rebuilds both description lists from the .csd text, registers sound-file sources (the
        previous reading's sources are released), starts the 20 ms timer when needed, sends
        every interactive value to Csound and rebuilds an open instrument panel.
    */
    void loadWidgetDescriptions (const juce::String& csdText);

    /** Replaces the interactive list by one description per Csound control input channel. */
    void describeCsoundChannels();

    int getLayoutDescriptionCount() const;
    /** Valid until the next reload; read values through getParameter from the message thread. */
    WidgetDescription& getLayoutDescription (int index);
    int getInteractiveDescriptionCount() const;
    WidgetDescription& getInteractiveDescription (int index);

    /** The lists themselves, for code that must hold a list's lock (table values). */
    juce::Array<WidgetDescription, juce::CriticalSection>& getLayoutDescriptions() noexcept { return layoutDescriptions; }
    juce::Array<WidgetDescription, juce::CriticalSection>& getInteractiveDescriptions() noexcept { return interactiveDescriptions; }

    juce::String getCurrentPlant() const { return currentPlant; }
    juce::String getCurrentPreset() const { return currentPreset; }

    //==============================================================================
    // Rendering and exchange.

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;

    /** Renders the block through Csound one control period at a time. Audio thread, under the
        callback lock (taken again around each period).
    */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    /** Csound's performance thread's process callback: runs the exchange before every period. */
    static void performanceThreadTick (void* data);

    /** First half of the exchange: sends the queued channel events to Csound, then clears the
        queue (holding the queue's lock throughout). Audio or performance thread.
    */
    void writeMessagesToCsound();

    /** Second half of the exchange: reads every interactive channel into its description's
        value and every table display's channels into its table values. Audio or performance
        thread.
    */
    void readChannelsFromCsound();

    /** The function table's values, empty when Csound has no such table. Message thread; takes
        the callback lock.
    */
    juce::Array<float> readCsoundTable (int tableNumber);

    /** The queue of channel writes waiting for the next exchange. Any thread. */
    ChannelEventQueue& getChannelEventQueue() noexcept { return channelEventQueue; }

    /** Score lines sent by a "directoryList" event; replace them only while holding the queue's lock. */
    juce::StringArray& getScoreEventLines() noexcept { return scoreEventLines; }

    //==============================================================================
    // Sound-file sources.

    /** Appends a source for the file feeding the given Csound audio channels. Message thread. */
    void addSoundfilerSource (const juce::String& file, const juce::StringArray& channelNames);

    /** Copies ksmps samples of every source into its Csound audio channels. Audio thread. */
    void sendSoundfilerAudio (int ksmps);

    int getSoundfilerSourceCount() const { return soundfilerSources.size(); }
    /** Source index or null; valid until the next reload. Message thread. */
    VeltrimAudioSource* getSoundfilerSource (int index) const { return soundfilerSources[index]; }

    //==============================================================================
    // Host parameters, programs and state (message thread unless said otherwise).

    const juce::String getName() const override { return instrumentName; }
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    /** The value of interactive description index, 0 when out of range. Any thread. */
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    /** Stores the value in the description and queues it for Csound. Message thread. */
    void setParameter (int index, float newValue) override;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;
    bool silenceInProducesSilenceOut() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }

    int getNumPrograms() override { return 0; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    /** Writes host transport data to the host-information channels and steps XY automation.
        Message thread, every 20 ms once started by the reader.
    */
    void timerCallback() override;

    /** Turns an XY automation's change message into its pad's two host parameters. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    //==============================================================================
    // MIDI between the host and Csound (Csound's external MIDI callbacks; they run inside
    // PerformKsmps on the audio thread).

    static int openMidiInput (CSOUND* instance, void** userData, const char* deviceName);
    static int readMidiInput (CSOUND* instance, void* userData, unsigned char* buffer, int numBytes);
    static int openMidiOutput (CSOUND* instance, void** userData, const char* deviceName);
    static int writeMidiOutput (CSOUND* instance, void* userData, const unsigned char* buffer, int numBytes);

    /** The on-screen keyboard's state, merged into each block's MIDI. */
    juce::MidiKeyboardState& getKeyboardState() noexcept { return keyboardState; }

    /** A copy of the latest block's MIDI for the panel; take and clear it under the callback lock. */
    juce::MidiBuffer& getControllerMidi() noexcept { return controllerMidi; }

    bool isMidiDebugOn() const noexcept { return midiDebugOn; }

    //==============================================================================
    // Csound and its text output.

    Csound* getCsoundObject() const noexcept { return csound.get(); }
    int getCompileStatus() const noexcept { return compileStatus; }
    /** Csound's output channel count (GetNchnls). */
    int getCsoundChannelCount() const;
    /** Csound's input channel count (GetNchnlsInput). */
    int getCsoundInputChannelCount() const;
    int getCsoundSampleRate() const;
    int getKPeriodLength() const;
    double getZeroDbfs() const noexcept { return zeroDbfs; }
    int getKPeriodPosition() const noexcept { return kPeriodPosition; }
    int getExchangeCounter() const noexcept { return exchangeCounter; }
    int getPerformResult() const noexcept { return performResult; }

    /** Csound's message callback: appends the formatted message (at most 1023 characters) to
        the message text and tells the window. Whatever thread is inside Csound.
    */
    static void handleCsoundMessage (CSOUND* instance, int attributes, const char* format, va_list args);

    /** A copy of the newest Csound text (bounded, see maxMessageTextLength). Any thread. */
    juce::String getCsoundMessageText() const;
    /** A copy of the message lines (bounded). Any thread. */
    juce::StringArray getCsoundMessageLines() const;
    /** Appends a line to the message lines. Any thread. */
    void addCsoundMessageLine (const juce::String& line);

    /** How much of Csound's text is kept: when the text grows past the maximum the oldest part
        goes, leaving the newest trimmedMessageTextLength characters.
    */
    static constexpr int maxMessageTextLength = 1 << 20;
    static constexpr int trimmedMessageTextLength = 3 << 18;
    static constexpr int maxMessageLines = 20000;

    //==============================================================================
    // Accessors for the panel and the main window. Message thread.

    bool isLayoutEditing() const noexcept { return layoutEditing; }
    void setLayoutEditing (bool shouldEdit) noexcept { layoutEditing = shouldEdit; }
    void setInsertedLineIndex (int index) noexcept { insertedLineIndex = index; }
    int getInsertedLineIndex() const noexcept { return insertedLineIndex; }
    void setEditedLineText (const juce::String& text) { editedLineText = text; }
    juce::String getEditedLineText() const { return editedLineText; }

    void setXYAutomationsBuilt (bool built) noexcept { xyAutomationsBuilt = built; }
    bool areXYAutomationsBuilt() const noexcept { return xyAutomationsBuilt; }
    /** Takes ownership of the automation. */
    void addXYAutomation (XYPadAutomation* automation) { xyAutomations.add (automation); }
    XYPadAutomation* getXYAutomation (int index) const { return xyAutomations[index]; }
    int getXYAutomationCount() const { return xyAutomations.size(); }
    void clearXYAutomations() { xyAutomations.clear(); }

    /** The instrument file's text. */
    juce::String loadCsdText() const { return instrumentFile.loadFileAsString(); }
    /** Replaces the instrument file with the text (no Unicode, no byte-order mark). */
    bool saveCsdText (const juce::String& text) const { return instrumentFile.replaceWithText (text, false, false); }
    juce::File getCsdFile() const { return instrumentFile; }

    void setInstrumentName (const juce::String& name) { instrumentName = name; }
    juce::String getInstrumentName() const { return instrumentName; }

    /** The spectral view's record (owned by the processor). */
    PVSDATEXT* getPvsData() const noexcept { return pvsData.get(); }

    /** The pattern matrix's state, which outlives the panel. */
    PatternMatrixState& getPatternMatrixState() noexcept { return patternState; }

private:
    void appendCsoundMessage (const juce::String& text);
    void replaceSoundfilerSources (juce::OwnedArray<VeltrimAudioSource>& newSources);
    void handMidiToCsound (juce::MidiBuffer& midiMessages, int numSamples);

    juce::File instrumentFile;
    juce::String instrumentName;
    std::unique_ptr<Csound> csound;
    std::unique_ptr<CsoundPerformanceThread> performanceThread;
    bool performanceThreadStarted = false;
    int compileStatus = 1;
    MYFLT* csoundSpin = nullptr;
    MYFLT* csoundSpout = nullptr;
    int csoundOutputChannels = 2; // GetNchnls, cached after compiling for the audio thread
    int csoundInputChannels = 2;  // GetNchnlsInput: the input buffer's frame width
    int csoundKsmps = 32;
    double zeroDbfs = 1.0;
    int kPeriodPosition = 32;
    int performResult = 0;
    int exchangeCounter = 10;
    controlChannelInfo_t* csoundChannelList = nullptr;
    int csoundChannelCount = 0;

    juce::Array<WidgetDescription, juce::CriticalSection> layoutDescriptions, interactiveDescriptions;
    juce::String currentPlant, currentPreset;
    bool useGenericEditor = false;

    ChannelEventQueue channelEventQueue;
    juce::StringArray scoreEventLines;

    juce::String csoundMessageText;
    juce::StringArray csoundMessageLines;
    juce::CriticalSection messageLock;

    juce::MidiKeyboardState keyboardState;
    juce::MidiBuffer csoundMidiIn, csoundMidiOut, controllerMidi;
    bool midiDebugOn = false;

    juce::OwnedArray<VeltrimAudioSource> soundfilerSources;
    juce::AudioBuffer<float> soundfilerBlock; // two channels of ksmps, reused every period

    juce::OwnedArray<XYPadAutomation> xyAutomations;
    bool xyAutomationsBuilt = false;
    bool layoutEditing = false;
    int insertedLineIndex = -99;
    juce::String editedLineText;

    std::unique_ptr<PVSDATEXT> pvsData;
    PatternMatrixState patternState;

    static EditorFactory editorFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimPluginAudioProcessor)
};
