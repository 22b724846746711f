# Fails when a plug-in binary exports more than its VST3 entry points: two plug-ins loaded into
# one host process would otherwise bind each other's symbols.
#
# cmake -DNM=<nm> -DPLUGINS=<a.so|b.so...> -P CheckPluginExports.cmake

cmake_policy (SET CMP0057 NEW)

if (NOT DEFINED NM OR NOT DEFINED PLUGINS)
    message (FATAL_ERROR "CheckPluginExports.cmake needs -DNM=<nm> -DPLUGINS=<plugin|plugin...>")
endif()

set (allowed GetPluginFactory ModuleEntry ModuleExit)
string (REPLACE "|" ";" PLUGINS "${PLUGINS}")

foreach (plugin IN LISTS PLUGINS)
    if (NOT EXISTS "${plugin}")
        message (FATAL_ERROR "The plug-in ${plugin} does not exist")
    endif()

    execute_process (COMMAND "${NM}" -D --defined-only --format=posix "${plugin}"
                     OUTPUT_VARIABLE symbols
                     ERROR_VARIABLE errors
                     RESULT_VARIABLE result)

    if (NOT result EQUAL 0)
        message (FATAL_ERROR "${NM} failed on ${plugin}: ${errors}")
    endif()

    string (REPLACE "\n" ";" lines "${symbols}")
    set (found "")
    set (extra "")

    foreach (line IN LISTS lines)
        # "name type value size": the name is the first field.
        if (line MATCHES "^([^ ]+) ")
            set (name "${CMAKE_MATCH_1}")
            if (name IN_LIST allowed)
                list (APPEND found "${name}")
            else()
                list (APPEND extra "${name}")
            endif()
        endif()
    endforeach()

    if (extra)
        list (LENGTH extra count)
        list (SUBLIST extra 0 20 shown)
        string (REPLACE ";" "\n  " shown "${shown}")
        message (FATAL_ERROR "${plugin} exports ${count} symbols besides its entry points:\n  ${shown}")
    endif()

    foreach (name IN LISTS allowed)
        if (NOT name IN_LIST found)
            message (FATAL_ERROR "${plugin} does not export its entry point ${name}")
        endif()
    endforeach()

    message (STATUS "${plugin} exports only its VST3 entry points")
endforeach()
