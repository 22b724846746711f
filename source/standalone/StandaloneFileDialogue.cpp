/*
 * Offers a list of files in a combo box and turns a choice into an action message. A change of the
 * box reaches comboBoxChanged, which broadcasts the selected id to the listeners registered on the
 * main component. The window borrows that component and only hides when closed.
 */
#include "StandaloneFileDialogue.h"

StandaloneFileDialogue::MainComponent::MainComponent()
{
    fileBox = std::make_unique<juce::ComboBox> ("");
    addAndMakeVisible (*fileBox);
    // The change this reports arrives asynchronously, after the owner has registered: it
    // carries id 0, which opens nothing.
    fileBox->setText ("Please select a .csd file", juce::sendNotification);
    fileBox->addListener (this);
}

StandaloneFileDialogue::MainComponent::~MainComponent()
{
    fileBox->removeListener (this);
}

void StandaloneFileDialogue::MainComponent::resized()
{
    // Leaves a margin of 5 in the 250 x 30 content: 5 + 240 + 5 across, 5 + 20 + 5 down.
    fileBox->setBounds (5, 5, 240, 20);
}

void StandaloneFileDialogue::MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void StandaloneFileDialogue::MainComponent::comboBoxChanged (juce::ComboBox* box)
{
    // Picking the third file sends "FileChooserDialog:3", which is index 2 in the list.
    sendActionMessage ("FileChooserDialog:" + juce::String (box->getSelectedId()));
}

//==============================================================================
StandaloneFileDialogue::StandaloneFileDialogue (const juce::String& title, juce::Colour backgroundColour)
    : juce::DocumentWindow (title, backgroundColour, juce::DocumentWindow::allButtons, true)
{
    centreWithSize (250, 30);
    setResizeLimits (250, 30, 32768, 32768);

    mainComponent = std::make_unique<MainComponent>();
    mainComponent->setBounds (0, 0, 250, 30);

    setAlwaysOnTop (true);
    setTitleBarHeight (20);
    setContentNonOwned (mainComponent.get(), true);
}

StandaloneFileDialogue::~StandaloneFileDialogue()
{
    // The component is a member and goes before the base window, so it is detached first.
    clearContentComponent();
}

void StandaloneFileDialogue::setInstrumentFiles (const juce::Array<juce::File>& files)
{
    fileList = files;

    // Ids start at 1 because a ComboBox reports 0 for no selection.
    for (int i = 0; i < fileList.size(); ++i)
        mainComponent->getFileBox().addItem (fileList.getReference (i).getFileName(), i + 1);
}

void StandaloneFileDialogue::closeButtonPressed()
{
    setVisible (false);
}
