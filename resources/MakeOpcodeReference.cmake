# Writes the opcode reference list that the code editor's help line reads, from the opcodes the
# installed Csound knows (`csound -z1`). Run with `cmake -DCSOUND=<csound> -DOUTPUT=<file> -P`.
#
# One line per opcode name, ended by CR LF, four fields in double quotes separated by ";":
#   "name";"section:subsection";"description";"syntax"
# The syntax field lists every form Csound registers as "outputs name inputs", in Csound's own
# type letters (a audio, k control, i init, S string, f spectral, [] array, o/p/j optional ...).

if (NOT CSOUND OR NOT OUTPUT)
    message (FATAL_ERROR "MakeOpcodeReference.cmake needs -DCSOUND=<csound program> and -DOUTPUT=<file>")
endif()

# Csound prints the list on its message stream and ends with a non-zero status after it, so the
# status says nothing; the number of opcodes read decides.
execute_process (COMMAND ${CSOUND} -z1
                 OUTPUT_VARIABLE listing
                 ERROR_VARIABLE errors
                 RESULT_VARIABLE status
                 TIMEOUT 120)
string (APPEND listing "\n${errors}")
string (REPLACE ";" "," listing "${listing}")
string (REPLACE "\r" "" listing "${listing}")
string (REPLACE "\n" ";" lines "${listing}")

set (names "")
foreach (line IN LISTS lines)
    if (line MATCHES "^([A-Za-z_][A-Za-z0-9_]*) +([^ ]+) +([^ ]+)$")
        set (name "${CMAKE_MATCH_1}")
        set (outputs "${CMAKE_MATCH_2}")
        set (inputs "${CMAKE_MATCH_3}")
        string (REPLACE "(null)" "" outputs "${outputs}")
        string (REPLACE "(null)" "" inputs "${inputs}")

        set (form "${name}")
        if (outputs)
            set (form "${outputs} ${form}")
        endif()
        if (inputs)
            set (form "${form} ${inputs}")
        endif()

        if (NOT DEFINED forms_${name})
            list (APPEND names "${name}")
            set (forms_${name} "${form}")
            set (firstOutputs_${name} "${outputs}")
            set (count_${name} 1)
        else()
            # Csound registers some forms twice; list each once.
            string (FIND " | ${forms_${name}} | " " | ${form} | " seen)
            if (seen EQUAL -1)
                string (APPEND forms_${name} " | ${form}")
                math (EXPR count_${name} "${count_${name}} + 1")
            endif()
        endif()
    endif()
endforeach()

list (LENGTH names opcodeCount)
if (opcodeCount LESS 200)
    message (FATAL_ERROR "Could not build the opcode reference: `${CSOUND} -z1` listed ${opcodeCount} opcodes "
                         "(status ${status}). Check that Csound 6 and its opcode plug-ins are installed.")
endif()

set (text "")
foreach (name IN LISTS names)
    set (outputs "${firstOutputs_${name}}")
    if (outputs STREQUAL "")
        set (category "Opcodes:No output")
    elseif (outputs MATCHES "\\[\\]")
        set (category "Opcodes:Array output")
    elseif (outputs MATCHES "^a+$")
        set (category "Opcodes:Audio-rate output")
    elseif (outputs MATCHES "^k+$")
        set (category "Opcodes:Control-rate output")
    elseif (outputs MATCHES "^i+$")
        set (category "Opcodes:Init-time output")
    elseif (outputs MATCHES "^S+$")
        set (category "Opcodes:String output")
    elseif (outputs MATCHES "^f+$")
        set (category "Opcodes:Spectral output")
    else()
        set (category "Opcodes:Mixed outputs")
    endif()

    if (count_${name} EQUAL 1)
        set (description "Csound opcode, 1 form")
    else()
        set (description "Csound opcode, ${count_${name}} forms")
    endif()

    string (APPEND text "\"${name}\";\"${category}\";\"${description}\";\"${forms_${name}}\"\r\n")
endforeach()

file (WRITE "${OUTPUT}.tmp" "${text}")
file (RENAME "${OUTPUT}.tmp" "${OUTPUT}")
message (STATUS "Opcode reference: ${opcodeCount} opcodes")
