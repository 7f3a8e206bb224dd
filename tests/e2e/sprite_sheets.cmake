# Sprite-system sheets of tools/make_ss.py unpacked and drawn by the module.
if(VEXA_SS_FIXTURES)
  set(T $<TARGET_FILE:vexa-module-tests>)
  vexa_e2e_test(ss.sheet --clean-env --stdout "^ss sheet ok$" --no-stderr "FAIL"
    --stderr "^flTransSS: char [0-9]+ damaged$" --stderr "^flTransSS: char [0-9]+ does not fit its slot$" -- ${T} ss_sheet ${VEXA_SS_FIXTURES})
  vexa_e2e_test(ss.mutation_run --clean-env --stdout "^ss mutate ok$" --no-stderr "FAIL" --timeout 900
    -- ${T} ss_mutate ${VEXA_SS_FIXTURES} 3000)
endif()
if(VEXA_SS_FIXTURES)
  add_test(NAME e2e.ss.picture COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/ss_picture.py
    $<TARGET_FILE:vexa-module-tests> ${VEXA_SS_FIXTURES} ${CMAKE_BINARY_DIR}/e2e-ss-picture)
  set_tests_properties(e2e.ss.picture PROPERTIES TIMEOUT 60)
endif()
