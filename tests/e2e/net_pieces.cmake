# The network screens' shared pieces on the synthetic disc's network scene sets: the manager
# window's opening and shown phase, the task bar and the dialogs, each found in its shot.
add_test(NAME e2e.net_pieces.shared_pieces_drawn_from_the_network_scene_sets
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/net_pieces_run.py
    --program $<TARGET_FILE:vexa-module-tests> --disc ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    --work ${CMAKE_BINARY_DIR}/e2e-net-pieces)
set_tests_properties(e2e.net_pieces.shared_pieces_drawn_from_the_network_scene_sets PROPERTIES TIMEOUT 60)
