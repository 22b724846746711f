/*
 * Shows the processor's spectral frames for one channel in a child plot, surrounded by labelled
 * axes. refresh() pulls the frames and hands new ones to the plot, which keeps its own copy. The
 * axes depend only on the size, so resized() draws them into an image that paint() just copies.
 */
#include "VeltrimPVSView.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "gui/VeltrimGuiHelpers.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

VeltrimPVSView::VeltrimPVSView (const juce::String& name, const juce::String& caption, const juce::String& text,
                                int windowSize, int fftSize, int overlapSize, PVSDATEXT* record)
{
    juce::ignoreUnused (caption, text, windowSize, fftSize, overlapSize);
    setName (name);
    plotData = std::make_unique<VeltrimPVSTableData> (minFrequency, maxFrequency);

    // The builder's zeroed frame: the grid alone until the orchestra's first frame.
    if (record != nullptr && record->frame != nullptr && record->N > 0)
    {
        juce::Array<float> zeroed;
        // N / 2 + 1 bins of two floats each make N + 2: a size of 1024 gives 1026 floats, or 513
        // pairs. The plot skips amplitudes of 0, so none of them draws a line.
        zeroed.insertMultiple (0, 0.0f, record->N + 2);
        plotData->setFrame (zeroed);
    }
}

VeltrimPVSView::~VeltrimPVSView() = default;

std::unique_ptr<PanelWidget> VeltrimPVSView::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    const int fftSize = (int) description.getNumberAttribute ("fftSize");
    // Must come before getPvsData() below, whose record the constructor reads for the size of its
    // first frame.
    context.processor.setUpPvsData (fftSize);

    auto view = std::make_unique<VeltrimPVSView> (description.getStringAttribute ("name"),
                                                  description.getStringAttribute ("caption"),
                                                  description.getStringAttribute ("text"),
                                                  (int) description.getNumberAttribute ("winSize"),
                                                  fftSize,
                                                  (int) description.getNumberAttribute ("overlapSize"),
                                                  context.processor.getPvsData());
    context.place (*view, {});
    view->followChannel (context.processor, (int) description.getNumberAttribute ("pvsChannel"));
    return view;
}

void VeltrimPVSView::followChannel (VeltrimPluginAudioProcessor& owner, int pvsChannel)
{
    // A plain pointer: the processor has to outlive the view's last refresh().
    processor = &owner;
    channelNumber = pvsChannel;
}

void VeltrimPVSView::refresh()
{
    if (processor == nullptr)
        return;

    juce::uint32 frameCount = 0;

    if (processor->readPvsFrame (channelNumber, bins, frameCount))
    {
        // Only a new frame repaints: an orchestra that stopped writing costs nothing.
        if (! showsFrame || frameCount != lastFrameCount || bins.size() != plotData->getFrame().size())
        {
            // After a gap showsFrame is false, so the next frame is taken even if its count has
            // not moved. The size test catches a frame that changed length under the same count.
            plotData->setFrame (bins);
            lastFrameCount = frameCount;
            showsFrame = true;
        }
    }
    else if (showsFrame)
    {
        // Clears the lines once and leaves the grid; with the flag down, further ticks without a
        // frame repaint nothing.
        plotData->setFrame ({});
        showsFrame = false;
    }
}

void VeltrimPVSView::resized()
{
    setWantsKeyboardFocus (false);
    const int w = getWidth(), h = getHeight();
    // A view of 400 by 200 gets a plot of 280 by 140 at (80, 20), which leaves room on the left
    // and below for labels and titles.
    plotData->setBounds ((int) (w * 0.2), (int) (h * 0.1), (int) (w * 0.7), (int) (h * 0.7));
    // Repeating this at later resizes has no effect, as the plot is already a visible child.
    addAndMakeVisible (plotData.get());
    // Comes after setBounds(), because the labels are placed from the plot's bounds.
    renderAxes();
}

void VeltrimPVSView::renderAxes()
{
    const int w = getWidth(), h = getHeight();

    if (w < 1 || h < 1)
    {
        // An empty image makes paint() draw nothing.
        axesImage = {};
        return;
    }

    axesImage = juce::Image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (axesImage);

    g.setColour (getDeepBackgroundColour());
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 5.0f);
    g.setColour (getSurfaceColour());
    // A stroke is centred on its path: inset by half a pixel, the one-pixel border lies wholly
    // inside the image.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f, 5.0f, 1.0f);

    const auto plot = plotData->getBounds();
    auto font = getSmallPlainFont();
    g.setColour (juce::Colours::lime);
    g.setFont (font);

    for (int i = 0; i <= 4; ++i)
    {
        // Five labels on each axis, one at every second grid line of the plot. With the plot at x
        // = 80 and 280 wide, i = 1 centres its frequency label at 80 + 70 = 150.
        const float p = (float) i * 0.25f;

        const juce::String frequencyText (p * (float) maxFrequency);
        auto tw = font.getStringWidthFloat (frequencyText);
        g.drawText (frequencyText, (int) ((float) plot.getWidth() * p - tw / 2.0f + (float) plot.getX()), plot.getBottom() + 10,
                    (int) tw, (int) font.getHeight(), juce::Justification::centred, false);

        const juce::String amplitudeText (maxAmplitude * p);
        tw = font.getStringWidthFloat (amplitudeText);
        g.drawText (amplitudeText, (int) ((float) plot.getX() - (tw + 10.0f)),
                    (int) ((float) plot.getBottom() - (float) plot.getHeight() * p - font.getHeight() / 2.0f),
                    (int) tw, (int) font.getHeight(), juce::Justification::centred, false);
    }

    font = getWidgetTextFont();
    g.setColour (getMidGreyColour());
    g.setFont (font);

    const juce::String frequencyTitle ("Frequency (Hz)");
    const auto tw = font.getStringWidthFloat (frequencyTitle);
    g.drawText (frequencyTitle, (int) ((float) (plot.getWidth() / 2) - tw / 2.0f + (float) plot.getX()),
                (int) ((float) h - (font.getHeight() + 10.0f)), (int) tw, (int) font.getHeight(),
                juce::Justification::centred, false);

    // The title of the amplitude axis, turned to read upwards, centred on the plot's height
    // to the left of the amplitude labels (whose widest, "0.75", sets the gap).
    const juce::String amplitudeTitle ("Amplitude");
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, amplitudeTitle, 0.0f, 0.0f);
    juce::Path title;
    glyphs.createPath (title);
    const auto titleWidth = font.getStringWidthFloat (amplitudeTitle);
    const auto labelsWidth = getSmallPlainFont().getStringWidthFloat ("0.75") + 10.0f;
    // 4.7 radians is just under three quarters of a turn clockwise, so the text runs upwards from
    // its start; hence half its width is added below the centre. The rotation has to come first,
    // while the text still starts at the origin: after the move it would swing the title away from
    // its place.
    g.fillPath (title, juce::AffineTransform::rotation (4.7f)
                           .translated ((float) plot.getX() - labelsWidth - 6.0f,
                                        (float) plot.getCentreY() + titleWidth / 2.0f));
}

// The plot is not opaque, so a new frame repaints this view beneath it too; the stored image
// spares laying out the labels each time.
void VeltrimPVSView::paint (juce::Graphics& g)
{
    // Each view paints its own axes: views of different sizes do not share one picture.
    if (axesImage.isValid())
        g.drawImage (axesImage, 0, 0, getWidth(), getHeight(), 0, 0, axesImage.getWidth(), axesImage.getHeight());
}
