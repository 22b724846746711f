#include "listBoxItem.h"

listBoxItem::listBoxItem()
{
    itemLookAndFeel = std::make_unique<juce::LookAndFeel_V1>();
    numberEditor = std::make_unique<juce::TextEditor> (juce::String());
    numberEditor->setLookAndFeel (itemLookAndFeel.get());
    addAndMakeVisible (numberEditor.get());
    setInterceptsMouseClicks (false, true);
    setSize (getWidth(), 50);
}

listBoxItem::~listBoxItem()
{
    numberEditor->setLookAndFeel (nullptr);
}

void listBoxItem::setRow (int tableNumber, const juce::String& path)
{
    itemPath = path;
    numberEditor->setText (juce::String (tableNumber), true);
    updateShownPath();
    repaint();
}

juce::String listBoxItem::fitPathToWidth (const juce::String& path, const juce::Font& font, float width)
{
    if (font.getStringWidthFloat (path) <= width)
        return path;

    // Files in one folder differ at the end of their paths: keep the end, and drop whole
    // characters from the left until the rest fits, but never into the file name.
    const juce::String ellipsis ("...");
    const auto nameStart = juce::jmax (0, path.lastIndexOfChar (juce::File::getSeparatorChar()));

    for (int start = 1; start < nameStart; ++start)
    {
        const auto shown = ellipsis + path.substring (start);

        if (font.getStringWidthFloat (shown) <= width)
            return shown;
    }

    return ellipsis + path.substring (nameStart);
}

juce::Rectangle<int> listBoxItem::getPathArea() const
{
    return { 55, 0, juce::jmax (0, getWidth() - 59), getHeight() };
}

void listBoxItem::updateShownPath()
{
    shownPath = fitPathToWidth (itemPath, pathFont, (float) getPathArea().getWidth());
}

void listBoxItem::resized()
{
    numberEditor->setBounds (3, 3, 40, getHeight() - 5);
    updateShownPath();
}

void listBoxItem::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (0.5f));
    g.setColour (itemOutlineColour);
    g.drawRect (juce::Rectangle<float> (1.0f, 1.0f, (float) getWidth() - 1.0f, (float) getHeight() - 1.0f), 2.0f);
    g.setColour (juce::Colours::whitesmoke);

    // A file name too long for the row alone is squeezed, not cut.
    auto font = pathFont;
    const auto area = getPathArea();
    const auto textWidth = font.getStringWidthFloat (shownPath);

    if (textWidth > (float) area.getWidth() && area.getWidth() > 0)
        font.setHorizontalScale ((float) area.getWidth() / textWidth);

    g.setFont (font);
    g.drawText (shownPath, area, juce::Justification::centredLeft, false);
}
