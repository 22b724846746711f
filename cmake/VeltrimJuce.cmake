# JUCE is compiled once, into one static library, with the project's defines;
# every other library and program links it and sees the same configuration.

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
