/*
 * Draws the frame, caption and row labels around a PatternMatrix and leaves the grid itself to
 * that child component. The static build() reads the line, has the processor's player shape the
 * matrix's state, then constructs the widget on that state and places it. The child fills the
 * whole widget, so paint() supplies what lies behind it. The size, caption and row names are fixed
 * at construction.
 */
#include "VeltrimPatternMatrix.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "gui/VeltrimGuiHelpers.h"
#include "panel/lookandfeel/VeltrimLookAndFeelShared.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

VeltrimPatternMatrix::VeltrimPatternMatrix (VeltrimPluginAudioProcessor& ownerProcessor, PatternMatrixState& state,
                                            const juce::String& name, int matrixWidth, int matrixHeight,
                                            const juce::String& matrixCaption, const juce::StringArray& names,
                                            int steps)
    : width (matrixWidth),
      height (matrixHeight),
      rCtrls (state.controlCount),
      caption (matrixCaption),
      rowNames (names),
      processor (ownerProcessor)
{
    setName (name);
    matrix = std::make_unique<PatternMatrix> (caption, width, height, rowNames, steps, processor, state);
    addAndMakeVisible (matrix.get());
    setWantsKeyboardFocus (false);
}

VeltrimPatternMatrix::~VeltrimPatternMatrix() = default;

std::unique_ptr<PanelWidget> VeltrimPatternMatrix::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    const auto name = description.getStringAttribute ("name");
    const int steps = (int) description.getNumberAttribute ("noSteps");
    const auto rowNames = description.getItems();

    // The player limits the knob count; the widget shows what the state then keeps.
    auto& player = context.processor.getPatternMatrices();
    // Shaping must come before the widget is constructed: the constructor copies controlCount from
    // this state into rCtrls once, so a later change of shape would not reach it.
    auto& state = player.getState (description);
    player.shape (state, name, rowNames, steps, description.getNumberAttribute ("rCtrls"));

    auto widget = std::make_unique<VeltrimPatternMatrix> (context.processor, state, name,
                                                          (int) description.getNumberAttribute ("width"),
                                                          (int) description.getNumberAttribute ("height"),
                                                          description.getStringAttribute ("caption"),
                                                          rowNames, steps);
    context.place (*widget, {});
    return widget;
}

void VeltrimPatternMatrix::resized()
{
    // The child starts at the widget's own origin, so both share the same coordinates.
    matrix->setBounds (0, 0, getWidth(), getHeight());
    setWantsKeyboardFocus (false);
}

void VeltrimPatternMatrix::paint (juce::Graphics& g)
{
    const int n = rowNames.size();

    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 5.0f);

    g.setColour (getMidGreyColour().withAlpha (0.1f));
    // The half-pixel inset keeps the one-pixel outline wholly inside the widget's edge.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f, 5.0f, 1.0f);

    juce::Font font ("Impact", 14.0f, juce::Font::plain);
    VeltrimLookAndFeelShared::useInterfaceFallbackFont();
    g.setFont (font);
    g.setColour (juce::Colours::black);

    g.drawText (truncateToWidth (caption, font, (float) width), 0, 5, width, 13, juce::Justification::horizontallyCentred, false);
    g.drawLine (10.0f, 20.0f, (float) width - 10.0f, 20.0f, 0.3f);

    for (int i = 0; i < n; ++i)
    {
        // Rows start 50 pixels down, below the caption and column titles, and the row pitch is a
        // whole-number division scaled by 0.9. With height 250 and 4 rows the pitch is 50 * 0.9 =
        // 45, so the labels start at 50, 95, 140 and 185. With no rows the loop never runs, so n
        // is never a zero divisor.
        const int y = (int) ((float) ((height - 50) / n) * 0.9f * (float) i + 50.0f);
        const int h = (int) ((float) (height / n) * 0.9f);
        g.drawText (truncateToWidth (rowNames[i], font, 60.0f), 0, y, 60, h, juce::Justification::horizontallyCentred, false);
    }

    g.drawText ("Active", 70, 25, 60, 20, juce::Justification::horizontallyCentred, false);
    g.drawText ("BPM", 140, 25, 60, 20, juce::Justification::horizontallyCentred, false);
}
