# Writes the opcode reference list that the code editor's help line reads: the opcodes and
# statements of the installed Csound manual with their purpose and synopsis, and the opcodes that
# only the installed Csound knows (`csound -z1`). Run with
#   cmake -DGENERATOR=<veltrim-make-opcode-reference> -DMANUAL=<manual html folder>
#         -DCSOUND=<csound> -DOUTPUT=<file> -P MakeOpcodeReference.cmake
# The line format is described in MakeOpcodeReference.cpp.

foreach (variable GENERATOR MANUAL CSOUND OUTPUT)
    if (NOT ${variable})
        message (FATAL_ERROR "MakeOpcodeReference.cmake needs -DGENERATOR, -DMANUAL, -DCSOUND and -DOUTPUT")
    endif()
endforeach()

# Csound prints the list on its message stream and ends with a non-zero status after it, so the
# status says nothing; the generator checks what it reads.
execute_process (COMMAND ${CSOUND} -z1
                 OUTPUT_FILE ${OUTPUT}.listing
                 ERROR_FILE ${OUTPUT}.listing-messages
                 TIMEOUT 120)
file (READ ${OUTPUT}.listing-messages messages)
file (APPEND ${OUTPUT}.listing "${messages}")

execute_process (COMMAND ${GENERATOR} ${MANUAL} ${OUTPUT}.listing ${OUTPUT}
                 RESULT_VARIABLE status
                 OUTPUT_VARIABLE report
                 ERROR_VARIABLE problem)
file (REMOVE ${OUTPUT}.listing ${OUTPUT}.listing-messages)

if (NOT status EQUAL 0)
    message (FATAL_ERROR "Could not build the opcode reference: ${problem}")
endif()

string (STRIP "${report}" report)
message (STATUS "${report}")
