#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The pictures of an XY pad that stay as they are while its ball moves: the ball itself, the
    canvas background with its cross, the pad's body with its title, and the mode icons. Each is
    drawn once and kept in JUCE's image cache under a key made of everything the picture depends
    on, so that pads of different sizes, colours or titles never share one. Message thread.
*/
namespace XYPadPictures
{
    /** The ball, filled (while dragged) or outlined (while drawing a line or moving by itself),
        drawn for the ball size in the colour: a square picture 1.12 times the ball size.
    */
    juce::Image getBall (bool outlined, float ballSize, juce::Colour colour);

    /** The dark rounded canvas background with its centre cross, at the size. */
    juce::Image getCanvasBackground (int width, int height);

    /** The pad's rounded body and outline, with the title right-aligned to the canvas's right
        edge on the bottom line, in the font colour.
    */
    juce::Image getPadBody (int width, int height, int canvasRight, const juce::String& title, juce::Colour fontColour);

    /** The white icon of a mode toggle (0 bounce, 1 along the line) at the toggle's size. */
    juce::Image getToggleIcon (int mode, int width, int height);
}
