# Benchmark of the input layer (run through tools/bench.sh).
add_executable(bench_input ${VEXA_BENCH_EXCLUDE} ${CMAKE_SOURCE_DIR}/tests/bench/bench_input.cpp)
target_link_libraries(bench_input PRIVATE -Wl,--start-group vexa_host vexa_module_game -Wl,--end-group)
