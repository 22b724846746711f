#pragma once

#include "engine/description/WidgetDescription.h"

/** The JSON object (one line) that veltrim-host prints for one description:
    {"index": N, "numbers": {...}, "strings": {...}, "colours": {...}, "items": [...], "channels": [...]}
    "numbers", "strings" and "colours" hold every key the keyed getters know, in the order they
    test them, with the values they return. extraFields, when given, is inserted as further
    members before the closing brace, written as JSON text without a leading comma, e.g.
    "\"list\": \"layout\", \"position\": 3".
*/
juce::String descriptionToJson (const WidgetDescription& description, int index,
                                const juce::String& extraFields = {});

/** A number as JSON: enough digits to read the same float back ("%.9g"); null when it is not
    finite, since JSON has no infinity or NaN.
*/
juce::String jsonNumber (double number);

/** A text as a quoted, escaped JSON string. */
juce::String jsonString (const juce::String& text);
