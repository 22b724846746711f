# JUCE is compiled once per configuration, each time into one static library:
#   veltrim_juce         the application's: JUCE_STANDALONE_APPLICATION=1, the web browser, VST3
#                        hosting (the plug-in tests load exported plug-ins with it);
#   veltrim_juce_plugin  the plug-ins': JUCE_STANDALONE_APPLICATION=0, no web browser, compiled
#                        for hidden visibility; both plug-in templates share it.
# The project's own libraries are compiled once for both. They link veltrim_juce_config, the
# module include paths and the defines both configurations share; the defines that differ appear
# in no JUCE header the libraries use (JUCE_STANDALONE_APPLICATION in no header at all,
# JUCE_WEB_BROWSER only around the web browser, which only the code editor uses, and
# JUCE_PLUGINHOST_VST3 only around the VST3 hosting classes). Which archive a program gets is
# chosen where it is linked: a target with the property VELTRIM_JUCE_PLUGIN set gets the
# plug-in archive, every other program the application's.

# veltrim_patch_module (MODULE FILE WHY OLD NEW [OLD NEW ...])
# Compiles a JUCE module from a copy in the build folder in which one file (FILE, relative to the
# module's folder) has each OLD text replaced by its NEW text; WHY goes into the configure log.
# When the file lacks one of the OLD texts (another JUCE), the module is compiled as it is.
# The pairs are read one argument at a time, because source texts hold semicolons.
function (veltrim_patch_module module relativeFile why)
    get_target_property (modulesFolder ${module} INTERFACE_JUCE_MODULE_PATH)
    set (original ${modulesFolder}/${module})
    set (copy ${CMAKE_BINARY_DIR}/juce-patched/${module})
    get_filename_component (fileName ${relativeFile} NAME)

    file (READ ${original}/${relativeFile} text)
    math (EXPR last "${ARGC} - 1")
    foreach (oldIndex RANGE 3 ${last} 2)
        math (EXPR newIndex "${oldIndex} + 1")
        string (FIND "${text}" "${ARGV${oldIndex}}" found)
        if (found EQUAL -1)
            return()
        endif()
        string (REPLACE "${ARGV${oldIndex}}" "${ARGV${newIndex}}" text "${text}")
    endforeach()

    # Copy and write only what changed, so that a new configure does not recompile the module.
    file (COPY ${original}/ DESTINATION ${copy} PATTERN ${fileName} EXCLUDE)
    file (WRITE ${copy}/${relativeFile}.new "${text}")
    file (COPY_FILE ${copy}/${relativeFile}.new ${copy}/${relativeFile} ONLY_IF_DIFFERENT)
    file (REMOVE ${copy}/${relativeFile}.new)

    get_target_property (sources ${module} INTERFACE_SOURCES)
    list (TRANSFORM sources REPLACE "^${original}/" "${copy}/")
    set_property (TARGET ${module} PROPERTY INTERFACE_SOURCES ${sources})
    message (STATUS "Compiling ${module} from ${copy}: ${why}")
endfunction()

# JUCE 7.0.5's Linux web browser, compiled from a copy of juce_gui_extra in the build folder with
# two changes. Both archives compile the module from the copy; a JUCE whose browser code differs
# is compiled as it is.
#
# Its thread polls its pipes with a zero timeout in a loop, so every open web browser keeps one
# core busy until it is deleted; the copy's poll waits up to 50 ms instead. The thread-control pipe
# is one of the polled descriptors, so deleting the browser still wakes the thread at once.
#
# Its thread hands each message of the WebKit helper (a page about to load, a page loaded) to the
# message thread and waits for it without end; deleting the browser, on the message thread, waits
# for that thread without end. A window closed while its page loads (the program closed soon
# after opening an information window or the help) hung the program for good. In the copy the
# thread stops waiting once it is asked to exit, and a handed-on message whose browser has gone
# is dropped (both the deleting and the dropping happen on the message thread).
function (veltrim_use_patched_web_browser pollWaitMs)
    veltrim_patch_module (juce_gui_extra native/juce_linux_X11_WebBrowserComponent.cpp
        "its web browser thread waits in poll and lets a deleted browser go"
        "result = poll (&pfds.front(), static_cast<nfds_t> (pfds.size()), 0);"
        "result = poll (&pfds.front(), static_cast<nfds_t> (pfds.size()), ${pollWaitMs});"
        "        // wait until the command has executed on the message thread
        // this ensures that Pimpl can never be deleted while the
        // message has not been executed yet
        threadBlocker.wait (-1);"
        "        // wait until the command has executed on the message thread, or until the
        // browser is being deleted: the message then finds its Pimpl gone and does nothing
        while (! threadBlocker.wait (20) && ! threadShouldExit())
        {
        }"
        "    ~Pimpl() override
    {
        quit();
    }"
        "    ~Pimpl() override
    {
        quit();
        *alive = false;
    }"
        "            : owner (pimpl), cmdToSend (cmdToUse), paramsToSend (params)
        {}

        void messageCallback() override
        {
            owner->handleCommandOnMessageThread (cmdToSend, paramsToSend);
        }

        Pimpl* owner = nullptr;"
        "            : owner (pimpl), ownerAlive (pimpl->alive), cmdToSend (cmdToUse), paramsToSend (params)
        {}

        void messageCallback() override
        {
            if (*ownerAlive)
                owner->handleCommandOnMessageThread (cmdToSend, paramsToSend);
        }

        Pimpl* owner = nullptr;
        std::shared_ptr<bool> ownerAlive;"
        "    WaitableEvent threadBlocker;"
        "    WaitableEvent threadBlocker;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);")
