/*
 * Builds one flat, null-terminated array of C strings holding the words that the code editor
 * treats as keywords. The widget words come from the rows that WidgetTypes supplies, so they are
 * not listed again here, while the remaining words are fixed arrays in the anonymous namespace. A
 * function joins the sources in a static vector, and the namespace-scope pointer at the end is
 * initialised from that vector's storage. That initialisation runs while the program's static
 * objects are being set up, so the widget rows have to be available by then. Readers get a bare
 * pointer with no count and must walk it until they meet the null entry.
 */
#include "CsoundTokeniser.h"
#include "engine/description/WidgetTypes.h"

#include <vector>

namespace
{
    // Words of the instrument section that are not widget type words.
    const char* const otherSectionWords[] = { "plant", "tab" };

    // Csound's opcode, statement and header-variable names.
    // clang-format off
    const char* const csoundWords[] =
    {
        "abetarand", "abexprnd", "abs", "acauchy", "active", "adsr", "adsyn", "adsynt", "adsynt2",
        "aexprand", "aftouch", "agauss", "agogobel", "alinrand", "alpass", "ampdb", "ampdbfs",
        "ampmidi", "apcauchy", "apoisson", "apow", "areson", "aresonk", "atone", "atonek", "atonex",
        "atrirand", "aunirand", "aweibull", "babo", "balance", "bamboo", "bbcutm", "bbcuts",
        "betarand", "bexprnd", "bformenc", "bformdec", "biquad", "biquada", "birnd", "bqrez",
        "butbp", "butbr", "buthp", "butlp", "butterbp", "butterbr", "butterhp", "butterlp", "buzz",
        "cabasa", "cauchy", "ceil", "cent", "cggoto", "chanctrl", "changed", "chani", "chano",
        "chn", "chnclear", "chnexport", "chnget", "chnmix", "chnparams", "chnset", "cigoto",
        "ckgoto", "clear", "clfilt", "clip", "clock", "clockoff", "clockon", "cngoto", "comb",
        "control", "convle", "convolve", "cos", "cosh", "cosinv", "cps2pch", "cpsmidi", "cpsmidib",
        "cpsoct", "cpspch", "cpstmid", "cpstun", "cpstuni", "cpsxpch", "cpuprc", "cross2", "crunch",
        "ctrl14", "ctrl21", "ctrl7", "ctrlinit", "cuserrnd", "dam", "db", "dbamp", "dbfsamp",
        "dcblock", "dconv", "delay", "delay1", "delayk", "delayr", "delayw", "deltap", "deltap3",
        "deltapi", "deltapn", "deltapx", "deltapxw", "denorm", "diff", "diskin", "diskin2",
        "dispfft", "display", "distort1", "divz", "downsamp", "dripwater", "dssiactivate",
        "dssiaudio", "dssictls", "dssiinit", "dssilist", "dumpk", "dumpk2", "dumpk3", "dumpk4",
        "duserrnd", "else", "elseif", "endif", "endin", "endop", "envlpx", "envlpxr", "event",
        "event_i", "exitnow", "exp", "expon", "exprand", "expseg", "expsega", "expsegr", "filelen",
        "filenchnls", "filepeak", "filesr", "filter2", "fin", "fini", "fink", "fiopen", "flanger",
        "flashtxt", "FLbox", "FLbutBank", "FLbutton", "FLcolor", "FLcolor2", "FLcount", "FLgetsnap",
        "FLgroup", "FLgroupEnd", "FLhide", "FLjoy", "FLkeyb", "FLknob", "FLlabel", "FLloadsnap",
        "flooper", "floor", "FLpack", "FLpackEnd", "FLpanel", "FLpanelEnd", "FLpanel_end",
        "FLprintk", "FLprintk2", "FLroller", "FLrun", "FLsavesnap", "FLscroll", "FLscrollEnd",
        "FLscroll_end", "FLsetAlign", "FLsetBox", "FLsetColor", "FLsetColor2", "FLsetFont",
        "FLsetPosition", "FLsetSize", "FLsetsnap", "FLsetText", "FLsetTextColor", "FLsetTextSize",
        "FLsetTextType", "FLsetVal_i", "FLsetVal", "FLshow", "FLslidBnk", "FLslider", "FLtabs",
        "FLtabsEnd", "FLtabs_end", "FLtext", "FLupdate", "fluidAllOut", "fluidCCi", "fluidCCk",
        "fluidControl", "fluidEngine", "fluidLoad", "fluidNote", "fluidOut", "FLvalue", "fmb3",
        "fmbell", "fmmetal", "fmpercfl", "fmrhode", "fmvoice", "fmwurlie", "fof", "fof2",
        "fofilter", "fog", "fold", "follow", "follow2", "foscil", "foscili", "fout", "fouti",
        "foutir", "foutk", "fprintks", "fprints", "frac", "freeverb", "ftchnls", "ftconv", "ftfree",
        "ftgen", "ftgentmp", "ftlen", "ftload", "ftloadk", "ftlptim", "ftmorf", "ftsave", "ftsavek",
        "ftsr", "gain", "gauss", "gbuzz", "gogobel", "goto", "grain", "grain2", "grain3", "granule",
        "guiro", "harmon", "hilbert", "hrtfer", "hsboscil", "ibetarand", "ibexprnd", "icauchy",
        "ictrl14", "ictrl21", "ictrl7", "iexprand", "if", "igauss", "igoto", "ihold", "ilinrand",
        "imidic14", "imidic21", "imidic7", "in", "in32", "inch", "inh", "init", "initc14",
        "initc21", "initc7", "ink", "ino", "inq", "ins", "instimek", "instimes", "instr", "int",
        "integ", "interp", "invalue", "inx", "inz", "ioff", "ion", "iondur", "iondur2", "ioutat",
        "ioutc", "ioutc14", "ioutpat", "ioutpb", "ioutpc", "ipcauchy", "ipoisson", "ipow",
        "is16b14", "is32b14", "islider16", "islider32", "islider64", "islider8", "itablecopy",
        "itablegpw", "itablemix", "itablew", "itrirand", "iunirand", "iweibull", "jitter",
        "jitter2", "jspline", "kbetarand", "kbexprnd", "kcauchy", "kdump", "kdump2", "kdump3",
        "kdump4", "kexprand", "kfilter2", "kgauss", "kgoto", "klinrand", "kon", "koutat", "koutc",
        "koutc14", "koutpat", "koutpb", "koutpc", "kpcauchy", "kpoisson", "kpow", "kr", "kread",
        "kread2", "kread3", "kread4", "ksmps", "ktableseg", "ktrirand", "kunirand", "kweibull",
        "lfo", "limit", "line", "linen", "linenr", "lineto", "linrand", "linseg", "linsegr",
        "locsend", "locsig", "log", "log10", "logbtwo", "loop", "loopseg", "loopsegp", "lorenz",
        "lorisread", "lorismorph", "lorisplay", "loscil", "loscil3", "lowpass2", "lowres",
        "lowresx", "lpf18", "lpfreson", "lphasor", "lpinterp", "lposcil", "lposcil3", "lpread",
        "lpreson", "lpshold", "lpsholdp", "lpslot", "mac", "maca", "madsr", "mandel", "mandol",
        "marimba", "massign", "maxalloc", "max_k", "mclock", "mdelay", "metro", "midic14",
        "midic21", "midic7", "midichn", "midictrl", "mididefault", "midiin", "midinoteoff",
        "midinoteoncps", "midinoteonkey", "midinoteonoct", "midinoteonpch", "midion", "midion2",
        "midiout", "midipitchbend", "miditempo", "mirror", "MixerSetLevel", "MixerGetLevel",
        "MixerSend", "MixerReceive", "MixerClear", "moog", "moogladder", "moogvcf", "moscil",
        "mpulse", "mrtmsg", "multitap", "mute", "mxadsr", "nchnls", "nestedap", "nlfilt", "noise",
        "noteoff", "noteon", "noteondur", "noteondur2", "notnum", "nreverb", "nrpn", "nsamp",
        "nstrnum", "ntrpol", "octave", "octcps", "octmidi", "octpch", "opcode", "OSCsend",
        "OSCinit", "OSClisten", "oscbnk", "oscil", "oscil1", "oscil1i", "oscil3", "oscili",
        "oscilikt", "osciliktp", "oscilikts", "osciln", "oscils", "oscilx", "out", "out32", "outc",
        "outch", "outh", "outiat", "outic", "outic14", "outipat", "outipb", "outipc", "outk",
        "outkat", "outkc", "outkc14", "outkpat", "outkpb", "outkpc", "outo", "outq", "outq1",
        "outq2", "outq3", "outq4", "outs", "outs1", "outs2", "outvalue", "outx", "outz", "pan",
        "pareq", "partials", "pcauchy", "pchbend", "pchmidi", "pchoct", "pconvolve", "peak",
        "peakk", "pgmassign", "phaser1", "phaser2", "phasor", "phasorbnk", "pinkish", "pitch",
        "pitchamdf", "planet", "pluck", "poisson", "polyaft", "port", "portk", "poscil", "poscil3",
        "pow", "powoftwo", "prealloc", "print", "printf", "printk", "printk2", "printks", "prints",
        "product", "pset", "puts", "pvadd", "pvbufread", "pvcross", "pvinterp", "pvoc", "pvread",
        "pvsadsyn", "pvsanal", "pvsarp", "pvscross", "pvscent", "pvsdemix", "pvsfread", "pvsftr",
        "pvsftw", "pvsifd", "pvsinfo", "pvsinit", "pvsmaska", "pvsynth", "pvscale", "pvshift",
        "pvsmix", "pvsfilter", "pvsblur", "pvstencil", "pvsvoc", "pycall", "rand", "randh", "randi",
        "random", "randomh", "randomi", "rbjeq", "readclock", "readk", "readk2", "readk3", "readk4",
        "reinit", "release", "repluck", "reson", "resonk", "resonr", "resonx", "resonxk", "resony",
        "resonz", "reverb", "reverb2", "reverbsc", "rezzy", "rigoto", "rireturn", "rms", "rnd",
        "rnd31", "rspline", "rtclock", "s16b14", "s32b14", "samphold", "sandpaper", "scanhammer",
        "scans", "scantable", "scanu", "schedkwhen", "schedkwhennamed", "schedule", "schedwhen",
        "seed", "sekere", "semitone", "sense", "sensekey", "seqtime", "seqtime2", "setctrl",
        "setksmps", "sfilist", "sfinstr", "sfinstr3", "sfinstr3m", "sfinstrm", "sfload",
        "sfpassign", "sfplay", "sfplay3", "sfplay3m", "sfplaym", "sfplist", "sfpreset", "shaker",
        "sin", "sinh", "sininv", "sinsyn", "sleighbells", "slider16", "slider16f", "slider32",
        "slider32f", "slider64", "slider64f", "slider8", "slider8f", "sndloop", "sndwarp",
        "sndwarpst", "soundin", "soundout", "soundouts", "space", "spat3d", "spat3di", "spat3dt",
        "spdist", "specaddm", "specdiff", "specdisp", "specfilt", "spechist", "specptrk",
        "specscal", "specsum", "spectrum", "splitrig", "spsend", "sprintf", "sqrt", "sr",
        "statevar", "stix", "strcpy", "strcat", "strcmp", "streson", "strget", "strset", "strtod",
        "strtodk", "strtol", "strtolk", "subinstr", "subinstrinit", "sum", "svfilter", "syncgrain",
        "timedseq", "tb", "tb3_init", "tb4_init", "tb5_init", "tb6_init", "tb7_init", "tb8_init",
        "tb9_init", "tb10_init", "tb11_init", "tb12_init", "tb13_init", "tb14_init", "tb15_init",
        "tabrec", "table", "table3", "tablecopy", "tablegpw", "tablei", "tableicopy", "tableigpw",
        "tableikt", "tableimix", "tableiw", "tablekt", "tablemix", "tableng", "tablera", "tableseg",
        "tablew", "tablewa", "tablewkt", "tablexkt", "tablexseg", "tambourine", "tan", "tanh",
        "taninv", "taninv2", "tbvcf", "tempest", "tempo", "tempoval", "tigoto", "timeinstk",
        "timeinsts", "timek", "times", "timout", "tival", "tlineto", "tone", "tonek", "tonex",
        "tradsyn", "transeg", "trigger", "trigseq", "trirand", "turnoff", "turnoff2", "turnon",
        "unirand", "upsamp", "urd", "vadd", "vaddv", "valpass", "vbap16", "vbap16move", "vbap4",
        "vbap4move", "vbap8", "vbap8move", "vbaplsinit", "vbapz", "vbapzmove", "vcella", "vco",
        "vco2", "vco2ft", "vco2ift", "vco2init", "vcomb", "vcopy", "vcopy_i", "vdelay", "vdelay3",
        "vdelayx", "vdelayxq", "vdelayxs", "vdelayxw", "vdelayxwq", "vdelayxws", "vdivv", "vdelayk",
        "vecdelay", "veloc", "vexp", "vexpseg", "vexpv", "vibes", "vibr", "vibrato", "vincr",
        "vlimit", "vlinseg", "vlowres", "vmap", "vmirror", "vmult", "vmultv", "voice", "vport",
        "vpow", "vpowv", "vpvoc", "vrandh", "vrandi", "vstaudio", "vstaudiog", "vstbankload",
        "vstedit", "vstinit", "vstinfo", "vstmidiout", "vstnote", "vstparamset", "vstparamget",
        "vstprogset", "vsubv", "vtablei", "vtablek", "vtablea", "vtablewi", "vtablewk", "vtablewa",
        "vtabi", "vtabk", "vtaba", "vtabwi", "vtabwk", "vtabwa", "vwrap", "waveset", "weibull",
        "wgbow", "wgbowedbar", "wgbrass", "wgclar", "wgflute", "wgpluck", "wgpluck2", "wguide1",
        "wguide2", "wrap", "wterrain", "xadsr", "xin", "xout", "xscanmap", "xscansmap", "xscans",
        "xscanu", "xtratim", "xyin", "zacl", "zakinit", "zamod", "zar", "zarg", "zaw", "zawm",
        "zfilter2", "zir", "ziw", "ziwm", "zkcl", "zkmod", "zkr", "zkw",
    };
    // clang-format on

