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

# A boot on the synthetic disc fills every cell and table of a family of shells: no "data
# unresolved" line matches PATTERN.
function(vexa_shells_boot_fills name pattern)
  vexa_e2e_test(shells.boot_fills_the_${name} --clean-env --exit 1
    --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_BOOT_FRAMES=1 --env PORT_NO_PACE=1
    --env PORT_SAVE_DIR=${CMAKE_BINARY_DIR}/e2e-${name}/save
    --stdout "^\\[boot\\] stopped at frame 1 "
    --no-stdout "data unresolved (${pattern})$"
    -- $<TARGET_FILE:vexa-game>)
endfunction()

# The straight shots' entries and handlers.
vexa_shells_boot_fills(straight_shots "pshl(00|01|09|0d|0f|13)_[0-9a-z_]+|pshl13_(die|ers)[0-9a-z_]*|range13_tbl")

# ---- The shots and held objects of 0x02-0x06 ----
# Their kinds, set-ups and flights on the generator's character data, and the mutation run over
# their creators, owners and live shells.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.held_shells --clean-env --stdout "^held shells ok$"
    -- $<TARGET_FILE:vexa-module-tests> held_shells ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.held_shells_mutation --clean-env --stdout "^held shells mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> held_shells_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()

# Every cell and table of these shells filled at boot.
vexa_shells_boot_fills(held_shells "pshl0[2-6]_[0-9a-z_]+|type0[0-5]_(move|int|mov|die|jmp|spd|time|tama)[0-9a-z_]*|move_(free|damg)|die_chr_t")

# Whole-program rounds of 0x02's shot, 0x04's held object and 0x05's shot (kind 0), each thrown
# by the fighter's CPU (tests/e2e/fighter_round_run.py's rows). The objects of the supers (0x03's
# standing object, 0x05's kind 3, 0x06's rider) have no row: on the synthetic disc the CPU's
# round ends within about 500 fight frames, a special adds 4 to the CPU's gauge, which needs 56
# (0x03's super the full gauge) and starts again at 0 each round, so no CPU reaches a super.
foreach(row 0x02 0x04 0x05)
  vexa_e2e_test(shells.round_${row} --clean-env --stdout "^ok$" --timeout 900
    -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/fighter_round_run.py $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${CMAKE_CURRENT_BINARY_DIR}/fighter_round_${row} shells.round_${row})
endforeach()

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

# Fighter 0x19's six kinds, 0x21's braking shot and 0x23's returned shell on the generator's
# character data, the mutation run over their creators; the whole-program rounds of 0x19 (its
# projectile, kind 0) and 0x21 (its shot, kind 0). 0x23's shell is only made by its counter
# reaction, which its CPU never meets in a round against a standing player.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.pshl19 --clean-env --stdout "^pshl19 ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl19 ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.pshl21_pshl23 --clean-env --stdout "^pshl21 pshl23 ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl21_pshl23 ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.mutation_19_21_23 --clean-env --stdout "^shells 19 21 23 mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> shells_19_21_23_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()
foreach(row 0x19 0x21)
  vexa_e2e_test(shells.round_${row} --clean-env --stdout "^ok$" --timeout 900
    -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/fighter_round_run.py $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${CMAKE_CURRENT_BINARY_DIR}/fighter_round_${row} shells.round_${row})
endforeach()

# A boot on the synthetic disc fills every cell that names a handler of 0x19's, 0x21's and 0x23's
# shells and reads their speed tables: no "data unresolved" line names one.
vexa_e2e_test(shells.boot_fills_19_21_23 --clean-env --exit 1
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_BOOT_FRAMES=1 --env PORT_NO_PACE=1
  --env PORT_SAVE_DIR=${CMAKE_BINARY_DIR}/e2e-shells-19-21-23/save
  --stdout "^\\[boot\\] stopped at frame 1 "
  --no-stdout "data unresolved pshl(19|21|23)_[0-9a-z_]+$"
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

# Fighter 0x1b's pinned hit objects, 0x1c's five families, 0x1d's straight shots and 0x20's rider
# on the generator's character data, the mutation run over their creators.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.pshl1b_1c_1d_20 --clean-env --stdout "^pshl1b 1c 1d 20 ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl1b_1c_1d_20 ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.mutation_1b_1c_1d_20 --clean-env --stdout "^shells 1b 1c 1d 20 mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> shells_1b_1c_1d_20_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()

# Fighter 0x28's rows, 0x2b's shot and 0x2d's five families on the generator's character data, the
# mutation run over shells made as their starters make them, and the boot filling their cells.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.pshl28_2b_2d --clean-env --stdout "^pshl28 2b 2d ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl28_2b_2d ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.mutation_28_2b_2d --clean-env --stdout "^shells 28 2b 2d mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> shells_28_2b_2d_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()
vexa_e2e_test(shells.boot_fills_28_2b_2d --clean-env --exit 1
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_BOOT_FRAMES=1 --env PORT_NO_PACE=1
  --env PORT_SAVE_DIR=${CMAKE_BINARY_DIR}/e2e-shells-28-2b-2d/save
  --stdout "^\\[boot\\] stopped at frame 1 "
  --no-stdout "data unresolved (pshl28_(move|ers|0[0-3]_(move|int)|0[03]_(mov|die))|pshl2b_(move|ers|00_(int|mov|die))|pshl2d_(0[01258]_(move|int)|00_(mov|die|ers)))$"
  -- $<TARGET_FILE:vexa-game>)
