// Writes the opcode reference list that the code editor's help line reads.
//
//   veltrim-make-opcode-reference <manual folder> <csound -z1 listing> <output file>
//
// The manual folder is the Csound manual's HTML pages. Its quick reference page lists every
// documented opcode and statement under its "section:subsection" heading with its synopsis;
// each opcode's own page gives its one-line purpose. Opcodes that Csound knows (the listing of
// `csound -z1`) but the quick reference lacks come from their own page when there is one, and
// otherwise from the listing alone, with a synopsis spelled out from Csound's argument types.
//
// One line per name, ended by CR LF, four fields in double quotes separated by ";":
//   "name";"section:subsection";"description";"syntax"
// The text is plain ASCII, and no field holds a double quote or a ";", so that the help line
// can split a line by its separators. A name with several forms lists them joined by " | ".
//
// Plain C++17 without JUCE, so that it builds in moments before anything else.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    // One line of the finished reference. Entries are written in the order they were added, and
    // `main` refers to them by their index, so the vector may only grow at its end.
    struct Entry
    {
        std::string name, category, description;
        // The distinct synopses of the name in the order they were found, joined with " | " when
        // the line is written.
        std::vector<std::string> forms;
    };

    // Returns false and leaves `text` untouched when the file cannot be opened. Binary mode keeps
    // the bytes as they are, so the UTF-8 sequences searched for later still match.
    bool readFile (const std::string& path, std::string& text)
    {
        std::ifstream in (path, std::ios::binary);

        if (! in)
            return false;

        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
        return true;
    }

    // Letters, digits and underscores only, and at least one of them. The parameter is unsigned
    // char because `std::isalnum` is undefined for negative values. A leading digit passes here;
    // the loop over the listing tests for that itself.
    bool isIdentifier (const std::string& name)
    {
        return ! name.empty() && std::all_of (name.begin(), name.end(), [] (unsigned char c)
                                              { return std::isalnum (c) || c == '_'; });
    }

    // The manual is UTF-8 with a few typographic characters; the reference is plain ASCII.
    std::string toAscii (const std::string& text)
    {
        // clang-format off
        static const std::pair<const char*, const char*> replacements[] =
        {
            { "\xe2\x80\x94", "-" }, { "\xe2\x80\x93", "-" },                       // dashes
            { "\xe2\x80\x9c", "'" }, { "\xe2\x80\x9d", "'" },                       // double quotes
            { "\xe2\x80\x98", "'" }, { "\xe2\x80\x99", "'" },                       // single quotes
            { "\xe2\x80\xa6", "..." }, { "\xc2\xa0", " " }, { "\xc2\xac", "~" },
            { "\xc3\xa9", "e" }, { "\xc3\xa8", "e" }, { "\xc3\xa0", "a" }, { "\xc3\xb6", "o" },
            { "\xc3\xbc", "u" }, { "\xc3\xa4", "a" }, { "\xc3\xb8", "o" }, { "\xc3\xa7", "c" },
            { "\xc2\xb0", " degrees" }, { "\xc3\x97", "x" },
        };
        // clang-format on

        std::string result;

        // The loop header has no step because each branch advances `i` by the number of bytes it
        // consumed: one for ASCII, two or three for a replaced character, the whole sequence for a
        // dropped one.
        for (size_t i = 0; i < text.size();)
        {
            const auto c = (unsigned char) text[i];

            if (c < 0x80)
            {
                result += (char) c;
                ++i;
                continue;
            }

            auto replaced = false;

            for (const auto& [from, to] : replacements)
            {
                if (text.compare (i, std::char_traits<char>::length (from), from) == 0)
                {
                    result += to;
                    i += std::char_traits<char>::length (from);
                    replaced = true;
                    break;
                }
            }

            if (replaced)
                continue;

            // Any other character is dropped whole: its lead byte and its continuation bytes.
            ++i;

            while (i < text.size() && ((unsigned char) text[i] & 0xc0) == 0x80)
                ++i;
        }

        return result;
    }

    // Decodes in a single pass and never rescans its own output, so "&amp;lt;" becomes the text
    // "&lt;" and not "<".
    std::string decodeEntities (const std::string& text)
    {
        std::string result;

        for (size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] != '&')
            {
                result += text[i];
                continue;
            }

            const auto end = text.find (';', i);

            // An ampersand with no semicolon within the next ten characters is ordinary text and
            // is copied as it stands.
            if (end == std::string::npos || end - i > 10)
            {
                result += text[i];
                continue;
            }

            const auto entity = text.substr (i + 1, end - i - 1);

            if (entity == "lt")
                result += '<';
            else if (entity == "gt")
                result += '>';
            else if (entity == "amp")
                result += '&';
            else if (entity == "quot")
                result += '"';
            else if (entity == "apos")
                result += '\'';
            else if (entity == "nbsp")
                result += ' ';
            else if (entity.size() > 1 && entity[0] == '#')
            {
                // "&#x41;" is read from behind the "x" in base 16, giving 65, an "A". Codes
                // outside 1 to 127, and digits that do not parse (which give 0), become a space,
                // so a numeric entity cannot bring in a non-ASCII character.
                const auto code = entity[1] == 'x' ? std::strtol (entity.c_str() + 2, nullptr, 16)
                                                   : std::strtol (entity.c_str() + 1, nullptr, 10);
                result += (code > 0 && code < 0x80) ? (char) code : ' ';
            }
            else
            {
                // An unknown entity is kept whole, with its ampersand and semicolon; `toField`
                // later turns that semicolon into a comma.
                result += text.substr (i, end - i + 1);
            }

            // Leaves `i` on the semicolon, which the loop's own increment then steps over.
            i = end;
        }

        return result;
    }

    // Drops everything from a "<" up to the next ">", including line breaks inside a tag. It puts
    // nothing in the tag's place, so words separated only by tags run together.
    std::string stripTags (const std::string& html)
    {
        std::string result;
        auto inTag = false;

        for (const auto c : html)
        {
            if (c == '<')
                inTag = true;
            else if (c == '>')
                inTag = false;
            else if (! inTag)
                result += c;
        }

        return result;
    }

    // One line of readable text: a synopsis's "\" line continuations go, white space runs become
    // single spaces, and the characters that separate the reference's fields are replaced.
    std::string toField (const std::string& html)
    {
        // The order matters: tags go before entities are decoded, because a "&lt;" decoded first
        // would look like the start of a tag and swallow the text up to the next ">".
        auto text = toAscii (decodeEntities (stripTags (html)));
        std::string result;
        auto pendingSpace = false;

        for (size_t i = 0; i < text.size(); ++i)
        {
            auto c = text[i];

            // A backslash counts as a continuation only when nothing but blanks stand between it
            // and the line feed; any other backslash stays in the text.
            if (c == '\\' && text.find_first_not_of (" \t\r", i + 1) < text.size() && text[text.find_first_not_of (" \t\r", i + 1)] == '\n')
                c = ' ';

            if (std::isspace ((unsigned char) c))
            {
                // A space is only remembered here and written when another character follows, so
                // neither leading nor trailing white space reaches the field: "  a \", a line
                // break and "  b" give "a b".
                pendingSpace = ! result.empty();
                continue;
            }

            if (pendingSpace)
                result += ' ';

            pendingSpace = false;
            result += c == '"' ? '\'' : (c == ';' ? ',' : c);
        }

        return result;
    }

    // Every <tag ...>...</tag> block of the text whose opening tag starts with `open`.
    std::vector<std::string> findBlocks (const std::string& html, const std::string& open, const std::string& close)
    {
        std::vector<std::string> blocks;

        // `open` is given without its ">", so the tag may carry further attributes. The content
        // begins after the next ">", and a block that is never closed ends the search.
        for (auto start = html.find (open); start != std::string::npos; start = html.find (open, start))
        {
            const auto contentStart = html.find ('>', start);
            const auto end = html.find (close, contentStart);

            if (contentStart == std::string::npos || end == std::string::npos)
                break;

            blocks.push_back (html.substr (contentStart + 1, end - contentStart - 1));
            // Searching on from behind the closing tag keeps the blocks from overlapping; an
            // opening tag inside a block is part of its content and not a block of its own.
            start = end + close.size();
        }

        return blocks;
    }

    // The value is returned raw, with its entities still encoded, and is empty when the attribute
    // is missing or its quote is not closed. The space in front of the key keeps "title" from
    // matching the tail of a longer name such as "data-title".
    std::string attribute (const std::string& tag, const std::string& name)
    {
        const auto key = " " + name + "=\"";
        const auto start = tag.find (key);

        if (start == std::string::npos)
            return {};

        const auto end = tag.find ('"', start + key.size());
        return end == std::string::npos ? std::string() : tag.substr (start + key.size(), end - start - key.size());
    }

    // The one-line purpose of an opcode's page: the text after the dash of "name - purpose".
    std::string readPurpose (const std::string& manualFolder, const std::string& page)
    {
        std::string html;

        if (! readFile (manualFolder + "/" + page, html))
            return {};

        // The search for paragraphs starts at this block, so text higher up on the page cannot be
        // taken for the purpose. Every way of finding nothing returns an empty string, for which
        // `main` writes a general description.
        const auto div = html.find ("class=\"refnamediv\"");

        if (div == std::string::npos)
            return {};

        const auto paragraphs = findBlocks (html.substr (div), "<p", "</p>");

        if (paragraphs.empty())
            return {};

        const auto& line = paragraphs.front();
        // The em dash is looked for in the raw UTF-8, before `toField` makes it a plain "-", so a
        // hyphen in the text is not mistaken for it. It is three bytes long, hence the 3 below; a
        // line without one is used whole.
        const auto dash = line.find ("\xe2\x80\x94");
        return toField (dash == std::string::npos ? line : line.substr (dash + 3));
    }

    // Keeps the forms free of empty texts, of repeats and of synopses that read just "....". The
    // first occurrence decides a form's place.
    void addForm (Entry& entry, const std::string& form)
    {
        if (! form.empty() && form != "...." && std::find (entry.forms.begin(), entry.forms.end(), form) == entry.forms.end())
            entry.forms.push_back (form);
    }

    // The section heading "Signal Generators:Basic Oscillators. " as "Signal Generators:Basic Oscillators";
    // a heading without a subsection keeps an empty one.
    std::string toCategory (const std::string& heading)
    {
        auto category = toField (heading);

        while (! category.empty() && (category.back() == '.' || category.back() == ' '))
            category.pop_back();

        // The colon is added even without a subsection, so "Utilities. " becomes "Utilities:" and
        // still matches the prefix that `main` tests to skip utilities.
        if (category.find (':') == std::string::npos)
            category += ":";

        return category;
    }

    //==============================================================================
    // A synopsis spelled out from Csound's type letters, for opcodes without a manual page:
    // "a  kkjo" reads "ares name karg1, karg2 [, iarg3, iarg4]".
    struct Argument
    {
        std::string text;
        bool optional = false;
    };

    // Turns each type letter into one argument: a rate prefix, then "res" or "arr" for outputs and
    // "arg" or "arr" for inputs, then its position. Outputs "aa" give "ares1" and "ares2", while a
    // lone "a" gives "ares" without a number.
    std::vector<Argument> spellTypes (const std::string& types, bool outputs)
    {
        std::vector<Argument> arguments;
        auto number = 0;

        for (size_t i = 0; i < types.size(); ++i)
        {
            const auto c = types[i];
            // At the last letter `i + 1` equals the string's length, which `compare` accepts as an
            // empty remainder, so no bounds check is needed.
            const auto isArray = types.compare (i + 1, 2, "[]") == 0;
            std::string rate, suffix;
            auto optional = false;

            switch (c)
            {
                // These letters serve as the name's prefix themselves; the groups below are mapped
                // to one of them, and the optional and repeating kinds are marked.
                case 'a':
                case 'k':
                case 'i':
                case 'S':
                case 'f':
                case 'w':
                case 'x':
                    rate = std::string (1, c);
                    break;
                case 's':
                    rate = "x";
                    break;
                case 'T':
                case 'U':
                case '.':
                    rate = "x";
                    break;
                case 'B':
                case 'b':
                    rate = c == 'B' ? "k" : "i";
                    suffix = "cond";
                    break;
                case 'l':
                    rate = "";
                    suffix = "label";
                    break;
                case 'o':
                case 'p':
                case 'q':
                case 'v':
                case 'j':
                case 'h':
                    rate = "i";
                    optional = true;
                    break;
                case 'O':
                case 'P':
                case 'V':
                case 'J':
                    rate = "k";
                    optional = true;
                    break;
                // The same letter reads differently by direction: as an output it is a required
                // audio-rate list, as an input an optional init-time one.
                case 'm':
                    rate = outputs ? "a" : "i";
                    suffix = "...";
                    optional = ! outputs;
                    break;
                case 'z':
                    rate = "k";
                    suffix = "...";
                    optional = ! outputs;
                    break;
                case 'y':
                    rate = "a";
                    suffix = "...";
                    optional = true;
                    break;
                case 'I':
                    rate = "i";
                    suffix = "...";
                    break;
                case 'X':
                case 'N':
                case 'M':
                case 'n':
                case 'Z':
                case '*':
                    rate = "x";
                    suffix = "...";
                    optional = ! outputs;
                    break;
                case 'F':
                    rate = "f";
                    suffix = "...";
                    break;
                case 'W':
                    rate = "S";
                    suffix = "...";
                    optional = true;
                    break;
                // The brackets were already taken into account with the letter before them. This
                // `continue` goes to the next letter of the loop, so they neither add an argument
                // nor raise the number.
                case '[':
                case ']':
                    continue;
                // An unlisted letter still yields an argument, so the count and the positions of
                // the others stay right.
                default:
                    rate = "x";
                    break;
            }

            ++number;
            std::string text;

            // These two stand without a number but still use up a position: inputs "Bkk" give
            // "cond, karg2, karg3".
            if (suffix == "cond" || suffix == "label")
                text = suffix;
            else if (outputs)
                text = rate + (isArray ? "arr" : "res") + (types.size() > 1 ? std::to_string (number) : std::string());
            else
                text = rate + (isArray ? "arr" : "arg") + std::to_string (number);

            if (isArray)
                text += "[]";

            if (suffix == "...")
                text += " ...";

            arguments.push_back ({ text, optional });
        }

        return arguments;
    }

    // Only the text of the outputs is used, since brackets are for inputs. With no outputs and the
    // single input type "o" the result is "name [iarg1]".
    std::string spellForm (const std::string& name, const std::string& outputs, const std::string& inputs)
    {
        std::string form;

        for (const auto& output : spellTypes (outputs, true))
            form += (form.empty() ? "" : ", ") + output.text;

        form += (form.empty() ? "" : " ") + name;

        auto first = true;
        auto inOptional = false;

        for (const auto& input : spellTypes (inputs, false))
        {
            // One bracket opens at the first optional input and closes after the last input, so
            // everything behind that first one stands inside it.
            if (input.optional && ! inOptional)
            {
                form += first ? " [" : " [, ";
                inOptional = true;
            }
            else
            {
                form += first ? " " : ", ";
            }

            form += input.text;
            first = false;
        }

        if (inOptional)
            form += "]";

        return form;
    }

    // The array test comes before the single-letter ones because the brackets of "k[]" would
    // otherwise make it "Mixed outputs". "aa" counts as audio-rate, "ak" as mixed.
    std::string outputKind (const std::string& outputs)
    {
        const auto all = [&outputs] (char c)
        { return ! outputs.empty() && outputs.find_first_not_of (c) == std::string::npos; };

        if (outputs.empty())
            return "No output";
        if (outputs.find ("[]") != std::string::npos)
            return "Array output";
        if (all ('a'))
            return "Audio-rate output";
        if (all ('k'))
            return "Control-rate output";
        if (all ('i'))
            return "Init-time output";
        if (all ('S'))
            return "String output";
        if (all ('f'))
            return "Spectral output";
        return "Mixed outputs";
    }

    // Every field in double quotes; the characters that would break the line's fields apart are
    // replaced in whatever text reached it.
    std::string quoteField (std::string field)
    {
        std::replace (field.begin(), field.end(), '"', '\'');
        std::replace (field.begin(), field.end(), ';', ',');
        std::replace (field.begin(), field.end(), '\r', ' ');
        std::replace (field.begin(), field.end(), '\n', ' ');
        return "\"" + field + "\"";
    }
}

