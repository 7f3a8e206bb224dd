# Benchmark of the clay executor as translated module code (tools/bench.sh builds and runs it): a
# module of its own, without the test module's sanitizer checks, built only when asked for.
vexa_guest_module(vexa_clay_bench_module
  SOURCES ${VEXA_PORT_SOURCES} ${VEXA_GAME_SOURCES} ${VEXA_GENERATED_MODULE_SOURCES}
          ${CMAKE_SOURCE_DIR}/tests/module/framework/module_test.cpp
          ${CMAKE_SOURCE_DIR}/tests/module/hal/recording_backend.cpp
          ${CMAKE_SOURCE_DIR}/tests/module/graphics/clay_fixture.cpp
          ${CMAKE_SOURCE_DIR}/tests/bench/clay_bench.cpp)
set_target_properties(vexa_clay_bench_module PROPERTIES EXCLUDE_FROM_ALL TRUE)
vexa_host_program(vexa-clay-bench vexa_clay_bench_module)
set_target_properties(vexa-clay-bench PROPERTIES EXCLUDE_FROM_ALL TRUE)
