/*
 * Wraps a Soundfiler display that works on an audio source obtained from the processor. The static
 * build() finds the source by index, resolves the file, routes the display's problem messages to
 * the console and places the widget.
 */
#include "VeltrimSoundfiler.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

VeltrimSoundfiler::VeltrimSoundfiler (const juce::String& name, const juce::File& file, const juce::String& colourText,
                                      VeltrimAudioSource* source)
{
    setName (name);
    soundfiler = std::make_unique<Soundfiler> (source, file, juce::Colour::fromString (colourText));
    addAndMakeVisible (soundfiler.get());
}

VeltrimSoundfiler::~VeltrimSoundfiler() = default;

std::unique_ptr<PanelWidget> VeltrimSoundfiler::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto& processor = context.processor;
    auto* source = processor.getSoundfilerSource ((int) description.getNumberAttribute ("soundfilerIndex"));

    // Without a source there is nothing to show, so no widget is made and the caller must accept a
    // null result.
    if (source == nullptr)
        return nullptr;

    // The file's name is taken from the instrument's folder, as the source took it.
    const auto fileName = description.getStringAttribute ("file");
    // An empty name gives an empty juce::File rather than a path based on the instrument's folder.
    const auto file = fileName.isNotEmpty() ? processor.getInstrumentFolder().getChildFile (fileName) : juce::File();

    auto widget = std::make_unique<VeltrimSoundfiler> (description.getStringAttribute ("name"), file,
                                                       description.getColourAttribute ("colour"), source);
    // The callback holds the processor by reference, so the processor must outlive this widget.
    widget->soundfiler->onProblem = [&processor] (const juce::String& message)
    { processor.addConsoleMessage (message); };

    context.place (*widget, {});
    widget->getProperties().set ("plant", description.getStringAttribute ("plant"));
    return widget;
}

void VeltrimSoundfiler::resized()
{
    soundfiler->setBounds (0, 0, getWidth(), getHeight());
}
