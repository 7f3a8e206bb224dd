# Benchmark of the mixer and sample decoding as translated module code (tools/bench.sh builds and
# runs it): a module of its own, without the test module's sanitizer checks, built only when asked.
vexa_guest_module(vexa_sound_bench_module
  SOURCES ${VEXA_PORT_SOURCES} ${VEXA_GAME_SOURCES} ${VEXA_GENERATED_MODULE_SOURCES}
          ${CMAKE_SOURCE_DIR}/tests/module/framework/module_test.cpp
          ${CMAKE_SOURCE_DIR}/tests/bench/sound_bench.cpp)
set_target_properties(vexa_sound_bench_module PROPERTIES EXCLUDE_FROM_ALL TRUE)
vexa_host_program(vexa-sound-bench vexa_sound_bench_module)
set_target_properties(vexa-sound-bench PROPERTIES EXCLUDE_FROM_ALL TRUE)
