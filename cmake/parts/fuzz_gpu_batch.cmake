# libFuzzer target for the GPU batch code (vertex generation, layer tracking) with the GPU calls
# replaced: `cmake --build <dir> --target fuzz_gpu_batch_run` builds it with clang (address and
# undefined sanitizers) and runs it for VEXA_FUZZ_SECONDS. Not part of the default build.
find_program(VEXA_FUZZ_CXX NAMES clang++-14 clang++)
set(VEXA_FUZZ_SECONDS 60 CACHE STRING "How long the fuzz runs fuzz")
if(VEXA_FUZZ_CXX)
  set(fuzzer ${CMAKE_BINARY_DIR}/fuzz/fuzz_gpu_batch)
  set(sources ${CMAKE_SOURCE_DIR}/tests/fuzz/gpu_batch_fuzz.cpp ${CMAKE_SOURCE_DIR}/host/video/gpu_batch.cpp)
  add_custom_command(OUTPUT ${fuzzer}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
    COMMAND ${VEXA_FUZZ_CXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I${CMAKE_SOURCE_DIR}
            -I/usr/include/SDL2 -D_REENTRANT ${sources}
            -ffp-contract=off -frounding-math ${CMAKE_SOURCE_DIR}/host/video/gpu_batch_exact.cpp -o ${fuzzer}
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/host/video/gpu_batch_exact.cpp ${CMAKE_SOURCE_DIR}/host/video/gpu_state.h
    COMMENT "fuzz target fuzz_gpu_batch" VERBATIM)
  add_custom_target(fuzz_gpu_batch DEPENDS ${fuzzer})
  add_custom_target(fuzz_gpu_batch_run
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz/gpu_batch_corpus
    COMMAND ${fuzzer} -max_total_time=${VEXA_FUZZ_SECONDS} -max_len=65536 -timeout=20
            ${CMAKE_BINARY_DIR}/fuzz/gpu_batch_corpus
    DEPENDS fuzz_gpu_batch WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz USES_TERMINAL VERBATIM)
endif()
