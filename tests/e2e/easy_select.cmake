# The easy select in the whole program on the synthetic disc, over the pad pipe: training from the
# mode select runs it with the type of game mode 3, confirms walk player 1's step list to its
# end, the training change takes in the other side, and list 5 holds the screen's items, whose
# board a shot shows in more than one colour.
vexa_e2e_test(menus.easy_select_from_training_over_the_pad_pipe --timeout 720 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/easy_select_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/easy_select_work)
set_tests_properties(e2e.menus.easy_select_from_training_over_the_pad_pipe PROPERTIES TIMEOUT 280)
