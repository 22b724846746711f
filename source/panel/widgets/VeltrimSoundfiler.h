#pragma once

#include "PanelWidget.h"
#include "Soundfiler.h"

class WidgetDescription;
struct WidgetBuildContext;

/** The soundfiler widget of the instrument panel: a sound-file player over the processor's
    sound-file source of its description, filling the widget. Message thread only.
*/
class VeltrimSoundfiler : public juce::Component,
                          public PanelWidget
{
public:
    VeltrimSoundfiler (const juce::String& name, const juce::File& file, const juce::String& colourText,
                       VeltrimAudioSource* source);
    ~VeltrimSoundfiler() override;

    /** Builds the widget of a "soundfiler" line over the source the reader made for it, and
        places it; nothing when the processor has no such source.
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getComponent() noexcept override { return *this; }

    void resized() override;

    std::unique_ptr<Soundfiler> soundfiler;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimSoundfiler)
};
