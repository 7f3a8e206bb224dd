# Every mode of the mode select entered, shot and left over the pad pipe: one boot with a pack of
# the extended mode list walks the fight entries, training, the groove and colour edits with the
# extras, replay mode and every options page the disc offers; one boot on the disc's own normal
# mode list walks the network mode, its card screen and its failing connection.
foreach(walk menus network)
  vexa_e2e_test(modes.every_mode_${walk} --timeout 900 --stdout "^ok$"
    -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/every_mode_run.py $<TARGET_FILE:vexa-game>
    ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
    ${CMAKE_CURRENT_BINARY_DIR}/every_mode_${walk}_work ${walk})
  set_tests_properties(e2e.modes.every_mode_${walk} PROPERTIES TIMEOUT 950)
endforeach()
