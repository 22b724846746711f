# Debian's double-precision Csound 6, its C++ wrappers (CsoundPerformanceThread) and the
# library it reads sound files with.

find_path (CSOUND_INCLUDE_DIR csound.hpp PATH_SUFFIXES csound REQUIRED)
find_library (CSOUND_LIBRARY NAMES csound64 REQUIRED)
find_library (CSND_LIBRARY NAMES csnd6 REQUIRED)

add_library (veltrim_csound INTERFACE)
target_include_directories (veltrim_csound SYSTEM INTERFACE ${CSOUND_INCLUDE_DIR})
target_compile_definitions (veltrim_csound INTERFACE USE_DOUBLE=1)
# libsndfile, through which Csound reads sound files: a file it opens is one Csound can load.
pkg_check_modules (VELTRIM_SNDFILE REQUIRED IMPORTED_TARGET sndfile)

target_link_libraries (veltrim_csound INTERFACE ${CSND_LIBRARY} ${CSOUND_LIBRARY} PkgConfig::VELTRIM_SNDFILE)
