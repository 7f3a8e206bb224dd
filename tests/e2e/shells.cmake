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
  vexa_fighter_round(shells.round_${row})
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
# standing object, 0x05's kind 3, 0x06's rider) have rows of their own at the end.
foreach(row 0x02 0x04 0x05)
  vexa_fighter_round(shells.round_${row})
endforeach()

# The shells that watch their owner (0x0a, 0x0b, 0x10, 0x12) on the generator's character data.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.owner_shells --clean-env --stdout "^owner shells ok$"
    -- $<TARGET_FILE:vexa-module-tests> owner_shells ${VEXA_CHARACTER_FIXTURES})
endif()

# Whole-program rounds: 0x0a's rider, 0x0b's standing object and 0x12's shot (0x0b's slow shot,
# 0x10's rush object and 0x12's standing object, which come from supers, have rows at the end).
foreach(row 0x0a 0x0b 0x12)
  vexa_fighter_round(shells.round_${row})
endforeach()

# The shots of 0x0e and its mirror image, the shots of 0x11 with their hit objects and spawner, on
# the generator's character data.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.shots_0e_11 --clean-env --stdout "^shells 0e 11 ok$"
    -- $<TARGET_FILE:vexa-module-tests> shells_0e_11 ${VEXA_CHARACTER_FIXTURES})
endif()

# Whole-program rounds of 0x0e and 0x11: their ground shots (special 1), shot once they have left
# the fighter's body. The mirror image (0x0e's super 6) and 0x11's spawner (its super 7 at
# strength 2) have rows of their own at the end.
foreach(row 0x0e 0x11)
  vexa_fighter_round(shells.round_${row})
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
# projectile, kind 0) and 0x21 (its shot, kind 0); 0x23's returned shell has a row at the end.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.pshl19 --clean-env --stdout "^pshl19 ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl19 ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.pshl21_pshl23 --clean-env --stdout "^pshl21 pshl23 ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl21_pshl23 ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.mutation_19_21_23 --clean-env --stdout "^shells 19 21 23 mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> shells_19_21_23_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()
foreach(row 0x19 0x21)
  vexa_fighter_round(shells.round_${row})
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
# Whole-program rounds of 0x14's and 0x22's projectiles (0x17's, thrown once it has absorbed
# player 1's shot, has a row at the end).
foreach(row 0x14 0x22)
  vexa_fighter_round(shells.round_${row})
endforeach()

# Fighter 0x1b's pinned hit objects, 0x1c's five families, 0x1d's straight shots and 0x20's rider
# on the generator's character data, the mutation run over their creators.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.pshl1b_1c_1d_20 --clean-env --stdout "^pshl1b 1c 1d 20 ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl1b_1c_1d_20 ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.mutation_1b_1c_1d_20 --clean-env --stdout "^shells 1b 1c 1d 20 mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> shells_1b_1c_1d_20_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()

# Fighters 0x29's and 0x2c's shells on the generator's character data, made as their starters
# make them, the mutation run over them, and the boot filling their cells. Their whole-program
# rounds wait for the synthetic fighters' frames that throw the shells.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.pshl29_2c --clean-env --stdout "^pshl29 2c ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl29_2c ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.mutation_29_2c --clean-env --stdout "^shells 29 2c mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> shells_29_2c_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()
vexa_shells_boot_fills(shells_29_2c
  "pshl(29|2c)_[0-9a-z_]+|type0[0-3]_(move|int|mov)_002B[0-9A-F]+|type0[0-3]_move_jmp_tbl__[0-9_A-F]+|nidel_rate_tbl__57|die_type_tbl__168")
# The shells of supers, on a CPU whose rounds start with a full gauge (the extra options' gauge
# rule of player 2, set in the row's pack): 0x03's standing object, 0x05's kind 3, 0x06's rider,
# 0x12's standing object, 0x0e's mirror image (shot once it has faded in), 0x11's spawner's
# drops, 0x0b's slow shot and 0x10's rush object. Their fights give every counted shell's count
# back.
foreach(row 0x03 0x05_kind3 0x06 0x12_standing 0x0e_mirror 0x11_spawner 0x0b_slow 0x10)
  vexa_fighter_round(shells.round_${row})
