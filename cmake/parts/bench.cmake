# Benchmark programs (tests/bench/), built with the tests (VEXA_BENCH_EXCLUDE); tools/bench.sh
# runs them.
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/bench ${CMAKE_BINARY_DIR}/bench ${VEXA_BENCH_EXCLUDE})
