# The lobby's information, ranking and download menus, the rules screen (its pages and the
# terms' agreement choice), the invitation and the modem settings on the synthetic disc's network
# scene sets: each screen's pictures and cursors found in their shots.
add_test(NAME e2e.net_menus_rules_modem.menus_rules_invitation_and_modem_drawn_from_the_network_scene_sets
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/net_menus_rules_modem_run.py
    --program $<TARGET_FILE:vexa-module-tests> --disc ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    --work ${CMAKE_BINARY_DIR}/e2e-net-menus-rules-modem)
set_tests_properties(e2e.net_menus_rules_modem.menus_rules_invitation_and_modem_drawn_from_the_network_scene_sets PROPERTIES TIMEOUT 60)
