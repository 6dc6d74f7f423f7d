# Helpers shared by every program family.

# kavel_test(NAME name KIND gtest|qtest SOURCES ... LIBS ...)
# A test executable registered with CTest: GoogleTest for logic, Qt Test for windows. Tests
# run with the offscreen platform and with settings and the suite folder pointed away from the
# user's home.
function(kavel_test)
    cmake_parse_arguments(T "" "NAME;KIND" "SOURCES;LIBS" ${ARGN})
    if(NOT KAVEL_BUILD_TESTS)
        return()
    endif()
    if(T_KIND STREQUAL "gtest")
        set(framework GTest::gtest GTest::gtest_main)
    elseif(T_KIND STREQUAL "qtest")
        set(framework Qt6::Test Qt6::Widgets)
    else()
        message(FATAL_ERROR "kavel_test(${T_NAME}): KIND must be gtest or qtest")
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ${framework} kavel_testsupport)
    target_compile_definitions(${T_NAME} PRIVATE KAVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KAVEL45_TESTING=1"
        TIMEOUT 600)
endfunction()

# kavel_gtest(NAME name SOURCES ... LIBS ...): a GoogleTest program (logic).
function(kavel_gtest)
    kavel_test(KIND gtest ${ARGN})
endfunction()

# kavel_qtest(NAME name SOURCES ... LIBS ...): a Qt Test program (windows).
function(kavel_qtest)
    kavel_test(KIND qtest ${ARGN})
endfunction()

# What each program's version data calls it (FileDescription); a program not named here is
# described by its own name.
set(KAVEL_PROGRAM_DESCRIPTIONS
    "KAVEL45=KAVEL suite shell" "Ostrel=Crop Management Data" "Penvik=Graphical Display"
    "Druma=Soil Data" "Fentro=Experimental Data" "Skyrel=Weather Data"
    "Lomeda=Seasonal Analysis" "Zidador=Rotational Analysis" "Castiv=Sensitivity Analysis"
    "Rovanta045=Crop model" "Kelmar=Sunflower model" "Munteo=Debug console"
    "Selvak=Update utility")
# The fourth part of every program's file version.
set(KAVEL_BUILD_NUMBER 2)

# kavel_program(NAME exe DEST folder-inside-suite [DESCRIPTION text] SOURCES ... LIBS ...)
# A suite program, installed into the suite folder under the name it is documented with. It
# carries the suite's version data block (tool_common/core/version_block_format.h), which the
# shell's file-version window and program list read back from the file.
function(kavel_program)
    cmake_parse_arguments(P "CONSOLE" "NAME;DEST;DESCRIPTION" "SOURCES;LIBS" ${ARGN})
    if(NOT P_DESCRIPTION)
        set(P_DESCRIPTION ${P_NAME})
        foreach(entry ${KAVEL_PROGRAM_DESCRIPTIONS})
            if(entry MATCHES "^${P_NAME}=(.*)$")
                set(P_DESCRIPTION "${CMAKE_MATCH_1}")
            endif()
        endforeach()
    endif()
    set(KAVEL_VB_NAME ${P_NAME})
    set(KAVEL_VB_DESCRIPTION ${P_DESCRIPTION})
    set(KAVEL_VB_BUILD ${KAVEL_BUILD_NUMBER})
    set(block ${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}_version_block.cpp)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/version_block.cpp.in ${block} @ONLY)
    add_executable(${P_NAME} ${P_SOURCES} ${block})
    target_include_directories(${P_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${P_NAME} PRIVATE ${P_LIBS})
    if(NOT P_DEST)
        set(P_DEST ".")
    endif()
    install(TARGETS ${P_NAME} RUNTIME DESTINATION ${P_DEST})
endfunction()
