#include "ProcessorTestHelpers.h"

using namespace ProcessorTestHelpers;

// Instruments may use the opcodes of Debian's csound-plugins collection, as they can with the
// csound command here: the image opcodes come from that collection, not from Csound itself.
TEST (PluginOpcodes, AnInstrumentUsingTheImageOpcodesCompilesAndRuns)
{
    const juce::String orchestra = "ksmps = 32\nnchnls = 1\n"
                                   "instr 1\n"
                                   "iimage imagecreate 4, 4\n"
                                   "imagesetpixel iimage, 0.5, 0.5, 0.75, 0, 0\n"
                                   "kred, kgreen, kblue imagegetpixel iimage, 0.5, 0.5\n"
                                   "chnset kred, \"red\"\n"
                                   "endin\n";
    Instrument instrument (makeCsd ("-n -d", orchestra, "i1 0 1",
                                    "hslider bounds(0, 0, 100, 20), channel(\"red\"), range(0, 1, 0)"));
    auto& processor = *instrument.processor;
    ASSERT_EQ (processor.getCompileStatus(), 0);

    instrument.render (2, 512);

    // The pixel holds 8 bits per colour: 0.75 comes back as 191 / 255.
    EXPECT_NEAR (processor.getParameter (0), 0.75f, 1.0f / 255.0f);
}
