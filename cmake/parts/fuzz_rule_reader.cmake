# Fuzzing the rule-module reader (header, sections, dylink.0, the body check, linking) with
# libFuzzer, built natively with the address and undefined-behaviour sanitisers over the same
# sources and stub host callbacks.
#
#   cmake --build build --target vexa-fuzz-rule-reader
#   build/fuzz/vexa-fuzz-rule-reader -max_total_time=60 build/fuzz/rule_reader_corpus
#
# With VEXA_FUZZ_CHECK on, ctest also runs it for a bounded 20 seconds seeded with the test's
# rule modules.
option(VEXA_FUZZ_CHECK "Run the fuzz targets for a bounded time in ctest" OFF)
find_program(VEXA_FUZZ_CLANGXX NAMES clang++-14 clang++)

if(VEXA_FUZZ_CLANGXX)
  set(vexa_fuzz_rule_sources
    ${CMAKE_SOURCE_DIR}/tests/fuzz/rule_reader_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/port/plugins/rule_reader.cpp
    ${CMAKE_SOURCE_DIR}/port/plugins/rule_body_check.cpp
    ${CMAKE_SOURCE_DIR}/port/plugins/rule_link.cpp)
  set(vexa_fuzz_rule ${CMAKE_BINARY_DIR}/fuzz/vexa-fuzz-rule-reader)
  add_custom_command(OUTPUT ${vexa_fuzz_rule}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
    COMMAND ${VEXA_FUZZ_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -I${CMAKE_SOURCE_DIR} ${vexa_fuzz_rule_sources} -o ${vexa_fuzz_rule}
    DEPENDS ${vexa_fuzz_rule_sources} ${CMAKE_SOURCE_DIR}/port/plugins/rule_records.h
            ${CMAKE_SOURCE_DIR}/port/plugins/rule_reader_steps.h
    COMMENT "fuzz target vexa-fuzz-rule-reader"
    VERBATIM)
  set(corpus ${CMAKE_BINARY_DIR}/fuzz/rule_reader_corpus)
  if(VEXA_FUZZ_CHECK AND VEXA_TESTS)
    add_custom_target(vexa-fuzz-rule-reader ALL DEPENDS ${vexa_fuzz_rule})
    add_test(NAME fuzz.rule_reader COMMAND sh -c
      "mkdir -p '${corpus}' && cp '${CMAKE_BINARY_DIR}/fixtures/rules'/*.wasm '${corpus}'/ && '${vexa_fuzz_rule}' -max_total_time=20 -max_len=65536 '${corpus}'")
  else()
    add_custom_target(vexa-fuzz-rule-reader DEPENDS ${vexa_fuzz_rule})
  endif()
endif()
