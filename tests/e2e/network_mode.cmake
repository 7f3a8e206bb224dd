# The network mode from the mode select and back over the pad pipe: the mode list's entry 5, the
# network menu and its models, and the way out to the mode list. Disabled while the synthetic
# disc's active (extended) mode list has no room for entry 5 and the network screens' building
# blocks, text entry and connection layer are reached as holes.
vexa_e2e_test(network_mode.in_and_out_of_the_network_mode --timeout 900 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/network_mode_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/network_mode_work)
set_tests_properties(e2e.network_mode.in_and_out_of_the_network_mode PROPERTIES TIMEOUT 950 DISABLED TRUE)
