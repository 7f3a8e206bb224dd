# The game's code compiled as the game's is (without the test module's sanitizer checks), with the
# scenarios that run on it: the roster soak, whose per-frame hashes tests/e2e/soak_both_modules.py
# compares with the test module's, and the benchmarks of module code that tools/bench.sh runs (the
# CPU path's drawing, the mixer and sample decoding, the PTX1 loader and pool compaction, the clay
# executor and the Meltw expander, the character frame, the rule interpreter, a hook's call, a large rule module's load and a refused pack's undoing).
# One module for all of them: each module is a compile of the whole translated game.
vexa_guest_module(vexa_product_scenarios_module
  SOURCES ${VEXA_PORT_SOURCES} ${VEXA_GAME_SOURCES} ${VEXA_GENERATED_MODULE_SOURCES}
          ${CMAKE_SOURCE_DIR}/tests/module/framework/module_test.cpp
          ${CMAKE_SOURCE_DIR}/tests/module/hal/recording_backend.cpp
          ${CMAKE_SOURCE_DIR}/tests/module/graphics/clay_fixture.cpp
          ${CMAKE_SOURCE_DIR}/tests/module/chars/character_soak_scenarios.cpp
          ${CMAKE_SOURCE_DIR}/tests/bench/raster_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/bench/sound_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/bench/packs_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/bench/clay_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/bench/meltw_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/module/plugins/rule_interp_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/module/plugins/rule_load_bench.cpp
          ${CMAKE_SOURCE_DIR}/tests/module/plugins/rule_refusal_bench.cpp)
vexa_host_program(vexa-product-scenarios vexa_product_scenarios_module)
if(NOT VEXA_TESTS)
  set_target_properties(vexa_product_scenarios_module vexa-product-scenarios PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
