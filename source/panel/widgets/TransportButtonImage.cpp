/*
 * Draws the picture of one transport button state out of plain shapes. drawTransportButtonImage
 * turns the name into a symbol and a state through a table and passes both to drawState with the
 * image's size. drawState paints the pressed background, the symbol and the outline in that order,
 * and drawSymbol puts the symbol together from triangles and bars. The shape helpers use whatever
 * colour the context holds, so it must be set before they are called.
 */
#include "TransportButtonImage.h"
#include "gui/VeltrimGuiHelpers.h"

namespace
{
    enum class Symbol
    {
        play,
        pause,
        skipToStart,
        skipToEnd
    };

    enum class State
    {
        normal,
        hover,
        down
    };

    // Spans 0.2 to 0.8 of the height, the same rows as the triangles: at 100 x 100 with x = 70 the
    // bar covers 70 to 80 across and 20 to 80 down.
    void fillBar (juce::Graphics& g, float x, float width, float height)
    {
        g.fillRoundedRectangle (x, 0.2f * height, 0.1f * width, 0.6f * height, width / 20.0f);
    }

    void fillTriangle (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
    {
        juce::Path triangle;
        triangle.addTriangle (a, b, c);
        g.fillPath (triangle);
    }

    void drawSymbol (juce::Graphics& g, Symbol symbol, float w, float h)
    {
        switch (symbol)
        {
            case Symbol::play:
                fillTriangle (g, { 0.3f * w, 0.2f * h }, { 0.7f * w, 0.5f * h }, { 0.3f * w, 0.8f * h });
                break;

            case Symbol::pause:
                fillBar (g, 0.3f * w, w, h);
                fillBar (g, 0.6f * w, w, h);
                break;

            case Symbol::skipToEnd:
                fillTriangle (g, { 0.2f * w, 0.2f * h }, { 0.6f * w, 0.5f * h }, { 0.2f * w, 0.8f * h });
                fillBar (g, 0.7f * w, w, h);
                break;

            // Mirrors skipToEnd: the bar takes 0.2 to 0.3 of the width and the triangle 0.4 to
            // 0.8, with its tip at the left.
            case Symbol::skipToStart:
                fillTriangle (g, { 0.4f * w, 0.5f * h }, { 0.8f * w, 0.2f * h }, { 0.8f * w, 0.8f * h });
                fillBar (g, 0.2f * w, w, h);
                break;
        }
    }

    void drawState (juce::Graphics& g, Symbol symbol, State state, float w, float h)
    {
        const float corner = juce::jmin (w / 20.0f, h / 20.0f);

        if (state == State::down)
        {
            g.setColour (juce::Colours::black.withAlpha (0.4f));
            g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);
        }

        // Brightness saturates at full: the pressed symbol is cornflower blue at its brightest.
        g.setColour (state == State::down ? juce::Colours::cornflowerblue.withBrightness (5.0f) : getMidGreyColour());
        drawSymbol (g, symbol, w, h);

        // The outline comes after the symbol so that it lies on top; the normal state gets neither
        // outline nor background.
        if (state == State::hover)
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour::fromRGBA (50, 50, 50, 50), 0.0f, 0.0f,
                                                     juce::Colour::fromRGBA (10, 10, 10, 100), w, h, false));
            g.drawRoundedRectangle (0.5f, 0.5f, w - 2.5f, h - 2.5f, corner, 2.5f);
        }
        else if (state == State::down)
        {
            g.setGradientFill (juce::ColourGradient (juce::Colours::black, 0.0f, 0.0f,
                                                     juce::Colour::fromRGBA (50, 50, 50, 50), w, h, false));
            g.drawRoundedRectangle (1.5f, 1.5f, w - 2.0f, h - 2.0f, corner, 2.0f);
        }
    }
}

juce::Image drawTransportButtonImage (const juce::String& imageName)
{
    // Cleared on creation, so whatever the drawing leaves out stays transparent.
    juce::Image image (juce::Image::ARGB, 100, 100, true);

    struct Picture
    {
        const char* name;
        Symbol symbol;
        State state;
    };

    // The pressed play button is the one entry whose symbol differs from its name.
    static const Picture pictures[] = {
        { "play_normal", Symbol::play, State::normal },
        { "play_hover", Symbol::play, State::hover },
        { "play_down", Symbol::pause, State::down },
        { "skip_start_normal", Symbol::skipToStart, State::normal },
        { "skip_start_hover", Symbol::skipToStart, State::hover },
        { "skip_start_down", Symbol::skipToStart, State::down },
        { "skip_end_normal", Symbol::skipToEnd, State::normal },
        { "skip_end_hover", Symbol::skipToEnd, State::hover },
        { "skip_end_down", Symbol::skipToEnd, State::down },
    };

    for (const auto& picture : pictures)
    {
        if (imageName == picture.name)
        {
            // The context ends with this block, so the drawing is finished before the image is
            // returned.
            juce::Graphics g (image);
            drawState (g, picture.symbol, picture.state, (float) image.getWidth(), (float) image.getHeight());
            break;
        }
    }

    return image;
}
