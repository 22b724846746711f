#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The frame that most widgets draw around themselves when their line has a caption: a group
    box named "groupbox_" + the widget's name, hidden until a caption is given (add it with addChildComponent), drawn with the
    group line of the look and feel. The widget adds it in its own z-order.
*/
inline std::unique_ptr<juce::GroupComponent> makeCaptionFrame (const juce::String& widgetName)
{
    auto frame = std::make_unique<juce::GroupComponent> ("groupbox_" + widgetName, juce::String());
    frame->setVisible (false);
    frame->getProperties().set ("groupLine", 1);
    return frame;
}
