/*
 * Turns one line of widget text into the fields of a WidgetDescription. The parser walks the
 * identifier table once; for each text it finds, it splits the content into Tokens and a switch
 * over Effect stores the result, with helpers that read numbers, colours and decimal counts from
 * the tokens. Some cases use fields that earlier entries wrote, and several append to lists, so
 * the table order is part of the result and a second parse of the same object adds to those lists.
 * The object therefore needs its starting values before parsing begins.
 */
#include "WidgetDescription.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

// The identifier language: an identifier is a fixed text ending in "(", its content runs to the
// next ")" and is a comma-separated list. Identifiers are looked for anywhere in the line, in
// the fixed order of the table below; a later one overwrites what an earlier one wrote.

namespace
{
    // What a found identifier does to the description. Several texts may share one effect, as
    // "items(" and "text(" do, and every enumerator has its own case in parseIdentifiers, which
    // has no default branch.
    enum class Effect
    {
        // Stores nothing, but the identifier still takes part in the content check: "exit()" on a
        // line ends the parse just as an empty "bounds()" does.
        none,
        name,
        plant,
        caption,
        channel,
        colour,
        fontcolour,
        tracker,
        kind,
        file,
        fill,
        shape,
        outline,
        textcolour,
        key,
        pluginID,
        items,
        instrs,
        preset,
        native,
        populate,
        author,
        tabs,
        tabpage,
        size,
        scale,
        bounds,
        config,
        pos,
        range,
        rangeX,
        rangeY,
        min,
        midictrl,
        max,
        steps,
        master,
        tab,
        textbox,
        alpha,
        tableNumbers,
        popup,
        fftSize,
        frameSize,
        overlap,
        pvsChannel,
        line,
        value,
        rCtrls
    };

    // Pairs a search text with its effect; parseIdentifiers tries the pairs one after the other.
    struct Identifier
    {
        // Must be lower case, because it is searched for in a lower-cased copy of the line. The
        // space or comma in front of "line(" and "colour(" keeps them from matching inside
        // "outline(" or "fontcolour(".
        const char* text;
        Effect effect;
    };

    // The order is the order of precedence. A leading space or comma belongs to the text; the
    // three empty entries match at the start of the line.
    // clang-format off
    const Identifier identifiers[] = {
        { "size(", Effect::size },               { "pos(", Effect::pos },
        { "min(", Effect::min },                 { "max(", Effect::max },
        { "value(", Effect::value },             { "tabpage(", Effect::tabpage },
        { "midictrl(", Effect::midictrl },       { " line(", Effect::line },
        { ",line(", Effect::line },              { "bounds(", Effect::bounds },
        { "populate(", Effect::populate },       { "range(", Effect::range },
        { "rangex(", Effect::rangeX },           { "rangey(", Effect::rangeY },
        { "plant(", Effect::plant },             { "alpha(", Effect::alpha },
        { "channel(", Effect::channel },         { " chan(", Effect::channel },
        { "channels(", Effect::channel },        { " chans(", Effect::channel },
        { "name(", Effect::name },               { "textbox(", Effect::textbox },
        { "instrs(", Effect::instrs },           { "caption(", Effect::caption },
        { ",colour(", Effect::colour },          { " colour(", Effect::colour },
        { ",colours(", Effect::colour },         { " colours(", Effect::colour },
        { "topitem(", Effect::none },            { "menuitem(", Effect::none },
        { "stdout(", Effect::none },             { "native(", Effect::native },
        { "exit(", Effect::none },               { "cssetup(", Effect::none },
        { "kind(", Effect::kind },               { "config(", Effect::config },
        { "fontcolour(", Effect::fontcolour },   { "beveltype(", Effect::none },
        { "items(", Effect::items },             { "text(", Effect::items },
        { "runcsound(", Effect::none },          { "tabs(", Effect::tabs },
        { "tab(", Effect::tab },                 { "tablenumber(", Effect::tableNumbers },
        { "tablenum(", Effect::tableNumbers },   { "tablenumbers(", Effect::tableNumbers },
        { "tablenums(", Effect::tableNumbers },  { "fill(", Effect::fill },
        { "file(", Effect::file },               { "outline(", Effect::outline },
        { "master(", Effect::master },           { "shape(", Effect::shape },
        { "textcolour(", Effect::textcolour },   { "scale(", Effect::scale },
        { "chan(", Effect::none },               { "key(", Effect::key },
        { "steps(", Effect::steps },             { "pluginid(", Effect::pluginID },
        { "rctrls(", Effect::rCtrls },           { "tracker(", Effect::tracker },
        { "preset(", Effect::preset },           { "popup(", Effect::popup },
        { "fftsize(", Effect::fftSize },         { "overlap(", Effect::overlap },
        { "framesize(", Effect::frameSize },     { "pvschan(", Effect::pvsChannel },
        { "author(", Effect::author },           { "tabpage(", Effect::tabpage },
        { "", Effect::none },                    { "", Effect::none },
        { "", Effect::none },
    };
    // clang-format on

