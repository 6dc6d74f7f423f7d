# Helpers shared by every program family.

# kavel_test(NAME name KIND gtest|qtest SOURCES ... LIBS ... [ARGS ...])
# A test executable registered with CTest: GoogleTest for logic, Qt Test for windows. Tests
# run with the offscreen platform and with settings and the suite folder pointed away from the
# user's home. A family builds a handful of test programs, each from many files: one per core
# library, one per group of windows (each of its files ends with KAVEL_QTEST_MAIN(TestClass),
# see platform/testsupport/qtest_main.h), since every program is a costly link.
function(kavel_test)
    cmake_parse_arguments(T "" "NAME;KIND" "SOURCES;LIBS;ARGS" ${ARGN})
    if(NOT KAVEL_BUILD_TESTS)
        return()
    endif()
    if(T_KIND STREQUAL "gtest")
        set(framework GTest::gtest GTest::gtest_main)
    elseif(T_KIND STREQUAL "qtest")
        set(framework kavel_qtest_main Qt6::Test Qt6::Widgets)
    else()
        message(FATAL_ERROR "kavel_test(${T_NAME}): KIND must be gtest or qtest")
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ${framework} kavel_testsupport)
    target_compile_definitions(${T_NAME} PRIVATE KAVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # A unity build includes each test file into a batch file, and GCC then takes a fixture that
    # uses a type of the file's anonymous namespace for a class declared in a header.
    if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${T_NAME} PRIVATE -Wno-subobject-linkage)
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
    # A parallel run that has no times of an earlier run (a fresh clone) starts the costliest
    # tests first, so that none of the long ones is left running alone at the end: a program of
    # more files runs longer, a window test longer than a logic test of as many.
    list(LENGTH T_SOURCES cost)
    if(T_KIND STREQUAL "qtest")
        math(EXPR cost "${cost} * 2")
    endif()
    set_tests_properties(${T_NAME} PROPERTIES COST ${cost})
    kavel_test_temporary_folder(${T_NAME} folder)
    # No sound server: the windows a test opens play no sounds on a developer's desktop. What
    # Qt keeps for the user (the file dialogs' history and places in QtProject.conf) goes to the
    # test's folder, not into the user's home.
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;KAVEL45_TESTING=1;TMPDIR=${folder};PULSE_SERVER=unix:${folder}/no-sound-server;XDG_CONFIG_HOME=${folder}/config;XDG_DATA_HOME=${folder}/data;XDG_CACHE_HOME=${folder}/cache"
        TIMEOUT 600)
endfunction()

# kavel_test_temporary_folder(test out): a temporary folder of the test's own under the build
# tree, made before it runs and removed after it (ctest fixtures), so that what a test program
# leaves in its temporary folder (lock files, sockets, folders of a program it starts) never
# stays in the system's. The caller sets TMPDIR=<out> in the test's environment. The path is
# kept short: local sockets live there, and their paths are limited to about 100 bytes.
function(kavel_test_temporary_folder test out)
    set(folder "${PROJECT_BINARY_DIR}/tmp/${test}")
    add_test(NAME ${test}.tmp_make COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}")
    add_test(NAME ${test}.tmp_remove COMMAND ${CMAKE_COMMAND} -E rm -rf "${folder}")
    set_tests_properties(${test}.tmp_make PROPERTIES FIXTURES_SETUP ${test}.tmp)
    set_tests_properties(${test}.tmp_remove PROPERTIES FIXTURES_CLEANUP ${test}.tmp)
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED ${test}.tmp)
    set(${out} "${folder}" PARENT_SCOPE)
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
    # The road tests wait for every program before they install the suite.
    set_property(GLOBAL APPEND PROPERTY KAVEL_PROGRAMS ${P_NAME})
endfunction()

# Precompiled headers shared by every library and program that has none of its own. A handful
# of host targets compile the common headers once; each other target reuses the host that fits
# what it links (GoogleTest, widgets, or Qt Core only), so the flags the compiler checks
# agree. A target whose flags differ anyway still builds: GCC then reads the headers as text.
set(KAVEL_PCH_CORE_HEADERS
    <algorithm> <cmath> <functional> <map> <memory> <optional> <string> <vector>
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
    <QRegularExpression> <QSettings> <QString> <QStringList> <QTemporaryDir> <QTextStream>
    <QVariant>)

