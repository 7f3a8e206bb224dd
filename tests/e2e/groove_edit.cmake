# The groove edit from the mode select over the pad pipe in file flow: a gauge kind chosen on page
# one with its points, the done button, the way out, and the record that leaves the scene.
vexa_e2e_test(groove_edit.gauge_kind_to_the_record --timeout 900 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/groove_edit_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/groove_edit_work)
