# Benchmark of the software presentation (tools/bench.sh runs it under Xvfb).
add_executable(bench-software-present ${VEXA_BENCH_EXCLUDE} ${CMAKE_SOURCE_DIR}/tests/bench/bench_software_present.cpp)
target_link_libraries(bench-software-present PRIVATE -Wl,--start-group vexa_host vexa_module_game -Wl,--end-group)
