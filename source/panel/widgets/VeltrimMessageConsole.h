#pragma once

#include "CaptionedWidget.h"

class VeltrimPluginAudioProcessor;
class WidgetDescription;
struct WidgetBuildContext;

/** The widget of a "csoundoutput" line: Csound's text output inside the instrument, green on
    black in a read-only text editor under a title, with an optional caption frame. Ten times a
    second it appends what Csound printed since it last looked (it never reads the whole text
    again) and keeps the newest maxShownLength characters. Message thread.
*/
class VeltrimMessageConsole : public CaptionedWidget
{
public:
    VeltrimMessageConsole (const juce::String& name, const juce::String& caption, const juce::String& text);
    ~VeltrimMessageConsole() override;

    /** Builds the widget of a "csoundoutput" line and places it; inside a plant its bounds are
        always scaled with the container.
    */
    static std::unique_ptr<PanelWidget> build (const WidgetDescription& description, WidgetBuildContext& context);

    juce::Component& getControl() noexcept override { return *textEditor; }

    /** Appends the processor's new Csound text, every ticksBetweenUpdates ticks (the first
        tick included).
    */
    void refresh() override;

    /** Appends the text, then drops the oldest whole lines beyond maxShownLength, and shows the
        end.
    */
    void appendText (const juce::String& text);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** About 200 lines: a text editor lays out everything it holds whenever text is added, so
        this bounds what each tick costs. The console window keeps the whole text.
    */
    static constexpr int maxShownLength = 1 << 13;

    /** Ten times a second: text that comes at every control period is added in batches, each
        costing about what one line would (the editor lays out and repaints its text anyway).
    */
    static constexpr int ticksBetweenUpdates = 5;

    // JUCE's first look (once called the old-school one), declared before the editor that uses
    // it so that it outlives the editor.
    std::unique_ptr<juce::LookAndFeel_V1> consoleLookAndFeel;
    const juce::String consoleText; // the title
    std::unique_ptr<juce::TextEditor> textEditor;

private:
    VeltrimPluginAudioProcessor* processor = nullptr;
    juce::uint64 readPosition = 0;
    int ticksToUpdate = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimMessageConsole)
};
