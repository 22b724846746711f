// The reader of the instrument section: turns a .csd text into the two description lists.

#include "VeltrimPluginAudioProcessor.h"
#include "engine/description/InstrumentSection.h"

namespace
{
    using DescriptionList = juce::Array<WidgetDescription, juce::CriticalSection>;

    bool isDisplayType (const juce::String& type)
    {
        return type == "table" || type == "vumeter";
    }

    /** A function-table display gets a channel for each of its tables when it names none (the
        panel then asks for every table through them), and it and a VU meter get one value per
        channel, which the exchange fills with what the orchestra writes there.
    */
    void prepareDisplayChannels (WidgetDescription& description)
    {
        const auto type = description.getStringAttribute ("type");

        if (! isDisplayType (type))
            return;

        if (type == "table" && description.getNumChannels() == 0)
            for (int k = 0; k < juce::jmax (1, description.getNumTableNumbers()); ++k)
                description.addChannel ("dummy" + juce::String (k));

        for (int k = 0; k < description.getNumChannels(); ++k)
            description.addTableValue();
    }

    void applyPlant (WidgetDescription& description, juce::String& currentPlant, juce::String& currentPreset)
    {
        const auto plant = description.getStringAttribute ("plant");

        if (plant.isNotEmpty())
        {
            currentPlant = plant;
            currentPreset = description.getStringAttribute ("preset");
        }
        else if (description.getStringAttribute ("reltoplant").isEmpty())
        {
            description.setStringAttribute ("reltoplant", currentPlant);
        }
    }
} // namespace

