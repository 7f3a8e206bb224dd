# Benchmark of the texture-pack decoding workers with 1, 2 and 4 threads (run through tools/bench.sh).
add_executable(bench_texpack_workers EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/bench/bench_texpack_workers.cpp
  ${CMAKE_SOURCE_DIR}/host/video/texpack.cpp ${CMAKE_SOURCE_DIR}/host/video/texpack_check.cpp
  ${CMAKE_SOURCE_DIR}/host/video/texpack_lookup.cpp
  ${CMAKE_SOURCE_DIR}/host/video/inflate.cpp ${CMAKE_SOURCE_DIR}/host/video/png_decode.cpp
  ${CMAKE_SOURCE_DIR}/host/json.cpp ${CMAKE_SOURCE_DIR}/host/sha256.cpp
  ${CMAKE_SOURCE_DIR}/host/platform/platform_threads.cpp ${CMAKE_SOURCE_DIR}/host/platform/platform_time.cpp)
target_include_directories(bench_texpack_workers PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(bench_texpack_workers PRIVATE z pthread OpenSSL::Crypto)
