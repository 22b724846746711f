# Fails when the engine library uses interface code: a JUCE component, window, menu or look and
# feel, or one of the project's own message-box, menu, colour or font helpers. JUCE's audio
# processor module pulls the GUI modules' headers in, so the headers cannot tell; the symbols
# that the engine's objects define and reference can.
#
# cmake -DNM=<nm> -DARCHIVE=<libveltrim_engine.a> -P CheckEngineIsGuiFree.cmake

if (NOT DEFINED NM OR NOT DEFINED ARCHIVE)
    message (FATAL_ERROR "CheckEngineIsGuiFree.cmake needs -DNM=<nm> -DARCHIVE=<library>")
endif()

if (NOT EXISTS "${ARCHIVE}")
    message (FATAL_ERROR "The engine library ${ARCHIVE} does not exist")
endif()

execute_process (COMMAND "${NM}" -C "${ARCHIVE}"
                 OUTPUT_VARIABLE symbols
                 ERROR_VARIABLE errors
                 RESULT_VARIABLE result)

if (NOT result EQUAL 0)
    message (FATAL_ERROR "${NM} failed on ${ARCHIVE}: ${errors}")
endif()

set (forbidden
    "juce::Component::"
    "juce::ComponentPeer"
    "juce::AudioProcessorEditor::"
    "juce::AlertWindow"
    "juce::PopupMenu"
    "juce::LookAndFeel"
    "juce::Desktop::"
    "juce::TopLevelWindow"
    "juce::DocumentWindow"
    "juce::Button::"
    "juce::Slider::"
    "juce::Label::"
    "juce::FileChooser"
    "juce::MessageBoxOptions"
    "setModalBoxHook"
    "showModalBox"
    "showAlert"
    "fillMenuWithFiles"
    "get(Dark|Deep)BackgroundColour"
    "get(Surface|MidGrey|FaintOutline)Colour"
    "getOutlineThickness"
    "get(WidgetText|Heading|Readout|SmallPlain)Font")

string (REPLACE ";" "\\;" symbols "${symbols}")
string (REPLACE "\n" ";" lines "${symbols}")

set (offending "")
foreach (line IN LISTS lines)
    foreach (pattern IN LISTS forbidden)
        if (line MATCHES "${pattern}")
            list (APPEND offending "${line}")
            break()
        endif()
    endforeach()
endforeach()

if (offending)
    list (REMOVE_DUPLICATES offending)
    list (LENGTH offending count)
    string (REPLACE ";" "\n  " shown "${offending}")
    message (FATAL_ERROR "The engine library uses interface code (${count} symbols):\n  ${shown}")
endif()

message (STATUS "The engine library uses no interface code")
