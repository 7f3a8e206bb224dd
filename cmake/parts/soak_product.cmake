# The roster soak once more, in a module compiled as the game's is (without the test module's
# sanitizer checks): both builds must give the soak the same per-frame hashes
# (tests/e2e/soak_both_modules.py), and the character code's benchmark runs here.
if(VEXA_TESTS)
  vexa_guest_module(vexa_soak_product_module
    SOURCES ${VEXA_PORT_SOURCES} ${VEXA_GAME_SOURCES} ${VEXA_GENERATED_MODULE_SOURCES}
            ${CMAKE_SOURCE_DIR}/tests/module/framework/module_test.cpp
            ${CMAKE_SOURCE_DIR}/tests/module/chars/character_soak_scenarios.cpp)
  vexa_host_program(vexa-soak-product vexa_soak_product_module)
endif()
