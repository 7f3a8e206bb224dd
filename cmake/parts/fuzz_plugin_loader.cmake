# Fuzzing the module's plugin readers (the JSON reader and the data-patches reader) with
# libFuzzer, built natively with the address and undefined-behaviour sanitisers; leaks of a tree
# or a refused file are reported by the address sanitiser.
#
#   cmake --build build --target vexa-fuzz-plugin-loader
#   build/fuzz/vexa-fuzz-plugin-loader -max_total_time=60 build/fuzz/plugin_loader_corpus
#
# With VEXA_FUZZ_CHECK on, ctest also runs it for a bounded 20 seconds from the seeds in
# tests/fuzz/plugin_loader_seeds.
option(VEXA_FUZZ_CHECK "Run the fuzz targets for a bounded time in ctest" OFF)
find_program(VEXA_FUZZ_CLANGXX NAMES clang++-14 clang++)

if(VEXA_FUZZ_CLANGXX)
  set(vexa_fuzz_plugin_sources
    ${CMAKE_SOURCE_DIR}/tests/fuzz/plugin_loader_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/port/plugins/json_reader.cpp
    ${CMAKE_SOURCE_DIR}/port/plugins/data_patches.cpp)
  set(vexa_fuzz_plugin ${CMAKE_BINARY_DIR}/fuzz/vexa-fuzz-plugin-loader)
  add_custom_command(OUTPUT ${vexa_fuzz_plugin}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
    COMMAND ${VEXA_FUZZ_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -I${CMAKE_SOURCE_DIR} ${vexa_fuzz_plugin_sources} -o ${vexa_fuzz_plugin}
    DEPENDS ${vexa_fuzz_plugin_sources} ${CMAKE_SOURCE_DIR}/port/plugins/json_reader.h
            ${CMAKE_SOURCE_DIR}/port/plugins/data_patches.h ${CMAKE_SOURCE_DIR}/port/plugins/gameplay_state.h
    COMMENT "fuzz target vexa-fuzz-plugin-loader"
    VERBATIM)
  set(corpus ${CMAKE_BINARY_DIR}/fuzz/plugin_loader_corpus)
  set(seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/plugin_loader_seeds)
  if(VEXA_FUZZ_CHECK AND VEXA_TESTS)
    add_custom_target(vexa-fuzz-plugin-loader ALL DEPENDS ${vexa_fuzz_plugin})
    add_test(NAME fuzz.plugin_loader COMMAND sh -c
      "mkdir -p '${corpus}' && cp '${seeds}'/* '${corpus}'/ && '${vexa_fuzz_plugin}' -max_total_time=20 -max_len=65536 '${corpus}'")
  else()
    add_custom_target(vexa-fuzz-plugin-loader DEPENDS ${vexa_fuzz_plugin})
  endif()
endif()
