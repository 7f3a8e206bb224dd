# The main road on the synthetic disc over the pad pipe: from the attract cycle through the
# title, the mode select's arcade entry and the select screen into a fight against the CPU, its
# win demo and the next stages' fights, the rival scene before the fifth, drawn and without a
# hole, and the ending after it; the trace and the shots are in main_road_work.
vexa_e2e_test(main_road.attract_to_the_fight_and_on --timeout 1500 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/main_road_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_CURRENT_BINARY_DIR}/main_road_work --frames 16000
  --expect "attract,title,mode select,select,stage,start demo,fight,clear demo,stage,start demo,fight,clear demo,stage,start demo,fight,clear demo,stage,start demo,fight,clear demo,stage,rival demo,start demo,fight,ending"
  --whole "title,select,start demo,clear demo,rival demo" --drawn "fight,rival demo")
set_tests_properties(e2e.main_road.attract_to_the_fight_and_on PROPERTIES TIMEOUT 1600)
