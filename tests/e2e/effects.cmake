# The fight's effects on the synthetic disc: player 1 plays the main road into the first fight
# and the shot of the frame a watched effect is first shown holds the effect set's colour beside
# its fighter. Sparks of a landed punch and guard marks of a guarded attack on the plain disc;
# flames and dizzy stars on test discs whose arm burns or stuns (fight_effects_disc.py).
set(FX ${CMAKE_CURRENT_SOURCE_DIR}/fight_effects_run.py)
set(FX_ARGS $<TARGET_FILE:vexa-game> ${CMAKE_BINARY_DIR}/vexa_module_game/vexa.wasm
  ${CMAKE_BINARY_DIR}/generated/data_symbols.map)
foreach(row IN ITEMS spark guard flames stars)
  if(row STREQUAL "spark" OR row STREQUAL "guard")
    set(image --image ${VEXA_SYNTH_DISC_ROOT}/synth.iso)
  else()
    set(image)
  endif()
  vexa_e2e_test(effects.fight_${row} --timeout 900 --stdout "^ok$"
    -- ${Python3_EXECUTABLE} ${FX} ${row} ${FX_ARGS} ${CMAKE_CURRENT_BINARY_DIR}/fight_effects_${row} ${image})
  set_tests_properties(e2e.effects.fight_${row} PROPERTIES TIMEOUT 1000)
endforeach()

# Whole-program rounds of the common effects (tests/e2e/fighter_round_run.py): player 1 dashes at
# the CPU and its dash smoke, shot in its third frame, shows the effect set's colour where it
# stands; in the same fight every frame of a status colour holds the palette the colour model
# (tests/e2e/palette_model.py) gives.
foreach(row dash palette)
  vexa_fighter_round(effects.round_${row} WASM)
endforeach()

# 0x0d's rush trailing its afterimage pair, the far copy over the stage blending the CPU's body
# colour with the stage's; 0x2d's first-frame resident effect on its attack frames
# (tests/e2e/fighter_round_run.py's rows).
vexa_fighter_round(effects.round_afterimage WASM)
vexa_fighter_round(effects.round_0x2d)

# The CPU's hand charge of its gauge, in the groove a rule module of the row's pack gives it: its
# two pieces shown behind and in front of it in a colour of their own, and their voice as the
# charge ends.
vexa_fighter_round(effects.round_charge WASM RULES)
