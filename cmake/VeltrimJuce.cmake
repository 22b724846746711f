# JUCE is compiled once, into one static library, with the project's defines;
# every other library and program links it and sees the same configuration.

# JUCE 7.0.5's Linux web browser thread polls its pipes with a zero timeout in a loop, so every
# open web browser keeps one core busy until it is deleted. juce_gui_extra is compiled from a copy
# in the build folder whose poll waits up to 50 ms instead. The thread-control pipe is one of the
# polled descriptors, so deleting the browser still wakes the thread at once. A JUCE whose browser
# no longer has that loop is compiled as it is.
function (veltrim_use_patched_web_browser)
    get_target_property (modulesFolder juce_gui_extra INTERFACE_JUCE_MODULE_PATH)
    set (original ${modulesFolder}/juce_gui_extra)
    set (copy ${CMAKE_BINARY_DIR}/juce-patched/juce_gui_extra)
    set (browser native/juce_linux_X11_WebBrowserComponent.cpp)

    file (READ ${original}/${browser} text)
    set (busyPoll "result = poll (&pfds.front(), static_cast<nfds_t> (pfds.size()), 0);")
    string (FIND "${text}" "${busyPoll}" found)
    if (found EQUAL -1)
        return()
    endif()
    string (REPLACE "${busyPoll}" "result = poll (&pfds.front(), static_cast<nfds_t> (pfds.size()), 50);" text "${text}")

    # Copy and write only what changed, so that a new configure does not recompile the module.
    file (COPY ${original}/ DESTINATION ${copy} PATTERN juce_linux_X11_WebBrowserComponent.cpp EXCLUDE)
    file (WRITE ${copy}/${browser}.new "${text}")
    file (COPY_FILE ${copy}/${browser}.new ${copy}/${browser} ONLY_IF_DIFFERENT)
    file (REMOVE ${copy}/${browser}.new)

    get_target_property (sources juce_gui_extra INTERFACE_SOURCES)
    list (TRANSFORM sources REPLACE "^${original}/" "${copy}/")
    set_property (TARGET juce_gui_extra PROPERTY INTERFACE_SOURCES ${sources})
    message (STATUS "Compiling juce_gui_extra from ${copy}: its web browser thread waits in poll")
endfunction()

option (VELTRIM_PATCH_JUCE_WEB_BROWSER "Compile JUCE's Linux web browser with a waiting poll (off only to measure the difference)" ON)
if (VELTRIM_PATCH_JUCE_WEB_BROWSER)
    veltrim_use_patched_web_browser()
endif()

add_library (veltrim_juce STATIC)

target_link_libraries (veltrim_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_audio_basics
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_audio_processors
        juce::juce_audio_utils
        juce::pkgconfig_JUCE_BROWSER_LINUX_DEPS
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_lto_flags)

target_compile_definitions (veltrim_juce
    PUBLIC
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_USE_CURL=0
        JUCE_JACK=1
        JUCE_ALSA=1
        JUCE_WEB_BROWSER=1
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_STANDALONE_APPLICATION=1
        JUCE_REPORT_APP_USAGE=0
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=1
        JUCE_INCLUDE_FLAC_CODE=0
        JUCE_INCLUDE_OGGVORBIS_CODE=0
        JUCE_INCLUDE_ZLIB_CODE=0
        JUCE_INCLUDE_PNGLIB_CODE=0
        JUCE_INCLUDE_JPEGLIB_CODE=0
        JUCE_APPLICATION_NAME_STRING="veltrim"
        JUCE_APPLICATION_VERSION_STRING="0.0")

# Consumers need the module include paths and the module-availability defines
# without compiling the module sources a second time.
target_include_directories (veltrim_juce
    INTERFACE $<TARGET_PROPERTY:veltrim_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions (veltrim_juce
    INTERFACE $<TARGET_PROPERTY:veltrim_juce,COMPILE_DEFINITIONS>)

pkg_check_modules (VELTRIM_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg zlib libpng libjpeg)
target_link_libraries (veltrim_juce PUBLIC PkgConfig::VELTRIM_CODECS)

# JUCE's own code is not ours to warn about.
target_compile_options (veltrim_juce PRIVATE -w)
