# The lobby screens' pieces on the synthetic disc's network scene sets: the room list, the board
# in, the rank-up emblem at its key 2, the play-time clock shown and the automatic-match panels,
# each found in its shot.
add_test(NAME e2e.net_lobby_pieces.lobby_pieces_drawn_from_the_network_scene_sets
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/net_lobby_pieces_run.py
    --program $<TARGET_FILE:vexa-module-tests> --disc ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    --work ${CMAKE_BINARY_DIR}/e2e-net-lobby-pieces)
set_tests_properties(e2e.net_lobby_pieces.lobby_pieces_drawn_from_the_network_scene_sets PROPERTIES TIMEOUT 60)
