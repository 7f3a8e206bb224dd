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
foreach(row 0x00 0x01 0x09 0x0d 0x0f 0x13)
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

# The shells that watch their owner (0x0a, 0x0b, 0x10, 0x12) on the generator's character data.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.owner_shells --clean-env --stdout "^owner shells ok$"
    -- $<TARGET_FILE:vexa-module-tests> owner_shells ${VEXA_CHARACTER_FIXTURES})
endif()

# Whole-program rounds: 0x0a's rider, 0x0b's and 0x12's shots (0x0b's standing object and 0x10's
# shells wait: see fighter_round_run.py).
foreach(row 0x0a 0x0b 0x12)
  vexa_e2e_test(shells.round_${row} --clean-env --stdout "^ok$" --timeout 900
    -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/fighter_round_run.py $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${CMAKE_CURRENT_BINARY_DIR}/fighter_round_${row} shells.round_${row})
endforeach()

# The shots of 0x0e and its mirror image, the shots of 0x11 with their hit objects and spawner, on
# the generator's character data.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.shots_0e_11 --clean-env --stdout "^shells 0e 11 ok$"
    -- $<TARGET_FILE:vexa-module-tests> shells_0e_11 ${VEXA_CHARACTER_FIXTURES})
endif()

# Whole-program rounds of 0x0e and 0x11: their ground shots (special 1), shot once they have left
# the fighter's body. The mirror image (0x0e's super 6) and 0x11's spawner (its super 7 at
# strength 2) have no row: on the synthetic disc the CPU's supers need a gauge its rounds do not
# fill (0x0e's third level; 0x11's super falls to strength 0 and needs no shell of its own live).
foreach(row 0x0e 0x11)
  vexa_e2e_test(shells.round_${row} --clean-env --stdout "^ok$" --timeout 900
    -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/fighter_round_run.py $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${CMAKE_CURRENT_BINARY_DIR}/fighter_round_${row} shells.round_${row})
endforeach()

# A boot on the synthetic disc fills every cell that names a handler of these shells.
vexa_e2e_test(shells.boot_fills_the_owner_shells --clean-env --exit 1
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_BOOT_FRAMES=1 --env PORT_NO_PACE=1
  --env PORT_SAVE_DIR=${CMAKE_BINARY_DIR}/e2e-owner-shells/save
  --stdout "^\\[boot\\] stopped at frame 1 "
  --no-stdout "data unresolved pshl(0a|0b|10|12)_[0-9a-z_]+$"
  -- $<TARGET_FILE:vexa-game>)

vexa_e2e_test(shells.boot_fills_0e_11 --clean-env --exit 1
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_BOOT_FRAMES=1 --env PORT_NO_PACE=1
  --env PORT_SAVE_DIR=${CMAKE_BINARY_DIR}/e2e-shells-0e-11/save
  --stdout "^\\[boot\\] stopped at frame 1 "
  --no-stdout "data unresolved (pshl0e_[0-9a-z_]+|dark_[0-9a-z_]+|pshl11_[0-9a-z_]+|bemorithal_[0-9a-z_]+|pls11_bemorithal_[0-9a-z_]+)$"
  -- $<TARGET_FILE:vexa-game>)
