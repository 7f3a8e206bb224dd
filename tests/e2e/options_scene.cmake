# The options scene in the whole program on the synthetic disc, in file flow over the pad pipe:
# the page list in the port's order, a game rule changed on its page, EXIT through the save step,
# and a second visit without changes that saves nothing.
vexa_e2e_test(menus.options_scene_over_the_pad_pipe --timeout 600 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/options_scene_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/options_scene_work)
set_tests_properties(e2e.menus.options_scene_over_the_pad_pipe PROPERTIES TIMEOUT 240)
# A player run's VIDEO, display and sound pages: game.ini written from the VIDEO page, the display
# offset after the display page, the effects switch at once.
vexa_e2e_test(menus.options_video_display_sound_player_run --timeout 600 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/options_scene_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/options_video_work video)
set_tests_properties(e2e.menus.options_video_display_sound_player_run PROPERTIES TIMEOUT 240)
