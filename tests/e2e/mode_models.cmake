# The mode select's models in the whole program on the synthetic disc, over the pad pipe: list 3
# as the creation rules make it from the tables in memory, the cursor's pulse, the backdrop, and
# entry 0's play-style panels in on a confirm and gone after a cancel.
vexa_e2e_test(menus.mode_select_models_over_the_pad_pipe --timeout 600 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/mode_models_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/mode_models_work)
set_tests_properties(e2e.menus.mode_select_models_over_the_pad_pipe PROPERTIES TIMEOUT 240)
# The player's EXIT GAME: SELECT on the mode list, YES in the exit box and its confirm end the game
# by the host's quit after the box's fade.
vexa_e2e_test(menus.mode_select_exit_game_quits --timeout 600 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/mode_models_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/mode_exit_work exit)
set_tests_properties(e2e.menus.mode_select_exit_game_quits PROPERTIES TIMEOUT 240)
