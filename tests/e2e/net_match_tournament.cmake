# A network match's result screen and the tournament board on the synthetic disc's network scene
# sets: the marks, marker and rematch cursors, then the board's plates, letters, numbers, lose
# mark, headline pieces, the user's frame and the time left, each found in its shot.
add_test(NAME e2e.net_match_tournament.result_screen_and_board_drawn_from_the_network_scene_sets
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/net_match_tournament_run.py
    --program $<TARGET_FILE:vexa-module-tests> --disc ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    --work ${CMAKE_BINARY_DIR}/e2e-net-match-tournament)
set_tests_properties(e2e.net_match_tournament.result_screen_and_board_drawn_from_the_network_scene_sets PROPERTIES TIMEOUT 60)
