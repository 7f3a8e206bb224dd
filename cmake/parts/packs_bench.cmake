# Benchmark of the PTX1 loader and the pool compaction as translated module code (tools/bench.sh
# builds and runs it): a module of its own, without the test module's sanitizer checks, built only
# when asked for.
vexa_guest_module(vexa_packs_bench_module
  SOURCES ${VEXA_PORT_SOURCES} ${VEXA_GAME_SOURCES} ${VEXA_GENERATED_MODULE_SOURCES}
          ${CMAKE_SOURCE_DIR}/tests/module/framework/module_test.cpp
          ${CMAKE_SOURCE_DIR}/tests/bench/packs_bench.cpp)
set_target_properties(vexa_packs_bench_module PROPERTIES EXCLUDE_FROM_ALL TRUE)
vexa_host_program(vexa-packs-bench vexa_packs_bench_module)
set_target_properties(vexa-packs-bench PROPERTIES EXCLUDE_FROM_ALL TRUE)
