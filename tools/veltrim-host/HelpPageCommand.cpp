/*
 * Fills the two reference tables of a hand-written HTML template and writes the finished page.
 * helpPage drives it: checkTables first compares the help texts with the widget language's own
 * words in both directions, then makeTypeTable and makeIdentifierTable build the rows that replace
 * two marks in the template. Both makers look up their texts without testing for a missing one, so
 * they must run after checkTables has returned an empty text. Default values are read from freshly
 * made WidgetDescription objects through valueOf and defaultsOf, which is why a changed default
 * reaches the page without an edit here.
 */
#include "HostCommands.h"

#include "engine/files/CheckedFileWriter.h"
#include "engine/files/InstrumentFileWriting.h"
#include "engine/description/WidgetDescription.h"
#include "engine/description/WidgetTypes.h"

// The application's own help page: a hand-written page (the keys, the menus, edit mode) with
// its reference part made here from the type table and the parser's identifier table. The
// texts below say what each word means; the words themselves and every default come from
// those tables, and the command fails when a word has no text here or a text names no word,
// so the page cannot drift from the language the program reads.

namespace
{
    // One row of the type table's text. The field name matters: findHelp compares against a member
    // called word, so a row type without it does not compile there.
    struct TypeHelp
    {
        // Must equal the word in WidgetTypes::getRows() letter for letter, since the comparison is
        // case-sensitive.
        const char* word;
        // Plain text, not HTML: it is escaped when the row is written, so markup put here would
        // show up as literal characters.
        const char* meaning;
    };

    // The order here has no effect on the page, whose rows follow WidgetTypes::getRows(). A new
    // widget type needs a row here in the same change, or helpPage stops with an error before it
    // writes anything.
    const TypeHelp typeHelp[] = {
        { "form", "The instrument's window: its size, caption (the title), colour, author text and plug-in ID. One per instrument." },
        { "rslider", "A rotary knob." },
        { "hslider", "A horizontal slider." },
        { "vslider", "A vertical slider." },
        { "button", "A push button that toggles its channel between 0 and 1, showing its on and off texts." },
        { "checkbox", "A check box: 1 when ticked, 0 when not." },
        { "combobox", "A drop-down list; its channel holds the number of the chosen item, from 1." },
        { "xypad", "A two-dimensional pad writing an X and a Y channel." },
        { "groupbox", "A framed box that groups widgets; with plant() it holds a plant." },
        { "image", "A picture or a plain coloured shape; with plant() it holds a plant." },
        { "label", "A line of text." },
        { "line", "A straight line that separates parts of the panel." },
        { "keyboard", "A piano keyboard that plays MIDI notes into Csound." },
        { "table", "A display of one or more Csound function tables." },
        { "soundfiler", "A sound-file player with its waveform." },
        { "vumeter", "Level meters reading their channels." },
        { "snapshot", "A selector that saves and recalls named sets of widget values." },
        { "patmatrix", "A step sequencer's pattern matrix." },
        { "pvsview", "A display of a spectral (pvs) signal." },
        { "csoundoutput", "A box showing Csound's text output." },
        { "infobutton", "A button that opens an information page." },
        { "filebutton", "A button that lets the user choose a file and writes its name to a string channel." },
        { "directorylist", "A list of the files of a folder, loaded into function tables." },
        { "multitab", "Tabs that show different widgets on each page." },
        { "transport", "Play, pause and stop controls." },
        { "source", "A button that opens the instrument in the code editor." },
        { "hostbpm", "Writes the host's tempo to its channel (in a plug-in)." },
        { "hosttime", "Writes the host's time position to its channel (in a plug-in)." },
        { "hostplaying", "Writes 1 to its channel while the host plays (in a plug-in)." },
        { "hostrecording", "Writes 1 to its channel while the host records (in a plug-in)." },
        { "hostppqpos", "Writes the host's position in quarter notes to its channel (in a plug-in)." },
    };

    // One row of the identifier table's text. Its word is called name, so findHelp cannot serve it
    // and findIdentifierHelp does the lookup instead.
    struct IdentifierHelp
    {
        const char* name;
        // Shown as code beside the identifier and not parsed; square brackets mark what may be
        // left out.
        const char* arguments;
        const char* meaning;
        const char* keys; // description keys whose starting values are the defaults; "" for none
    };

    // Shared by the rows of identifiers without effect, so that they all read alike. Such rows
    // also have empty keys, which makes their default cell say "none".
    constexpr auto ignored = "Accepted so that older instruments still read; it has no effect.";

