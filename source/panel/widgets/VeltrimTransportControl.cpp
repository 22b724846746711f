/*
 * Shows three picture buttons side by side, made in the constructor and spaced by resized() in
 * proportion to the width; build() places the strip and notes the plant given in the description.
 */
#include "VeltrimTransportControl.h"
#include "TransportButtonImage.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"

namespace
{
    void setPictures (juce::ImageButton& button, const juce::String& kind)
    {
        const auto none = juce::Colours::transparentBlack;
        // The images scale with the button and keep their proportions, and the alpha threshold of
        // 0 makes their transparent parts clickable too.
        button.setImages (false, true, true,
                          drawTransportButtonImage (kind + "_normal"), 1.0f, none,
                          drawTransportButtonImage (kind + "_hover"), 1.0f, none,
                          drawTransportButtonImage (kind + "_down"), 1.0f, none,
                          0.0f);
    }
}

VeltrimTransportControl::VeltrimTransportControl()
{
    playButton = std::make_unique<juce::ImageButton> ("Play button");
    skipToStartButton = std::make_unique<juce::ImageButton> ("Skip to start button");
    skipToEndButton = std::make_unique<juce::ImageButton> ("Skip to end button");

    addAndMakeVisible (playButton.get());
    addAndMakeVisible (skipToStartButton.get());
    addAndMakeVisible (skipToEndButton.get());

    // An ImageButton draws its down picture while toggled on, so the play button keeps that look
    // until the next click.
    playButton->setClickingTogglesState (true);

    setPictures (*playButton, "play");
    setPictures (*skipToStartButton, "skip_start");
    setPictures (*skipToEndButton, "skip_end");
}

VeltrimTransportControl::~VeltrimTransportControl() = default;

std::unique_ptr<PanelWidget> VeltrimTransportControl::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto transport = std::make_unique<VeltrimTransportControl>();
    context.place (*transport, {});
    transport->getProperties().set ("plant", description.getStringAttribute ("plant"));
    return transport;
}

void VeltrimTransportControl::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::lightgrey);
}

void VeltrimTransportControl::resized()
{
    constexpr int numButtons = 3;
    // Three buttons of a quarter of the width leave one quarter for four equal gaps. At a width of
    // 400, b is 100 and c is 25, so the buttons start at 25, 150 and 275 and the last ends at 375.
    const auto b = (float) (getWidth() / (numButtons + 1));
    const auto c = b / (float) (numButtons + 1);
    const auto h = juce::jmax (0.0f, (float) getHeight() - 2.0f * c);
    const auto w = juce::jmax (0.0f, b);

    skipToStartButton->setBounds ((int) c, (int) c, (int) w, (int) h);
    playButton->setBounds ((int) (b + 2.0f * c), (int) c, (int) w, (int) h);
    skipToEndButton->setBounds ((int) (2.0f * b + 3.0f * c), (int) c, (int) w, (int) h);
}