void VeltrimPluginAudioProcessor::loadWidgetDescriptions (const juce::String& csdText)
{
    const bool wasLayoutEditing = isLayoutEditing();
    setLayoutEditing (false);

    const auto lines = InstrumentSection::splitLines (csdText);

    // The new lists and sources are built aside and put in place at once, so the exchange on
    // the audio thread never sees a half-read section.
    DescriptionList newLayout, newInteractive;
    juce::OwnedArray<VeltrimAudioSource> newSources;
    int number = 0;
    bool needsTimer = false;

    auto installLists = [&]
    {
        {
            const juce::ScopedLock sl (layoutDescriptions.getLock());
            layoutDescriptions.swapWith (newLayout);
        }
        {
            const juce::ScopedLock sl (interactiveDescriptions.getLock());
            interactiveDescriptions.swapWith (newInteractive);
        }

        // The previous reading's sources (with their threads and buffers) go now: each reading
        // makes a fresh set, so they cannot pile up. They are deleted after the lock is
        // released, so the audio thread does not wait for their threads to stop.
        replaceSoundfilerSources (newSources);
        rebindXYAutomations();

        if (needsTimer && ! isTimerRunning())
            startTimer (20);
    };

    for (const auto& entry : InstrumentSection::scan (lines))
    {
        if (entry.endsPlant)
        {
            currentPlant = {};
            currentPreset = {};
        }

        if (entry.insideComment)
            continue;

        if (entry.kind == InstrumentSection::LineKind::layout || entry.kind == InstrumentSection::LineKind::multitab)
        {
            WidgetDescription description (entry.widgetText.trim(), number);

            if (description.getStringAttribute ("native").isNotEmpty())
            {
                installLists();
                describeCsoundChannels();
                useGenericEditor = true;
                applyPendingState();
                return;
            }

            if (entry.typeWord.equalsIgnoreCase ("soundfiler"))
            {
                const auto file = description.getStringAttribute ("file");
                const auto path = getInstrumentFolder().getChildFile (file);
                juce::Logger::writeToLog (file.isNotEmpty() && path.existsAsFile() ? "File exists" : "Sound filer can't find file");

                auto* source = newSources.add (new VeltrimAudioSource (file, getKPeriodLength(), 2, getInstrumentFolder()));
                source->channelNames = description.getChannels();
                source->setPlaybackSampleRate (getCsoundSampleRate());
                juce::Logger::writeToLog (juce::String (newSources.size() - 1));
                description.setNumberAttribute ("soundfilerIndex", (float) (newSources.size() - 1));
            }

            applyPlant (description, currentPlant, currentPreset);
            prepareDisplayChannels (description);
            newLayout.add (description);
            ++number;

            if (description.getStringAttribute ("type").containsIgnoreCase ("form"))
            {
                const auto text = description.getStringAttribute ("text");
                const auto caption = description.getStringAttribute ("caption");
                instrumentName = text.length() > 2      ? text
                                 : caption.length() > 2 ? caption
                                                        : juce::String ("Untitled Veltrim Patch!");
            }

            sendChangeMessage();

            if (entry.isHostInformation)
                needsTimer = true;
        }
        else if (entry.kind == InstrumentSection::LineKind::interactive)
        {
            WidgetDescription description (entry.widgetText.trim(), number);

            if (description.getStringAttribute ("reltoplant").isEmpty())
            {
                description.setStringAttribute ("reltoplant", currentPlant);

                if (description.getStringAttribute ("preset").isEmpty())
                    description.setStringAttribute ("preset", currentPreset.trim());
            }

            if (entry.typeWord.equalsIgnoreCase ("xypad"))
            {
                // One entry per axis, each a slider over that axis's range and channel.
                const auto takeAxis = [&description] (const juce::String& axis)
                {
                    description.setStringAttribute ("xyChannel", axis);
                    description.setNumberAttribute ("sliderRange", description.getNumberAttribute ("xypadRange" + axis));
                    description.setNumberAttribute ("min", description.getNumberAttribute ("min" + axis));
                    description.setNumberAttribute ("max", description.getNumberAttribute ("max" + axis));
                    description.setNumberAttribute ("value", description.getNumberAttribute ("value" + axis));
                    description.setStringAttribute ("channel", description.getStringAttribute (axis.toLowerCase() + "Channel"));
                };

                takeAxis ("X");
                newInteractive.add (description);

                takeAxis ("Y");
                description.setStringAttribute ("name", description.getStringAttribute ("name") + "dummy");
                newInteractive.add (description);

                ++number;
                needsTimer = true;
            }
            else
            {
                newInteractive.add (description);
                ++number;
            }

            sendChangeMessage();
        }
    }

    for (const auto& entry : InstrumentSection::scanMultitabs (lines))
    {
        WidgetDescription description (entry.widgetText.trim(), number);
        applyPlant (description, currentPlant, currentPreset);
        newLayout.add (description);
        ++number;
    }

    // Copied before the lists move, so no list lock is held while the callback lock is taken.
    juce::Array<std::pair<juce::String, float>> initialValues;
    const auto displayChannels = findDisplayChannels (newLayout);
    auto newPvsFrameCopies = makePvsFrameCopies (newLayout);

    for (const auto& description : newInteractive)
        initialValues.add ({ description.getStringAttribute ("channel"), description.getNumberAttribute ("value") });

    installLists();

    // A matrix deleted from the section stops playing with it.
    patternMatrices.stopMissingMatrices();

    callCsound ([this, &initialValues, &displayChannels, &newPvsFrameCopies] (Csound& instance)
                {
        for (const auto& value : initialValues)
            instance.SetChannel (value.first.toRawUTF8(), (double) value.second);

        createDisplayChannels (instance, displayChannels);

        // The spectral views' channels are bound here, once, so that no tick of theirs reaches
        // Csound to look one up.
        pvsFrameCopies.swapWith (newPvsFrameCopies);
        bindPvsFrameCopies (instance.GetCsound()); });

    newPvsFrameCopies.clear(); // the previous reading's copies, outside Csound's side

    // A state the host handed in before the section was read; the panel then builds with it.
    applyPendingState();

    // Whoever shows the descriptions (an open instrument panel) rebuilds from the new lists.
    descriptionListeners.call ([wasLayoutEditing] (DescriptionListener& listener)
                               { listener.widgetDescriptionsChanged (wasLayoutEditing); });
}

