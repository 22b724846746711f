/*
 * Writes a widget description as one line of JSON by joining pieces of text, without building a
 * JSON tree. descriptionToJson passes each key list of WidgetDescription to jsonObject with a
 * lambda that fetches and encodes the value, and jsonArray does the same for plain lists of texts.
 */
#include "DescriptionJson.h"

#include <cmath>

juce::String jsonNumber (double number)
{
    if (! std::isfinite (number))
        return "null";

    return formatNumber (number);
}

juce::String jsonString (const juce::String& text)
{
    // JUCE adds the quotes and escapes line breaks, so a text of several lines still fits the
    // one-line object.
    return juce::JSON::toString (juce::var (text));
}

namespace
{
    // The text from valueOf is inserted as it is, so it must already be JSON: a quoted string, a
    // number or null. No keys give "{}".
    template <typename ValueOf>
    juce::String jsonObject (const juce::StringArray& keys, ValueOf valueOf)
    {
        juce::StringArray members;

        for (const auto& key : keys)
            members.add (jsonString (key) + ": " + valueOf (key));

        return "{" + members.joinIntoString (", ") + "}";
    }

    juce::String jsonArray (const juce::StringArray& texts)
    {
        juce::StringArray elements;

        for (const auto& text : texts)
            elements.add (jsonString (text));

        return "[" + elements.joinIntoString (", ") + "]";
    }
}

juce::String descriptionToJson (const WidgetDescription& description, int index,
                                const juce::String& extraFields)
{
    const auto numbers = jsonObject (WidgetDescription::getNumberAttributeKeys(), [&] (const juce::String& key)
                                     { return jsonNumber ((double) description.getNumberAttribute (key)); });

    const auto strings = jsonObject (WidgetDescription::getStringAttributeKeys(), [&] (const juce::String& key)
                                     { return jsonString (description.getStringAttribute (key)); });

    const auto colours = jsonObject (WidgetDescription::getColourAttributeKeys(), [&] (const juce::String& key)
                                     { return jsonString (description.getColourAttribute (key)); });

    auto json = "{\"index\": " + juce::String (index) + ", \"numbers\": " + numbers + ", \"strings\": " + strings + ", \"colours\": " + colours + ", \"items\": " + jsonArray (description.getItems()) + ", \"channels\": " + jsonArray (description.getChannels());

    // Without this test, empty extraFields would leave a comma before the closing brace.
    if (extraFields.isNotEmpty())
        json << ", " << extraFields;

    return json + "}";
}
