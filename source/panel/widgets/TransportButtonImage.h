#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The 100 x 100 picture of one transport button state: "play_normal", "play_hover",
    "play_down" (a pause sign), "skip_start_normal", "skip_start_hover", "skip_start_down",
    "skip_end_normal", "skip_end_hover" and "skip_end_down", compared case-sensitively. Any
    other name gives a fully transparent image. Shared by the transport control and the
    sound-file player. Message thread.
*/
juce::Image drawTransportButtonImage (const juce::String& imageName);
