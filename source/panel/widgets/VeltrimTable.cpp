/*
 * Draws Csound function tables and follows their channels. build() measures the tables, pairs them
 * with channels and hands over the processor; the first resized() then creates the drawn tables.
 * After that, refresh() copies the channel values and takes a negative one as a request to read
 * the table again, and a positive one as a scrubber position. A table has the same index in the
 * sources, the channel values and the viewer, so these lists must keep one order.
 */
#include "VeltrimTable.h"
#include "WidgetBuildContext.h"
#include "engine/description/WidgetDescription.h"
#include "engine/processor/VeltrimPluginAudioProcessor.h"

namespace
{
    /** One colour text per table: those given, then lime at rising brightness for the rest. */
    juce::StringArray completeColours (juce::StringArray colours, int numTables)
    {
        // Running up to and including numTables leaves at least one entry even for no tables, so
        // that resized() can read colours[0]. With one given colour and four tables it adds
        // brightness 0.25, 0.5, 0.75 and 1.0.
        for (int c = colours.size(); c <= numTables; ++c)
            colours.add (juce::Colours::lime.withBrightness ((float) c / (float) juce::jmax (1, numTables)).toString());

        return colours;
    }
}

// The colours are completed from the sizes argument, not from tableSizes, which is declared after
// colours and so is not yet initialised at that point.
VeltrimTable::VeltrimTable (const juce::String& name, const juce::String& groupTitle,
                            const juce::Array<int>& sizes, const juce::StringArray& colourTexts)
    : CaptionedWidget (name),
      colours (completeColours (colourTexts, sizes.size())),
      tableSizes (sizes)
{
    groupbox->getProperties().remove ("groupLine");
    groupbox->setWantsKeyboardFocus (false);
    viewer = std::make_unique<VeltrimTableViewer>();
    addAndMakeVisible (viewer.get());
    addChildComponent (groupbox.get());

    const auto white = juce::Colours::findColourForName ("white", juce::Colours::white);
    groupbox->setColour (juce::GroupComponent::outlineColourId, white);
    groupbox->setColour (juce::GroupComponent::textColourId, white);

    if (groupTitle.isNotEmpty())
        showCaption (groupTitle, 10, 15, -20, -25);

    setWantsKeyboardFocus (false);
}

VeltrimTable::~VeltrimTable() = default;

std::unique_ptr<PanelWidget> VeltrimTable::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    // One table per table number, or the one "tableNum" names.
    const int numTables = juce::jmax (1, description.getNumTableNumbers());
    auto tableNumber = [&description] (int index)
    {
        return description.getNumTableNumbers() > 0 ? description.getTableNumber (index)
                                                    : (int) description.getNumberAttribute ("tableNum");
    };

    juce::Array<int> sizes;
    auto* csound = context.processor.getCsoundObject();

    // Lengths are asked for only after a successful compile; otherwise sizes stays empty and
    // resized() makes a single table of size 0.
    if (context.processor.getCompileStatus() == 0 && csound != nullptr)
        context.processor.callCsound ([&] (Csound& instance)
                                      {
            for (int k = 0; k < numTables; ++k)
                sizes.add (instance.TableLength (tableNumber (k))); });

    juce::StringArray colourTexts;

    for (int c = 0; c < description.getNumColours(); ++c)
        colourTexts.add (description.getColourText (c));

    if (colourTexts.isEmpty())
        colourTexts.add (juce::Colours::lime.toString());

    auto table = std::make_unique<VeltrimTable> (description.getStringAttribute ("name"), description.getItem (0), sizes, colourTexts);
    table->processor = &context.processor;
    table->setAlpha (juce::jlimit (0.0f, 1.0f, description.getNumberAttribute ("alpha")));

    // The reader gave the description its channels (one per table when it named none); the
    // channels past the tables drive nothing.
    for (int k = 0; k < juce::jmin (numTables, description.getNumChannels()); ++k)
        table->sources.add ({ tableNumber (k), description.getChannel (k) });

    // One slot per source, so that refresh() can read the value of every source index without a
    // range check.
    table->channelValues.resize (table->sources.size());
    context.place (*table, {});
    return table;
}

void VeltrimTable::setTableData (int tableIndex, const juce::Array<float>& values)
{
    if (values.size() > 1)
        viewer->fillTable (tableIndex, values);

    viewer->repaint();
}

void VeltrimTable::setScrubberPosition (int tableIndex, float position)
{
    if (position > 0.0f)
        viewer->setScrubberPosition (tableIndex, position);
}

void VeltrimTable::refresh()
{
    if (processor == nullptr || sources.isEmpty())
        return;

    // Copied out under the list's lock, so that the tables are read and drawn without it.
    if (! processor->copyTableValues (getDescriptionIndex(), channelValues))
        return;

    for (int k = 0; k < sources.size(); ++k)
    {
        const float value = channelValues.getUnchecked (k);

        // A served request leaves 0 in the channel, which takes the other branch and is ignored
        // there, so the scrubber stays where it was.
        if (value < 0.0f)
            serveRequest (k);
        else
            setScrubberPosition (k, value);
    }
}

void VeltrimTable::serveRequest (int tableIndex)
{
    auto& source = sources.getReference (tableIndex);

    // A missing table is not looked up at every tick: after a failed look, 25 calls only count
    // down and the 26th looks again. Only a negative channel value leads here, so the count stands
    // still while the channel holds anything else.
    if (source.ticksToNextLook > 0)
    {
        --source.ticksToNextLook;
        return;
    }

    const auto values = processor->readCsoundTable (source.number);

    if (values.isEmpty())
    {
        // Not there (yet): a score event or ftgen may make it later.
        source.ticksToNextLook = ticksBetweenLooks;

        if (! source.missingSaid)
        {
            source.missingSaid = true;
            processor->addConsoleMessage ("The table display \"" + getName() + "\" shows function table " + juce::String (source.number) + ", which Csound does not have (yet).");
        }

        return;
    }

    setTableData (tableIndex, values);

    // Served once: until the next exchange brings the channel's 0 back, the request is gone.
    processor->getChannelEventQueue().addEvent (source.channel, 0.0, "table");

    auto& descriptions = processor->getLayoutDescriptions();
    // The index is checked under the same lock as the write, so that the list cannot change
    // between the two while others keep to that lock.
    const juce::ScopedLock sl (descriptions.getLock());

    if (juce::isPositiveAndBelow (getDescriptionIndex(), descriptions.size()))
        descriptions.getReference (getDescriptionIndex()).setTableValue (tableIndex, 0.0f);
}

void VeltrimTable::resized()
{
    CaptionedWidget::resized();

    // The tables are made at the first layout, when the viewer has its size.
    if (! tablesAdded)
    {
        tablesAdded = true;

        // With no known size or just one, index 0 is still created, so that samples read later
        // have a table to go to.
        if (tableSizes.size() < 2)
        {
            viewer->addTable ("table0", tableSizes.isEmpty() ? 0 : tableSizes[0], juce::Colour::fromString (colours[0]));
        }
        else
        {
            for (int i = 0; i < tableSizes.size(); ++i)
                viewer->addTable ("table" + juce::String (i), tableSizes[i], juce::Colour::fromString (colours[i]));
        }
    }

    setWantsKeyboardFocus (false);
}
