# The example pack, as a player makes it: the commands of docs/gameplay-packs.md build
# examples/double-damage on a copy of the repository's layout, the launcher's import and install
# put it into a fresh save folder beside a pack whose rule module the game refuses only when it
# links it, and the road's first fight shows the doubled damage; the launcher's list then shows
# what the game reported of each pack.
add_executable(plugin-list-print ${CMAKE_CURRENT_SOURCE_DIR}/plugin_list_print.cpp)
target_link_libraries(plugin-list-print PRIVATE vexa_launcher_core)
add_test(NAME e2e.example_pack.guide_to_fight
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/example_pack_run.py ${CMAKE_SOURCE_DIR}
    $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso $<TARGET_FILE:plugin-pack-setup>
    $<TARGET_FILE:plugin-list-print> ${CMAKE_CURRENT_BINARY_DIR}/example_pack_work)
set_tests_properties(e2e.example_pack.guide_to_fight PROPERTIES TIMEOUT 900)
