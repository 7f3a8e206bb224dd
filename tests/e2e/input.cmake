# The pad import, pad recording and replay, and the --pads helper, run whole (tests/e2e/pads_run.py).
# The runner's own waits (a run, an answer of the helper) last up to a minute each, far past a
# loaded machine's seconds; the tests' timeouts lie past those.
set(VEXA_PADS_RUN ${CMAKE_CURRENT_SOURCE_DIR}/pads_run.py)
foreach(case record_replay record_failures report_replay sticks_replay headless replay_errors rumble_once read_outside)
  add_test(NAME e2e.pads.${case} COMMAND ${Python3_EXECUTABLE} ${VEXA_PADS_RUN} ${case} $<TARGET_FILE:vexa-module-tests>)
  set_tests_properties(e2e.pads.${case} PROPERTIES TIMEOUT 300)
endforeach()
foreach(case pads_protocol pads_game_ini)
  add_test(NAME e2e.pads.${case} COMMAND ${Python3_EXECUTABLE} ${VEXA_PADS_RUN} ${case} $<TARGET_FILE:vexa-game>)
  set_tests_properties(e2e.pads.${case} PROPERTIES TIMEOUT 300)
endforeach()
# Real key presses from xdotool into an SDL window under Xvfb.
add_test(NAME e2e.pads.keyboard COMMAND ${VEXA_XVFB} -s "-screen 0 640x480x24"
  $<TARGET_FILE:vexa-host-tests> --gtest_filter=KeyboardX11.*)
set_tests_properties(e2e.pads.keyboard PROPERTIES TIMEOUT 60 RESOURCE_LOCK xvfb ENVIRONMENT "VEXA_XVFB_INPUT=1;PORT_HEADLESS=1;PORT_NO_DIALOG=1"
  FAIL_REGULAR_EXPRESSION "SKIPPED|FAILED")
