/*
 * Builds one row per host parameter and hands the rows to a property panel that fills the editor.
 * The rows listen to the processor, so they have to go while it still exists.
 */
#include "VeltrimGenericAudioProcessorEditor.h"
#include "ProcessorParameterPropertyComp.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

VeltrimGenericAudioProcessorEditor::VeltrimGenericAudioProcessorEditor (VeltrimPluginAudioProcessor& ownerProcessor)
    : juce::AudioProcessorEditor (ownerProcessor),
      owner (ownerProcessor)
{
    setOpaque (true);
    setLookAndFeel (&lookAndFeel);
    addAndMakeVisible (panel);

    const int numParameters = owner.getNumParameters();
    juce::Logger::writeToLog ("NumParameters:" + juce::String (numParameters));

    juce::Array<juce::PropertyComponent*> rows;
    int totalHeight = 0;

    for (int i = 0; i < numParameters; ++i)
    {
        auto name = owner.getParameterName (i);

        if (name.trim().isEmpty())
            name = "Unnamed";

        // The panel takes ownership of the rows in addProperties and deletes them in clear.
        auto* row = new ProcessorParameterPropertyComp (name, owner, i);
        rows.add (row);
        totalHeight += row->getPreferredHeight();
    }

    panel.addProperties (rows);
    // Ten rows of 20 give a height of 200; thirty would need 600, so the editor stops at 400 and
    // the panel scrolls.
    setSize (400, juce::jlimit (25, 400, totalHeight));
}

VeltrimGenericAudioProcessorEditor::~VeltrimGenericAudioProcessorEditor()
{
    owner.editorBeingDeleted (this);
    panel.clear();
    // Detached before the lookAndFeel member is destroyed, as the component would otherwise still
    // refer to it.
    setLookAndFeel (nullptr);
}

void VeltrimGenericAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (20, 20, 20));
}

void VeltrimGenericAudioProcessorEditor::resized()
{
    panel.setBounds (getLocalBounds());
}
