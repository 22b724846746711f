#pragma once

#include "InfoWindow.h"
#include "VeltrimButton.h"

class VeltrimPluginAudioProcessor;

/** The widget of an "infobutton" line: a button that opens its own information window on the
    page its description names (file(...), a file in the instrument's folder). The window is
    made on the first click and shown again, unchanged, on later ones. Message thread.
*/
class VeltrimInfoButton : public VeltrimButton,
                          private juce::Button::Listener
{
public:
    VeltrimInfoButton (const juce::String& caption, const juce::String& buttonText, const juce::String& colour,
                       const juce::String& fontColour);
    ~VeltrimInfoButton() override;

    /** Builds the widget of an "infobutton" line and places it. */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    /** The page the button opens. */
    juce::File getPage() const;

    /** The button's window, nullptr before the first click. */
    InfoWindow* getInfoWindow() const noexcept { return infoWindow.get(); }

private:
    void buttonClicked (juce::Button*) override;

    VeltrimPluginAudioProcessor* processor = nullptr;
    juce::LookAndFeel* windowLookAndFeel = nullptr; // the panel's, which outlives its widgets
    std::unique_ptr<InfoWindow> infoWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimInfoButton)
};
