# Benchmark of the pack readers against zlib and stb_image (run by hand through tools/bench.sh).
add_executable(bench_texpack_readers EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/bench/bench_texpack_readers.cpp
  ${CMAKE_SOURCE_DIR}/host/video/inflate.cpp ${CMAKE_SOURCE_DIR}/host/video/png_decode.cpp)
target_include_directories(bench_texpack_readers PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(bench_texpack_readers PRIVATE z)
