# Benchmarks of the scene graphics as translated module code (tools/bench.sh builds and runs
# them): the clay executor and the Meltw expander, in a module of their own without the test
# module's sanitizer checks, built only when asked for.
vexa_guest_module(vexa_scene_bench_module
  SOURCES ${VEXA_PORT_SOURCES} ${VEXA_GAME_SOURCES} ${VEXA_GENERATED_MODULE_SOURCES}
          ${CMAKE_SOURCE_DIR}/tests/module/framework/module_test.cpp
          ${CMAKE_SOURCE_DIR}/tests/module/hal/recording_backend.cpp
          ${CMAKE_SOURCE_DIR}/tests/module/graphics/clay_fixture.cpp
          ${CMAKE_SOURCE_DIR}/tests/bench/clay_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/bench/meltw_bench.cpp)
set_target_properties(vexa_scene_bench_module PROPERTIES EXCLUDE_FROM_ALL TRUE)
vexa_host_program(vexa-scene-bench vexa_scene_bench_module)
set_target_properties(vexa-scene-bench PROPERTIES EXCLUDE_FROM_ALL TRUE)
