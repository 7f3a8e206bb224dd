# Packs whose rule modules write into the game's memory before they are refused at boot: the
# memory dump at frame 1 equals that of a twin pack refused for the same reason without writing;
# and the stops of hostile hooks name the pack and the hook on standard error and in the report.
add_test(NAME e2e.hostile_packs.refusals_and_stops COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/hostile_packs_run.py
  $<TARGET_FILE:plugin-pack-setup> $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}
  ${CMAKE_SOURCE_DIR}/tools/make_plugin_zip.py $<TARGET_FILE:vexa-module-tests>
  ${CMAKE_CURRENT_BINARY_DIR}/hostile_packs_work)
set_tests_properties(e2e.hostile_packs.refusals_and_stops PROPERTIES TIMEOUT 300)
