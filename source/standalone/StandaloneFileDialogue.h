#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The picker an exported standalone program shows when no .csd of its own name lies beside
    it: a combo box of the .csd files of its folder. Choosing one sends the action message
    "FileChooserDialog:" followed by the item's number (index + 1) to the content's listeners.
    Message thread only.
*/
class StandaloneFileDialogue : public juce::DocumentWindow
{
public:
    class MainComponent : public juce::Component,
                          public juce::ActionBroadcaster,
                          private juce::ComboBox::Listener
    {
    public:
        MainComponent();
        ~MainComponent() override;

        void resized() override;
        void paint (juce::Graphics& g) override;

        juce::ComboBox& getFileBox() noexcept { return *fileBox; }

    private:
        void comboBoxChanged (juce::ComboBox* box) override;

        std::unique_ptr<juce::ComboBox> fileBox;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
    };

    StandaloneFileDialogue (const juce::String& title, juce::Colour backgroundColour);
    ~StandaloneFileDialogue() override;

    /** Lists the files' names in the box, in array order, item id = index + 1. */
    void setInstrumentFiles (const juce::Array<juce::File>& files);

    MainComponent& getMainComponent() noexcept { return *mainComponent; }

    void closeButtonPressed() override;

private:
    std::unique_ptr<MainComponent> mainComponent;
    juce::Array<juce::File> fileList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneFileDialogue)
};
