# The synthetic disc carries the library's frame size, so runs on it draw a 640 x 448 frame.
add_test(NAME e2e.synth_disc.frame_size
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/synth_frame_size.py
    ${VEXA_SYNTH_DISC_ROOT}/synth ${VEXA_DATA_SYMBOLS_MAP})
set_tests_properties(e2e.synth_disc.frame_size PROPERTIES TIMEOUT 60 PASS_REGULAR_EXPRESSION "^frame size 640 x 448")
