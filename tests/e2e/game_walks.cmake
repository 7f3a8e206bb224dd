# Packs whose rule code slows the game's own code: thousands of made-up hit-check works in front
# of the game's chain end the run in the frame of the plant, naming the pack; lists within their
# pools whose steps crawl, or whose cost is split between rule code and the game's walks, are named
# within three seconds of slow frames, and the run goes on; in runs paced as the player's, the rate
# they name is the one the fight ran at.
if(VEXA_RULE_FIXTURES)
  foreach(case IN ITEMS long_hit_list slow_frames split_cost paced_strong paced_light)
    add_test(NAME e2e.game_walks.${case}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/game_walks_run.py $<TARGET_FILE:vexa-game>
        ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${VEXA_RULE_FIXTURES} ${CMAKE_CURRENT_BINARY_DIR}/game_walks_${case} ${case})
    set_tests_properties(e2e.game_walks.${case} PROPERTIES TIMEOUT 240)
  endforeach()
endif()
