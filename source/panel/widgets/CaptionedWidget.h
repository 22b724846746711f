#pragma once

#include "PanelWidget.h"

/** The base of the widgets that draw a caption frame around their control: a group box named
    "groupbox_" + the widget's name, with the look and feel's group line, hidden until a caption
    is given. While a caption shows, the control is inset from the widget's edges by the offsets
    (position offX, offY; size change offW, offH). The derived class creates its control and adds
    the frame and the control in its own z-order. Message thread only.
*/
class CaptionedWidget : public juce::Component,
                        public PanelWidget
{
public:
    ~CaptionedWidget() override;

    juce::Component& getComponent() noexcept override { return *this; }

    /** The frame over the whole widget, the control at the insets (a negative size taken as 0);
        the widget itself never takes keyboard focus.
    */
    void resized() override;

    int offX = 0, offY = 0, offW = 0, offH = 0;
    std::unique_ptr<juce::GroupComponent> groupbox;

protected:
    /** Names the widget and makes its frame, not yet added as a child. */
    explicit CaptionedWidget (const juce::String& name);

    /** Shows the frame with the caption as its title and insets the control by the offsets. */
    void showCaption (const juce::String& caption, int x, int y, int widthChange, int heightChange);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CaptionedWidget)
};