endforeach()

# Fighter 0x1d's straight shot, 0x1c's arcing shot and the standing shell it leaves where it lands
# (on the pack's steeper fall: the disc's leaves the screen first), 0x1b's pinned hit object.
foreach(row 0x1d 0x1c 0x1c_landed 0x1b)
  vexa_fighter_round(shells.round_${row})
endforeach()

# 0x23's shell returned by its counter stance from player 1's shot (player 1 throws fighter
# 0x02's straight shot on the pack's motion pattern); 0x19's reflector grown to its owner's size;
# 0x17's shell thrown back once its absorber has taken player 1's shot.
foreach(row 0x23 0x19_reflector 0x17)
  vexa_fighter_round(shells.round_${row})
endforeach()
# The starters of the shells of fighters 0x25-0x2f, their two-step vanish tables, 0x29's vanish
# effect, 0x26's, 0x2b's and 0x2c's operations and the shell hit marks on the generator's
# character data; the mutation run over the starters and vanish steps; the boot filling the cells
# of the built steps and reading 0x26's and 0x2c's tables.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.starters_25_2f --clean-env --stdout "^shells 25-2f ok$"
    -- $<TARGET_FILE:vexa-module-tests> shells_25_2f ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.starters_25_2f_mutation --clean-env --stdout "^shells 25-2f mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> shells_25_2f_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()
vexa_shells_boot_fills(25_2f
  "pshl2[5-9b-d]_0[0-6]_die[01]|pshl2b_00_move|pshl26_04_pos_tbl__304|pshl2c_se_tbl__287")
# Fighter 0x26's five shell kinds, 0x27's companion, its attack scripts and circling object on the
# generator's character data, the mutation run over both; the boot filling their cells. The
# whole-program rows wait for the synthetic fighters' frames that throw the shells.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.pshl26 --clean-env --stdout "^pshl26 ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl26 ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.pshl27 --clean-env --stdout "^pshl27 ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl27 ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.mutation_26_27 --clean-env --stdout "^shells 26 27 mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> shells_26_27_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()
vexa_shells_boot_fills(26_27
  "pshl26_0[0-4]_(move|int|mov[0-2]?|die)|pshl26_ers|pshl27_0[01]_(int|mov|die)|pshl27_00_(0[0-9a-f]|1[01]|0[345689f][0-6])|pshl27_ers")
# Fighter 0x25's eight shell kinds on the generator's character data, made as its starter makes
# them, the mutation run over them, and the boot filling their cells and reading their tables.
# The whole-program round of its kind-0 pair waits for the synthetic fighter's frames that throw it.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.pshl25 --clean-env --stdout "^pshl25 ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl25 ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.mutation_25 --clean-env --stdout "^pshl25 mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> pshl25_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()
vexa_shells_boot_fills(25
  "pshl25_(0[0-7]_(move|int|mov[0-2]?)|00_die[0-2]?|0[1-6]_die|ers|03_0[0-4]|04_0[0-2])")
# Fighter 0x28's rows, 0x2b's shot and 0x2d's five families on the generator's character data, the
# mutation run over shells made as their starters make them, and the boot filling their cells.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.pshl28_2b_2d --clean-env --stdout "^pshl28 2b 2d ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl28_2b_2d ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.mutation_28_2b_2d --clean-env --stdout "^shells 28 2b 2d mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> shells_28_2b_2d_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()
vexa_shells_boot_fills(28_2b_2d
  "pshl28_(move|ers|0[0-3]_(move|int)|0[03]_(mov|die))|pshl2b_(move|ers|00_(int|mov|die))|pshl2d_(0[01258]_(move|int)|00_(mov|die|ers))")

