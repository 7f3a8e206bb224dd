# The main road on the synthetic disc over the pad pipe: from the attract cycle through the
# title, the mode select's arcade entry and the select screen into a fight won against the CPU,
# its win demo, a second fight the CPU wins, the continue screen declined, game over (the road
# scores too little for the ranking's name entry) and the attract cycle again, where the run ends,
# no hole first reached anywhere. The road's own pack gives its rounds 99 counts and player 1 its
# straight shot: the first fight ends by knock-out, the second (player 1 standing) by time, hits
# land on both sides, and the shots of the shell in flight and the hit's spark show them, the
# knock-out's call its pieces. The OpenGL path plays the road up to the knock-out's call and its
# shots must agree with the software path's. The trace and the shots are in main_road_work.
vexa_e2e_test(main_road.attract_to_game_over_and_back --timeout 3000 --stdout "^ok$"
  -- ${VEXA_XVFB} -s "-screen 0 1280x1024x24" ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/main_road_run.py
  $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_CURRENT_BINARY_DIR}/main_road_work --frames 14000
  --symbols ${CMAKE_BINARY_DIR}/generated/data_symbols.map --road-pack --endings "knock-out,time"
  --expect "attract,title,mode select,select,stage,start demo,fight,clear demo,stage,start demo,fight,clear demo,continue,game over,attract"
  --whole "attract,title,mode select,select,stage,start demo,fight,clear demo,continue,game over"
  --drawn "attract,title,mode select,select,start demo,fight,clear demo,continue,game over" --gl "knock-out call")

# The road without its pack: every round ends by time, player 1 loses the second fight and meets
# the plain game over (no ranking name entry), whose sand storm must show in its shot.
vexa_e2e_test(main_road.game_over_sand_storm --timeout 1500 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/main_road_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_CURRENT_BINARY_DIR}/storm_road_work --frames 10800
  --expect "attract,title,mode select,select,stage,start demo,fight,clear demo,stage,start demo,fight,clear demo,continue,game over"
  --whole "continue,game over" --drawn "continue,game over" --storm)

# The soft reset from the first fight back to the attract cycle and the title.
vexa_e2e_test(main_road.soft_reset_to_the_title --timeout 600 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/soft_reset_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/soft_reset_work --frames 6000)
set_tests_properties(e2e.main_road.soft_reset_to_the_title PROPERTIES TIMEOUT 700)

# Player 1 attacks in every fight: the course goes on stage by stage to the rival scene before
# the fifth fight, drawn and without a hole, and to the ending after it.
vexa_e2e_test(main_road.five_stages_to_the_rival_scene --timeout 1800 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/main_road_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_CURRENT_BINARY_DIR}/rival_road_work --frames 16600 --stand-from 0
  --expect "attract,title,mode select,select,stage,start demo,fight,clear demo,stage,start demo,fight,clear demo,stage,start demo,fight,clear demo,stage,start demo,fight,clear demo,stage,rival demo,start demo,fight,ending"
  --whole "attract,title,mode select,select,start demo,fight,clear demo,rival demo"
  --drawn "attract,title,mode select,select,start demo,fight,clear demo,rival demo")

# The button page and the command list from an arcade fight's pause; training from the mode
# select through the easy select: the damage display, the dummy's recording set on its pause
# page, and the button page.
vexa_e2e_test(main_road.pause_button_and_command_pages --timeout 600 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/training_run.py pages $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/pause_pages_work --frames 6000)
set_tests_properties(e2e.main_road.pause_button_and_command_pages PROPERTIES TIMEOUT 700)
add_test(NAME e2e.main_road.training_records_and_buttons
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/training_run.py training $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/training_work --frames 9000)
set_tests_properties(e2e.main_road.training_records_and_buttons PROPERTIES TIMEOUT 1000)

# A gameplay pack made here (a clang-built rule module doubling every attack's damage, a data
# patch lowering the fighters' vitality) dropped on the real launcher's window, installed turned
# on into a fresh save folder, loaded at boot and changing the road's first fight; turned off in
# the launcher, the same road gives the figures of a run without it.
if(VEXA_RULE_FIXTURES AND TARGET vexa-launcher)
  vexa_e2e_test(main_road.gameplay_pack_from_the_launcher --timeout 900 --stdout "^ok$"
    -- ${VEXA_XVFB} -s "-screen 0 1280x1024x24" ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/main_road_pack_run.py
    $<TARGET_FILE:vexa-launcher> $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    ${VEXA_RULE_FIXTURES}/damage_scale.wasm ${CMAKE_BINARY_DIR}/generated/data_symbols.map
    ${CMAKE_CURRENT_BINARY_DIR}/main_road_pack_work)
  set_tests_properties(e2e.main_road.gameplay_pack_from_the_launcher PROPERTIES TIMEOUT 1000 RESOURCE_LOCK xvfb)
endif()

# The main road on the plain disc and again with other noise in every data symbol no writer of the
# disc writes: the scenes, their frames and the fights must not change, so that no table the road
# reads is left to the block's noise.
vexa_e2e_test(main_road.unwritten_tables_other_noise --timeout 1800 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/unwritten_noise_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${VEXA_SYNTH_DISC_ROOT}/synth.registry ${CMAKE_CURRENT_BINARY_DIR}/unwritten_noise_work --frames 14000)
