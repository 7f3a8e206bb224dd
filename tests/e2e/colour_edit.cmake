# The colour edit entered from the mode select, as far as its character choice, over the pad pipe.
vexa_e2e_test(menus.colour_edit_from_the_mode_select --timeout 400 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/colour_edit_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/colour_edit_work)
set_tests_properties(e2e.menus.colour_edit_from_the_mode_select PROPERTIES TIMEOUT 450)
