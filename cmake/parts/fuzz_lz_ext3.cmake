# Fuzzing the game's LZ decoder natively with libFuzzer and the address and undefined-behaviour
# sanitisers:
#
#   cmake --build build --target vexa-fuzz-lz-ext3
#   build/fuzz/vexa-fuzz-lz-ext3 -max_total_time=60 build/fuzz/lz_ext3_corpus
#
# With VEXA_FUZZ_CHECK on, ctest also runs it for a bounded 20 seconds.
option(VEXA_FUZZ_CHECK "Run the fuzz targets for a bounded time in ctest" OFF)
find_program(VEXA_FUZZ_CLANGXX NAMES clang++-14 clang++)

if(VEXA_FUZZ_CLANGXX)
  set(vexa_fuzz_lz_sources ${CMAKE_SOURCE_DIR}/tests/fuzz/lz_ext3_fuzz.cpp)
  set(vexa_fuzz_lz ${CMAKE_BINARY_DIR}/fuzz/vexa-fuzz-lz-ext3)
  add_custom_command(OUTPUT ${vexa_fuzz_lz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
    COMMAND ${VEXA_FUZZ_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -I${CMAKE_SOURCE_DIR} ${vexa_fuzz_lz_sources} -o ${vexa_fuzz_lz}
    DEPENDS ${vexa_fuzz_lz_sources} ${CMAKE_SOURCE_DIR}/port/runtime/lz_ext3_decode.h
    COMMENT "fuzz target vexa-fuzz-lz-ext3"
    VERBATIM)
  if(VEXA_FUZZ_CHECK AND VEXA_TESTS)
    add_custom_target(vexa-fuzz-lz-ext3 ALL DEPENDS ${vexa_fuzz_lz})
    set(corpus ${CMAKE_BINARY_DIR}/fuzz/lz_ext3_corpus)
    add_test(NAME fuzz.lz_ext3 COMMAND sh -c
      "mkdir -p '${corpus}' && printf '\\005\\040\\101\\102\\021' > '${corpus}/seed_four_literals' && '${vexa_fuzz_lz}' -max_total_time=20 -max_len=4096 '${corpus}'")
  else()
    add_custom_target(vexa-fuzz-lz-ext3 DEPENDS ${vexa_fuzz_lz})
  endif()
endif()
