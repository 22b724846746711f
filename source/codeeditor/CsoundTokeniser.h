#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

/** The words the tokeniser colours as keywords: the widget words of the instrument section and
    Csound's opcode, statement and header-variable names, ended by a null entry. */
extern const char* const* const csoundKeywordTable;

//==============================================================================
/** Splits Csound unified-file text into coloured tokens for the code editor: quoted strings,
    ";" comments, the file's section tags, keywords and other identifiers. Keeps no state between
    tokens and allocates nothing, so painting may call it for every visible token.
    Called on the message thread.
*/
class CsoundTokeniser : public juce::CodeTokeniser
{
public:
    /** Token types, numbered as the entries of the colour schemes. */
    enum TokenType
    {
        tokenType_error = 0,
        tokenType_comment,
        tokenType_keyword,
        tokenType_identifier,
        tokenType_integer,
        tokenType_float,
        tokenType_string,
        tokenType_operator,
        tokenType_bracket,
        tokenType_punctuation,
        tokenType_preprocessor,
        tokenType_csdTag
    };

    CsoundTokeniser() = default;
    ~CsoundTokeniser() override = default;

    /** Consumes one token (at least one character, unless the text has ended) and returns its type. */
    int readNextToken (juce::CodeDocument::Iterator& source) override;

    /** The light scheme: black text on white. */
    juce::CodeEditorComponent::ColourScheme getDefaultColourScheme() override;

    /** The dark scheme: white text on a dark background. */
    juce::CodeEditorComponent::ColourScheme getDarkColourScheme();

    /** True when the text is one of the keyword table's words (case-sensitive). */
    static bool isKeyword (const char* text) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CsoundTokeniser)
};
