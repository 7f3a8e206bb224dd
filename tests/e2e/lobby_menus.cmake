# The lobby's menus run by name on the synthetic disc: each menu's pictures and cursor in its shot,
# the menus ending as scripted, a download stored as a replay through the replay save screen.
add_test(NAME e2e.lobby_menus.menus_run_by_name_and_a_download_stored
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/lobby_menus_run.py
    --program $<TARGET_FILE:vexa-module-tests> --disc ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    --work ${CMAKE_BINARY_DIR}/e2e-lobby-menus)
set_tests_properties(e2e.lobby_menus.menus_run_by_name_and_a_download_stored PROPERTIES TIMEOUT 60)
