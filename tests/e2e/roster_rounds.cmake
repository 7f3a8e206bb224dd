# The roster in fights: a match against each of the 48 fighters, whose CPU throws its shells and
# makes its effects, against player 1's fixed fighter; in four parts of twelve fighters, each a
# boot a fighter.
foreach(range "0x00;0x0b" "0x0c;0x17" "0x18;0x23" "0x24;0x2f")
  list(GET range 0 first)
  list(GET range 1 last)
  string(SUBSTRING ${first} 2 2 a)
  string(SUBSTRING ${last} 2 2 b)
  vexa_e2e_test(roster.rounds_${a}${b} --clean-env --timeout 1800 --stdout "^ok$"
    -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/roster_rounds_run.py $<TARGET_FILE:vexa-game>
    ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
    ${CMAKE_CURRENT_BINARY_DIR}/roster_rounds_${a}${b} ${first} ${last})
endforeach()
