# The attract cycle as a player meets it on the synthetic disc: the boot chain and the still
# picture, the cycle's first ranking, a start press to the title and a second one to the menus.
set(A ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/attract_run.py)
set(AW ${CMAKE_CURRENT_BINARY_DIR}/attract_work)
vexa_e2e_test(attract.boot_chain_then_a_start_press_reaches_the_title
  -- ${A} boot $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${AW}/boot)
vexa_e2e_test(attract.title_start_press_hands_over_to_the_menus
  -- ${A} menus $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${AW}/menus)
