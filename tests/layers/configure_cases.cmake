# Configures tree/ once per case with the link the case plants (PLANT=<case>) and compares the
# outcome: a case with an expected line must fail configuring and print it; one without must
# configure. Run with -DKAVEL_ROOT, -DTREE, -DWORK and -DGENERATOR.
set(cases
    # Test programs may link another family; the shared windows are the families' to link.
    "clean="
    "ui_links_other_core=kavel_sequence_ui: kavel_seasonal_core <- kavel_sequence_ui"
    "program_links_other_ui=Sequence: kavel_seasonal_ui <- Sequence"
    "program_reaches_other_core=Sequence: kavel_seasonal_core <- kavel_sequence_ui <- Sequence"
    "core_links_other_core=kavel_sequence_core: kavel_seasonal_core <- kavel_sequence_core"
    "shared_windows_link_family=kavel_analysis_ui: kavel_seasonal_ui <- kavel_analysis_ui")
set(faults "")
foreach(entry ${cases})
    string(FIND "${entry}" "=" at)
    string(SUBSTRING "${entry}" 0 ${at} name)
    math(EXPR after "${at} + 1")
    string(SUBSTRING "${entry}" ${after} -1 expected)
    file(REMOVE_RECURSE ${WORK}/${name})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${TREE} -B ${WORK}/${name} -G ${GENERATOR}
                            -DKAVEL_ROOT=${KAVEL_ROOT} -DPLANT=${name}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    # The message is wrapped and indented; compare its words.
    string(REGEX REPLACE "[ \t\r\n]+" " " said "${err}")
    if(expected STREQUAL "")
        if(NOT rc EQUAL 0)
            list(APPEND faults "${name}: configuring failed:\n${err}")
        endif()
    elseif(rc EQUAL 0)
        list(APPEND faults "${name}: configuring passed, expected \"${expected}\"")
    else()
        string(FIND "${said}" "${expected}" found)
        if(found EQUAL -1)
            list(APPEND faults "${name}: expected \"${expected}\" in:\n${err}")
        endif()
    endif()
endforeach()
if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "${text}")
endif()
