# The fonts on the synthetic disc: a shot of the title shows its notice lines, one of the mode list
# the "SELECT: EXIT GAME" line and the entry's description in their text colour where they stand.
vexa_e2e_test(menus.title_and_mode_select_texts_drawn --timeout 300 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/menu_texts_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/menu_texts_work)
set_tests_properties(e2e.menus.title_and_mode_select_texts_drawn PROPERTIES TIMEOUT 360)
