# Three screens of the main road read from their shots, on the software path and on the OpenGL
# path (Mesa's software GL under Xvfb): the mode select's exit line inside the frame, player 1's
# name over the fight clear of the team pictures, the pause cursor beside the chosen row's text.
vexa_e2e_test(screen_layout.exit_line_name_and_pause_cursor --stdout "^ok$" --timeout 900
  -- ${VEXA_XVFB} -s "-screen 0 1280x1024x24" ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/screen_layout_run.py
  $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/screen_layout_work --gl)
set_tests_properties(e2e.screen_layout.exit_line_name_and_pause_cursor PROPERTIES TIMEOUT 1000 RESOURCE_LOCK xvfb)
