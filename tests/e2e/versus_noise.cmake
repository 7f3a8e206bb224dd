# A versus fight entered from the select screen, on the plain disc and again with other noise in
# every data symbol no writer of the disc writes: the road into it and the fight must not change,
# so that no table that fight reads is left to the block's noise (the arcade's fight from its
# select screen is the main road's, e2e.main_road.unwritten_tables_other_noise).
vexa_e2e_test(versus.unwritten_tables_other_noise --timeout 900 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/versus_noise_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${VEXA_SYNTH_DISC_ROOT}/synth.registry ${CMAKE_CURRENT_BINARY_DIR}/versus_noise_work)
set_tests_properties(e2e.versus.unwritten_tables_other_noise PROPERTIES TIMEOUT 1000)
