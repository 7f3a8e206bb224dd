# The network mode from the mode select and back over the pad pipe, on the disc's own options
# (the normal mode list, where entry 5 is): the network menu and its models, the modem
# settings with a number typed and stored in network.sav, the recognition's refusal, the select
# menu's way back into the network menu, and the way out to the mode list.
vexa_e2e_test(network_mode.in_and_out_of_the_network_mode --timeout 900 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/network_mode_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/network_mode_work)
set_tests_properties(e2e.network_mode.in_and_out_of_the_network_mode PROPERTIES TIMEOUT 950)

# The select menu's own roads, a run each: the new-user form filled and registered, the balloon
# messages stored with the system data, the rules index and a section's pages.
foreach(road new-user messages rules)
  string(REPLACE "-" "_" name "${road}")
  vexa_e2e_test(network_mode.select_menu_${name} --timeout 900 --stdout "^ok$"
    -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/network_mode_run.py $<TARGET_FILE:vexa-game>
    ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
    ${CMAKE_CURRENT_BINARY_DIR}/network_mode_${name}_work ${road})
  set_tests_properties(e2e.network_mode.select_menu_${name} PROPERTIES TIMEOUT 950)
endforeach()
