#pragma once

#include "gui/VeltrimGuiHelpers.h"

/** The plainer second look and feel: flat buttons, a thin bar slider with a square thumb,
    plain labels and a title bar with rounded top corners. Menus and scroll bars look as in
    `VeltrimLookAndFeel`; everything else keeps JUCE's standard drawing and colours. It keeps
    no data of its own. Message thread only.
*/
class VeltrimLookAndFeelBasic : public juce::LookAndFeel_V2
{
public:
    VeltrimLookAndFeelBasic();
    ~VeltrimLookAndFeelBasic() override;

    //==============================================================================
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawMenuBarBackground (juce::Graphics& g, int width, int height, bool isMouseOverBar,
                                juce::MenuBarComponent& menuBar) override;
    void drawMenuBarItem (juce::Graphics& g, int width, int height, int itemIndex, const juce::String& itemText,
                          bool isMouseOverItem, bool isMenuOpen, bool isMouseOverBar,
                          juce::MenuBarComponent& menuBar) override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    void drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle style, juce::Slider& slider) override;

    /** Puts a linear slider's active track over the drawn bar (the left 65 % of the slider) and
        its text box at its right edge, so that the slider's own mouse handling follows the bar.
    */
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

    void drawResizableWindowBorder (juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border,
                                    juce::ResizableWindow& window) override;

    void drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int width, int height,
                                     int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                     bool drawTitleTextOnLeft) override;

    //==============================================================================
    /** Gives a slider that this look and feel draws as a bar its read-only value box at the
        right, a quarter of its width wide and 15 high. Call it when the slider is installed or
        resized, not while it paints.
    */
    static void prepareBarSlider (juce::Slider& slider);

    /** Where the bar's track ends: 65 % of the slider's width. */
    static float getBarTrackWidth (const juce::Slider& slider);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimLookAndFeelBasic)
};