    // Keys are separated by single spaces and stand in the order of the arguments, because the
    // default cell lists their values in that order. For "range" the five keys "min max value
    // sliderSkew sliderIncr" give five values, matching (min, max, value[, skew, increment]).
    // Identifiers that mean the same, such as "channel" and "chans", repeat the same keys and so
    // show the same default.
    const IdentifierHelp identifierHelp[] = {
        { "size", "(width, height)", "The form's window size, or a widget's width and height.", "width height" },
        { "pos", "(left, top)", "The widget's position.", "left top" },
        { "min", "(number)", "The lowest value.", "min" },
        { "max", "(number)", "The highest value.", "max" },
        { "value", "(number)", "The value at start.", "value" },
        { "tabpage", "(\"name\")", "The page of a multitab on which the widget shows.", "tabpage" },
        { "midictrl", "(channel, controller)", "The MIDI channel and controller number that move the widget (-99: none).", "midichan midictrl" },
        { "line", "(number)", "The thickness of a group box's line (0: no line).", "line" },
        { "bounds", "(left, top, width[, height])", "Position and size in pixels; without a height the widget is square. Inside a plant, fractions from 0 to 1 place the widget relative to its container.", "left top width height" },
        { "populate", "(\"pattern\"[, \"folder\"])", "The files a directory list shows: a pattern such as \"*.wav\" and the folder.", "fileType workingDir" },
        { "range", "(min, max, value[, skew, increment])", "A slider's range, its value at start, its skew and its step.", "min max value sliderSkew sliderIncr" },
        { "rangex", "(min, max, value)", "An XY pad's range and value at start on the X axis.", "minX maxX valueX" },
        { "rangey", "(min, max, value)", "An XY pad's range and value at start on the Y axis.", "minY maxY valueY" },
        { "plant", "(\"name\")", "Makes a group box or image the container of a plant: the widgets on the following lines, up to a line with \"}\", belong to it and move with it.", "plant" },
        { "alpha", "(number)", "Opacity, from 0 (invisible) to 1.", "alpha" },
        { "channel", "(\"name\"[, \"name\" ...])", "The Csound channel the widget writes and follows; an XY pad takes two, a VU meter one per meter.", "channel" },
        { "chan", "(\"name\"[, \"name\" ...])", "The same as channel when a space comes before it.", "channel" },
        { "channels", "(\"name\", ...)", "The same as channel.", "channel" },
        { "chans", "(\"name\", ...)", "The same as channel when a space comes before it.", "channel" },
        { "name", "(\"name\")", "The widget's own name, by which the program finds it. Without it, the type word and the widget's number.", "name" },
        { "textbox", "(0 or 1)", "1 shows a slider's value in a box beside it.", "textbox" },
        { "instrs", "(\"entry\", ...)", "A list of entries, kept with the widget's items.", "" },
        { "caption", "(\"text\")", "A captioned frame around the widget; on the form line, the window's title.", "caption" },
        { "colour", "(\"name\" or red, green, blue[, alpha])", "The widget's main colour: a colour name, or numbers from 0 to 255.", "colour" },
        { "colours", "(\"name\", ...)", "The same as colour; every colour given is kept in order.", "colour" },
        { "topitem", "(...)", ignored, "" },
        { "menuitem", "(...)", ignored, "" },
        { "stdout", "(...)", ignored, "" },
        { "native", "(\"name\")", "Asks for the generic parameter editor in place of the panel.", "native" },
        { "exit", "(...)", ignored, "" },
        { "cssetup", "(...)", ignored, "" },
        { "kind", "(\"kind\")", "The kind of slider (rotary, horizontal, vertical) or of another widget's look.", "kind" },
        { "config", "(number, ...)", "Whole numbers that configure the widget.", "" },
        { "fontcolour", "(colour)", "The colour of the widget's text.", "fontcolour" },
        { "beveltype", "(...)", ignored, "" },
        { "items", "(\"first\", \"second\", ...)", "A combo box's items, a button's on and off texts, a label's text.", "text" },
        { "text", "(\"first\", \"second\", ...)", "The same as items.", "text" },
        { "runcsound", "(...)", ignored, "" },
        { "tabs", "(\"first\", ...)", "The names of a multitab's pages.", "" },
        { "tab", "(0 or 1)", "1 when the widget sits on a tab.", "tabbed" },
        { "tablenumber", "(number[, number ...])", "The Csound function table (or tables) a table display shows.", "tableNum" },
        { "tablenum", "(number[, number ...])", "The same as tablenumber.", "tableNum" },
        { "tablenumbers", "(number[, number ...])", "The same as tablenumber.", "tableNum" },
        { "tablenums", "(number[, number ...])", "The same as tablenumber.", "tableNum" },
        { "fill", "(colour)", "The fill colour.", "fill" },
        { "file", "(\"path\")", "A file: an image's picture, a sound-file player's sound, an information page.", "file" },
        { "outline", "(colour)", "The outline colour.", "outline" },
        { "master", "(0 or 1)", "1 makes a snapshot selector the master one, which the others follow.", "masterSnap" },
        { "shape", "(\"shape\")", "The shape, for example \"square\" or \"round\".", "shape" },
        { "textcolour", "(colour)", "The colour of a widget's own text where it has one beside its font colour.", "textcolour" },
        { "scale", "(width, height)", "The size at which an image shows its plant, as a new width and height.", "scaleX scaleY" },
        { "key", "(\"key\"[, \"key\"])", "The key that presses a button or ticks a check box, such as \"ctrl + K\".", "" },
        { "steps", "(number)", "The number of steps of a pattern matrix.", "noSteps" },
        { "pluginid", "(\"abcd\")", "The four-character plug-in ID of the form, used when the instrument is exported as a plug-in.", "pluginID" },
        { "rctrls", "(number)", "The number of knobs beside each pattern row, up to 5.", "rCtrls" },
        { "tracker", "(colour)", "The colour of a slider's value track.", "tracker" },
        { "preset", "(\"name\")", "The preset group a snapshot selector stores and recalls.", "preset" },
        { "popup", "(0 or 1)", "1 shows a plant in a window of its own, opened by a button.", "" },
        { "fftsize", "(number)", "A spectral view's FFT size.", "fftSize" },
        { "overlap", "(number)", "A spectral view's overlap.", "overlapSize" },
        { "framesize", "(number)", "A spectral view's frame size.", "" },
        { "pvschan", "(number)", "The spectral channel a spectral view shows.", "pvsChannel" },
        { "author", "(\"text\")", "The author text the form shows.", "author" },
    };

