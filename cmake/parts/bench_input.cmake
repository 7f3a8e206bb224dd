# Benchmark of the input layer (run by hand through tools/bench.sh, not a test).
add_executable(bench_input EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/bench/bench_input.cpp)
target_link_libraries(bench_input PRIVATE -Wl,--start-group vexa_host vexa_module_game -Wl,--end-group)
