#pragma once

#include <juce_core/juce_core.h>

/** What a snapshot selector asks of the panel: store the current values of its group under the
    preset's name, or recall them. The names travel as they are, whatever characters they hold.
*/
struct SnapshotRequest
{
    enum class Kind
    {
        save,
        load
    };

    Kind kind = Kind::load;

    /** The selector's group: its preset("...") name as the description holds it. */
    juce::String group;

    /** The chosen name in the selector's list, trimmed; "Select preset" for the prompt. */
    juce::String presetName;

    /** A master selector stores and recalls every widget, whatever its group. */
    bool master = false;
};