    static_assert (sizeof (identifiers) / sizeof (identifiers[0]) == 71, "the identifier table has 71 entries");

    //==============================================================================
    // Numbers. A number is what JUCE's String::getDoubleValue and getIntValue read: leading
    // white space, then as much of a number as there is, and 0 for text that is no number.
    // JUCE's double reader overflows an int on a long exponent, and its int reader leaves an
    // out-of-range number undefined, so the line's numbers are read here with the same rules
    // and a defined result for every text.

    /** Writes a decimal exponent of 0..999 as three digits. */
    char* writeExponentDigits (int exponent, char* destination)
    {
        *destination++ = (char) ('0' + exponent / 100);
        *destination++ = (char) ('0' + (exponent / 10) % 10);
        *destination++ = (char) ('0' + exponent % 10);
        // The new write position, one past the last digit, which the caller uses as the end of the
        // number. Small values keep their leading zeros: 4 is written as "004".
        return destination;
    }

    /** Reads a double as getDoubleValue does: one sign, "nan" or "inf" in any case, digits with
        one point of which the first 18 significant ones count, then an optional exponent.
        Exponent digits saturate instead of overflowing, so a number too large for a double is
        infinite and one too small is zero, however long its exponent.
    */
    double readDouble (const juce::String& text)
    {
        // The buffer filled below gets a cleaned copy of the number, and std::from_chars converts
        // that copy. Everything it would refuse or report as out of range is settled around that
        // call.
        constexpr auto infinity = std::numeric_limits<double>::infinity();
        constexpr int maxSignificantDigits = 18;   // 17 and one for rounding
        constexpr int exponentCeiling = 100000000; // far beyond any exponent a double has

        auto p = text.getCharPointer().findEndOfWhitespace();
        bool isNegative = false;

        // Sign, digits, point, 'e', exponent sign and three digits: at most 26 characters.
        char buffer[32] = {};
        char* write = buffer;

        if (*p == '-')
        {
            isNegative = true;
            *write++ = '-';
            ++p;
        }
        else if (*p == '+')
        {
            // The plus is skipped and not copied, since std::from_chars accepts a leading minus
            // but no leading plus.
            ++p;
        }

        // The two letters after the first, in either case (lower-case arguments).
        const auto lettersFollow = [&p] (char second, char third)
        {
            // The third character is looked at only after the second has matched, so a text that
            // ends early is never read past its terminating zero.
            return (p[1] == (juce::juce_wchar) second || p[1] == (juce::juce_wchar) (second - 'a' + 'A')) && (p[2] == (juce::juce_wchar) third || p[2] == (juce::juce_wchar) (third - 'a' + 'A'));
        };

        if (*p == 'n' || *p == 'N')
            return lettersFollow ('a', 'n') ? std::numeric_limits<double>::quiet_NaN() : 0.0;

        if (*p == 'i' || *p == 'I')
            return lettersFollow ('n', 'f') ? (isNegative ? -infinity : infinity) : 0.0;

        int numSignificantDigits = 0, extraExponent = 0;
        bool pointFound = false, leadingZeros = false;

        // On leaving the loop, p stands on the first character that is not part of the digits,
        // which may be the exponent letter.
        for (;; ++p)
        {
            const auto c = *p;

            if (c >= '0' && c <= '9')
            {
                // For the 22 digits "1234567890123456789012" the first 18 are kept and the other
                // four raise extraExponent to 4, giving "123456789012345678e004". Surplus digits
                // after the point are dropped without any scaling.
                if (numSignificantDigits >= maxSignificantDigits)
                {
                    // Integer digits beyond the significant ones still scale the number.
                    if (! pointFound)
                        extraExponent = juce::jmin (extraExponent + 1, exponentCeiling);

                    continue;
                }

                // Zeros in front of the number take no room among the significant digits: "00012"
                // is copied as "12" and "0.5" as ".5". Zeros after the point are copied and
                // counted, because they carry the scale.
                if (! pointFound && numSignificantDigits == 0 && c == '0')
                {
                    leadingZeros = true;
                    continue;
                }

                *write++ = (char) c;
                ++numSignificantDigits;
            }
            else if (c == '.' && ! pointFound)
            {
                *write++ = '.';
                pointFound = true;
            }
            else
            {
                break;
            }
        }

        // Text without any digit, such as "abc" or "--5", ends here. A skipped zero counts as a
        // digit, so "0" goes on and gets its result from the last line of the function.
        if (! leadingZeros && numSignificantDigits == 0)
            return 0.0;

        int exponent = extraExponent;

        if (*p == 'e' || *p == 'E')
        {
            // A separate pointer reads the exponent; p has to stay on the letter, because a later
            // test looks at it again.
            auto q = p + 1;
            bool exponentIsNegative = false;

            if (*q == '-' || *q == '+')
            {
                exponentIsNegative = *q == '-';
                ++q;
            }

            // Capping after each digit keeps the next step inside an int: 100000000 * 10 + 9 is
            // 1000000009, below the limit of 2147483647. Adding extraExponent, which has the same
            // cap, fits as well.
            int written = 0;

            for (; *q >= '0' && *q <= '9'; ++q)
                written = juce::jmin (written * 10 + (int) (*q - '0'), exponentCeiling);

            exponent += exponentIsNegative ? -written : written;
        }

        // Together with the next test this leaves an exponent from -308 to 309, so its absolute
        // value fits the three digits that writeExponentDigits can write.
        if (exponent < std::numeric_limits<double>::min_exponent10 - 1)
            return isNegative ? -0.0 : 0.0;

        // The limit is one above the largest decimal exponent because the digits may start after
        // the point: "0.1e309" is 1e308 and still finite.
        if (exponent > std::numeric_limits<double>::max_exponent10 + 1)
            return isNegative ? -infinity : infinity;

        if (exponent != 0 || *p == 'e' || *p == 'E')
        {
            *write++ = 'e';

            if (exponent < 0)
                *write++ = '-';

            write = writeExponentDigits (std::abs (exponent), write);
        }

        // std::from_chars leaves its target untouched on an error, so the two error paths below
        // choose the returned value themselves.
        double result = 0.0;
        // This conversion ignores the locale, so "." is the decimal point whatever the host
        // application has set.
        const auto [end, error] = std::from_chars (buffer, write, result);
        juce::ignoreUnused (end);

        // The exponent tells the direction of the failure: "5e308" passes the tests above but
        // exceeds a double and becomes infinite, while a failure with a negative exponent is a
        // number too small to hold.
        if (error == std::errc::result_out_of_range)
            return exponent > 0 ? (isNegative ? -infinity : infinity)
                                : (isNegative ? -0.0 : 0.0);

        // A sign or a point without digits ("-", "0.", "0e5" keep no digit) reads as 0.
        return error == std::errc() ? result : 0.0;
    }

