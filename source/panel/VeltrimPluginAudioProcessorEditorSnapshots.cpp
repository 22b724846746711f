// The panel's snapshots: presets of widget values stored and recalled for the snapshot
// selectors, kept in the snapshot file beside the instrument.

#include "VeltrimPluginAudioProcessorEditor.h"

void VeltrimPluginAudioProcessorEditor::handleSnapshotRequest (const SnapshotRequest& request)
{
    if (owner.getInteractiveDescriptionCount() == 0)
        return;

    const auto& group = request.group;
    const auto name = request.presetName.trim();
    const bool saving = request.kind == SnapshotRequest::Kind::save;

    // The file's group of each selector of this group that knows the preset (a save) or of
    // every such selector (a recall), each group once.
    juce::StringArray groups, selectorGroups;

    for (int j = 0; j < owner.getLayoutDescriptionCount(); ++j)
    {
        const auto& description = owner.getLayoutDescription (j);

        if (description.getStringAttribute ("type") != "snapshot")
            continue;

        const auto selectorGroup = description.getStringAttribute ("preset");
        selectorGroups.addIfNotAlreadyThere (selectorGroup);

        if (! selectorGroup.equalsIgnoreCase (group))
            continue;

        if (! saving)
        {
            groups.addIfNotAlreadyThere (selectorGroup);
            continue;
        }

        // The prompt "Select preset" is no item: saving under it stores nothing.
        for (int k = 0; k < description.getNumItems(); ++k)
            if (description.getItem (k).trim().equalsIgnoreCase (name))
                groups.addIfNotAlreadyThere (selectorGroup);
    }

    if (saving)
    {
        SnapshotFile::Preset preset { name, {} };

        for (int m = 0; m < owner.getInteractiveDescriptionCount(); ++m)
        {
            const auto& description = owner.getInteractiveDescription (m);

            if (request.master || description.getStringAttribute ("preset").trim().equalsIgnoreCase (group.trim()))
                preset.values.add ({ description.getStringAttribute ("channel"), (double) owner.getParameter (m) });
        }

        for (auto& fileGroup : groups)
        {
            const auto problem = snapshotStore.store (fileGroup, preset);

            // The selector keeps the preset's name and the widgets their values: once the
            // user has made room, pressing the button again saves the same preset.
            if (problem.isNotEmpty())
            {
                tellFailedWrite ("The preset " + name + " was not saved: " + problem + ".");
                return;
            }
        }

        return;
    }

    const auto& reading = snapshotStore.getReading ([this] (const juce::String& text)
                                                    { tellOnce (text); });

    // Presets of a group no selector stores (another instrument's file, a renamed selector)
    // stay in the file untouched.
    for (auto& fileGroup : reading.groups)
        if (! selectorGroups.contains (fileGroup.name))
            tellOnce (snapshotStore.getFile().getFullPathName() + ": the presets of group " + fileGroup.name + " belong to no snapshot selector of this instrument; they are kept in the file");

    for (auto& fileGroup : groups)
        if (const auto* preset = reading.findPreset (fileGroup, name))
            recallPreset (*preset);
}

void VeltrimPluginAudioProcessorEditor::recallPreset (const SnapshotFile::Preset& preset)
{
    for (auto& value : preset.values)
    {
        const auto recalled = (float) value.value;

        for (int n = 0; n < owner.getInteractiveDescriptionCount(); ++n)
        {
            if (! owner.getInteractiveDescription (n).getStringAttribute ("channel").equalsIgnoreCase (value.channel))
                continue;

            // Sliders move silently, check boxes as if clicked; the timer shows the rest.
            if (auto* widget = findParameterWidget (n))
                widget->recallSnapshotValue (recalled);

            owner.setParameterNotifyingHost (n, recalled);
        }
    }
}
