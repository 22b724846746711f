#include "CsoundTokeniser.h"

#include <cstring>

namespace
{
    // Only plain ASCII counts as part of an identifier. Looking at the low byte of a wider
    // character would turn, say, U+0141 into an "A" and U+0100 into the end of the text.
    bool isIdentifierStart (juce::juce_wchar c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '@';
    }

    bool isIdentifierBody (juce::juce_wchar c) noexcept
    {
        return isIdentifierStart (c) || (c >= '0' && c <= '9');
    }

    void scanStringLiteral (juce::CodeDocument::Iterator& source) noexcept
    {
        const auto quote = source.nextChar();

        while (! source.isEOF())
        {
            const auto c = source.nextChar();

            if (c == quote)
                return;

            // An escaped character, a quote among them, never ends the string.
            if (c == '\\' && ! source.isEOF())
                source.skip();
        }
    }

    void scanCsdTag (juce::CodeDocument::Iterator& source) noexcept
    {
        while (! source.isEOF())
            if (source.nextChar() == '>')
                return;
    }

    int scanIdentifier (juce::CodeDocument::Iterator& source) noexcept
    {
        // Keywords are 2 to 16 characters long; longer identifiers are collected only as far as
        // the buffer goes and never compared.
        constexpr int bufferSize = 20;
        char identifier[bufferSize + 1] = {};
        int length = 0;

        while (isIdentifierBody (source.peekNextChar()))
        {
            const auto c = source.nextChar();

            if (length < bufferSize)
                identifier[length] = (char) c;

            ++length;
        }

        if (length >= 2 && length <= 16 && CsoundTokeniser::isKeyword (identifier))
            return CsoundTokeniser::tokenType_keyword;

        return CsoundTokeniser::tokenType_identifier;
    }

    juce::CodeEditorComponent::ColourScheme makeScheme (juce::Colour plainText)
    {
        struct Entry
        {
            const char* name;
            juce::uint32 argb;
        };

        const Entry entries[] = {
            { "Error", 0 },
            { "Comment", 0xff008000 },
            { "Keyword", 0xff0000ff },
            { "Identifier", 0 },
            { "Integer", 0xffffa500 },
            { "Float", 0 },
            { "String", 0xffff0000 },
            { "Operator", 0xffffc0cb },
            { "Bracket", 0xff006400 },
            { "Punctuation", 0 },
            { "Preprocessor Text", 0xff008000 },
            { "Csd Tag", 0xffa52a2a }
        };

        // Entries without a colour of their own take the scheme's plain text colour.
        juce::CodeEditorComponent::ColourScheme scheme;

        for (const auto& entry : entries)
            scheme.set (entry.name, entry.argb == 0 ? plainText : juce::Colour (entry.argb));

        return scheme;
    }
}

bool CsoundTokeniser::isKeyword (const char* text) noexcept
{
    for (auto* const* word = csoundKeywordTable; *word != nullptr; ++word)
        if (std::strcmp (*word, text) == 0)
            return true;

    return false;
}

int CsoundTokeniser::readNextToken (juce::CodeDocument::Iterator& source)
{
    source.skipWhitespace();

    if (source.isEOF())
        return tokenType_error;

    const auto c = source.peekNextChar();

    if (c == '"')
    {
        scanStringLiteral (source);
        return tokenType_string;
    }

    if (c == ';')
    {
        source.skipToEndOfLine();
        return tokenType_comment;
    }

    if (c == '<')
    {
        source.skip();
        const auto next = source.peekNextChar();

        if (next == 'C' || next == '/')
        {
            scanCsdTag (source);
            return tokenType_csdTag;
        }

        return tokenType_error;
    }

    if (isIdentifierStart (c))
        return scanIdentifier (source);

    source.skip();
    return tokenType_error;
}

juce::CodeEditorComponent::ColourScheme CsoundTokeniser::getDefaultColourScheme()
{
    return makeScheme (juce::Colours::black);
}

juce::CodeEditorComponent::ColourScheme CsoundTokeniser::getDarkColourScheme()
{
    return makeScheme (juce::Colours::white);
}