// Gathers entries from the quick reference, then from the listing, completes the latter from their
// own pages, and writes the list last. Returns 2 for a wrong number of arguments and 1 for any
// other failure.
int main (int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: " << argv[0] << " <manual folder> <csound -z1 listing> <output file>\n";
        return 2;
    }

    const std::string manualFolder = argv[1];
    std::string quickReference, listing;

    if (! readFile (manualFolder + "/MiscQuickref.html", quickReference))
    {
        std::cerr << "The Csound manual's quick reference " << manualFolder << "/MiscQuickref.html cannot be read "
                                                                               "(Debian package csound-doc)\n";
        return 1;
    }

    if (! readFile (argv[2], listing))
    {
        std::cerr << "The opcode listing " << argv[2] << " cannot be read\n";
        return 1;
    }

    std::vector<Entry> entries;
    // Holds positions instead of pointers, because `entries` may move its elements whenever it
    // grows.
    std::map<std::string, size_t> indexOfName;
    std::map<std::string, std::string> categoryOfPage, pageOfName;

    // The quick reference: headings "<p><strong>Section:Subsection. </strong>" followed by the
    // synopses of their opcodes, each naming its opcode in its first link.
    std::string category;

    for (size_t pos = 0;;)
    {
        const auto heading = quickReference.find ("<p><strong>", pos);
        const auto synopsis = quickReference.find ("<pre class=\"synopsis\">", pos);

        if (heading == std::string::npos && synopsis == std::string::npos)
            break;

        // `npos` is the largest `size_t`, so this comparison also picks the right one when only a
        // heading or only a synopsis is left. Going through both in page order is what gives each
        // synopsis the category of the heading above it.
        if (heading < synopsis)
        {
            const auto end = quickReference.find ("</strong>", heading);
            category = toCategory (quickReference.substr (heading + 11, end - heading - 11));
            pos = end;
            continue;
        }

        const auto end = quickReference.find ("</pre>", synopsis);
        // 22 is the length of the opening tag searched for above, as 11 is that of "<p><strong>".
        const auto block = quickReference.substr (synopsis + 22, end - synopsis - 22);
        pos = end;

        const auto link = block.find ("<a class=\"link\"");

        if (link == std::string::npos || category.rfind ("Utilities:", 0) == 0)
            continue;

        // Cut off before its ">", so that `attribute` cannot pick up a value from a later tag of
        // the block.
        const auto tag = block.substr (link, block.find ('>', link) - link);
        const auto name = toAscii (decodeEntities (attribute (tag, "title")));
        auto page = attribute (tag, "href");
        // Drops the anchor, so that links to different places of one page share a key; without a
        // "#" the whole text stays.
        page = page.substr (0, page.find ('#'));

        if (! isIdentifier (name))
            continue;

        // `emplace` keeps the first category seen for a page. Names from the listing that have the
        // same page take it over later.
        categoryOfPage.emplace (page, category);

        // The first synopsis of a name settles its place, category and page; later ones only add
        // forms.
        if (indexOfName.count (name) == 0)
        {
            indexOfName[name] = entries.size();
            pageOfName[name] = page;
            entries.push_back ({ name, category, {}, {} });
        }

        addForm (entries[indexOfName[name]], toField (block));
    }

    // The boundary between the two sources: entries below this index come from the quick
    // reference, and the listing neither changes them nor adds forms to them.
    const auto documentedCount = entries.size();

    for (auto& entry : entries)
        entry.description = readPurpose (manualFolder, pageOfName[entry.name]);

    // What Csound knows beyond the quick reference: "name  outputs  inputs" lines.
    std::istringstream lines (listing);
    std::map<std::string, std::string> firstOutputs;

    for (std::string line; std::getline (lines, line);)
    {
        std::istringstream words (line);
        std::string name, outputs, inputs, extra;

        // Takes only lines of exactly three words whose name is an identifier that does not begin
        // with a digit. A name added from an earlier line of the listing still passes, so that its
        // other variants are collected as further forms.
        if (! (words >> name >> outputs >> inputs) || (words >> extra) || ! isIdentifier (name) || std::isdigit ((unsigned char) name[0]) || (indexOfName.count (name) != 0 && indexOfName[name] < documentedCount))
            continue;

        // "(null)" stands for an empty type list. Left in place, its characters would be spelled
        // out as arguments.
        if (outputs == "(null)")
            outputs.clear();
        if (inputs == "(null)")
            inputs.clear();

        if (indexOfName.count (name) == 0)
        {
            indexOfName[name] = entries.size();
            // Only the first variant's outputs are kept; they decide the kind of output named in
            // the category.
            firstOutputs[name] = outputs;
            entries.push_back ({ name, {}, {}, {} });
        }

        addForm (entries[indexOfName[name]], spellForm (name, outputs, inputs));
    }

    auto withPage = 0, withoutPage = 0;

    for (auto i = documentedCount; i < entries.size(); ++i)
    {
        auto& entry = entries[i];
        const auto page = entry.name + ".html";
        std::string html;

        if (readFile (manualFolder + "/" + page, html))
        {
            std::vector<std::string> forms;

            for (const auto& block : findBlocks (html, "<pre class=\"synopsis\"", "</pre>"))
                forms.push_back (toField (block));

            // The manual's own synopses replace those spelled from the type letters; a page
            // without any leaves the spelled ones in place.
            if (! forms.empty())
                entry.forms = forms;

            entry.description = readPurpose (manualFolder, page);
            // `count` is asked first because `[]` alone would insert an empty category for an
            // unknown page.
            entry.category = categoryOfPage.count (page) != 0 ? categoryOfPage[page]
                                                              : "Orchestra Opcodes:" + outputKind (firstOutputs[entry.name]);
            ++withPage;
        }
        else
        {
            entry.description = "Csound opcode without a page in the installed manual, arguments as Csound lists them.";
            entry.category = "Opcodes without a manual page:" + outputKind (firstOutputs[entry.name]);
            ++withoutPage;
        }
    }

    // Tested before the output is touched, so a manual of another layout ends in an error and
    // leaves an existing reference as it was.
    if (documentedCount < 1000)
    {
        std::cerr << "The quick reference " << manualFolder << "/MiscQuickref.html lists only " << documentedCount
                  << " opcodes: is it the Csound 6 manual?\n";
        return 1;
    }

    std::string text;

    for (const auto& entry : entries)
    {
        std::string syntax;

        for (const auto& form : entry.forms)
            syntax += (syntax.empty() ? "" : " | ") + form;

        text += quoteField (entry.name) + ";" + quoteField (entry.category) + ";" + quoteField (entry.description.empty() ? "Csound opcode" : entry.description) + ";" + quoteField (syntax) + "\r\n";
    }

    const std::string output = argv[3];
    // The list is written beside its target and then renamed, so a failed write leaves the
    // previous reference intact. Being in the same folder keeps the rename within one file system.
    const auto temporary = output + ".tmp";

    {
        // Binary mode keeps the explicit CR LF from becoming CR CR LF on Windows. The enclosing
        // block closes the stream before the rename.
        std::ofstream out (temporary, std::ios::binary | std::ios::trunc);
        out << text;

        // The stream's state carries over, so this one test covers a failed open, a failed write
        // and text still buffered that cannot be stored.
        if (! out.flush())
        {
            std::cerr << "Cannot write " << temporary << "\n";
            return 1;
        }
    }

    if (std::rename (temporary.c_str(), output.c_str()) != 0)
    {
        std::cerr << "Cannot replace " << output << "\n";
        return 1;
    }

    // The three partial counts add up to the first, since every entry from the listing raised
    // exactly one of the two counters.
    std::cout << "Opcode reference: " << entries.size() << " names, " << documentedCount << " from the quick reference, "
              << withPage << " from their own page, " << withoutPage << " from Csound's listing alone\n";
    return 0;
}
