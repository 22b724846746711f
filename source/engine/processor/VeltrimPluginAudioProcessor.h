#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <csound.hpp>
#include <array>
#include <atomic>
#include <functional>

#include "engine/files/InstrumentFileWriting.h"
#include "engine/VeltrimUtils.h"
#include "engine/description/WidgetDescription.h"
#include "ChannelEventQueue.h"
#include "CsoundMessageRing.h"
#include "FunctionTableStatementQueue.h"
#include "PatternMatrixPlayer.h"
#include "PvsFrameCopy.h"
#include "engine/soundfile/VeltrimAudioSource.h"
#include "XYPadAutomation.h"

class CsoundPerformanceThread;

/** What the instrument panel offers the main window, which switches edit mode through it without
    knowing the panel's class. The panel editor implements it. Message thread.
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

/** What the instrument panel keeps in the processor: the edit state that outlives a rebuilt panel
    and that the main window reads. Message thread only.
*/
struct PanelState
{
    bool layoutEditing = false;      // the edit-mode overlay is on
    int insertedLineIndex = -99;     // .csd line where the panel last inserted widget lines
    juce::String editedLineText;     // .csd line text last picked in the layout editor
    bool xyAutomationsBuilt = false; // the XY pads' automations exist and are reused by rebuilds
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
         direct SetChannel calls, the panel's taking of the controller MIDI, the pvs frame
         reads) and every change to the pattern matrices that the audio thread plays;
      2. either the queue's lock (every queue operation, held through a drain, guards the
         directory lists' statements) or a description list's lock (values written by the
         exchange, getParameter, setParameter, list replacement) - never a queue lock and a
         list lock together;
      3. messageLock (Csound's message text), always taken last.
    Nothing takes the callback lock while holding one of the others. Each spectral channel's
    copy has a spin lock of its own (PvsFrameCopy): the panel takes it alone, and the
    rendering thread only tries it, so it never waits there. The state lock (a state
    waiting for the section, the file buttons' texts) is taken alone: nothing else is taken
    while it is held, and it is not taken while another lock is held.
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
    // The editor seam: the interface libraries install a factory, which never returns nullptr;
    // without one the processor has no editor. The factory decides between the panel and the
    // generic editor through usesGenericEditor().
    using EditorFactory = juce::AudioProcessorEditor* (*) (VeltrimPluginAudioProcessor&);

    /** Installs the editor factory used by createEditor. Message thread, at start-up. */
    static void setEditorFactory (EditorFactory factory);

    /** The installed factory's editor, or nullptr when none is installed. Message thread. */
    juce::AudioProcessorEditor* createEditor() override;
    /** True when an editor factory is installed. Any thread. */
    bool hasEditor() const override;

    /** True when the instrument asked for the generic parameter editor (a "native" line). */
    bool usesGenericEditor() const noexcept { return useGenericEditor; }

    //==============================================================================
    // The instrument section reader. Message thread.

    /** Rebuilds both description lists from the .csd text, registers sound-file sources (the
        previous reading's sources are released), starts the 20 ms timer when needed, sends
        every interactive value to Csound and tells the description listeners.
    */
    void loadWidgetDescriptions (const juce::String& csdText);

    /** Replaces the interactive list by one description per Csound control input channel. */
    void describeCsoundChannels();

    /** Told when a reading has put new description lists in place, so that whoever shows them
        (the instrument panel) can rebuild.
    */
    class DescriptionListener
    {
    public:
        virtual ~DescriptionListener() = default;

        /** Called at the end of loadWidgetDescriptions, after every lock is released, except
            when the section asked for the generic editor. The reading has switched layout
            editing off; wasLayoutEditing is the edit mode it had before. Message thread.
        */
        virtual void widgetDescriptionsChanged (bool wasLayoutEditing) = 0;
    };

    /** Message thread. */
    void addDescriptionListener (DescriptionListener* listener) { descriptionListeners.add (listener); }
    /** Message thread. */
    void removeDescriptionListener (DescriptionListener* listener) { descriptionListeners.remove (listener); }

    int getLayoutDescriptionCount() const;
    /** Valid until the next reload; read values through getParameter from the message thread. */
    WidgetDescription& getLayoutDescription (int index);
    int getInteractiveDescriptionCount() const;
    WidgetDescription& getInteractiveDescription (int index);

    /** The lists themselves, for code that must hold a list's lock (table values). */
    juce::Array<WidgetDescription, juce::CriticalSection>& getLayoutDescriptions() noexcept { return layoutDescriptions; }
    juce::Array<WidgetDescription, juce::CriticalSection>& getInteractiveDescriptions() noexcept { return interactiveDescriptions; }

    /** Copies the table values of layout description index, one into each entry of values (0
        past the description's own), under the list's lock, which the exchange writes them
        under; false, and values as they were, when there is no such description. Message thread.
    */
    bool copyTableValues (int layoutIndex, juce::Array<float>& values);

    juce::String getCurrentPlant() const { return currentPlant; }
    juce::String getCurrentPreset() const { return currentPreset; }

    //==============================================================================
    // The sample rate Csound runs at.

    /** Makes Csound run at the audio's rate: when that differs from the rate Csound runs at,
        the instrument is compiled again with Csound's sample-rate override (ksmps stays as
        written), Csound gets every widget's value and file text again, and the console says so
        once. The rate Csound already runs at costs nothing. Message thread, or the host's
        thread that prepares a plug-in, never the audio thread; takes the callback lock while
        Csound compiles.
    */
    void matchSampleRate (double sampleRate);

    /** The rate the instrument itself asks for (its sr and options), 0 when it did not compile. */
    int getOrchestraSampleRate() const noexcept { return orchestraSampleRate; }

    //==============================================================================
    // Rendering and exchange.

    /** Runs Csound at the rate (matchSampleRate) and makes room for the blocks' MIDI. Never on
        the audio thread.
    */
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
        value, the channels of every table display and VU meter into its table values, and the
        newest frame of every spectral view's pvs channel into its copy. Audio or performance
        thread.
    */
    void readChannelsFromCsound();

    /** Runs the call while Csound is between control periods: under the callback lock, and
        while Csound's own performance thread runs, with that thread paused for the call (it
        does not take the callback lock). Every call into Csound from the message thread goes
        through here. Message thread; waits at most for the period being rendered.
    */
    void callCsound (const std::function<void (Csound&)>& call);

    /** The function table's values, empty when Csound has no such table. Message thread; takes
        the callback lock for one short chunk of the table at a time.
    */
    juce::Array<float> readCsoundTable (int tableNumber);

    /** The queue of channel writes waiting for the next exchange. Any thread. */
    ChannelEventQueue& getChannelEventQueue() noexcept { return channelEventQueue; }

    /** Queues those of a directory list's statements that would change what Csound's tables
        hold, and a "directoryList" event, at which the exchange hands them to Csound; returns
        the statements queued. Message thread; takes the queue's lock.
    */
    juce::StringArray queueFunctionTableStatements (const juce::StringArray& statements);

    /** The directory lists' statements on their way to Csound; use it only while holding the
        queue's lock.
    */
    FunctionTableStatementQueue& getFunctionTableStatementQueue() noexcept { return functionTableStatements; }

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

    /** Writes the state a host keeps with its session: the channel and value of every host
        parameter, the texts the file buttons gave their channels and the instrument's file name,
        as a "VeltrimState" XML element (with a "version" attribute, stateVersion) in JUCE's
        binary form. Before the instrument's section has been read, a state handed in earlier is
        written back unchanged. Message thread or any other non-audio thread; takes a list's lock,
        then the state lock, one at a time.
    */
    void getStateInformation (juce::MemoryBlock& destData) override;

    /** Gives every parameter whose channel the block holds its saved value, through the
        parameter path (Csound gets it at the next exchange, the panel shows it), and sends the
        saved file texts to the channels of the instrument's file buttons; values for channels
        the instrument does not have are ignored. Before the section has been read the block is
        kept (later blocks add to it, as they would once applied) and applied at the end of the
        first reading. A block that is no such state changes nothing. Message thread or any other non-audio thread; takes the callback lock (for
        Csound), a list's lock and the state lock, never two at once.
    */
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** The version written into the state; blocks of version 1 and later are read. */
    static constexpr int stateVersion = 1;

    /** Sends the text (a file button's chosen file) to Csound's string channel and keeps it for
        the state. Message thread; takes the callback lock.
    */
    void setFileChannelText (const juce::String& channel, const juce::String& text);

    /** The text last sent to the string channel through setFileChannelText. Any thread. */
    juce::String getFileChannelText (const juce::String& channel) const;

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

    /** Csound's message callback: appends the formatted message (at most 1023 bytes, cut on a
        whole character) to the message ring and tells the window. Never allocates. Whatever
        thread is inside Csound.
    */
    static void handleCsoundMessage (CSOUND* instance, int attributes, const char* format, va_list args);

    /** A copy of the newest Csound text (at most maxMessageTextLength bytes). The ring is
        copied under messageLock, the text made after it is released. Any thread.
    */
    juce::String getCsoundMessageText() const;
    /** The Csound text that arrived after readPosition (0 for everything still held), moving
        readPosition past it: a console that appends this costs time only for what is new.
        Any thread.
    */
    juce::String getCsoundMessageTextSince (juce::uint64& readPosition) const;
    /** A copy of the message lines (at most maxMessageLines). Any thread. */
    juce::StringArray getCsoundMessageLines() const;
    /** Appends a line to the message lines (not to the text). Any thread. */
    void addCsoundMessageLine (const juce::String& line);

    /** Says something of the program's own where Csound's text is shown (the console, the
        code editor's output pane, output widgets): the text, with a line end added when it
        has none, joins the message text, and the window is told. Message thread (any thread
        but the audio thread: it builds a string).
    */
    void addConsoleMessage (const juce::String& text);

    /** The line the message text gets when Csound's performance ends (the end of the score, an
        "e" statement, exitnow or an error), in processBlock or in the performance thread.
    */
    static constexpr const char* performanceEndedMessage = "Csound's performance has ended.\n";

    /** How much of Csound's text is kept: when the text grows past the maximum the oldest part
        goes, entry by entry.
    */
    static constexpr int maxMessageTextLength = 1 << 20;
    static constexpr int maxMessageLines = 20000;

    //==============================================================================
    // Accessors for the panel and the main window. Message thread.

    PanelState& getPanelState() noexcept { return panelState; }

    bool isLayoutEditing() const noexcept { return panelState.layoutEditing; }
    void setLayoutEditing (bool shouldEdit) noexcept { panelState.layoutEditing = shouldEdit; }
    void setInsertedLineIndex (int index) noexcept { panelState.insertedLineIndex = index; }
    int getInsertedLineIndex() const noexcept { return panelState.insertedLineIndex; }
    void setEditedLineText (const juce::String& text) { panelState.editedLineText = text; }
    juce::String getEditedLineText() const { return panelState.editedLineText; }

    void setXYAutomationsBuilt (bool built) noexcept { panelState.xyAutomationsBuilt = built; }
    bool areXYAutomationsBuilt() const noexcept { return panelState.xyAutomationsBuilt; }
    /** Takes ownership of the automation. */
    void addXYAutomation (XYPadAutomation* automation) { xyAutomations.add (automation); }
    XYPadAutomation* getXYAutomation (int index) const { return xyAutomations[index]; }
    int getXYAutomationCount() const { return xyAutomations.size(); }
    void clearXYAutomations() { xyAutomations.clear(); }

    /** Gives every XY automation the host parameter of its pad in the interactive descriptions
        (the X entry of the pad with the automation's two channels, pads with equal channels
        taken in order) and deletes the automations whose pad is gone, so that after a reading
        none drives another widget's parameters. Message thread; takes the interactive list's
        lock.
    */
    void rebindXYAutomations();

    /** The instrument file's text. */
    juce::String loadCsdText() const { return instrumentFile.loadFileAsString(); }
    /** Replaces the instrument file with the text (UTF-8, no byte-order mark), keeping the
        file's own line ends; a write that fails leaves the file as it was and says why.
        Message thread.
    */
    juce::Result saveCsdText (const juce::String& text) const { return InstrumentFileWriting::replaceText (instrumentFile, text); }
    juce::File getCsdFile() const { return instrumentFile; }

    /** The folder the instrument's relative file names are taken from: the instrument file's
        own folder (the working directory only for an idle processor, which has no file).
        Several instances share one process, so none of them changes its working directory.
        Any thread.
    */
    juce::File getInstrumentFolder() const;

    void setInstrumentName (const juce::String& name) { instrumentName = name; }
    juce::String getInstrumentName() const { return instrumentName; }

    //==============================================================================
    // The spectral view's record (VeltrimPluginAudioProcessorSpectrum.cpp). Message thread.

    /** The record of the pvs frame last read: zeroed at construction, its frame null until
        setUpPvsData; the processor owns it and its frame.
    */
    PVSDATEXT* getPvsData() const noexcept { return pvsData.get(); }

    /** Sets the record up for frames of the analysis size (0 for none): N, winsize, overlap
        (a quarter), the amplitude-and-frequency format, and a new zeroed frame of N + 2 floats.
    */
    void setUpPvsData (int fftSize);

    /** The newest frame of the pvs output bus channel (pvsout's channel number) of a spectral
        view, as the rendering thread last copied it at an exchange, whatever its analysis
        size: into the record and into bins (amplitude and frequency pairs, N + 2 floats).
        False, with bins emptied, while the channel has held no frame, and for a channel that
        no spectral view of the section names. frameCount gets the frame's count. Reaches
        neither Csound nor its lock: never waits for a period. Message thread.
    */
    bool readPvsFrame (int pvsChannel, juce::Array<float>& bins, juce::uint32& frameCount);

    /** The pattern matrices' states and their playing, which outlive the panel. */
    PatternMatrixPlayer& getPatternMatrices() noexcept { return patternMatrices; }

protected:
    /** Who sets the audio's rate, as the console names it: "the device"; a plug-in's host. */
    virtual juce::String describeRateSource() const;

private:
    void configureCsound();
    /** Compiles the instrument file, at the rate given or (0) at the orchestra's own. */
    int compileInstrument (int sampleRateOverride);
    /** Takes the compiled instrument's buffers, widths and channel list. */
    void readCompiledInstrument();
    void recompileAtRate (int sampleRateOverride);

    /** The channels of the function-table displays and VU meters among the descriptions. */
    static juce::StringArray findDisplayChannels (const juce::Array<WidgetDescription, juce::CriticalSection>& layout);
    /** Makes the displays' channels in Csound, so that the exchange, which reads them on the
        audio thread, finds them instead of making them there. Under the callback lock.
    */
    static void createDisplayChannels (Csound& instance, const juce::StringArray& channelNames);

    /** One copy per pvs channel that the section's spectral views name. Message thread. */
    static juce::OwnedArray<PvsFrameCopy> makePvsFrameCopies (const juce::Array<WidgetDescription, juce::CriticalSection>& layout);
    /** Binds every spectral channel in the compiled Csound (nullptr unbinds them): once per
        compile and reading. Between two periods.
    */
    void bindPvsFrameCopies (CSOUND* instance);

    void appendCsoundMessage (const char* utf8, int numBytes, bool isCsoundText);
    /** True for a result of PerformKsmps (or of the performance thread) that came back through
        Csound's exit jump after exitnow: 256. The score's end gives small positive numbers and
        errors negative ones (a fatal error's jump among them, which no result tells apart).
    */
    static bool endedThroughExitJump (int result) noexcept { return result >= CSOUND_EXITJMP_SUCCESS; }
    void replaceSoundfilerSources (juce::OwnedArray<VeltrimAudioSource>& newSources);
    /** Marks the section as read and applies a state that was waiting for it. Message thread. */
    void applyPendingState();
    void applyState (const juce::XmlElement& state);
    /** The string channels of the file buttons; takes the layout list's lock. */
    juce::StringArray getFileButtonChannels() const;
    void handMidiToCsound (juce::MidiBuffer& midiMessages, int numSamples);

    juce::File instrumentFile;
    juce::String instrumentName;
    std::unique_ptr<Csound> csound;
    const bool hostDrivesAudioIO;
    int orchestraSampleRate = 0;
    std::atomic<bool> quietCsound { false }; // Csound's messages are dropped (a recompile's teardown)
    std::unique_ptr<CsoundPerformanceThread> performanceThread;
    bool performanceThreadStarted = false;
    // Set when a period ended through Csound's exit jump, which leaves Csound's own lock with
    // the thread that performed: nothing renders again, and only that thread may clean up.
    std::atomic<bool> csoundLockedByExit { false };
    juce::Thread::ThreadID exitJumpThread = nullptr;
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
    FunctionTableStatementQueue functionTableStatements; // guarded by the queue's lock

    CsoundMessageRing messageRing { maxMessageTextLength, maxMessageLines };
    juce::CriticalSection messageLock;

    juce::MidiKeyboardState keyboardState;
    juce::MidiBuffer csoundMidiIn, csoundMidiOut, controllerMidi;
    static constexpr int midiBufferBytes = 4096; // room made by prepareToPlay
    bool midiDebugOn = false;

    juce::OwnedArray<VeltrimAudioSource> soundfilerSources;
    juce::AudioBuffer<float> soundfilerBlock; // two channels of ksmps, reused every period

    juce::OwnedArray<XYPadAutomation> xyAutomations;
    PanelState panelState;
    juce::ListenerList<DescriptionListener> descriptionListeners;

    std::unique_ptr<PVSDATEXT> pvsData;
    juce::HeapBlock<float> pvsFrame;               // the record's frame
    int pvsFrameCapacity = 0;                      // floats in pvsFrame
    juce::OwnedArray<PvsFrameCopy> pvsFrameCopies; // replaced between two periods
    PatternMatrixPlayer patternMatrices { *this };

    juce::CriticalSection stateLock;
    std::unique_ptr<juce::XmlElement> pendingState;   // states handed in before the section was read
    bool descriptionsRead = false;                    // the section has been read at least once
    juce::StringPairArray fileChannelTexts { false }; // string channel -> text; names are case-sensitive

    static EditorFactory editorFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimPluginAudioProcessor)
};
