# The roster soak: seeded fights of fighters 0x0b-0x1d through the fight update, on the soak's
# synthetic fighters (tools/make_soak_fighters.py).
if(VEXA_CHARACTER_FIXTURES)
  foreach(seed 1 2 3)
    vexa_e2e_test(chars.character_soak_${seed} --clean-env --timeout 600
      --stdout "^soak: seed ${seed}, [0-9]+ fights, 20000 frames, 0 violations, hash [0-9a-f]{16}$"
      -- $<TARGET_FILE:vexa-module-tests> character_soak ${seed} 20000)
  endforeach()
  vexa_e2e_test(chars.character_soak_damaged --clean-env --timeout 600
    --stdout "^soak: seed 4, [0-9]+ fights, 20000 frames, 0 violations, hash [0-9a-f]{16}$"
    -- $<TARGET_FILE:vexa-module-tests> character_soak 4 20000 damaged)
  add_test(NAME e2e.chars.character_soak_repeats
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/soak_twice.py -- $<TARGET_FILE:vexa-module-tests> character_soak 5 10000)
endif()
