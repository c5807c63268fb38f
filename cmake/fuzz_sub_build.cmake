# The libFuzzer targets need clang, whatever compiler builds the rest. fuzz/ is a CMake project of
# its own that builds the core from the same world/ and worldfile/ CMake code, instrumented; here
# it is configured with clang++ and built as a sub-build of this one (into fuzz/ below the build
# folder), and CTest runs each target over its seed corpus and then fuzzes for a few seconds, so a
# regression on a known input fails at once and CI stays fast.

find_program(VORDALE_CLANGXX NAMES clang++ clang++-14)
if(NOT VORDALE_CLANGXX)
    message(STATUS "clang++ not found: the fuzz targets are not built (Debian: clang, libclang-rt-14-dev)")
    return()
endif()

# clang without its fuzzer runtime cannot link a target: find that out now, not in the middle of
# the build.
set(probe ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/fuzz_probe)
file(WRITE ${probe}.cpp [=[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }
]=])
execute_process(
    COMMAND ${VORDALE_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe}.cpp -o ${probe}
    RESULT_VARIABLE probe_status OUTPUT_QUIET ERROR_QUIET)
if(NOT probe_status EQUAL 0)
    message(STATUS "${VORDALE_CLANGXX} cannot link a libFuzzer target: the fuzz targets are not "
                   "built (Debian: libclang-rt-14-dev)")
    return()
endif()

set(fuzz_binary_dir ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
include(${PROJECT_SOURCE_DIR}/fuzz/targets.cmake)
set(fuzz_binaries ${VORDALE_FUZZ_TARGETS})
list(TRANSFORM fuzz_binaries PREPEND ${fuzz_binary_dir}/)

include(ExternalProject)
ExternalProject_Add(fuzz_targets
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
    BINARY_DIR ${fuzz_binary_dir}
    PREFIX ${CMAKE_CURRENT_BINARY_DIR}/fuzz-sub-build
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${VORDALE_CLANGXX}
    # The sub-build's own dependency scan decides what to rebuild; asking it costs little.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${fuzz_binaries}
    INSTALL_COMMAND "")

foreach(name IN LISTS VORDALE_FUZZ_TARGETS)
    string(REGEX REPLACE "_fuzzer$" "" corpus ${name})
    add_test(NAME fuzz_${name}
        COMMAND ${PROJECT_SOURCE_DIR}/fuzz/run_fuzzer.sh ${fuzz_binary_dir}/${name}
                ${PROJECT_SOURCE_DIR}/fuzz/corpus/${corpus} 5)
    set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 120)
endforeach()
