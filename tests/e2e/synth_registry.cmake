# The synthetic disc's writer registry: owners in the map, and the refusals that fail a disc build.
add_test(NAME e2e.synth_disc.registry
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/synth_registry_check.py
    ${VEXA_DATA_SYMBOLS_MAP} ${VEXA_SYNTH_DISC_ROOT}/synth.registry ${CMAKE_CURRENT_BINARY_DIR}/registry_disc)
set_tests_properties(e2e.synth_disc.registry PROPERTIES TIMEOUT 900 PASS_REGULAR_EXPRESSION "^0 failed")

# The select screen's grid, maps, roulette and ratio levels meet what the screen relies on.
add_test(NAME e2e.synth_disc.select_data
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/select_data_check.py)
set_tests_properties(e2e.synth_disc.select_data PROPERTIES TIMEOUT 60 PASS_REGULAR_EXPRESSION "^0 failed")
