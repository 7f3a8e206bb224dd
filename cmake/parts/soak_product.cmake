# The roster soak once more, in a module compiled as the game's is (without the test module's
# sanitizer checks), built only when asked for: the character code's benchmark runs here
# (tools/bench.sh), and tests/e2e/soak_both_modules.py compares its per-frame hashes with the
# test module's.
if(VEXA_TESTS)
  vexa_guest_module(vexa_soak_product_module
    SOURCES ${VEXA_PORT_SOURCES} ${VEXA_GAME_SOURCES} ${VEXA_GENERATED_MODULE_SOURCES}
            ${CMAKE_SOURCE_DIR}/tests/module/framework/module_test.cpp
            ${CMAKE_SOURCE_DIR}/tests/module/chars/character_soak_scenarios.cpp)
  set_target_properties(vexa_soak_product_module PROPERTIES EXCLUDE_FROM_ALL TRUE)
  vexa_host_program(vexa-soak-product vexa_soak_product_module)
  set_target_properties(vexa-soak-product PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
