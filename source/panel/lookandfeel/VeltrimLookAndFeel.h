#pragma once

#include "gui/VeltrimGuiHelpers.h"

/** The program's main look and feel: a dark surface with mid-grey text and cornflower-blue
    accents. Sliders, knobs, button faces and toggle boxes are drawn procedurally, reading the per-widget settings that the widgets carry as component
    properties ("colour", "fontcolour", "tracker", "decimalPlaces", "isRect", "groupLine",
    "valueFontColour", "valueAlwaysOn") and as JUCE colour ids. It also draws window title bars
    and their buttons, popup menus and menu bars, scroll bars, alert boxes, text editors,
    tree-view expanders, file browser rows, table headers and group boxes. Tab buttons keep
    JUCE's standard drawing. The parts of a slider or knob that do not move with its value
    (ring, shadow, face, groove, captions) are drawn once per size and colour and kept in JUCE's
    image cache, so a moving knob repaints only its arc, body and pointer. Message thread only.
*/
class VeltrimLookAndFeel : public juce::LookAndFeel_V2
{
public:
    VeltrimLookAndFeel();
    ~VeltrimLookAndFeel() override;

    //==============================================================================
    // Buttons and toggles.
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    //==============================================================================
    // Alert boxes.
    void drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                       juce::TextLayout& textLayout) override;

    //==============================================================================
    // Scroll bars.
    void drawScrollbarButton (juce::Graphics& g, juce::ScrollBar& scrollbar, int width, int height,
                              int buttonDirection, bool isScrollbarVertical,
                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;

    //==============================================================================
    // Tree views, text editors and file lists.
    void drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area,
                                   juce::Colour backgroundColour, bool isOpen, bool isMouseOver) override;
    void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawFileBrowserRow (juce::Graphics& g, int width, int height,
                             const juce::File& file, const juce::String& filename, juce::Image* icon,
                             const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                             bool isDirectory, bool isItemSelected, int itemIndex,
                             juce::DirectoryContentsDisplayComponent& display) override;

    //==============================================================================
    // Menus.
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

    //==============================================================================
    // Combo boxes, labels and group boxes.
    void drawComboBox (juce::Graphics& g, int width, int height, bool isMouseButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    void drawGroupComponentOutline (juce::Graphics& g, int width, int height, const juce::String& text,
                                    const juce::Justification& justification, juce::GroupComponent& group) override;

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
    // Document windows.
    void drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int width, int height,
                                     int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                     bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;

    //==============================================================================
    // Table headers.
    void drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header) override;
    void drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header,
                                const juce::String& columnName, int columnId, int width, int height,
                                bool isMouseOver, bool isMouseDown, int columnFlags) override;

    //==============================================================================
    /** The toggle picture: a glossy rectangular box or a round lamp, lit in the colour when
        on. An empty image for sizes below one pixel. The pattern matrix cells paint with it.
    */
    static juce::Image createToggleImage (float width, float height, bool on, juce::Colour colour, bool rectangular);

    /** The slider's value text with its "decimalPlaces" digits (clamped to 0..10). */
    static juce::String getSliderValueText (juce::Slider& slider);

    /** Where the linear track starts and ends along the slider's main axis, in the slider's
        own coordinates (the geometry that both drawing and mouse handling use).
    */
    static juce::Range<float> getLinearTrackRange (juce::Slider& slider);

    /** The knob sweep in radians (about 300 degrees, centred on 12 o'clock). */
    static constexpr float knobSweep = 5.233333f;

private:
    static juce::Image createButtonImage (float width, float height, bool isButtonDown, juce::Colour faceColour);

    static juce::Image createRotarySliderImage (int diameter, juce::Colour knobColour,
                                                juce::Colour trackerColour, float position,
                                                float zeroPosition, bool drawTracker,
                                                float pointerOpacity);
    static juce::Image createLinearSliderTrackImage (float width, float height, float position,
                                                     float zeroPosition, bool drawTracker,
                                                     bool vertical, juce::Colour trackerColour);
    static juce::Image createLinearSliderThumbImage (float width, float height,
                                                     juce::Colour thumbColour, bool vertical);

    static juce::Image createTickImage();
    static juce::Image createWindowButtonImage (int buttonType);
    static juce::Image createWindowButtonOverImage (int buttonType);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeltrimLookAndFeel)
};
