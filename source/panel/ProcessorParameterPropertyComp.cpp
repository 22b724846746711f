/*
 * Keeps a slider and a processor parameter in step in both directions. Moving the slider writes
 * the parameter through valueChanged. A change made elsewhere arrives at the listener callback,
 * which only raises an atomic flag; the next timer tick sees the flag and calls refresh, which
 * reads the parameter back into the slider. The slider's range is read once, at construction, from
 * the processor's descriptions.
 */
#include "ProcessorParameterPropertyComp.h"
#include "gui/VeltrimGuiHelpers.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

namespace
{
    /** The channel range of the parameter: a generic editor's description carries the range
        Csound declared for the channel. A channel declared without one (minimum and maximum
        alike) gets 0 to 1.
    */
    juce::Range<double> getParameterRange (VeltrimPluginAudioProcessor& processor, int index)
    {
        auto& descriptions = processor.getInteractiveDescriptions();
        // Held until the return, since the reference taken below points into the array that this
        // lock guards.
        const juce::ScopedLock sl (descriptions.getLock());

        if (! juce::isPositiveAndBelow (index, descriptions.size()))
            return { 0.0, 1.0 };

        const auto& description = descriptions.getReference (index);
        const auto minimum = (double) description.getNumberAttribute ("min");
        const auto maximum = (double) description.getNumberAttribute ("max");

        // A reversed range, such as 5 to 2, also ends up as 0 to 1.
        return maximum > minimum ? juce::Range<double> (minimum, maximum) : juce::Range<double> (0.0, 1.0);
    }
}

//==============================================================================
ProcessorParameterPropertyComp::ParamSlider::ParamSlider (VeltrimPluginAudioProcessor& ownerProcessor, int parameterIndex)
    : owner (ownerProcessor),
      index (parameterIndex)
{
    setColour (juce::Slider::textBoxBackgroundColourId, getDarkBackgroundColour());
    // An interval of 0 leaves the slider continuous, without steps.
    setRange (getParameterRange (owner, index), 0.0);
    setSliderStyle (juce::Slider::LinearHorizontal);
    setTextBoxStyle (juce::Slider::TextBoxLeft, true, 80, 15);
    setScrollWheelEnabled (false);
}

void ProcessorParameterPropertyComp::ParamSlider::valueChanged()
{
    const auto newValue = (float) getValue();

    // Compared in float, the type the parameter is written in, so a slider value that rounds to
    // the current parameter value causes no write.
    if (owner.getParameter (index) != newValue)
    {
        owner.setParameter (index, newValue);

        // The text box was written before the parameter took the new value.
        updateText();
    }
}

juce::String ProcessorParameterPropertyComp::ParamSlider::getTextFromValue (double)
{
    // The value passed in is ignored: the text is that of the parameter as it stands, so the
    // parameter has to be written before the text box is.
    return owner.getParameterText (index);
}

//==============================================================================
ProcessorParameterPropertyComp::ProcessorParameterPropertyComp (const juce::String& name,
                                                                VeltrimPluginAudioProcessor& ownerProcessor, int parameterIndex)
    : juce::PropertyComponent (name, 25),
      slider (ownerProcessor, parameterIndex),
      owner (ownerProcessor),
      index (parameterIndex)
{
    setPreferredHeight (20);
    addAndMakeVisible (slider);
    refresh();
    startTimer (100);
    owner.addListener (this);
}

ProcessorParameterPropertyComp::~ProcessorParameterPropertyComp()
{
    // The processor holds a plain pointer to this row and would go on calling it after its
    // destruction.
    owner.removeListener (this);
}

void ProcessorParameterPropertyComp::refresh()
{
    // Cleared before the parameter is read: a change announced during the read raises the flag
    // again and is picked up by the next tick, whereas clearing it afterwards could lose that
    // change.
    paramHasChanged = false;
    slider.setValue (owner.getParameter (index), juce::dontSendNotification);
    // setValue rewrites the text box only when the slider's value changes, but the parameter's
    // text may differ even when the value does not.
    slider.updateText();
}

void ProcessorParameterPropertyComp::paint (juce::Graphics& g)
{
    g.fillAll (getSurfaceColour().darker (0.4f));

    const auto font = getHeadingFont();
    g.setColour (juce::Colour (0xfff5f5f5));
    g.setFont (font);
    g.drawFittedText (getName(), 5, 5, font.getStringWidth (getName()), (int) font.getHeight() - 2,
                      juce::Justification::centredTop, 1, 0.7f);
}

void ProcessorParameterPropertyComp::timerCallback()
{
    if (paramHasChanged)
    {
        refresh();
        startTimer (20);
    }
    else
    {
        // After a change the intervals run 20, 30, 40 and so on, reaching 250 after 23 quiet
        // ticks.
        startTimer (juce::jmin (250, getTimerInterval() + 10));
    }
}

void ProcessorParameterPropertyComp::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float)
{
    // Announced on whichever thread changed the parameter: only a flag for the timer.
    if (parameterIndex == index)
        paramHasChanged = true;
}
