/*
 * Polls the processor for Csound's new text and shows the end of it in an editor of bounded
 * length. refresh() counts ticks and passes each batch to appendText(), which makes room at the
 * front before it adds at the end. build() sets the processor only after construction; without
 * one, refresh() does nothing.
 */
#include "VeltrimMessageConsole.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "gui/VeltrimGuiHelpers.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

VeltrimMessageConsole::VeltrimMessageConsole (const juce::String& name, const juce::String& caption,
                                              const juce::String& text)
    : CaptionedWidget (name),
      consoleText (text)
{
    groupbox->getProperties().remove ("groupLine");
    addChildComponent (groupbox.get());
    consoleLookAndFeel = std::make_unique<juce::LookAndFeel_V1>();

    textEditor = std::make_unique<juce::TextEditor> ("editor_" + name);
    textEditor->setLookAndFeel (consoleLookAndFeel.get());
    addAndMakeVisible (textEditor.get());

    textEditor->setMultiLine (true, true);
    textEditor->setScrollbarsShown (true);
    textEditor->setReturnKeyStartsNewLine (true);
    textEditor->setReadOnly (true);
    textEditor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::black);
    textEditor->setColour (juce::TextEditor::textColourId, juce::Colours::green);

    // It scrolls at every tick while Csound prints: what lies behind it need not be painted.
    textEditor->setOpaque (true);

    if (caption.isNotEmpty())
        showCaption (caption, 10, 15, -20, -25);

    setWantsKeyboardFocus (false);
}

VeltrimMessageConsole::~VeltrimMessageConsole()
{
    // Components do not own their look-and-feel, so the editor lets go of it while both still
    // exist.
    textEditor->setLookAndFeel (nullptr);
}

std::unique_ptr<PanelWidget> VeltrimMessageConsole::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    auto console = std::make_unique<VeltrimMessageConsole> (description.getStringAttribute ("name"),
                                                            description.getStringAttribute ("caption"),
                                                            description.getStringAttribute ("text"));
    console->processor = &context.processor;
    context.place (*console, {}, WidgetBuildContext::PlantBounds::alwaysScaled);
    console->setName ("csoundoutput");
    console->getProperties().set ("plant", description.getStringAttribute ("plant"));
    return console;
}

void VeltrimMessageConsole::refresh()
{
    // The counter starts at 0, so the first call passes; from 5, four calls return early and the
    // fifth reads again.
    if (processor == nullptr || --ticksToUpdate > 0)
        return;

    ticksToUpdate = ticksBetweenUpdates;
    const auto newText = processor->getCsoundMessageTextSince (readPosition);

    if (newText.isNotEmpty())
        appendText (newText);
}

void VeltrimMessageConsole::appendText (const juce::String& text)
{
    // A text editor lays out all it holds at every change: what it holds stays bounded.
    if (text.length() >= maxShownLength)
    {
        // A batch that fills the editor alone replaces everything. Its first line is probably cut,
        // so the text starts after the first line break, if there is one.
        auto newest = text.substring (text.length() - maxShownLength);
        const int lineStart = newest.indexOfChar ('\n');
        textEditor->setText (lineStart >= 0 ? newest.substring (lineStart + 1) : newest, false);
    }
    else
    {
        // With 8000 characters held and 500 coming, the excess is 308 and the cut 308 + 2048 =
        // 2356, moved on to the next line break if one follows within 512 characters.
        const int excess = textEditor->getTotalNumChars() + text.length() - maxShownLength;

        if (excess > 0)
        {
            // A quarter more than needs to go, so that the oldest text goes seldom, and up to
            // the end of a line.
            const int cut = juce::jmin (textEditor->getTotalNumChars(), excess + maxShownLength / 4);
            const auto after = textEditor->getTextInRange ({ cut, juce::jmin (cut + 512, textEditor->getTotalNumChars()) });
            const int lineEnd = after.indexOfChar ('\n');

            // Inserting nothing over a selection deletes it; read-only stops the user's typing,
            // not these calls.
            textEditor->setHighlightedRegion ({ 0, lineEnd >= 0 ? cut + lineEnd + 1 : cut });
            textEditor->insertTextAtCaret ({});
        }

        // The user may have clicked or selected text in the editor: without this the new text
        // would land there or replace the selection.
        textEditor->moveCaretToEnd();
        textEditor->insertTextAtCaret (text);
    }

    textEditor->moveCaretToEnd();
}

void VeltrimMessageConsole::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (getSurfaceColour());
    g.fillRoundedRectangle (0.0f, -3.0f, w, h, 8.0f);
    g.setColour (juce::Colours::black);
    // With zero offsets the editor ends at h - 25, so this strip, from h - 35 to h - 15, shows as
    // a rounded black foot below it.
    g.fillRoundedRectangle (5.0f, h - 35.0f, w - 10.0f, 20.0f, 8.0f);

    g.setColour (juce::Colours::whitesmoke.withAlpha (0.8f));
    g.setFont (15.0f);
    g.drawText (consoleText, 10, -5, getWidth() - 20, 35, juce::Justification::left, false);
}

void VeltrimMessageConsole::resized()
{
    groupbox->setBounds (getLocalBounds());
    // With zero offsets, a console of 300 by 200 gives an editor of 290 by 155 at (5, 20).
    textEditor->setBounds (offX + 5, offY + 20, juce::jmax (0, getWidth() + offW - 10), juce::jmax (0, getHeight() + offH - 45));
    setWantsKeyboardFocus (false);
}
