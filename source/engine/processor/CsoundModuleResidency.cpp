#include "CsoundModuleResidency.h"

#include <dlfcn.h>
#include <link.h>
#include <string>
#include <vector>

// Csound opens its plug-in libraries for each instance and closes them when the instance is
// reset or destroyed: the last close unloads every one of them, and whatever they alone pulled
// in, in the middle of the program. Their destructors then run on the thread that destroys the
// Csound, and some touch their thread-local storage there (GnuTLS, which the HDF5 opcodes pull in
// through libcurl, does), so that the thread gets a dynamic TLS block for a library about to go.
// LeakSanitizer notes each such block when first used and guesses its extent from the bytes in
// front of it; for a block that happens to start 16 bytes into a page the guess is garbage, and
// its scan at exit crashes on it. Which libraries are loaded, and where their blocks fall, decides
// whether a run crashes. Each library Csound loaded as a plug-in is therefore opened once more with
// RTLD_NODELETE: it and its dependencies stay until the process ends and their destructors run
// at exit, after the leak check. Every later Csound also starts faster, as it finds its libraries
// loaded and relocated.
//
// Inside a plug-in only those libraries stay. The plug-in module itself and libcsound64 (which
// no Csound plug-in library links against) are not marked, so a host that unloads the plug-in
// unloads them too, and a plug-in loaded again starts afresh; its new Csound opens the resident
// libraries again, as a second instance would.

namespace
{
    /** The symbols by which Csound takes a library for one of its plug-ins. */
    constexpr const char* moduleEntryPoints[] = { "csoundModuleCreate", "csoundModuleInit", "csoundModuleInfo",
                                                  "csound_opcode_init", "csound_fgen_init" };

    std::vector<std::string> loadedLibraryPaths()
    {
        std::vector<std::string> paths;

        dl_iterate_phdr ([] (dl_phdr_info* info, size_t, void* data)
                         {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*> (data)->emplace_back (info->dlpi_name);

            return 0; },
                         &paths);

        return paths;
    }

    /** True when the library itself defines one of the entry points: dlsym also finds what a
        library's dependencies define, so the symbol's owner is compared with the library.
    */
    bool isCsoundModule (void* handle)
    {
        link_map* library = nullptr;

        if (dlinfo (handle, RTLD_DI_LINKMAP, &library) != 0)
            return false;

        for (const auto* name : moduleEntryPoints)
        {
            if (auto* symbol = dlsym (handle, name))
            {
                Dl_info info;
                link_map* owner = nullptr;

                if (dladdr1 (symbol, &info, reinterpret_cast<void**> (&owner), RTLD_DL_LINKMAP) != 0 && owner == library)
                    return true;
            }
        }

        return false;
    }
} // namespace

void CsoundModuleResidency::keepLoadedModulesResident()
{
    for (const auto& path : loadedLibraryPaths())
    {
        // RTLD_NOLOAD opens only what is loaded already: a library unloaded since it was listed stays so.
        auto* handle = dlopen (path.c_str(), RTLD_LAZY | RTLD_NOLOAD);

        if (handle == nullptr)
            continue;

        if (isCsoundModule (handle))
        {
            // Opened once more with RTLD_NODELETE, the library stays loaded after the last
            // dlclose; the handle itself is closed again, so repeated calls add no references.
            if (auto* resident = dlopen (path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
                dlclose (resident);
        }

        dlclose (handle);
    }
}
