# The shared shell machinery on the generator's character data (tests/module/shells), the
# mutation run over live shells and their owners.
if(VEXA_CHARACTER_FIXTURES)
  set(T $<TARGET_FILE:vexa-module-tests>)
  set(C ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.machinery --clean-env --stdout "^shells ok$" -- ${T} shells ${C})
  vexa_e2e_test(shells.mutation --clean-env --stdout "^shells mutation ok$" --timeout 900
    -- ${T} shells_mutation ${C} 2000)
endif()

# Whole-program rounds: fighter C the arcade's first opponent, its CPU doing the move that throws
# its shell, player 1 standing; the first frame the shell is shown is shot, and the shot holds a
# colour of the shell's own near its place (tests/e2e/fighter_round_run.py; later issues add rows).
# Fighter 0x0d's row waits: on the synthetic disc that fighter's CPU never reads its script
# (its intro's effect efct0d_set is not built yet).
foreach(row 0x00 0x01 0x09 0x0f 0x13)
  vexa_e2e_test(shells.round_${row} --clean-env --stdout "^ok$" --timeout 900
    -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/fighter_round_run.py $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${CMAKE_CURRENT_BINARY_DIR}/fighter_round_${row} shells.round_${row})
endforeach()

# The straight shots of 0x00, 0x01, 0x09, 0x0d, 0x0f and 0x13 on the generator's character data.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.straight_shots --clean-env --stdout "^straight shots ok$"
    -- $<TARGET_FILE:vexa-module-tests> straight_shots ${VEXA_CHARACTER_FIXTURES})
endif()

# A boot on the synthetic disc fills every cell that names an entry or a handler of the straight
# shots: no "data unresolved" line names one.
vexa_e2e_test(shells.boot_fills_the_straight_shots --clean-env --exit 1
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_BOOT_FRAMES=1 --env PORT_NO_PACE=1
  --env PORT_SAVE_DIR=${CMAKE_BINARY_DIR}/e2e-straight-shots/save
  --stdout "^\\[boot\\] stopped at frame 1 "
  --no-stdout "data unresolved (pshl(00|01|09|0d|0f|13)_[0-9a-z_]+|pshl13_(die|ers)[0-9a-z_]*|range13_tbl)$"
  -- $<TARGET_FILE:vexa-game>)

# The shells of 0x14, 0x16, 0x17, 0x18 and 0x22 on the generator's character data, the mutation
# run over their creators and owners, and the boot filling their cells.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.fighters_14_22 --clean-env --stdout "^shells 14-22 ok$"
    -- $<TARGET_FILE:vexa-module-tests> shells_14_22 ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.fighters_14_22_mutation --clean-env --stdout "^shells 14-22 mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> shells_14_22_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()
vexa_e2e_test(shells.boot_fills_the_shells_14_22 --clean-env --exit 1
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_BOOT_FRAMES=1 --env PORT_NO_PACE=1
  --env PORT_SAVE_DIR=${CMAKE_BINARY_DIR}/e2e-shells-14-22/save
  --stdout "^\\[boot\\] stopped at frame 1 "
  --no-stdout "data unresolved (pshl(14|16|17|18|22)_[0-9a-z_]+|type0[0-4]_[a-z]+_002A[0-9A-F]+|type0[0-4]_move_jmp_tbl__[0-9_A-F]+)$"
  -- $<TARGET_FILE:vexa-game>)
# Whole-program rounds of 0x14's and 0x22's projectiles. 0x17's row waits: its move throws the
# shell only after it has absorbed one of its opponent's, and player 1 stands in these rounds.
foreach(row 0x14 0x22)
  vexa_e2e_test(shells.round_${row} --clean-env --stdout "^ok$" --timeout 900
    -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/fighter_round_run.py $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${CMAKE_CURRENT_BINARY_DIR}/fighter_round_${row} shells.round_${row})
endforeach()