    juce::String html (const juce::String& text)
    {
        // The ampersand has to go first. Replaced last, it would also hit the entities just made:
        // "<" would become "&lt;" and then "&amp;lt;", and the reader would see "&lt;" on the
        // page.
        return text.replace ("&", "&amp;").replace ("<", "&lt;").replace (">", "&gt;").replace ("\"", "&quot;");
    }

    /** The description key's value as the page shows it, or "" for a key nothing knows. */
    juce::String valueOf (const WidgetDescription& description, const juce::String& key)
    {
        // The getters are kept apart by value type, so the key is looked up in each list of names
        // to find the getter that fits. The lists are tried in the order number, colour, string,
        // and the first one holding the key decides.
        if (WidgetDescription::getNumberAttributeKeys().contains (key))
            return formatNumber ((double) description.getNumberAttribute (key));

        if (WidgetDescription::getColourAttributeKeys().contains (key))
        {
            // A colour attribute of "0" is shown as "none"; any other colour text goes onto the
            // page as it is.
            const auto colour = description.getColourAttribute (key);
            return colour == "0" ? juce::String ("none") : colour;
        }

        if (WidgetDescription::getStringAttributeKeys().contains (key))
        {
            // Quotes set a real text apart from an absent one: an empty string shows as none
            // without quotes, while a text that happens to be none shows as "none" with them. The
            // quotes are still raw here, so callers must pass the result through html.
            const auto text = description.getStringAttribute (key);
            return text.isEmpty() ? juce::String ("none") : "\"" + text + "\"";
        }

        // No error is raised for such a key. checkTables compares words and not keys, so the
        // spelling of a key in identifierHelp has to be checked by eye against the three key
        // lists.
        return {};
    }

    // Turns a space-separated list of keys into their values, in the same order and joined by
    // commas. "left top" for a widget at 10, 20 gives "10, 20". Besides filling cells, the result
    // serves makeIdentifierTable as the text by which it compares a type's defaults with the
    // general ones.
    juce::String defaultsOf (const WidgetDescription& description, const juce::String& keys)
    {
        juce::StringArray values;

        // An unknown key adds an empty value rather than none at all, so the values after it keep
        // their places.
        for (const auto& key : juce::StringArray::fromTokens (keys, " ", ""))
            values.add (valueOf (description, key));

        return values.joinIntoString (", ");
    }

