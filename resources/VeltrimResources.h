#pragma once

/** Files the program carries in its own data. Each is a pointer to its bytes (followed by one
    zero byte that the size does not count, so a text can be read directly) and its size.
    Constant data: any thread may read it.
*/
namespace VeltrimResources
{
    /** The Csound opcode reference list of the code editor's help line: one opcode per CR LF line,
        as four quoted fields "name";"category";"description";"syntax". */
    extern const char* const opcodeReferenceText;
    extern const int opcodeReferenceTextSize;

    /** The banner logo with the word mark (PNG, 162 x 50). */
    extern const char* const logoBannerPng;
    extern const int logoBannerPngSize;

    /** The large logo with the word mark (PNG, 835 x 648). */
    extern const char* const logoSplashPng;
    extern const int logoSplashPngSize;

    /** The emblem without text (PNG, 120 x 105). */
    extern const char* const emblemPng;
    extern const int emblemPngSize;

    /** Finds an embedded file by name ("opcodes.txt", "logo_banner.png", "logo_splash.png",
        "emblem.png"). Writes its size and returns its data; any other name gives nullptr and 0. */
    const char* findEmbeddedFile (const char* resourceName, int* dataSizeInBytes);
}
