# Debian's double-precision Csound 6 and its C++ wrappers (CsoundPerformanceThread).

find_path (CSOUND_INCLUDE_DIR csound.hpp PATH_SUFFIXES csound REQUIRED)
find_library (CSOUND_LIBRARY NAMES csound64 REQUIRED)
find_library (CSND_LIBRARY NAMES csnd6 REQUIRED)

add_library (veltrim_csound INTERFACE)
target_include_directories (veltrim_csound SYSTEM INTERFACE ${CSOUND_INCLUDE_DIR})
target_compile_definitions (veltrim_csound INTERFACE USE_DOUBLE=1)
target_link_libraries (veltrim_csound INTERFACE ${CSND_LIBRARY} ${CSOUND_LIBRARY})
