# The lobby boards' builders on the synthetic disc's network scene sets: the tournament board's
# plates, letters, numbers, lose mark, headline pieces and the user's frame, the versus room
# with both banner banks loaded from the generator's fixture (its wall, text and turning icon),
# the rank marks and the download bar, each found in its shot.
add_test(NAME e2e.lobby_boards.board_room_rank_marks_and_bar_drawn_from_the_network_scene_sets
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/lobby_boards_run.py
    --program $<TARGET_FILE:vexa-module-tests> --disc ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    --work ${CMAKE_BINARY_DIR}/e2e-lobby-boards)
set_tests_properties(e2e.lobby_boards.board_room_rank_marks_and_bar_drawn_from_the_network_scene_sets PROPERTIES TIMEOUT 60)
