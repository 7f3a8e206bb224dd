# The roster soak once more, in a module compiled as the game's is (without the test module's
# sanitizer checks): the character code's benchmark runs here (tools/bench.sh), and
# tests/e2e/soak_both_modules.py compares its per-frame hashes with the test module's (the e2e
# tests of tests/e2e/soak.cmake, so it is built with everything else).
if(VEXA_TESTS)
  vexa_guest_module(vexa_soak_product_module
    SOURCES ${VEXA_PORT_SOURCES} ${VEXA_GAME_SOURCES} ${VEXA_GENERATED_MODULE_SOURCES}
            ${CMAKE_SOURCE_DIR}/tests/module/framework/module_test.cpp
            ${CMAKE_SOURCE_DIR}/tests/module/chars/character_soak_scenarios.cpp)
  vexa_host_program(vexa-soak-product vexa_soak_product_module)
endif()