    // Taking the array by reference lets the compiler deduce its length, so the table needs
    // neither a count nor an end marker. The result points into the table itself, which lives as
    // long as the program, and nobody has to free it.
    template <typename Row, size_t size>
    const Row* findHelp (const Row (&rows)[size], const juce::String& word)
    {
        // A plain scan that stops at the first match; with two rows for one word, the later one
        // would not be reached.
        for (const auto& row : rows)
            if (word == row.word)
                return &row;

        return nullptr;
    }

    // The same scan as findHelp, over identifierHelp and its name field. It returns nullptr for an
    // unknown name, which checkTables reports and makeIdentifierTable relies on not getting.
    const IdentifierHelp* findIdentifierHelp (const juce::String& name)
    {
        for (const auto& row : identifierHelp)
            if (name == row.name)
                return &row;

        return nullptr;
    }

    /** Every word of the tables has its text and every text its word; otherwise the error. */
    juce::String checkTables()
    {
        // Problems are collected instead of returning at the first, so a single run names every
        // text that has to be added or removed.
        juce::StringArray problems;
        // Filled during the first loop and needed by the second, which checks the opposite
        // direction.
        juce::StringArray typeWords;

        for (const auto& row : WidgetTypes::getRows())
        {
            typeWords.add (row.word);

            if (findHelp (typeHelp, row.word) == nullptr)
                problems.add ("the widget type \"" + juce::String (row.word) + "\" has no help text");
        }

        // The other direction: a text left behind after its type was renamed or removed. A rename
        // is therefore reported twice, once for the new word without a text and once for the old
        // text without a word.
        for (const auto& help : typeHelp)
            if (! typeWords.contains (help.word))
                problems.add ("the help text of \"" + juce::String (help.word) + "\" names no widget type");

        // The same two checks for the identifiers. The names already come as a list that can be
        // searched, so no second list is built.
        const auto names = WidgetDescription::getIdentifierNames();

        for (const auto& name : names)
            if (findIdentifierHelp (name) == nullptr)
                problems.add ("the identifier \"" + name + "\" has no help text");

        for (const auto& help : identifierHelp)
            if (! names.contains (help.name))
                problems.add ("the help text of \"" + juce::String (help.name) + "\" names no identifier");

        // Joined with semicolons because fail prints its message as one line. Empty means that the
        // tables agree.
        return problems.joinIntoString ("; ");
    }

    // Makes one row per widget type. Each type's defaults are found by building a description from
    // its bare word and reading it back, so nothing about them is written down here.
    juce::String makeTypeTable()
    {
        // What the "other defaults" column is measured against: a key is listed there when the
        // type's value differs from the one in this description.
        const WidgetDescription baseline ("", 0);
        juce::String page;
        page << "<table>\n<tr><th>type</th><th>what it is</th><th>list</th><th>default bounds</th>"
                "<th>default channel</th><th>other defaults</th></tr>\n";

        for (const auto& row : WidgetTypes::getRows())
        {
            const WidgetDescription description (row.word, 0);
            // Entries have the form "key value", for example "max 127" for a type whose max is 127
            // where the baseline has another value.
            juce::StringArray others;

            // Whatever the type word itself changes beyond position and size.
            for (const auto& key : WidgetDescription::getNumberAttributeKeys())
                if (key != "left" && key != "top" && key != "width" && key != "height" && description.getNumberAttribute (key) != baseline.getNumberAttribute (key))
                    others.add (key + " " + valueOf (description, key));

            // The raw attribute texts are compared, while valueOf gives the form to show, in which
            // "0" reads "none".
            for (const auto& key : WidgetDescription::getColourAttributeKeys())
                if (description.getColourAttribute (key) != baseline.getColourAttribute (key))
                    others.add (key + " " + valueOf (description, key));

            // Just these three string keys are compared. The channel has a column of its own, and
            // a type that starts with another string of its own would need its key added here to
            // show it.
            for (const auto& key : { "kind", "shape", "text" })
                if (description.getStringAttribute (key) != baseline.getStringAttribute (key))
                    others.add (juce::String (key) + " " + valueOf (description, key));

            // Escaped on its own below, because the quotes around it are added afterwards and need
            // no escaping in the text of a cell.
            const auto channel = description.getStringAttribute ("channel");
            // Used without a null test: checkTables has made sure that every word in
            // WidgetTypes::getRows() has a text.
            const auto* help = findHelp (typeHelp, row.word);

            // A slider's anchor ("x35") and every word's own ("_word") are where the code
            // editor's F1 help lands for a word the Csound manual does not know.
            page << "<tr id=\"_" << row.word << "\"><td><code>" << row.word << "</code></td><td>"
                 << html (help->meaning) << "</td><td>"
                 << (row.role == WidgetTypes::Role::interactive ? "interactive" : "layout") << "</td><td>"
                 << defaultsOf (description, "left top width height") << "</td><td>"
                 << (channel.isEmpty() ? juce::String ("none") : "\"" + html (channel) + "\"") << "</td><td>"
                 << html (others.joinIntoString (", ")) << "</td></tr>\n";
        }

        return page + "</table>\n";
    }

