#pragma once

/** Keeps the plug-in libraries that Csound loads (opcodes, function-table generators, audio and
    MIDI drivers), and the libraries they pull in, loaded until the process ends.
*/
namespace CsoundModuleResidency
{
    /** Marks every Csound plug-in library loaded in the process so far as one never to unload.
        Any thread but the audio thread (it takes the dynamic loader's lock); the processor calls
        it on the message thread each time a Csound has loaded its libraries.
    */
    void keepLoadedModulesResident();
}
