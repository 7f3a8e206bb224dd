# The synthetic disc's mode-select and title tables: what the mode select and the title need of them.
add_test(NAME e2e.synth_disc.menu_data
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/menu_data_check.py ${VEXA_DATA_SYMBOLS_MAP})
set_tests_properties(e2e.synth_disc.menu_data PROPERTIES TIMEOUT 180 PASS_REGULAR_EXPRESSION "^0 failed")
