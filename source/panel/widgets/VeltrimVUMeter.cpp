/*
 * Shows channel levels as meters. build() settles the meter layout and hands over the processor,
 * the constructor makes the meters and sizes the level buffer to them, and refresh() copies the
 * channel values into that buffer and on to the meters.
 */
#include "VeltrimVUMeter.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

VeltrimVUMeter::VeltrimVUMeter (const juce::String& name, const juce::String&, const juce::String& caption,
                                const juce::Array<int>& configuration)
    : CaptionedWidget (name)
{
    groupbox->getProperties().remove ("groupLine");
    vuComponent = std::make_unique<VUComponent> (configuration);
    addAndMakeVisible (vuComponent.get());
    addChildComponent (groupbox.get());

    const auto white = juce::Colours::findColourForName ("white", juce::Colours::white);
    groupbox->setColour (juce::GroupComponent::outlineColourId, white);
    groupbox->setColour (juce::GroupComponent::textColourId, white);

    if (caption.isNotEmpty())
        showCaption (caption, 10, 15, -20, -25);

    // Sized by the meters really built, not by the configuration entries, so that the loop in
    // refresh() addresses existing meters only.
    levels.resize (vuComponent->getNumMeters());
    setWantsKeyboardFocus (false);
}

VeltrimVUMeter::~VeltrimVUMeter() = default;

std::unique_ptr<PanelWidget> VeltrimVUMeter::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    const int channels = description.getNumChannels();
    juce::Array<int> configuration;

    // The channel count decides first: with one or two channels a config array is not looked at.
    // Four channels without an array give 1, 1, 1, 1; no channels and no array give an empty
    // configuration.
    if (channels == 1)
        configuration.add (1);
    else if (channels == 2)
        configuration.add (2);
    else if (! description.getConfigArray().isEmpty())
        configuration = description.getConfigArray();
    else
        configuration.insertMultiple (0, 1, channels);

    auto meter = std::make_unique<VeltrimVUMeter> (description.getStringAttribute ("name"),
                                                   description.getStringAttribute ("text"),
                                                   description.getStringAttribute ("caption"),
                                                   configuration);
    meter->processor = &context.processor;
    context.place (*meter, {});
    meter->setName ("vumeter");
    meter->getProperties().set ("plant", description.getStringAttribute ("plant"));
    return meter;
}

void VeltrimVUMeter::refresh()
{
    // The processor is set by build() after construction, so it is still null before that; without
    // meters there is nothing to copy.
    if (processor == nullptr || levels.isEmpty())
        return;

    // Copied out under the list's lock, so that the meters are moved without it; a meter
    // without a channel gets 0.
    if (! processor->copyTableValues (getDescriptionIndex(), levels))
        return;

    for (int k = 0; k < levels.size(); ++k)
        vuComponent->setMeterLevel (k, levels.getUnchecked (k));
}
