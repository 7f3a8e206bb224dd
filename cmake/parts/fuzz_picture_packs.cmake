# Fuzzing the PTX1 and PMD1 pack readers natively with libFuzzer and the address and
# undefined-behaviour sanitisers:
#
#   cmake --build build --target vexa-fuzz-picture-packs
#   build/fuzz/vexa-fuzz-picture-packs -max_total_time=60 build/fuzz/picture_packs_corpus
#
# With VEXA_FUZZ_CHECK on, ctest also runs it for a bounded 20 seconds from the seeds of tools/picture_pack_seeds.py.
option(VEXA_FUZZ_CHECK "Run the fuzz targets for a bounded time in ctest" OFF)
find_program(VEXA_FUZZ_CLANGXX NAMES clang++-14 clang++)

if(VEXA_FUZZ_CLANGXX)
  set(vexa_fuzz_packs_sources ${CMAKE_SOURCE_DIR}/tests/fuzz/picture_packs_fuzz.cpp)
  set(vexa_fuzz_packs ${CMAKE_BINARY_DIR}/fuzz/vexa-fuzz-picture-packs)
  add_custom_command(OUTPUT ${vexa_fuzz_packs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
    COMMAND ${VEXA_FUZZ_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -I${CMAKE_SOURCE_DIR} ${vexa_fuzz_packs_sources} -o ${vexa_fuzz_packs}
    DEPENDS ${vexa_fuzz_packs_sources} ${CMAKE_SOURCE_DIR}/port/hal/picture_packs_parse.h
    COMMENT "fuzz target vexa-fuzz-picture-packs"
    VERBATIM)
  if(VEXA_FUZZ_CHECK AND VEXA_TESTS)
    add_custom_target(vexa-fuzz-picture-packs ALL DEPENDS ${vexa_fuzz_packs})
    set(corpus ${CMAKE_BINARY_DIR}/fuzz/picture_packs_corpus)
    add_test(NAME fuzz.picture_packs COMMAND sh -c
      "${Python3_EXECUTABLE} '${CMAKE_SOURCE_DIR}/tools/picture_pack_seeds.py' '${corpus}' && '${vexa_fuzz_packs}' -max_total_time=20 -max_len=4096 '${corpus}'")
  else()
    add_custom_target(vexa-fuzz-picture-packs DEPENDS ${vexa_fuzz_packs})
  endif()
endif()
