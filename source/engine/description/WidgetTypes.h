#pragma once

#include <juce_core/juce_core.h>

class WidgetDescription;

/** The widget type words of the <Veltrim> language, one row per word: whether the section
    reader puts the word's lines among the layout or the interactive descriptions, the word's
    defaults for a new description, the code editor's help text for it and whether the code
    editor colours it as a keyword. Everything else that knows a type word asks this table.

    Constant data; any thread.
*/
class WidgetTypes
{
public:
    /** Which description list the reader puts a line of the type into. */
    enum class Role
    {
        layout,     // only shows or arranges things
        interactive // a host parameter bound to a Csound channel
    };

    struct Row
    {
        const char* word;
        Role role;
        bool isHostInformation; // writes host transport data into its channel (processor timer)

        // Defaults of a new description of this type.
        int defaultWidth, defaultHeight;
        int defaultPosition; // left and top alike
        bool nameHasIndex;   // default name "<word><index>" rather than "<word>"
        const char* defaultChannel;
        void (*applyFurtherDefaults) (WidgetDescription&); // nullptr when there are none

        // The code editor's help line for a line that contains the word; nullptr: none.
        const char* helpTitle;
        const char* helpSyntax;

        bool isCodeKeyword; // coloured as a keyword by the code editor
    };

    /** Every row. Rows with help texts come in the order in which the help line tests them. */
    static const std::vector<Row>& getRows();

    /** The row of the word compared exactly (case-sensitive), or nullptr. */
    static const Row* find (const juce::String& word);

    /** The row of the word compared ignoring case, or nullptr. */
    static const Row* findIgnoringCase (const juce::String& word);
};
