# Shared compile settings for every target of the project.
function(tc_target_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    if(TC_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # GCC 12 warns about overlapping copies inside std::string's own inlined code at -O2 and above
    # ("x" + str); a false positive of that compiler, fixed in GCC 13.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    target_compile_definitions(${target} PRIVATE
        TC_ASSETS_DIR="${TC_ASSETS_DIR}"
        TC_GENERATED_ASSETS_DIR="${TC_GENERATED_ASSETS_DIR}")
endfunction()

# tc_engine_library(NAME SOURCES ... DEPS ...): one static library per engine folder.
function(tc_engine_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    tc_target_options(${name})
endfunction()

# tc_test(NAME [GAME_WINDOW] SOURCES ... DEPS ...): one GoogleTest executable registered with CTest.
# GAME_WINDOW: the tests draw the game's forms in a window, without leak checks
# (tests/support/WindowLeakOptions.cpp says why).
function(tc_test name)
    cmake_parse_arguments(ARG "GAME_WINDOW" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_GAME_WINDOW)
        target_sources(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/support/WindowLeakOptions.cpp")
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    tc_target_options(${name})
    target_compile_definitions(${name} PRIVATE TC_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    # Each build tree gets its own temporary folder, so the fixed profile names of the end-to-end
    # tests of two checkouts testing at once never meet.
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/test-tmp")
    # Parameterised cases are named by their generators; CMake's printed parameter values (raw
    # bytes and heap addresses for plain structs) would make the names change from build to build.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "TC_NO_LOG_FILE=1" ENVIRONMENT_MODIFICATION
        "TMPDIR=set:${CMAKE_BINARY_DIR}/test-tmp")
endfunction()

# tc_bench(NAME SOURCES ... DEPS ...): one Google Benchmark executable.
function(tc_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    tc_target_options(${name})
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt, in name order.
function(tc_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
