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
# The saves follow the pack the game took: a boot whose one pack is refused before its rule code ran
# (rules.wasm no WebAssembly module, a FIFO, a module of no side-module kind) keeps nothing and
# leaves the next boot with a pack the folder's first point; one whose start code ran and trapped
# keeps as a boot with that pack.
if(VEXA_RULE_FIXTURES)
  foreach(row not_wasm fifo not_side_module start_code_ran)
    vexa_e2e_test(pack_saves.refused.${row} --stdout "^ok$" --timeout 300
      -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/refused_pack_saves_run.py $<TARGET_FILE:vexa-game>
      ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${VEXA_RULE_FIXTURES} ${CMAKE_CURRENT_BINARY_DIR}/refused_pack_saves_${row} ${row})
  endforeach()
endif()
