/*
 * Runs the tokeniser over short texts, then checks its keyword table and its two colour schemes.
 * The table-driven test passes each text to tokenise, which steps a document iterator from token
 * to token and returns pairs of type and text to compare with the expected ones. That loop stops
 * as soon as the iterator is at its end, so what readNextToken does there has a test of its own.
 * The colour scheme test relies on the order of the types, since it compares them by index.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "codeeditor/CsoundTokeniser.h"

#include <cstring>
#include <vector>

namespace
{
    struct Token
    {
        int type;
        juce::String text;

        bool operator== (const Token& other) const { return type == other.type && text == other.text; }
    };

    // GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
    // Token. A failed comparison then prints readable pairs instead of raw bytes.
    void PrintTo (const Token& token, std::ostream* out)
    {
        *out << "{" << token.type << ", \"" << token.text.toStdString() << "\"}";
    }

    // Tokenises the whole text the way the code editor does, through a document iterator. The
    // bound stops a tokeniser that stops consuming from hanging the test.
    std::vector<Token> tokenise (const juce::String& text)
    {
        juce::CodeDocument document;
        document.replaceAllContent (text);
        CsoundTokeniser tokeniser;
        juce::CodeDocument::Iterator source (document);
        std::vector<Token> tokens;

        // A token takes at least one character, so a text of n characters needs at most n passes
        // and one more to see the end. For "440" that is three tokens and a fourth pass that
        // breaks; the bound allows five.
        for (int guard = 0; guard <= text.length() + 1; ++guard)
        {
            // Has to come before start is read: readNextToken passes over blanks too, and they
            // would then be cut into the token's text.
            source.skipWhitespace();

            if (source.isEOF())
                break;

            const auto start = source.getPosition();
            const auto type = tokeniser.readNextToken (source);
            const auto end = source.getPosition();

            // Without progress the next pass would begin at the same place, so the loop gives up
            // and returns what it has. ADD_FAILURE is used because FAIL returns without a value,
            // which this function cannot do.
            if (end <= start)
            {
                ADD_FAILURE() << "a token consumed nothing at " << start << " of \"" << text << "\"";
                break;
            }

            // The iterator's positions serve as character indexes into the text, with end
            // exclusive: "a k" gives 0 to 1 for "a" and 2 to 3 for "k".
            tokens.push_back ({ type, text.substring (start, end) });
        }

        return tokens;
    }

    constexpr int error = CsoundTokeniser::tokenType_error;
    constexpr int comment = CsoundTokeniser::tokenType_comment;
    constexpr int keyword = CsoundTokeniser::tokenType_keyword;
    constexpr int identifier = CsoundTokeniser::tokenType_identifier;
    constexpr int string = CsoundTokeniser::tokenType_string;
    constexpr int tag = CsoundTokeniser::tokenType_csdTag;

    struct Case
    {
        const char* name;
        juce::String text;
        std::vector<Token> expected;
    };

    // One letter longer than the 16 characters allowed in the keyword table. It must stay above
    // cases, which copies it while both are initialised in order of definition.
    const juce::String seventeen ("abcdefghijklmnopq");

    // Texts that look alike are split differently: "<CsScore" is one tag even without its bracket,
    // while "<Veltrim>" falls into three tokens. Strings run on over a line end, and a comment
    // includes the line end that closes it. Characters of several bytes give one error token each,
    // not one per byte.
    const Case cases[] = {
        { "keyword", "oscil", { { keyword, "oscil" } } },
        { "keyword case matters", "Oscil", { { identifier, "Oscil" } } },
        { "widget word", "rslider bounds", { { keyword, "rslider" }, { identifier, "bounds" } } },
        { "mixed case keyword", "FLslider", { { keyword, "FLslider" } } },
        { "single letter never a keyword", "a k", { { identifier, "a" }, { identifier, "k" } } },
        { "long identifier never a keyword", seventeen, { { identifier, seventeen } } },
        { "at sign and underscore", "@x _y1", { { identifier, "@x" }, { identifier, "_y1" } } },
        { "numbers are single characters", "440", { { error, "4" }, { error, "4" }, { error, "0" } } },
        { "operators and brackets", "a1=(", { { identifier, "a1" }, { error, "=" }, { error, "(" } } },
        { "string", "\"hello\" x", { { string, "\"hello\"" }, { identifier, "x" } } },
        { "escaped quote inside a string", "\"a\\\"b\" c", { { string, "\"a\\\"b\"" }, { identifier, "c" } } },
        { "unterminated string", "\"open ended\nnext", { { string, "\"open ended\nnext" } } },
        { "backslash at the end of a string", "\"a\\", { { string, "\"a\\" } } },
        { "comment after code", "out a1 ; the rest\nendin", { { keyword, "out" }, { identifier, "a1" }, { comment, "; the rest\n" }, { keyword, "endin" } } },
        { "section tag", "<CsoundSynthesizer>", { { tag, "<CsoundSynthesizer>" } } },
        { "closing tag", "</CsInstruments>", { { tag, "</CsInstruments>" } } },
        { "instrument section tag", "<Veltrim>", { { error, "<" }, { identifier, "Veltrim" }, { error, ">" } } },
        { "unterminated tag", "<CsScore", { { tag, "<CsScore" } } },
        { "lower-case tag", "<csscore>", { { error, "<" }, { identifier, "csscore" }, { error, ">" } } },
        { "less-than at the end", "<", { { error, "<" } } },
        { "beyond Latin-1", juce::String::fromUTF8 ("\xc4\x80 \xe4\xb8\xad\xf0\x9f\x8e\xb5"), { { error, juce::String::fromUTF8 ("\xc4\x80") }, { error, juce::String::fromUTF8 ("\xe4\xb8\xad") }, { error, juce::String::fromUTF8 ("\xf0\x9f\x8e\xb5") } } },
        { "wide letter does not start an identifier", juce::String::fromUTF8 ("\xc5\x81x"), { { error, juce::String::fromUTF8 ("\xc5\x81") }, { identifier, "x" } } },
        { "Latin-1 letter", juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9"), { { error, juce::String::fromUTF8 ("\xc3\xa9") }, { identifier, "t" }, { error, juce::String::fromUTF8 ("\xc3\xa9") } } },
        { "empty text", "", {} },
    };
}

TEST (CsoundTokeniser, SplitsTextIntoTypedTokens)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (tokenise (c.text), c.expected);
    }
}

// The first call takes "x", the second passes the three blanks and finds nothing to read, and the
// third starts at the end already. Both of the latter must return the error type, so a caller has
// to test isEOF to tell the end from a bad character.
TEST (CsoundTokeniser, AtTheEndOfTheTextReturnsErrorWithoutConsuming)
{
    juce::CodeDocument document;
    document.replaceAllContent ("x   ");
    CsoundTokeniser tokeniser;
    juce::CodeDocument::Iterator source (document);

    EXPECT_EQ (tokeniser.readNextToken (source), CsoundTokeniser::tokenType_identifier);
    EXPECT_EQ (tokeniser.readNextToken (source), CsoundTokeniser::tokenType_error);
    EXPECT_TRUE (source.isEOF());
    EXPECT_EQ (tokeniser.readNextToken (source), CsoundTokeniser::tokenType_error);
}

TEST (CsoundTokeniser, KeywordTableHoldsWordsOfTwoToSixteenCharacters)
{
    int count = 0;

    // The table has no stored length: a null pointer ends it, and the loop depends on that entry.
    for (auto* const* word = csoundKeywordTable; *word != nullptr; ++word, ++count)
    {
        const auto length = std::strlen (*word);
        EXPECT_TRUE (length >= 2 && length <= 16) << *word;
    }

    // Pins the exact size, so adding or removing a keyword means changing this number too.
    EXPECT_EQ (count, 903);

    // Every word here must be a keyword except "0dbfs", for which strcmp gives 0 and the expected
    // value becomes false.
    for (auto* word : { "groupbox", "tab", "form", "instr", "endin", "outs", "zkw", "0dbfs" })
        EXPECT_EQ (CsoundTokeniser::isKeyword (word), std::strcmp (word, "0dbfs") != 0) << word;
}

TEST (CsoundTokeniser, ColourSchemesNameTheTwelveTokenTypes)
{
    CsoundTokeniser tokeniser;
    const auto light = tokeniser.getDefaultColourScheme();
    const auto dark = tokeniser.getDarkColourScheme();

    // Plain text follows the background (black on the white editor, white on the dark one);
    // the other types keep one colour in both schemes, each telling its kind of token apart.
    struct Expected
    {
        const char* name;
        bool plain;
    };
    // Listed in the order of the scheme's types, because the loop below pairs the entries by
    // index.
    const Expected expected[] = {
        { "Error", true }, { "Comment", false }, { "Keyword", false }, { "Identifier", true }, { "Integer", false }, { "Float", true }, { "String", false }, { "Operator", false }, { "Bracket", false }, { "Punctuation", true }, { "Preprocessor Text", false }, { "Csd Tag", false }
    };

    // Fatal checks, as the loops below index both schemes up to 11.
    ASSERT_EQ (light.types.size(), 12);
    ASSERT_EQ (dark.types.size(), 12);

    auto brightness = [] (juce::Colour c)
    { return c.getPerceivedBrightness(); };
    const auto lightBackground = juce::Colours::white;
    const auto darkBackground = juce::Colour (20, 20, 20);

    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE (expected[i].name);
        EXPECT_EQ (light.types[i].name, expected[i].name);
        EXPECT_EQ (dark.types[i].name, expected[i].name);
        EXPECT_TRUE (light.types[i].colour.isOpaque());
        EXPECT_TRUE (dark.types[i].colour.isOpaque());

        if (expected[i].plain)
        {
            // White has a brightness of 1, so plain text in the light scheme must lie below 0.2.
            // The dark background has about 0.08 (20 / 255), so there it must lie above 0.88.
            EXPECT_GT (std::abs (brightness (light.types[i].colour) - brightness (lightBackground)), 0.8f);
            EXPECT_GT (std::abs (brightness (dark.types[i].colour) - brightness (darkBackground)), 0.8f);
        }
        else
        {
            EXPECT_EQ (light.types[i].colour, dark.types[i].colour);
            // Rules out greys. Testing the light scheme is enough, since the line above requires
            // the same colour in the dark one.
            EXPECT_GT (light.types[i].colour.getSaturation(), 0.2f);
        }
    }

    // Comments and preprocessor text share green; every other highlighted type has a colour
    // of its own.
    EXPECT_EQ (light.types[1].colour, light.types[10].colour);

    // Starting j after i compares each pair once. Eight types are highlighted, which makes 28
    // pairs, less the one that shares green.
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
        {
            if (! expected[i].plain && ! expected[j].plain && ! (i == 1 && j == 10))
            {
                EXPECT_NE (light.types[i].colour, light.types[j].colour) << expected[i].name << " / " << expected[j].name;
            }
        }
}
