# The scene-graphics expander natively: its encoder's streams expanded back (ctest), and a
# libFuzzer target with the address and undefined-behaviour sanitisers:
#
#   cmake --build build --target vexa-fuzz-meltw
#   build/fuzz/vexa-fuzz-meltw -max_total_time=60 build/fuzz/meltw_corpus
if(VEXA_TESTS)
  add_executable(vexa-meltw-roundtrip ${CMAKE_SOURCE_DIR}/tests/fuzz/meltw_roundtrip.cpp)
  target_include_directories(vexa-meltw-roundtrip PRIVATE ${CMAKE_SOURCE_DIR})
  set(melt ${CMAKE_BINARY_DIR}/meltw_roundtrip)
  add_test(NAME meltw.encoder_roundtrip COMMAND sh -c
    "rm -rf '${melt}' && '${Python3_EXECUTABLE}' '${CMAKE_SOURCE_DIR}/tools/make_meltw.py' fixtures '${melt}' && '$<TARGET_FILE:vexa-meltw-roundtrip>' '${melt}/random.melt' '${melt}/random.raw' && '$<TARGET_FILE:vexa-meltw-roundtrip>' '${melt}/repetitive.melt' '${melt}/repetitive.raw'; r=$?; rm -rf '${melt}'; exit $r")
endif()

find_program(VEXA_FUZZ_CLANGXX NAMES clang++-14 clang++)
if(VEXA_FUZZ_CLANGXX)
  set(vexa_fuzz_meltw_sources ${CMAKE_SOURCE_DIR}/tests/fuzz/meltw_fuzz.cpp)
  set(vexa_fuzz_meltw ${CMAKE_BINARY_DIR}/fuzz/vexa-fuzz-meltw)
  add_custom_command(OUTPUT ${vexa_fuzz_meltw}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
    COMMAND ${VEXA_FUZZ_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -I${CMAKE_SOURCE_DIR} ${vexa_fuzz_meltw_sources} -o ${vexa_fuzz_meltw}
    DEPENDS ${vexa_fuzz_meltw_sources} ${CMAKE_SOURCE_DIR}/port/hal/meltw_decode.h
    COMMENT "fuzz target vexa-fuzz-meltw"
    VERBATIM)
  if(VEXA_FUZZ_CHECK AND VEXA_TESTS)
    add_custom_target(vexa-fuzz-meltw ALL DEPENDS ${vexa_fuzz_meltw})
    set(corpus ${CMAKE_BINARY_DIR}/fuzz/meltw_corpus)
    add_test(NAME fuzz.meltw COMMAND sh -c
      "mkdir -p '${corpus}' && printf '\\010\\000\\000\\140\\007\\000\\001\\040\\000\\000\\000\\000' > '${corpus}/seed_literal_run' && '${vexa_fuzz_meltw}' -max_total_time=20 -max_len=4096 '${corpus}'")
  else()
    add_custom_target(vexa-fuzz-meltw DEPENDS ${vexa_fuzz_meltw})
  endif()
endif()
