# Shared compile settings and helpers for the project's own targets.

add_library(tavrin_options INTERFACE)
target_compile_options(tavrin_options INTERFACE
  -Wall -Wextra -Wno-unused-parameter
  # Option structs and table rows name only the fields they change; the rest
  # keep their declared defaults on purpose.
  -Wno-missing-field-initializers
  # Float arithmetic is step by step, as the host's text and progress formulas expect.
  -ffp-contract=off -fno-fast-math)
target_include_directories(tavrin_options INTERFACE ${PROJECT_SOURCE_DIR})
# ./dev builds with this on, so a new warning fails the build and the tests.
option(TAVRIN_WERROR "Treat compiler warnings as errors" OFF)
if(TAVRIN_WERROR)
  target_compile_options(tavrin_options INTERFACE -Werror)
endif()
if(TAVRIN_SANITIZE)
  target_compile_options(tavrin_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tavrin_options INTERFACE -fsanitize=address,undefined)
endif()

# A clang build of the fuzz targets in tests/fuzz: every library is built with
# coverage feedback and the address and undefined-behaviour checks, so a fault
# inside a decoder stops the fuzzer where it happens.
option(TAVRIN_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(TAVRIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TAVRIN_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  target_compile_options(tavrin_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tavrin_options INTERFACE -fsanitize=address,undefined)
endif()

# tavrin_library(NAME SOURCES... [DEPS libs...])
# A static library of the project; its headers are included as "layer/file.h".
function(tavrin_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC tavrin_options ${ARG_DEPS})
endfunction()

# tavrin_test(NAME SOURCES... [DEPS libs...])
# One GoogleTest executable registered with CTest, one test per case.
include(GoogleTest)
function(tavrin_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tavrin_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 120)
endfunction()

# tavrin_bench(NAME SOURCES... [DEPS libs...])
function(tavrin_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tavrin_options ${ARG_DEPS} benchmark::benchmark)
endfunction()

# tavrin_fuzz(NAME SOURCES... [DEPS libs...])
# One libFuzzer executable (only with TAVRIN_FUZZ on).
function(tavrin_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tavrin_options ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