# What target compiles against: the targets and libraries whose usage requirements reach it,
# its own links and, through them, every interface link (a private link of a static library
# reaches its consumers only as a $<LINK_ONLY:...> entry, which carries no include folders).
function(_kavel_link_closure target out)
    set(seen "")
    get_target_property(queue ${target} LINK_LIBRARIES)
    if(NOT queue)
        set(queue "")
    endif()
    while(queue)
        list(POP_FRONT queue t)
        if(t MATCHES "^\\$<" OR t IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${t})
        if(TARGET ${t})
            get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
            if(libs)
                list(APPEND queue ${libs})
            endif()
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_kavel_directory_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        _kavel_directory_targets(${sub} sub_targets)
        list(APPEND targets ${sub_targets})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once, after every family was added. Every target reuses one of three shared headers
# (core, widgets, gtest) chosen by what it links; no target precompiles headers of its own, as each
# such header is a compile of Qt's headers that a cold build pays again.
function(kavel_share_precompiled_headers)
    # The fuzz build uses clang, which refuses a header precompiled with other macros.
    if(NOT KAVEL_SHARED_PCH OR KAVEL_FUZZ OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    set(stub ${CMAKE_BINARY_DIR}/kavel_pch_stub.cpp)
    file(WRITE ${stub} "// Compiles the shared precompiled headers.\n")
    add_library(kavel_pch_core STATIC ${stub})
    target_link_libraries(kavel_pch_core PRIVATE Qt6::Core)
    target_precompile_headers(kavel_pch_core PRIVATE ${KAVEL_PCH_CORE_HEADERS})
    add_library(kavel_pch_widgets STATIC ${stub})
    target_link_libraries(kavel_pch_widgets PRIVATE Qt6::Widgets)
    target_precompile_headers(kavel_pch_widgets PRIVATE ${KAVEL_PCH_CORE_HEADERS} <QtWidgets>)
    set(hosts kavel_pch_core kavel_pch_widgets)
    if(KAVEL_BUILD_TESTS)
        add_library(kavel_pch_gtest STATIC ${stub})
        target_link_libraries(kavel_pch_gtest PRIVATE Qt6::Core GTest::gtest)
        target_precompile_headers(kavel_pch_gtest PRIVATE ${KAVEL_PCH_CORE_HEADERS}
                                                          <gtest/gtest.h>)
        list(APPEND hosts kavel_pch_gtest)
    endif()
    # GCC 12 reports false -Wrestrict overlaps inside its own std::string at -O2, and false
    # -Wstringop-overflow, -Wstringop-overread and -Warray-bounds on strings made from literals,
    # once the string header comes through a precompiled header; each file compiled without it
    # gives none. Only the compiles that read these headers leave the warnings out, and with them
    # every target that reuses them (its flags must match the headers'); a build without the
    # shared headers (KAVEL_SHARED_PCH=OFF) still reports reads and writes out of bounds. The
    # include check, which copies a target's flags and checks syntax only, reports none of these
    # warnings in any case: they come from compiling the code.
    set(quiet "")
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        set(quiet -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
    endif()
    foreach(host ${hosts})
        target_compile_options(${host} PRIVATE ${quiet})
    endforeach()
    _kavel_directory_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(t ${targets})
        get_target_property(type ${t} TYPE)
        get_target_property(own ${t} PRECOMPILE_HEADERS)
        get_target_property(reused ${t} PRECOMPILE_HEADERS_REUSE_FROM)
        get_target_property(disabled ${t} DISABLE_PRECOMPILE_HEADERS)
        if(t IN_LIST hosts OR own OR reused OR disabled
           OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        _kavel_link_closure(${t} closure)
        set(host "")
        if("GTest::gtest" IN_LIST closure AND TARGET kavel_pch_gtest)
            set(host kavel_pch_gtest)
        elseif("Qt6::Widgets" IN_LIST closure)
            set(host kavel_pch_widgets)
        elseif("Qt6::Core" IN_LIST closure)
            set(host kavel_pch_core)
        endif()
        if(host)
            target_precompile_headers(${t} REUSE_FROM ${host})
            target_compile_options(${t} PRIVATE ${quiet})
        endif()
    endforeach()
endfunction()

# The libraries a target links itself, generator expressions of private links unwrapped.
function(_kavel_direct_links target out)
    set(links "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(type ${target} TYPE)
        if(property STREQUAL "LINK_LIBRARIES" AND type STREQUAL "INTERFACE_LIBRARY")
            continue()
        endif()
        get_target_property(libs ${target} ${property})
        foreach(l ${libs})
            if(l MATCHES "^\\$<LINK_ONLY:(.*)>$")
                set(l ${CMAKE_MATCH_1})
            endif()
            if(NOT l MATCHES "^\\$<" AND NOT l MATCHES "-NOTFOUND$")
                list(APPEND links ${l})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES links)
    set(${out} ${links} PARENT_SCOPE)
endfunction()

# Every library a target links, through private links of static libraries too (they reach the
# final link as $<LINK_ONLY:...>): `out` lists them, `out_via` the same entries as
# "library<-linked by<-...", so a refusal can say how a library got in.
function(_kavel_full_link_closure target out out_via)
    set(seen "")
    set(via "")
    set(queue "")
    _kavel_direct_links(${target} libs)
    foreach(l ${libs})
        list(APPEND queue "${l}|${target}")
    endforeach()
    while(queue)
        list(POP_FRONT queue item)
        string(REPLACE "|" ";" parts "${item}")
        list(GET parts 0 t)
        list(GET parts 1 path)
        if(t MATCHES "^\\$<LINK_ONLY:(.*)>$")
            set(t ${CMAKE_MATCH_1})
        endif()
        if(t MATCHES "^\\$<" OR t IN_LIST seen)
            continue()
        endif()
        if(TARGET ${t})
            get_target_property(aliased ${t} ALIASED_TARGET)
            if(aliased)
                set(t ${aliased})
            endif()
        endif()
        if(t IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${t})
        list(APPEND via "${t}<-${path}")
        if(TARGET ${t})
            _kavel_direct_links(${t} libs)
            foreach(l ${libs})
                list(APPEND queue "${l}|${t}<-${path}")
            endforeach()
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
    set(${out_via} ${via} PARENT_SCOPE)
endfunction()

# The suite's core libraries: every static library named *_core, and every other static library
# of the families that links no Widgets (the platform libraries, the soil-file library, ...).
# Test support, precompiled-header hosts, fuzz and bench targets are not core libraries.
function(kavel_core_libraries out)
    _kavel_directory_targets(${PROJECT_SOURCE_DIR} targets)
    set(cores "")
    foreach(t ${targets})
        get_target_property(type ${t} TYPE)
        get_target_property(dir ${t} SOURCE_DIR)
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
        if(NOT type STREQUAL "STATIC_LIBRARY" OR t MATCHES "^kavel_pch_"
           OR rel MATCHES "^(fuzz|bench|tests)(/|$)" OR t IN_LIST KAVEL_NOT_CORE_LIBRARIES)
            continue()
        endif()
        if(t MATCHES "_core$")
            list(APPEND cores ${t})
        else()
            _kavel_full_link_closure(${t} closure via)
            if(NOT "Qt6::Widgets" IN_LIST closure)
                list(APPEND cores ${t})
            endif()
        endif()
    endforeach()
    set(${out} ${cores} PARENT_SCOPE)
endfunction()
# Static libraries that link no Widgets but are no part of any program.
set(KAVEL_NOT_CORE_LIBRARIES kavel_testsupport kavel_qtest_main)

# Called once, after every family was added: a *_core library (and every formats/ and common/
# library) holds formats, databases and computations, tested headless, so it may link neither
# Widgets, nor the first-family kit, nor any *_ui library, not even through another library.
# Configuring fails and names the chain. No target adds an include folder inside the repository
# other than its root. The layers link downwards only (_kavel_check_library_layers), and every
# include line names its header's path (_kavel_check_include_lines).
function(kavel_check_layers)
    _kavel_directory_targets(${PROJECT_SOURCE_DIR} targets)
    set(faults "")
    foreach(t ${targets})
        if(NOT t MATCHES "(_core$|^kavel_(formats|common)_)")
            continue()
        endif()
        _kavel_full_link_closure(${t} closure via)
        foreach(entry ${via})
            if(entry MATCHES "^(Qt6::Widgets|kavel_firstfamily|[A-Za-z0-9_]+_ui)<-")
                string(REPLACE "<-" " <- " chain "${entry}")
                list(APPEND faults "  ${t}: ${chain}")
            endif()
        endforeach()
    endforeach()
    if(faults)
        list(JOIN faults "\n" text)
        message(FATAL_ERROR "Core libraries link windows; move the shared part into a core "
                            "library:\n${text}")
    endif()
    # Headers are included by their family path from the repository root; platform's headers
    # live under include/platform/, so their include folders hold nothing but that path.
    foreach(t ${targets})
        foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
            get_target_property(dirs ${t} ${property})
            if(NOT dirs)
                continue()
            endif()
            foreach(dir ${dirs})
                cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${dir}" NORMALIZE inside)
                cmake_path(COMPARE "${dir}" EQUAL "${PROJECT_SOURCE_DIR}" root)
                if(inside AND NOT root AND NOT dir MATCHES "^\\$<"
                   AND NOT dir MATCHES "^${PROJECT_SOURCE_DIR}/platform/([a-z]+/)?include$")
                    list(APPEND folders "  ${t}: ${dir}")
                endif()
            endforeach()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    if(folders)
        list(JOIN folders "\n" text)
        message(FATAL_ERROR "Include folders other than the repository root; include the "
                            "headers by their family path instead:\n${text}")
    endif()
    _kavel_check_library_layers("${targets}")
    _kavel_check_include_lines()
endfunction()

# The family of a project target: the first folder of its source folder below the root; empty
# for what is no target of ours (Qt, system libraries, imported targets).
function(_kavel_target_family target out)
    set(family "")
    if(TARGET ${target})
        get_target_property(imported ${target} IMPORTED)
        get_target_property(dir ${target} SOURCE_DIR)
        if(NOT imported AND dir)
            file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
            string(REGEX REPLACE "/.*" "" family "${rel}")
        endif()
    endif()
    set(${out} "${family}" PARENT_SCOPE)
endfunction()

# What a library of each layer may link:
# - a format (kavel_formats_*): platform, Qt and another format;
# - a shared rule (kavel_common_*): platform, Qt, the formats, another shared rule and the
#   tool-common core (the suite's code tables);
# - a family's *_core, and the libraries of its family it links: the formats, the shared rules,
#   platform, the tool-common core (kavel_tool_common_core, kavel_run) and its own family,
#   never another family's library;
# - every other library and every program of a family (its windows, its main()) and the
#   tool-common libraries: platform, the formats, the shared rules, the tool-common libraries
#   (windows included) and its own family, never another family's library. A family's test
#   programs may link another family (the stand-in model writes the files a reader's test reads).
# Configuring fails and names each refused link with the chain that brought it in.
function(_kavel_check_library_layers targets)
    get_property(programs GLOBAL PROPERTY KAVEL_PROGRAMS)
    set(faults "")
    foreach(t ${targets})
        get_target_property(type ${t} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|INTERFACE_LIBRARY)$" AND NOT t IN_LIST programs)
            continue()
        endif()
        _kavel_target_family(${t} family)
        set(governed ${t})
        set(via_${t} ${t})
        set(own_family FALSE)
        set(shared_families "^$")
        if(t MATCHES "^kavel_formats_")
            set(allowed "^kavel_formats_")
        elseif(t MATCHES "^kavel_common_")
            set(allowed "^(kavel_(formats|common)_.*|kavel_tool_common_core)$")
        elseif(t MATCHES "_core$"
               OR NOT family MATCHES "^(platform|formats|common|tests|bench|fuzz|)$")
            set(own_family TRUE)
            if(t MATCHES "_core$")
                set(allowed "^(kavel_(formats|common)_.*|kavel_tool_common_core|kavel_run)$")
            else()
                set(allowed "^$")
                set(shared_families "^(formats|common|tool_common)$")
            endif()
            # The libraries of its own family it reaches answer to the same rule.
            _kavel_full_link_closure(${t} closure via)
            foreach(entry ${via})
                string(REGEX REPLACE "<-.*" "" lib "${entry}")
                _kavel_target_family(${lib} lib_family)
                if(lib_family STREQUAL family AND NOT lib IN_LIST governed)
                    list(APPEND governed ${lib})
                    set(via_${lib} "${entry}")
                endif()
            endforeach()
        else()
            continue()
        endif()
        foreach(from ${governed})
            _kavel_direct_links(${from} links)
            foreach(to ${links})
                _kavel_target_family(${to} to_family)
                if(NOT to_family OR to MATCHES "^kavel_platform" OR to MATCHES "${allowed}"
                   OR to_family MATCHES "${shared_families}"
                   OR (own_family AND to_family STREQUAL family))
                    continue()
                endif()
                string(REPLACE "<-" " <- " chain "${to}<-${via_${from}}")
                list(APPEND faults "  ${t}: ${chain}")
            endforeach()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES faults)
    if(faults)
        list(JOIN faults "\n" text)
        message(FATAL_ERROR "Libraries link across the layers; a format links only platform and "
                            "Qt, a core library only the formats, the shared rules, platform, "
                            "the tool-common core and its own family, a family's windows and "
                            "programs only those, the tool-common windows and their own family, "
                            "never another family's library:\n${text}")
    endif()
endfunction()

# Every quoted include names its header by the path from the repository root, and nothing under
# a core/ folder, formats/ or common/ includes a header under a ui/ folder. Generated headers (moc output, ui_*.h)
# are exempt. One pass over the tracked sources; only a file with a fault is read whole, for
# its line numbers.
function(_kavel_check_include_lines)
    find_package(Git QUIET)
    set(files "")
    if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
        execute_process(COMMAND ${GIT_EXECUTABLE} ls-files -- "*.cpp" "*.h" "*.cpp.in"
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE listed
                        RESULT_VARIABLE listed_rc ERROR_QUIET)
        if(listed_rc EQUAL 0)
            string(REPLACE "\n" ";" files "${listed}")
        endif()
    endif()
    if(NOT files)
        file(GLOB_RECURSE files RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/*.cpp
             ${PROJECT_SOURCE_DIR}/*.h ${PROJECT_SOURCE_DIR}/*.cpp.in)
        list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.[^/]*)/")
    endif()
    set(faults "")
    foreach(f ${files})
        if(NOT f OR NOT EXISTS ${PROJECT_SOURCE_DIR}/${f})
            continue()
        endif()
        file(STRINGS ${PROJECT_SOURCE_DIR}/${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line ${includes})
            if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]*)\"")
                continue()
            endif()
            set(header ${CMAKE_MATCH_1})
            if(header MATCHES "(\\.moc|^moc_.*\\.cpp|(^|/)ui_[^/]*\\.h)$")
                continue()
            endif()
            set(fault "")
            if(NOT header MATCHES "/")
                set(fault "includes \"${header}\" without its path from the repository root")
            elseif(f MATCHES "((^|/)core/|^(formats|common)/)" AND header MATCHES "(^|/)ui/")
                set(fault "a core file includes the window header \"${header}\"")
            endif()
            if(fault)
                # The line number: the newlines before the line's first occurrence.
                file(READ ${PROJECT_SOURCE_DIR}/${f} text)
                string(FIND "${text}" "${line}" at)
                string(SUBSTRING "${text}" 0 ${at} before)
                string(REGEX MATCHALL "\n" breaks "${before}")
                list(LENGTH breaks n)
                math(EXPR n "${n} + 1")
                list(APPEND faults "  ${f}:${n}: ${fault}")
            endif()
        endforeach()
    endforeach()
    if(faults)
        list(JOIN faults "\n" text)
        message(FATAL_ERROR "Include lines break the include rule:\n${text}")
    endif()
endfunction()

# kavel_check_no_database(target): configuring fails when the target links, even through another
# library, a database or a spreadsheet library (for a reader of files that must run without
# them, like the console models).
function(kavel_check_no_database target)
    _kavel_full_link_closure(${target} closure via)
    set(faults "")
    foreach(entry ${via})
        if(entry MATCHES "^(Qt6::Sql|SQLite::SQLite3|kavel_platform_db|kavel_platform_xlsx)<-"
           OR entry MATCHES "^kavel_formats_spreadsheet<-")
            string(REPLACE "<-" " <- " chain "${entry}")
            list(APPEND faults "  ${target}: ${chain}")
        endif()
    endforeach()
    if(faults)
        list(JOIN faults "\n" text)
        message(FATAL_ERROR "A library that must read files without a database links one:\n${text}")
    endif()
endfunction()
