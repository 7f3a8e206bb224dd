# Benchmark of the pack readers against zlib and stb_image (run through tools/bench.sh).
add_executable(bench_texpack_readers ${VEXA_BENCH_EXCLUDE} ${CMAKE_SOURCE_DIR}/tests/bench/bench_texpack_readers.cpp)
target_link_libraries(bench_texpack_readers PRIVATE -Wl,--start-group vexa_host vexa_module_game -Wl,--end-group z)
