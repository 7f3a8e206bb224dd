# A gameplay pack's rule module in a fight on the synthetic disc: the damage rule's amounts in
# the hits player 2 takes, the dividing rule ending the run at the first hit with the save left
# as it was, and the pack whose start code traps refused with the fight's amounts the game's own.
if(VEXA_RULE_FIXTURES)
  foreach(case IN ITEMS fixed divide start_trap)
    add_test(NAME e2e.rules_fight.${case}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/rules_fight_run.py $<TARGET_FILE:vexa-game>
        ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${VEXA_RULE_FIXTURES} ${CMAKE_CURRENT_BINARY_DIR}/rules_fight_${case} ${case})
    set_tests_properties(e2e.rules_fight.${case} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
