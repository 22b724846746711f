#include "XYCanvasBackground.h"
#include "XYPadPictures.h"

XYCanvasBackground::XYCanvasBackground()
{
    setInterceptsMouseClicks (false, false);
}

void XYCanvasBackground::resized()
{
    // Drawn once per size: the ball moves over it many times a second.
    picture = XYPadPictures::getCanvasBackground (getWidth(), getHeight());
}

void XYCanvasBackground::paint (juce::Graphics& g)
{
    if (picture.isValid())
        g.drawImageAt (picture, 0, 0);
}
