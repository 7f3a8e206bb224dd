# Benchmark of the host's pacing sleep (wake-up error), run by hand.
add_executable(bench-host-sleep ${CMAKE_SOURCE_DIR}/tools/bench_host_sleep.cpp)
target_link_libraries(bench-host-sleep PRIVATE -Wl,--start-group vexa_host vexa_module_game -Wl,--end-group)
