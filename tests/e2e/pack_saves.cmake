# The player's save files against a pack whose start code plants save routines (read from the
# built module's table) into game function pointers of their type: after one or two boots every file
# is back byte for byte by restoring the point before them, the restore is undone by the point it
# made, a restore beside a running game is refused, and a hand-edited point reaching outside is refused.
if(VEXA_RULE_FIXTURES)
  add_test(NAME e2e.pack_saves.planted_routines
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/pack_saves_run.py $<TARGET_FILE:vexa-game>
      ${CMAKE_BINARY_DIR}/vexa_module_game/vexa.wasm ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${VEXA_RULE_FIXTURES}
      ${CMAKE_CURRENT_BINARY_DIR}/pack_saves_work)
  set_tests_properties(e2e.pack_saves.planted_routines PROPERTIES TIMEOUT 400)
endif()