    // Makes one row per identifier, in the order getIdentifierNames gives. The default cell holds
    // the general value, followed by a note on the widget types that start with something else.
    juce::String makeIdentifierTable()
    {
        const WidgetDescription baseline ("", 0);
        juce::String page;
        page << "<table>\n<tr><th>identifier</th><th>arguments</th><th>meaning</th><th>default</th></tr>\n";

        for (const auto& name : WidgetDescription::getIdentifierNames())
        {
            // Not null for the same reason as in makeTypeTable: every name has passed checkTables.
            const auto* help = findIdentifierHelp (name);
            // With no keys there is no starting value to look up, so the cell says "none". Not
            // const, because the note about types is appended further down.
            auto defaults = juce::String (help->keys).isEmpty() ? juce::String ("none") : defaultsOf (baseline, help->keys);
            // Types are compared by the text defaultsOf makes, so a type counts as different as
            // soon as one of the identifier's keys differs. For "bounds" a different height alone
            // is enough.
            juce::StringArray typesOwn;

            // Types with a default of their own say so, as the type table shows it.
            for (const auto& row : WidgetTypes::getRows())
                if (juce::String (help->keys).isNotEmpty() && defaultsOf (WidgetDescription (row.word, 0), help->keys) != defaults)
                    typesOwn.add (row.word);

            // Appended after the loop has finished, since the loop compares against the unchanged
            // text of defaults. Up to six types are listed by name; from seven on, a general
            // phrase keeps the cell short.
            if (! typesOwn.isEmpty())
                defaults << " (" << (typesOwn.size() > 6 ? juce::String ("most types have their own") : "own default: " + typesOwn.joinIntoString (", ")) << ")";

            // The defaults are escaped here as a whole and in one place, including the quotes from
            // valueOf; escaping them earlier as well would do it twice.
            page << "<tr id=\"_" << name << "\"><td><code>" << name << "</code></td><td><code>"
                 << html (help->arguments) << "</code></td><td>" << html (help->meaning) << "</td><td>"
                 << html (defaults) << "</td></tr>\n";
        }

        return page + "</table>\n";
    }
} // namespace

int HostCommands::helpPage (const juce::StringArray& args)
{
    // The command's own name has already been removed by main, so these are exactly the two paths.
    if (args.size() != 2)
        return fail ("usage: veltrim-host help-page TEMPLATE.html OUTPUT.html");

    // Done before any file is touched, so a mismatch leaves an existing output page as it was.
    const auto problems = checkTables();

    if (problems.isNotEmpty())
        return fail ("the help page's texts do not match the widget language: " + problems);

    // Relative paths count from the directory the command was started in; getChildFile takes an
    // absolute path as it is.
    const juce::File templateFile (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]));
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]));

    if (! templateFile.existsAsFile())
        return fail ("cannot read " + templateFile.getFullPathName());

    const auto page = templateFile.loadFileAsString();
    const juce::String typesMark ("<!-- widget types -->"), identifiersMark ("<!-- identifiers -->");

    // Both marks must be there, spelled exactly like this. Without the test, replace would find
    // nothing and the page would be written without a table and without an error. An empty
    // template ends here too.
    if (! page.contains (typesMark) || ! page.contains (identifiersMark))
        return fail (templateFile.getFullPathName() + " has no place for the reference tables");

    // Every occurrence of a mark is replaced, so a template that repeats one gets the table each
    // time.
    const auto filled = page.replace (typesMark, makeTypeTable()).replace (identifiersMark, makeIdentifierTable());

    const auto folder = output.getParentDirectory();
    // Creates missing parent folders as well and succeeds when the folder is already there. Its
    // own error is reported with the folder's path, which tells more than the failed write that
    // would follow.
    const auto made = folder.createDirectory();

    if (made.failed())
        return fail ("cannot write " + output.getFullPathName() + ": " + folder.getFullPathName() + ": " + made.getErrorMessage());

    // Line ends are set on the filled page, so the template's text and the generated rows are
    // treated alike.
    const auto written = CheckedFileWriter::writeText (output, InstrumentFileWriting::withLineEnds (filled, "\n"));

    if (written.failed())
        return fail ("cannot write " + written.getErrorMessage());

    return 0;
}
