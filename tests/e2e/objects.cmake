# Whole-program rounds of the fighters' attached objects (tests/e2e/fighter_round_run.py): fighter
# C the arcade's first opponent, player 1 standing; the first frame an object of C's is shown
# with a cell is shot, and the shot holds a colour of the object's own near its place.
foreach(row 0x1d 0x1f 0x20)
  vexa_e2e_test(objects.round_${row} --clean-env --stdout "^ok$" --timeout 900
    -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/fighter_round_run.py $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${CMAKE_CURRENT_BINARY_DIR}/fighter_round_${row} objects.round_${row})
  set_tests_properties(e2e.objects.round_${row} PROPERTIES TIMEOUT 1000)
endforeach()
