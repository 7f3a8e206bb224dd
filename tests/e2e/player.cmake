# The player state machine on the synthetic characters of tools/make_synth_character.py.
if(VEXA_CHARACTER_FIXTURES)
  set(T $<TARGET_FILE:vexa-module-tests>)
  set(C ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(player.character_animation --clean-env --stdout "^character animation ok$" -- ${T} character_animation ${C})
  vexa_e2e_test(player.character_setup --clean-env --stdout "^character setup ok$" -- ${T} character_setup ${C})
  vexa_e2e_test(player.character_damage --clean-env --stdout "^character damage ok$" --timeout 900
    -- ${T} character_damage ${C})
  vexa_e2e_test(player.hit_boxes --clean-env --stdout "^hit boxes ok$" -- ${T} hit_boxes ${C})
  vexa_e2e_test(player.hit_boxes_damage --clean-env --stdout "^hit boxes damage ok$" --timeout 900
    -- ${T} hit_boxes_damage ${C})
  vexa_e2e_test(player.throw_data --clean-env --stdout "^throw data ok$" -- ${T} throw_data ${C})
endif()