    /** A double narrowed to float the way the processor's floating-point unit rounds it:
        beyond the largest float it is infinite, as the hardware makes it.
    */
    float narrowToFloat (double number)
    {
        // Half a unit in the last place above the largest float rounds up to infinity.
        constexpr double roundsToInfinity = (double) std::numeric_limits<float>::max() + 0x1p103;

        // C++ does not define the cast for a double outside the range of float, so 1e39 is
        // replaced by infinity before it gets there. A NaN fails this comparison and passes
        // through the cast as NaN.
        if (std::abs (number) >= roundsToInfinity)
            return number < 0 ? -std::numeric_limits<float>::infinity()
                              : std::numeric_limits<float>::infinity();

        return (float) number;
    }

    /** Reads an int as getIntValue does on this platform (the C library's atoi): leading white
        space, one sign, decimal digits. A number beyond 64 bits saturates, as strtoll reports it,
        and the int is its low 32 bits, as atoi gives them: 4294967596 reads as 300.
    */
    int readInt (const juce::String& text)
    {
        // Reading stops at the first character that is no digit, so "12.7" gives 12, and text
        // without a number gives 0.
        const auto number = std::strtoll (text.toRawUTF8(), nullptr, 10);
        // A saturated number also goes through this cut: "99999999999999999999" becomes the
        // largest 64-bit value, whose low 32 bits are all ones, and reads as -1.
        const auto lowBits = (juce::uint32) (unsigned long long) number;
        int result;
        // Copying the bits gives the negative values without relying on how the compiler converts
        // an unsigned number that an int cannot hold.
        std::memcpy (&result, &lowBits, sizeof (result));
        return result;
    }

