# The roster soak: seeded fights of the soak's fighters through the fight update, on the soak's
# synthetic fighters (tools/make_soak_fighters.py; the range is cmake/parts/character_fixtures.cmake's).
if(VEXA_CHARACTER_FIXTURES)
  foreach(seed 1 2 3)
    vexa_e2e_test(chars.character_soak_${seed} --clean-env --timeout 600
      --stdout "^soak: seed ${seed}, [0-9]+ fights, 100000 frames, 0 violations, hash [0-9a-f]{16}$"
      -- $<TARGET_FILE:vexa-module-tests> character_soak ${seed} 100000)
  endforeach()
  vexa_e2e_test(chars.character_soak_damaged --clean-env --timeout 600
    --stdout "^soak: seed 4, [0-9]+ fights, 100000 frames, 0 violations, hash [0-9a-f]{16}$"
    -- $<TARGET_FILE:vexa-module-tests> character_soak 4 100000 damaged)
  add_test(NAME e2e.chars.character_soak_repeats
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/soak_twice.py -- $<TARGET_FILE:vexa-module-tests> character_soak 5 50000)
  set_tests_properties(e2e.chars.character_soak_repeats PROPERTIES TIMEOUT 60)
  # Every CPU move of fighters 0x1e-0x2d, and of 0x0b-0x1d, at each strength, asked for through
  # their own checks.
  foreach(range "0x1e;0x2d" "0x0b;0x1d")
    list(GET range 0 first)
    list(GET range 1 last)
    string(SUBSTRING ${first} 2 2 a)
    string(SUBSTRING ${last} 2 2 b)
    vexa_e2e_test(chars.character_rounds_${a}${b} --clean-env --timeout 600
      --stdout "^rounds: fighters ${first}-${last}, [0-9]+ moves, [0-9]+ refused by their check, [0-9]+ frames, 0 violations, hash [0-9a-f]{16}$"
      -- $<TARGET_FILE:vexa-module-tests> character_rounds ${first} ${last})
  endforeach()
  # The scripted rounds of fighters 0x1e-0x2d: intros, normals, throws, taunts, guard cancels,
  # win poses and a human's specials and supers against four kinds of opponent, each handing back
  # and leaving nothing behind.
  vexa_e2e_test(chars.character_script_1e2d --clean-env --timeout 600
    --stdout "^scripted rounds: fighters 0x1e-0x2d, [0-9]+ moves, [0-9]+ refused, [0-9]+ frames, 0 violations, hash [0-9a-f]{16}$"
    -- $<TARGET_FILE:vexa-module-tests> character_script)
  # Both sets of rounds hash every frame alike in the test module and in the game's build of it:
  # each set is run twice, so twice the time of one set's own test above.
  foreach(scenario character_script character_rounds)
    add_test(NAME e2e.chars.${scenario}_both_modules
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/soak_both_modules.py
              $<TARGET_FILE:vexa-module-tests> $<TARGET_FILE:vexa-product-scenarios> ${scenario})
    set_tests_properties(e2e.chars.${scenario}_both_modules PROPERTIES TIMEOUT 1200)
  endforeach()
  # 100,000 damaged moves of seed 7 in sixteen parts over the machine's cores (the parts do not
  # depend on the core count), their holes merged.
  vexa_e2e_test(chars.character_mutations --clean-env --timeout 3000
    --stdout "^mutations: seed 7, 100000 damaged moves in [0-9]+ fights, [0-9]+ frames, [1-9][0-9]* index holes$"
    -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/mutation_parts.py -- $<TARGET_FILE:vexa-module-tests> 7 100000)
endif()
