#pragma once

#include "engine/processor/VeltrimPluginAudioProcessor.h"

/** The processor inside an exported plug-in: the instrument of the plug-in's own .csd, named
    after the plug-in's name field, with the buses of its kind (an instrument has no audio
    input). When the .csd is missing or does not compile, it plays silence and says why through
    getProblem, which its editor shows. Message thread (the host's thread that creates it),
    except where the base class says otherwise.
*/
class VeltrimPluginClientProcessor : public VeltrimPluginAudioProcessor
{
public:
    /** Compiles the instrument and reads its widget descriptions. hasAudioInput is false for an
        instrument plug-in: the input bus is removed. pluginName is what getName reports.
        Message thread.
    */
    VeltrimPluginClientProcessor (const juce::File& instrument, bool hasAudioInput, const juce::String& pluginName);

    /** Makes every processor's editor the instrument panel, or, for a plug-in whose instrument
        cannot play, a PluginMessageEditor showing getProblem. Message thread, before the first
        editor is made.
    */
    static void installEditorFactory();

    /** The plug-in's name, as the host lists it. Any thread. */
    const juce::String getName() const override;

    /** Why the plug-in plays nothing (no instrument file, or Csound could not compile it), with
        Csound's own messages; empty when the instrument plays. Message thread.
    */
    juce::String getProblem() const { return problem; }

    /** Only the channel counts the instrument was compiled for: Csound's output width, and its
        input width or none. Any thread.
    */
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

protected:
    /** "the host": a plug-in runs at the rate its host prepares it for. */
    juce::String describeRateSource() const override;

    bool canAddBus (bool isInput) const override;
    bool canRemoveBus (bool isInput) const override;
    bool canApplyBusCountChange (bool isInput, bool isAdding, BusProperties& newBusProperties) override;

private:
    const juce::String name;
    juce::String problem;
    bool rebuildingBuses = false;
    int instrumentInputs = 0, instrumentOutputs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimPluginClientProcessor)
};