    /** The tokens of one content; a missing token reads as an empty text. */
    struct Tokens
    {
        juce::StringArray list;

        int size() const { return list.size(); }
        // An index past the end gives an empty string in JUCE's StringArray, which is why the
        // cases can ask for token 0 or 1 without checking the size first.
        juce::String operator[] (int i) const { return list[i]; }
        juce::String trimmed (int i) const { return list[i].trim(); }
        // The value takes float precision although it is returned as a double: "0.1" comes back as
        // about 0.1000000015. The fields read this way therefore compare equal to the same number
        // held in a float.
        double asFloat (int i) const { return (double) narrowToFloat (readDouble (list[i].trim())); }
        // Keeps full double precision; range() uses it for its first four values.
        double asDouble (int i) const { return readDouble (list[i]); }
        int asInt (int i) const { return readInt (list[i]); }
    };

    juce::uint8 lowByte (int number)
    {
        // Out-of-range colour components wrap instead of being limited: 256 becomes 0, 300 becomes
        // 44 and -1 becomes 255.
        return (juce::uint8) (number & 0xff);
    }

    juce::Colour namedColour (const juce::String& colourName)
    {
        // An unknown name gives white, and so does a single number, because a lone token is looked
        // up as a name.
        return juce::Colours::findColourForName (colourName, juce::Colours::white);
    }

    /** 4 tokens RGBA, 3 RGB, 1 or none a colour name; 2 or 5 and more leave the colour alone. */
    void applyColourRule (juce::Colour& target, const Tokens& t)
    {
        // Components are read as integers from 0 to 255, alpha included, so a fraction such as
        // "0.5" reads as 0.
        if (t.size() == 4)
            target = juce::Colour::fromRGBA (lowByte (t.asInt (0)), lowByte (t.asInt (1)),
                                             lowByte (t.asInt (2)), lowByte (t.asInt (3)));
        else if (t.size() == 3)
            target = juce::Colour::fromRGB (lowByte (t.asInt (0)), lowByte (t.asInt (1)), lowByte (t.asInt (2)));
        else if (t.size() <= 1)
            target = namedColour (t.trimmed (0));
    }

    /** The decimals of the longest of the given tokens (the first of equally long ones). */
    double decimalPlacesOf (const Tokens& t, int numTokensUsed)
    {
        // The choice goes by length, not by decimals: for "0", "1000" and "0.5" it is "1000",
        // which has no point, so the result is 0. For "0", "1" and "0.25" it is "0.25", which
        // gives 4 - 1 - 1 = 2.
        juce::String longest;

        for (int i = 0; i < numTokensUsed; ++i)
            if (t.trimmed (i).length() > longest.length())
                longest = t.trimmed (i);

        const auto point = longest.indexOfChar ('.');

        // Covers a token without a point, where the position is -1, and one that starts with the
        // point: ".005" counts as 0 decimals.
        if (point <= 0)
            return 0;

        if (point >= 10)
            return -1;

        // Only the first ten characters count, so "0.123456789012" gives 10 - 1 - 1 = 8 decimals.
        return juce::jmin (longest.length(), 10) - point - 1;
    }
}