endfunction()

option (VELTRIM_PATCH_JUCE_WEB_BROWSER "Compile JUCE's Linux web browser with a waiting poll (off only to measure the difference)" ON)
if (VELTRIM_PATCH_JUCE_WEB_BROWSER)
    veltrim_use_patched_web_browser (50)
else()
    veltrim_use_patched_web_browser (0)
endif()
include (${CMAKE_CURRENT_LIST_DIR}/VeltrimJuceIdleRepaint.cmake)
include (${CMAKE_CURRENT_LIST_DIR}/VeltrimJuceGifLoader.cmake)

set (VELTRIM_JUCE_MODULES
    juce_core
    juce_events
    juce_data_structures
    juce_graphics
    juce_gui_basics
    juce_gui_extra
    juce_audio_basics
    juce_audio_devices
    juce_audio_formats
    juce_audio_processors
    juce_audio_utils)

pkg_check_modules (VELTRIM_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg zlib libpng libjpeg)

#===================================================================================================
# The module include paths and the defines both configurations share, without the modules'
# sources: what the project's libraries compile against.
add_library (veltrim_juce_config INTERFACE)

target_compile_definitions (veltrim_juce_config
    INTERFACE
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_USE_CURL=0
        JUCE_JACK=1
        JUCE_ALSA=1
        JUCE_MODAL_LOOPS_PERMITTED=1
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

foreach (module IN LISTS VELTRIM_JUCE_MODULES)
    target_include_directories (veltrim_juce_config
        INTERFACE $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions (veltrim_juce_config
        INTERFACE $<TARGET_PROPERTY:${module},INTERFACE_COMPILE_DEFINITIONS>)
endforeach()

target_link_libraries (veltrim_juce_config INTERFACE juce::juce_recommended_config_flags juce::juce_recommended_lto_flags)

#===================================================================================================
# veltrim_add_juce_archive (NAME DEFINITIONS define... [LINKS target...])
# One static library of the JUCE modules, compiled with the shared defines and the given ones.
function (veltrim_add_juce_archive name)
    cmake_parse_arguments (ARG "" "" "DEFINITIONS;LINKS" ${ARGN})
    add_library (${name} STATIC)
    list (TRANSFORM VELTRIM_JUCE_MODULES PREPEND juce:: OUTPUT_VARIABLE modules)
    target_link_libraries (${name}
        PRIVATE ${modules} ${ARG_LINKS}
        PUBLIC veltrim_juce_config PkgConfig::VELTRIM_CODECS)
    target_compile_definitions (${name} PUBLIC ${ARG_DEFINITIONS})
    # JUCE's own code is not ours to warn about.
    target_compile_options (${name} PRIVATE -w)
endfunction()

veltrim_add_juce_archive (veltrim_juce
    DEFINITIONS JUCE_STANDALONE_APPLICATION=1 JUCE_WEB_BROWSER=1 JUCE_PLUGINHOST_VST3=1
    LINKS juce::pkgconfig_JUCE_BROWSER_LINUX_DEPS)

veltrim_add_juce_archive (veltrim_juce_plugin
    DEFINITIONS JUCE_STANDALONE_APPLICATION=0 JUCE_WEB_BROWSER=0)
set_target_properties (veltrim_juce_plugin PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

# What the project's libraries link: the shared configuration to compile against, and at link
# time the archive of the program they end up in.
add_library (veltrim_juce_for_program INTERFACE)
target_link_libraries (veltrim_juce_for_program
    INTERFACE
        veltrim_juce_config
        $<LINK_ONLY:$<IF:$<BOOL:$<TARGET_PROPERTY:VELTRIM_JUCE_PLUGIN>>,veltrim_juce_plugin,veltrim_juce>>)
