# veltrim_add_library (NAME DIRS dir... [LINKS target...])
# A static library of every .cpp directly inside the given folders, so that a
# new class file needs no change to the build.

set (VELTRIM_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-deprecated-declarations)

function (veltrim_add_library name)
    cmake_parse_arguments (ARG "" "" "DIRS;LINKS" ${ARGN})
    set (sources "")
    foreach (dir IN LISTS ARG_DIRS)
        if (NOT IS_DIRECTORY "${dir}")
            message (FATAL_ERROR "${name}: the folder ${dir} does not exist")
        endif()
        file (GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
        list (APPEND sources ${found})
    endforeach()
    if (NOT sources)
        message (FATAL_ERROR "${name}: no .cpp files in ${ARG_DIRS}")
    endif()
    add_library (${name} STATIC ${sources})
    target_include_directories (${name} PUBLIC ${PROJECT_SOURCE_DIR}/source)
    target_compile_options (${name} PRIVATE ${VELTRIM_WARNINGS})
    target_link_libraries (${name} PUBLIC veltrim_juce_for_program ${ARG_LINKS})
endfunction()

# veltrim_add_test_binary (NAME DIR [LINKS target...] [PROPERTIES prop value...])
# One GoogleTest binary of every .cpp in the folder plus the shared test main; PROPERTIES are
# added to every test it holds. Each test runs on an X display of its own.
function (veltrim_add_test_binary name dir)
    cmake_parse_arguments (ARG "" "" "LINKS;PROPERTIES" ${ARGN})
    file (GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if (NOT sources)
        return()
    endif()
    add_executable (${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/common/TestMain.cpp)
    target_include_directories (${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options (${name} PRIVATE ${VELTRIM_WARNINGS})
    target_compile_definitions (${name} PRIVATE
        VELTRIM_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        VELTRIM_HOST_PATH="$<TARGET_FILE:veltrim-host>")
    target_link_libraries (${name} PRIVATE ${ARG_LINKS} GTest::gtest X11)
    add_dependencies (${name} veltrim-host)
    # Each test process gets an X display of its own (tests/common/with-own-display), so that no
    # test's window takes the keyboard focus from another test's.
    set_target_properties (${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/common/with-own-display)
    gtest_discover_tests (${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${ARG_PROPERTIES})
endfunction()