void VeltrimPluginAudioProcessor::replaceSoundfilerSources (juce::OwnedArray<VeltrimAudioSource>& newSources)
{
    {
        const juce::ScopedLock sl (getCallbackLock());
        soundfilerSources.swapWith (newSources);
    }

    newSources.clear(); // the previous sources, outside the lock
}

void VeltrimPluginAudioProcessor::describeCsoundChannels()
{
    DescriptionList descriptions;
    int number = 0;

    for (int i = 0; i < csoundChannelCount; ++i)
    {
        const auto& info = csoundChannelList[i];

        // The type is a value in its low bits (string channels are 3, so testing the control
        // bit alone would take them too) and direction flags above it.
        if ((info.type & CSOUND_CHANNEL_TYPE_MASK) != CSOUND_CONTROL_CHANNEL || (info.type & CSOUND_INPUT_CHANNEL) == 0)
            continue;

        const double minimum = info.hints.min;
        const double maximum = info.hints.max;
        const double value = minimum > info.hints.dflt ? minimum : info.hints.dflt;

        const auto line = "channel(\"" + juce::String::fromUTF8 (info.name) + "\"), range(" + juce::String (minimum) + ", " + juce::String (maximum) + ", " + juce::String ((float) value) + ")";
        juce::Logger::writeToLog (line);

        WidgetDescription description (line, number);
        description.setNumberAttribute ("sliderRange", (float) (maximum - minimum));
        descriptions.add (description);
        instrumentName = "Test Plugin";
        ++number;
    }

    // Csound keeps a channel's declared default only as a hint: the channel itself holds 0, and
    // the first exchange would read that 0 back over the widget's value. Sending the values
    // makes Csound and the widgets start from the same numbers.
    callCsound ([&descriptions] (Csound& instance)
                {
        for (const auto& description : descriptions)
            instance.SetChannel (description.getStringAttribute ("channel").toRawUTF8(),
                                 (double) description.getNumberAttribute ("value")); });

    const juce::ScopedLock sl (interactiveDescriptions.getLock());
    interactiveDescriptions.swapWith (descriptions);
}

//==============================================================================
int VeltrimPluginAudioProcessor::getLayoutDescriptionCount() const
{
    return layoutDescriptions.size();
}

WidgetDescription& VeltrimPluginAudioProcessor::getLayoutDescription (int index)
{
    return layoutDescriptions.getReference (index);
}

bool VeltrimPluginAudioProcessor::copyTableValues (int layoutIndex, juce::Array<float>& values)
{
    const juce::ScopedLock sl (layoutDescriptions.getLock());

    if (! juce::isPositiveAndBelow (layoutIndex, layoutDescriptions.size()))
        return false;

    const auto& description = layoutDescriptions.getReference (layoutIndex);

    for (int k = 0; k < values.size(); ++k)
        values.setUnchecked (k, description.getTableValue (k));

    return true;
}

int VeltrimPluginAudioProcessor::getInteractiveDescriptionCount() const
{
    return interactiveDescriptions.size();
}

WidgetDescription& VeltrimPluginAudioProcessor::getInteractiveDescription (int index)
{
    return interactiveDescriptions.getReference (index);
}

juce::StringArray VeltrimPluginAudioProcessor::findDisplayChannels (const juce::Array<WidgetDescription, juce::CriticalSection>& layout)
{
    juce::StringArray channels;

    for (const auto& description : layout)
        if (isDisplayType (description.getStringAttribute ("type")))
            channels.addArray (description.getChannels());

    return channels;
}

void VeltrimPluginAudioProcessor::createDisplayChannels (Csound& instance, const juce::StringArray& channelNames)
{
    for (const auto& name : channelNames)
    {
        MYFLT* channel = nullptr;
        csoundGetChannelPtr (instance.GetCsound(), &channel, name.toRawUTF8(), CSOUND_CONTROL_CHANNEL | CSOUND_OUTPUT_CHANNEL);
    }
}
