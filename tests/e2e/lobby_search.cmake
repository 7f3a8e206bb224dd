# The lobby's search screen on the synthetic disc's network scene sets: its pictures, the chosen
# item's text piece and the friend list's marker found in their shots, a friend picked and one
# deleted with the network file saved, then the chat's ten rows drawn.
add_test(NAME e2e.lobby_search.search_screen_friend_list_and_chat_drawn_from_the_network_scene_sets
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/lobby_search_run.py
    --program $<TARGET_FILE:vexa-module-tests> --disc ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    --work ${CMAKE_BINARY_DIR}/e2e-lobby-search)
set_tests_properties(e2e.lobby_search.search_screen_friend_list_and_chat_drawn_from_the_network_scene_sets PROPERTIES TIMEOUT 60)