# The shells of fighters 0x25, 0x26, 0x28, 0x29, 0x2b and 0x2d thrown by their CPU (0x25's pair
# merged into one, 0x28's row, 0x29's shot and its held super's hit object with the deletion
# effect after it), each fight giving back every count it took.
foreach(row round_0x25 round_0x26 starts_0x28 starts_0x29 round_0x29_held round_0x2b round_0x2d)
  vexa_fighter_round(shells.${row} WASM)
endforeach()
# Fighter 0x2e's seven shell kinds on the generator's character data, made by its starter under a
# scripted owner, the mutation run over them, and the boot filling their cells.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.pshl2e --clean-env --stdout "^pshl2e ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl2e ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.mutation_2e --clean-env --stdout "^pshl2e mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> pshl2e_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()
vexa_shells_boot_fills(2e "pshl2e_[0-9a-z_]+")
# Whole-program rounds of fighter 0x2e's shot and reflector, thrown by its CPU.
foreach(row 0x2e 0x2e_reflector)
  vexa_fighter_round(shells.round_${row})
endforeach()
# Fighter 0x27's companion keeping its place behind its owner and taking its commands, fighter
# 0x2f's thrown objects, bombs and follower on the generator's character data, the mutation run
# over both, and the boot filling their cells.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.pshl27_pet --clean-env --stdout "^pshl27_pet ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl27_pet ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.pshl2f --clean-env --stdout "^pshl2f ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl2f ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.mutation_27_2f --clean-env --stdout "^shells 27 2f mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> shells_27_2f_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()
vexa_shells_boot_fills(27_2f
  "pshl27_0[01]_move|pshl27_00_0[07][01]|pshl2f[012]?_[a-z0-9_]+|exp_rnd_tbl__190")
# The whole-program round of fighter 0x27: its companion from the round's start, 64 units behind
# the CPU fighter, its colour new in its box (tests/e2e/fighter_round_run.py's row).
vexa_fighter_round(shells.round_0x27)
# Fighter 0x27's circling object (kind 1), thrown by its CPU's rapid attack at the pack's marked
# frame, each fight giving back every count it took.
vexa_fighter_round(shells.round_0x27_circle)
# The shells of fighters 0x1e (the companion's hitting parts and the reflector) and 0x15 (the hit
# object over its stance special) on the generator's character data, the mutation run over their
# creators, owners, companions and shells, and the boot filling their cells.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(shells.pshl1e_15 --clean-env --stdout "^shells 1e 15 ok$"
    -- $<TARGET_FILE:vexa-module-tests> pshl1e_15 ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.mutation_1e_15 --clean-env --stdout "^shells 1e 15 mutation ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> pshl1e_15_mutation ${VEXA_CHARACTER_FIXTURES} 2000)
endif()
# The boot fills their cells and those of fighter 0x1e's attached object.
vexa_shells_boot_fills(1e_15
  "pls1e_[a-z]+|type0[0-5]_[a-z]+_0028[0-9A-F]+|type05_(int|mov|move)|ty00_m0[0-2]_00283[0-9A-F]+|pshl1e_[a-z0-9_]+|pshl15_[a-z0-9_]+|type0[0-4]_[a-z]+_002A[CD][0-9A-F]+|type04_die|type00_[a-z_]+_002DA[A-C][0-9A-F]|move_(free|damg)_002DA[B-C][0-9A-F]0")
# Whole-program rounds of fighter 0x1e's reflector and 0x15's hit object, made by their CPU.
foreach(row 0x1e 0x15)
  vexa_fighter_round(shells.round_${row})
endforeach()
# Fighter 0x27's companion keeping its place while its CPU owner walks (it stands in its home
# strip again soon after the walk), fighter 0x2f's air shot fired in its CPU's jump, the
# follower shell of its lobbed bomb and the bombs of its drifting super.
foreach(row 0x27_walk 0x2f 0x2f_bomb 0x2f_super)
  vexa_fighter_round(shells.round_${row})
endforeach()
# Fighter 0x1e's companion diving with its shell at its CPU owner's order (special 3).
vexa_fighter_round(shells.round_0x1e_companion)
