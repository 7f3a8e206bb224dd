# libFuzzer target for the texture-pack readers (PNG, inflate against zlib, JSON, a whole pack
# folder): `cmake --build <dir> --target fuzz_texpack_run` builds it with clang (address and
# undefined sanitizers) and runs it for VEXA_FUZZ_SECONDS. Not part of the default build.
find_program(VEXA_FUZZ_CXX NAMES clang++-14 clang++)
set(VEXA_FUZZ_SECONDS 60 CACHE STRING "How long the fuzz runs fuzz")
if(VEXA_FUZZ_CXX)
  set(fuzzer ${CMAKE_BINARY_DIR}/fuzz/fuzz_texpack)
  set(sources ${CMAKE_SOURCE_DIR}/tests/fuzz/texpack_readers_fuzz.cpp ${CMAKE_SOURCE_DIR}/host/json.cpp
      ${CMAKE_SOURCE_DIR}/host/video/inflate.cpp ${CMAKE_SOURCE_DIR}/host/video/png_decode.cpp
      ${CMAKE_SOURCE_DIR}/host/video/texpack.cpp ${CMAKE_SOURCE_DIR}/host/video/texpack_check.cpp
      ${CMAKE_SOURCE_DIR}/host/video/texpack_lookup.cpp
      ${CMAKE_SOURCE_DIR}/host/sha256.cpp ${CMAKE_SOURCE_DIR}/host/platform/platform_threads.cpp
      ${CMAKE_SOURCE_DIR}/host/platform/platform_time.cpp)
  add_custom_command(OUTPUT ${fuzzer}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
    COMMAND ${VEXA_FUZZ_CXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I${CMAKE_SOURCE_DIR}
            ${sources} -lz -lcrypto -o ${fuzzer}
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/host/video/texpack_state.h ${CMAKE_SOURCE_DIR}/host/video/png_decode.h
    COMMENT "fuzz target fuzz_texpack" VERBATIM)
  add_custom_target(fuzz_texpack DEPENDS ${fuzzer})
  set(seeds ${CMAKE_BINARY_DIR}/fuzz/texpack_seeds)
  add_custom_target(fuzz_texpack_run
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz/texpack_corpus
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/texpack_fuzz_seeds.py ${seeds}
    COMMAND ${fuzzer} -max_total_time=${VEXA_FUZZ_SECONDS} -max_len=16384 -timeout=20
            ${CMAKE_BINARY_DIR}/fuzz/texpack_corpus ${seeds}
    DEPENDS fuzz_texpack WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz USES_TERMINAL VERBATIM)
endif()
