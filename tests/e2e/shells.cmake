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
