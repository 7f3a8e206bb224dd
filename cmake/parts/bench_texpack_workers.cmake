# Benchmark of the texture-pack decoding workers with 1, 2 and 4 threads (run through tools/bench.sh).
add_executable(bench_texpack_workers ${VEXA_BENCH_EXCLUDE} ${CMAKE_SOURCE_DIR}/tests/bench/bench_texpack_workers.cpp)
target_link_libraries(bench_texpack_workers PRIVATE -Wl,--start-group vexa_host vexa_module_game -Wl,--end-group z)
