# A pack whose rule code puts thousands of made-up hit-check works in front of the game's chain:
# the game's own walk of it ends the run in the frame of the plant, naming the pack.
if(VEXA_RULE_FIXTURES)
  add_test(NAME e2e.game_walks.long_hit_list
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/game_walks_run.py $<TARGET_FILE:vexa-game>
      ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${VEXA_RULE_FIXTURES} ${CMAKE_CURRENT_BINARY_DIR}/game_walks)
  set_tests_properties(e2e.game_walks.long_hit_list PROPERTIES TIMEOUT 240)
endif()
