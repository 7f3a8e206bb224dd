# Fuzzing the module's disc readers (ISO 9660 lookup, executable headers, AFS header) with
# libFuzzer. They are plain C++ over the C library, so clang builds them natively with the
# fuzzer and the address and undefined-behaviour sanitisers.
#
#   cmake --build build --target vexa-fuzz-module-disc
#   build/fuzz/vexa-fuzz-module-disc -max_total_time=60 build/fuzz/module_disc_corpus
#
# With VEXA_FUZZ_CHECK on, ctest also runs it for a bounded 20 seconds from the synthetic image.
option(VEXA_FUZZ_CHECK "Run the fuzz targets for a bounded time in ctest" OFF)
find_program(VEXA_FUZZ_CLANGXX NAMES clang++-14 clang++)

if(VEXA_FUZZ_CLANGXX)
  set(vexa_fuzz_disc_sources
    ${CMAKE_SOURCE_DIR}/tests/fuzz/module_disc_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/port/disc/afs_handle.cpp
    ${CMAKE_SOURCE_DIR}/port/disc/disc_check.cpp
    ${CMAKE_SOURCE_DIR}/port/disc/disc_file.cpp
    ${CMAKE_SOURCE_DIR}/port/disc/disc_path.cpp
    ${CMAKE_SOURCE_DIR}/port/disc/iso9660.cpp
    ${CMAKE_SOURCE_DIR}/port/disc/vfs_overlay.cpp
    ${CMAKE_SOURCE_DIR}/port/runtime/sha256.cpp)
  set(vexa_fuzz_disc ${CMAKE_BINARY_DIR}/fuzz/vexa-fuzz-module-disc)
  add_custom_command(OUTPUT ${vexa_fuzz_disc}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
    COMMAND ${VEXA_FUZZ_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            -I${CMAKE_SOURCE_DIR} -I${CMAKE_BINARY_DIR}/generated ${vexa_fuzz_disc_sources} -o ${vexa_fuzz_disc}
    DEPENDS ${vexa_fuzz_disc_sources} ${CMAKE_SOURCE_DIR}/port/disc/disc.h
    COMMENT "fuzz target vexa-fuzz-module-disc"
    VERBATIM)
  if(VEXA_FUZZ_CHECK AND VEXA_TESTS)
    add_custom_target(vexa-fuzz-module-disc ALL DEPENDS ${vexa_fuzz_disc})
    # The synthetic image from its volume descriptor on is the seed.
    set(corpus ${CMAKE_BINARY_DIR}/fuzz/module_disc_corpus)
    add_test(NAME fuzz.module_disc COMMAND sh -c
      "mkdir -p '${corpus}' && tail -c +32769 '${CMAKE_BINARY_DIR}/synth_disc/synth.iso' | head -c 262144 > '${corpus}/seed_synth' && '${vexa_fuzz_disc}' -max_total_time=20 -max_len=262144 '${corpus}'")
  else()
    add_custom_target(vexa-fuzz-module-disc DEPENDS ${vexa_fuzz_disc})
  endif()
endif()
