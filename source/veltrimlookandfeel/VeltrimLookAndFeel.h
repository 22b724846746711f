#pragma once

#include "VeltrimUtils.h"

/** The program's main look and feel. Draws sliders and knobs procedurally into fresh images on
    every paint, reading the per-widget settings that the widgets carry as component
    properties ("fontcolour", "tracker", "decimalPlaces", "valueFontColour", "valueAlwaysOn")
    and as JUCE colour ids. It keeps no data of its own. Message thread only.
*/
class VeltrimLookAndFeel : public juce::LookAndFeel_V2
{
public:
    VeltrimLookAndFeel();
    ~VeltrimLookAndFeel() override;

    //==============================================================================
    // Sliders and knobs.
    void drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider& slider) override;

    /** Lays the slider's text box and its active track out where the drawing puts them, so
        that the slider's own mouse handling follows the drawn track.
    */
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

    //==============================================================================
    /** The slider's value text with its "decimalPlaces" digits (clamped to 0..10). */
    static juce::String getSliderValueText (juce::Slider& slider);

    /** Where the linear track starts and ends along the slider's main axis, in the slider's
        own coordinates (the geometry that both drawing and mouse handling use).
    */
    static juce::Range<float> getLinearTrackRange (juce::Slider& slider);

    /** The knob sweep in radians (about 300 degrees, centred on 12 o'clock). */
    static constexpr float knobSweep = 5.233333f;

private:
    static juce::Image createRotarySliderImage (int diameter, juce::Colour knobColour,
                                                juce::Colour trackerColour, float position,
                                                float zeroPosition, bool drawTracker,
                                                float pointerOpacity);
    static juce::Image createLinearSliderTrackImage (float width, float height, float position,
                                                     float zeroPosition, bool drawTracker,
                                                     bool vertical, juce::Colour trackerColour);
    static juce::Image createLinearSliderThumbImage (float width, float height,
                                                     juce::Colour thumbColour, bool vertical);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimLookAndFeel)
};
