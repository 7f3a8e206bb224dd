# Benchmarks of the GPU back end (tools/bench.sh runs them; the frames under Xvfb).
add_executable(bench-gpu ${VEXA_BENCH_EXCLUDE} ${CMAKE_SOURCE_DIR}/tests/bench/bench_gpu.cpp)
target_link_libraries(bench-gpu PRIVATE -Wl,--start-group vexa_host vexa_module_game -Wl,--end-group)
