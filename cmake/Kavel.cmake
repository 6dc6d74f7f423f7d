# Helpers shared by every program family.

# kavel_gtest(NAME name SOURCES ... LIBS ...)
# A GoogleTest executable registered with CTest. Tests run with the offscreen
# platform and with settings and the suite folder pointed away from the user's home.
function(kavel_gtest)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
    if(NOT KAVEL_BUILD_TESTS)
        return()
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main kavel_testsupport)
    target_compile_definitions(${T_NAME} PRIVATE KAVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KAVEL45_TESTING=1"
        TIMEOUT 600)
endfunction()

# kavel_qtest(NAME name SOURCES ... LIBS ...)
# A Qt Test executable (window tests) registered with CTest.
function(kavel_qtest)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
    if(NOT KAVEL_BUILD_TESTS)
        return()
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test Qt6::Widgets kavel_testsupport)
    target_compile_definitions(${T_NAME} PRIVATE KAVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KAVEL45_TESTING=1"
        TIMEOUT 600)
endfunction()

# kavel_program(NAME exe DEST folder-inside-suite SOURCES ... LIBS ...)
# A suite program, installed into the suite folder under the name it is documented with.
function(kavel_program)
    cmake_parse_arguments(P "CONSOLE" "NAME;DEST" "SOURCES;LIBS" ${ARGN})
    add_executable(${P_NAME} ${P_SOURCES})
    target_link_libraries(${P_NAME} PRIVATE ${P_LIBS})
    if(NOT P_DEST)
        set(P_DEST ".")
    endif()
    install(TARGETS ${P_NAME} RUNTIME DESTINATION ${P_DEST})
endfunction()
