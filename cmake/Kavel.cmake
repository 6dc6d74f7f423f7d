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
