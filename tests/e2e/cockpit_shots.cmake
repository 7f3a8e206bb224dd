# The fight's cockpit against the values it shows, read from shots of a scripted fight (the life
# bars, the C groove's gauge segment, the round timer, the score's effect burst): on the software
# path, in the road's second fight, on the OpenGL path (Mesa's software GL under Xvfb), with a
# rule module that takes four times the damage, whose hits take four times as much off the bar,
# and with a first hit worth -150,000 points, after which player 1's score is below 0 and shows
# its minus sign.
vexa_e2e_test(cockpit_shots.software --stdout "^ok$" --timeout 900
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/cockpit_shots_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_CURRENT_BINARY_DIR}/cockpit_shots_software
  --symbols ${CMAKE_BINARY_DIR}/generated/data_symbols.map)
set_tests_properties(e2e.cockpit_shots.software PROPERTIES TIMEOUT 1000)
# The road's second fight: the cockpit set up again from the data its first load left in memory.
vexa_e2e_test(cockpit_shots.second_fight --stdout "^ok$" --timeout 1500
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/cockpit_shots_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_CURRENT_BINARY_DIR}/cockpit_shots_second_fight --fight 2
  --symbols ${CMAKE_BINARY_DIR}/generated/data_symbols.map)
set_tests_properties(e2e.cockpit_shots.second_fight PROPERTIES TIMEOUT 1600)
vexa_e2e_test(cockpit_shots.negative_score --stdout "^ok$" --timeout 900
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/cockpit_shots_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_CURRENT_BINARY_DIR}/cockpit_shots_negative_score
  --first-hit-points -150000 --symbols ${CMAKE_BINARY_DIR}/generated/data_symbols.map)
set_tests_properties(e2e.cockpit_shots.negative_score PROPERTIES TIMEOUT 1000)
vexa_e2e_test(cockpit_shots.opengl --stdout "^ok$" --timeout 1800
  -- ${VEXA_XVFB} -s "-screen 0 1280x1024x24" ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/cockpit_shots_run.py
  $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_CURRENT_BINARY_DIR}/cockpit_shots_opengl --gl
  --symbols ${CMAKE_BINARY_DIR}/generated/data_symbols.map)
set_tests_properties(e2e.cockpit_shots.opengl PROPERTIES TIMEOUT 1900 RESOURCE_LOCK xvfb)
if(VEXA_RULE_FIXTURES)
  vexa_e2e_test(cockpit_shots.four_times_the_damage --stdout "^ok$" --timeout 900
    -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/cockpit_shots_run.py $<TARGET_FILE:vexa-game>
    ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_CURRENT_BINARY_DIR}/cockpit_shots_x4
    --rules ${VEXA_RULE_FIXTURES}/damage_x4.wasm --scale 4
    --symbols ${CMAKE_BINARY_DIR}/generated/data_symbols.map)
  set_tests_properties(e2e.cockpit_shots.four_times_the_damage PROPERTIES TIMEOUT 1000)
endif()
