# The player's save files against a pack whose start code plants save routines (read from the
# built module's table) into game function pointers of their type: after one or two boots every file
# is back byte for byte by restoring the point before them, the restore is undone by the point it
# made, a restore beside a running game is refused, and a hand-edited point reaching outside is refused.
# Each row of pack_saves_run.py is a test of its own, in a work folder of its own: every boot plays
# the road to the first hit (a second or two on a quiet machine, ten or fifteen times that on a
# loaded one), and the row past the points' bound boots eighteen times.
if(VEXA_RULE_FIXTURES)
  foreach(row replay_written points_past_their_bound autosave card_format)
    add_test(NAME e2e.pack_saves.planted_routines.${row}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/pack_saves_run.py $<TARGET_FILE:vexa-game>
        ${CMAKE_BINARY_DIR}/vexa_module_game/vexa.wasm ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${VEXA_RULE_FIXTURES}
        ${CMAKE_CURRENT_BINARY_DIR}/pack_saves_${row} ${row})
    set_tests_properties(e2e.pack_saves.planted_routines.${row} PROPERTIES TIMEOUT 600)
  endforeach()
  set_tests_properties(e2e.pack_saves.planted_routines.points_past_their_bound PROPERTIES TIMEOUT 1500)
endif()