juce::StringArray WidgetDescription::getIdentifierNames()
{
    juce::StringArray names;

    // Spellings that differ only in their leading separator fall together: " line(" and ",line("
    // both become "line", which keeps the place of the first one.
    for (const auto& identifier : identifiers)
        names.addIfNotAlreadyThere (juce::String (identifier.text).removeCharacters (" ,("));

    names.removeEmptyStrings();
    return names;
}

int WidgetDescription::parseIdentifiers (juce::String lineText)
{
    try
    {
        // A ";" starts a comment, even inside a quoted text.
        if (lineText.containsChar (';'))
            lineText = lineText.upToFirstOccurrenceOf (";", false, false);

        // Used only for searching. Positions found in it are applied to lineText, so names,
        // channels and file paths keep their upper and lower case.
        const auto lowerLine = lineText.toLowerCase();

        // Each entry is looked up once and takes the first place where its text occurs, so a
        // second "channel(" on the same line is not read. When two identifiers write the same
        // field, the table decides, not the line: "value(5)" and "range(0, 10, 2)" leave value at
        // 2 in either order.
        for (const auto& identifier : identifiers)
        {
            const juce::String identifierText (identifier.text);
            const auto position = lowerLine.indexOf (identifierText);

            if (position < 0)
                continue;

            const auto contentStart = position + identifierText.length();
            // The first ")" ends the content even inside quotes: text("Gain (dB)") yields the text
            // "Gain (dB".
            const auto closing = lineText.indexOfChar (contentStart, ')');
            const auto content = closing < 0 ? juce::String() : lineText.substring (contentStart, closing);

            // Stopping here also skips every later table entry, while fields written by earlier
            // entries keep their new values. A content of two quotes is not empty at this point,
            // so channel("") goes on, with no tokens at all.
            if (content.isEmpty())
                return 0;

            Tokens t;
            // The quotes are gone before the split, so they do not protect a comma: text("a,b")
            // gives the two tokens "a" and "b".
            t.list.addTokens (content.removeCharacters (")\""), ",", "");

            switch (identifier.effect)
            {
                case Effect::none:
                    break;
                case Effect::name:
                    name = t.trimmed (0);
                    break;
                case Effect::plant:
                    plant = t.trimmed (0);
                    break;
                case Effect::caption:
                    caption = t.trimmed (0);
                    break;

                case Effect::channel:
                    channel = t.trimmed (0);
                    // Each of the four channel spellings that occurs on the line adds to the list,
                    // so "channel(" and "channels(" together give the entries of both.
                    channels.add (channel);

                    // The word is searched for in the whole line, not only in its type word. Here
                    // the list keeps just the first channel, and the pair goes into xChannel and
                    // yChannel.
                    if (lowerLine.contains ("xypad"))
                    {
                        xChannel = t.trimmed (0);
                        yChannel = t.trimmed (1);
                    }
                    else if (lowerLine.contains ("vumeter"))
                    {
                        // Drops what was added above and by earlier channel identifiers, so the
                        // list holds exactly this identifier's tokens, and none if there are none.
                        channels.clear();

                        for (const auto& token : t.list)
                            channels.add (token.trim());
                    }
                    else
                    {
                        for (int i = 1; i < t.size(); ++i)
                            channels.add (t.trimmed (i));
                    }
                    break;

                case Effect::colour:
                    applyColourRule (colour, t);

                    // The list takes each token as a colour name, whatever applyColourRule did
                    // with them. colours("red", "blue") leaves the colour field alone, having two
                    // tokens, and adds "ffff0000" and "ff0000ff" here.
                    for (const auto& token : t.list)
                        colours.add (namedColour (token.trim()).toString());
                    break;

                case Effect::fontcolour:
                    applyColourRule (fontcolour, t);
                    break;

                // A single token of at most two characters, or none at all, gives a fully
                // transparent tracker, so tracker(0) hides it. Longer single tokens are colour
                // names.
                case Effect::tracker:
                    if (t.size() <= 1)
                        tracker = t.trimmed (0).length() > 2 ? namedColour (t.trimmed (0))
                                                             : juce::Colour::fromRGBA (255, 255, 255, 0);
                    else
                        applyColourRule (tracker, t);
                    break;

                case Effect::kind:
                    kind = t.trimmed (0);
                    break;
                case Effect::file:
                    file = t.trimmed (0);
                    break;
                case Effect::fill:
                    applyColourRule (fill, t);
                    break;
                case Effect::shape:
                    shape = t.trimmed (0);
                    break;
                case Effect::outline:
                    applyColourRule (outline, t);
                    break;
                case Effect::textcolour:
                    applyColourRule (textcolour, t);
                    break;

                case Effect::key:
                    keys.clear();

                    if (t.size() == 1 || t.size() == 2)
                        for (int i = 0; i < t.size(); ++i)
                            keys.add (t.trimmed (i));
                    else
                        debugmessage = "WARNING: Too many parameters passed to key(): usage key(\"key1\", \"key2\"\")";
                    break;

                case Effect::pluginID:
                    pluginID = t.trimmed (0);
                    break;

                case Effect::items:
                    // Entries are stored untrimmed, so a space after a comma stays in the item.
                    // "text(" comes after "items(" in the table and replaces its list when both
                    // are present.
                    items.clear();
                    text = t[0];

                    for (const auto& token : t.list)
                        items.add (token);

                    // A single text is stored twice, so that entries 0 and 1 both exist and read
                    // the same; comboRange is then 1.
                    if (t.size() == 1)
                        items.add (t[0]);

                    // Without tokens the list is empty and the size minus one would be -1, so
                    // comboRange keeps its earlier value.
                    if (t.size() > 0)
                        comboRange = items.size() - 1;
                    break;

                case Effect::instrs:
                case Effect::tabs:
                    items = t.list;
                    break;
                case Effect::preset:
                    preset = t.trimmed (0);
                    break;

                case Effect::native:
                    native = t.trimmed (0);
                    juce::Logger::writeToLog (native);
                    break;

                case Effect::populate:
                    fileType = t.trimmed (0);

                    if (t.size() >= 2)
                        workingDir = t.trimmed (1);
                    break;

                case Effect::author:
                    author = t.trimmed (0);
                    break;
                case Effect::tabpage:
                    tabpage = t.trimmed (0);
                    break;

                // As in the other cases with a minimum count, too few values leave the fields as
                // they were and only set debugmessage, where a later warning replaces an earlier
                // one.
                case Effect::size:
                    if (t.size() >= 2)
                    {
                        size = "size(" + content + ")";
                        width = t.asFloat (0);
                        height = t.asFloat (1);
                    }
                    else
                    {
                        debugmessage = "WARNING: Not enough paramters passed to size(): usage pos(width, height\")";
                    }
                    break;

                // Divides by the width and height in force now, so this entry has to stay behind
                // "size(" and "bounds(" in the table. With bounds(0, 0, 200, 100), scale(300, 100)
                // gives scaleX 1.5 and scaleY 1.
                case Effect::scale:
                    if (t.size() >= 2)
                    {
                        // A widget without width or height has no scale to speak of: dividing
                        // by zero would store an infinite factor, so that factor stays.
                        if (width != 0)
                            scaleX = t.asFloat (0) / width;

                        if (height != 0)
                            scaleY = t.asFloat (1) / height;
                    }
                    else
                    {
                        debugmessage = "WARNING: Not enough paramters passed to scale(): usage scale(width, height\")";
                    }
                    break;

                case Effect::bounds:
                    if (t.size() >= 3)
                    {
                        left = t.asFloat (0);
                        top = t.asFloat (1);
                        width = t.asFloat (2);
                        // Three values describe a square: bounds(10, 20, 50) makes it 50 wide and
                        // 50 high.
                        height = t.size() == 3 ? width : t.asFloat (3);
                        initBoundsText = "bounds(" + content + ")";
                    }
                    else
                    {
                        debugmessage = "WARNING: Not enough paramters passed to bounds(): usage pos(top, left width, height\")";
                    }
                    break;

                case Effect::config:
                    configArray.clear();

                    for (int i = 0; i < t.size(); ++i)
                        configArray.add (truncateToInt (t.asFloat (i)));
                    break;

                case Effect::pos:
                    if (t.size() >= 2)
                    {
                        left = t.asFloat (0);
                        top = t.asFloat (1);
                        pos = "pos(" + content + ")";
                    }
                    else
                    {
                        debugmessage = "WARNING: Not enough paramters passed to pos(): usage pos(top, left\")";
                    }
                    break;

                case Effect::range:
                    if (t.size() >= 3)
                    {
                        // With range(0, 10, 2.5, 1, 0.01) the value is 2.5, the skew 1, the
                        // increment 0.01 and sliderRange 10. The longest token is "0.01", so
                        // decimalPlaces becomes 2.
                        min = t.asDouble (0);
                        max = t.asDouble (1);
                        value = t.asDouble (2);

                        if (t.size() >= 4)
                            sliderSkew = t.asDouble (3);

                        if (t.size() >= 5)
                            sliderIncr = t.asFloat (4);

                        sliderRange = max - min;
                        decimalPlaces = decimalPlacesOf (t, juce::jmin (t.size(), 5));
                    }
                    else
                    {
                        debugmessage = "WARNING: Not enough paramters passed to range(): usage range(minx, max, value, incr\")";
                    }
                    break;

                case Effect::rangeX:
                case Effect::rangeY:
                    if (t.size() >= 3)
                    {
                        // One body serves both axes; the references pick the fields of the axis,
                        // and the other axis stays untouched.
                        const auto isX = identifier.effect == Effect::rangeX;
                        auto& low = isX ? minX : minY;
                        auto& high = isX ? maxX : maxY;

                        low = t.asFloat (0);
                        high = t.asFloat (1);
                        (isX ? valueX : valueY) = t.asFloat (2);

                        // Both axes share decimalPlaces, and "rangey(" comes later in the table,
                        // so its fourth value wins when both give one.
                        if (t.size() == 4)
                            decimalPlaces = t.asFloat (3);

                        (isX ? xypadRangeX : xypadRangeY) = high - low;
                    }
                    else
                    {
                        debugmessage = "WARNING: Not enough paramters passed to range(): usage range(minx, max, value\")";
                    }
                    break;

                case Effect::min:
                    min = t.asFloat (0);
                    break;

                case Effect::midictrl:
                    if (t.size() >= 2)
                    {
                        midichan = t.asFloat (0);
                        midictrl = t.asFloat (1);
                    }
                    else
                    {
                        debugmessage = "WARNING: Not enough paramters passed to midiCtrl(): usage midiCtrl(midiChan, midiCtrl\")";
                    }
                    break;

                case Effect::max:
                    max = t.asFloat (0);
                    break;
                case Effect::steps:
                    noSteps = t.asFloat (0);
                    break;
                case Effect::master:
                    masterSnap = truncateToInt (t.asFloat (0));
                    break;
                case Effect::tab:
                    tabbed = t.asFloat (0);
                    break;
                case Effect::textbox:
                    textbox = truncateToInt (t.asFloat (0));
                    break;
                case Effect::alpha:
                    alpha = t.asFloat (0);
                    break;

                // Every spelling found on the line appends its numbers. tableCount must grow with
                // each one added, because getTableNumber uses it as the limit of the list;
                // tableNum keeps the first number of the identifier handled last.
                case Effect::tableNumbers:
                    tableNum = truncateToInt (t.asFloat (0));
                    tableNumbers.add (tableNum);
                    ++tableCount;

                    for (int i = 1; i < t.size(); ++i)
                    {
                        tableNumbers.add (truncateToInt (t.asFloat (i)));
                        ++tableCount;
                    }
                    break;

                // This and the next few cases read integers directly, so a fraction is cut at the
                // point.
                case Effect::popup:
                    popup = t.asInt (0);
                    break;
                case Effect::fftSize:
                    fftSize = t.asInt (0);
                    break;
                case Effect::frameSize:
                    frameSize = t.asInt (0);
                    break;
                case Effect::overlap:
                    overlapSize = t.asInt (0);
                    break;
                case Effect::pvsChannel:
                    pvsChannel = t.asInt (0);
                    break;
                case Effect::line:
                    line = t.asFloat (0);
                    break;
                case Effect::value:
                    value = t.asFloat (0);
                    break;
                case Effect::rCtrls:
                    // Larger numbers are lowered to 5; there is no lower limit.
                    rCtrls = juce::jmin (t.asFloat (0), 5.0);
                    break;
            }
        }

        return 1;
    }
    catch (...)
    {
        // Any fault inside a line is a failed parse of that line; what was read stays.
        return 0;
    }
}
