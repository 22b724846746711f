/*
 * Keeps the insets given to showCaption until resized applies them, so a caption shown after a
 * layout moves the control only at the next resized call.
 */
#include "CaptionedWidget.h"

CaptionedWidget::CaptionedWidget (const juce::String& name)
{
    setName (name);
    groupbox = std::make_unique<juce::GroupComponent> ("groupbox_" + name, juce::String());
    groupbox->setVisible (false);
    groupbox->getProperties().set ("groupLine", 1);
}

CaptionedWidget::~CaptionedWidget() = default;

void CaptionedWidget::showCaption (const juce::String& caption, int x, int y, int widthChange, int heightChange)
{
    offX = x;
    offY = y;
    offW = widthChange;
    offH = heightChange;
    groupbox->setText (caption);
    groupbox->setVisible (true);
}

void CaptionedWidget::resized()
{
    groupbox->setBounds (0, 0, getWidth(), getHeight());
    // With offW at -20, a widget 100 wide gives its control 80, and one 10 wide gives it 0.
    getControl().setBounds (offX, offY, juce::jmax (0, getWidth() + offW), juce::jmax (0, getHeight() + offH));
    setWantsKeyboardFocus (false);
}
