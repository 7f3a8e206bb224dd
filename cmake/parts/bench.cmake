# Benchmark programs (tests/bench/): not part of the default build or of ctest; tools/bench.sh
# builds and runs them.
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/bench ${CMAKE_BINARY_DIR}/bench EXCLUDE_FROM_ALL)