    /** The widget type words that the code editor colours, then the other words, ended by a null
        entry. Built once, before the first editor tokenises anything.
    */
    const char* const* makeKeywordTable()
    {
        // The vector is a function-local static, so the lambda runs on the first call only and a
        // later call would return the same storage. Filling it inside a lambda lets the words be
        // appended to an ordinary vector and the finished table still be const. Being static is
        // also what keeps the returned pointer valid after the function ends: with a plain local
        // vector it would dangle at once. The vector is destroyed with the other statics at
        // program exit, so the table must not be read after that.
        static const std::vector<const char*> table = []
        {
            // Holds pointers, not copies of the text. Whatever each entry points to has to live as
            // long as the table does, which string literals do. A pointer into a temporary string
            // would be left dangling here.
            std::vector<const char*> words;

            // Takes only the rows flagged as code keywords and keeps them in row order, so a row
            // added with the flag set reaches the editor without a change in this function. With
            // three flagged rows, their words take indices 0 to 2; with none, the table simply
            // starts with the next list. A row's word must not be null, because readers would take
            // it for the end of the table and miss everything after it.
            for (const auto& type : WidgetTypes::getRows())
                if (type.isCodeKeyword)
                    words.push_back (type.word);

            // Continues straight after the widget words: with three of those, "plant" lands at
            // index 3 and "tab" at index 4. Nothing here sorts the entries or drops duplicates, so
            // a word that is also a flagged widget word appears twice, and a search has to be
            // linear or do its own sorting.
            words.insert (words.end(), std::begin (otherSectionWords), std::end (otherSectionWords));
            // In the same example "abetarand" follows at index 5. std::begin and std::end take the
            // length from the array type, so words can be added to or removed from the list
            // without updating a count. Each literal there needs its comma, though: without the
            // one after "abs", the compiler would join it to the next literal as "absacauchy", and
            // both words would be lost without an error. Spelling and case are carried over as
            // written, as in "FLbox".
            words.insert (words.end(), std::begin (csoundWords), std::end (csoundWords));
            // The end marker has to be appended last, after every list. It is the only sign of the
            // table's length that readers get, so without it they would run past the vector's
            // storage, and a list appended after it would not be seen.
            words.push_back (nullptr);
            // Returning by value hands the buffer over or builds it in place, so the entries are
            // not copied one by one.
            return words;
        }();

        // The address is taken only once the vector is complete and const. Appending later could
        // reallocate the buffer and invalidate the pointer that has already been given out. Since
        // the vector is const, callers can change neither the entries nor the characters.
        return table.data();
    }
}

// Needs a function call, so it is set during dynamic initialisation and is null until then. The
// order of such initialisation between source files is not fixed, so another file's static
// initialiser must not rely on this pointer; code that runs after main has started can. The last
// const makes the pointer itself unchangeable, and a const at namespace scope is visible to other
// files only if an extern declaration comes before this definition.
const char* const* const csoundKeywordTable = makeKeywordTable();
