# A gameplay pack whose manifest's version and author hold a forged line, terminal escapes and
# other controls: standard output, last-run.log and the report of a run that traps hold none of
# them raw, and the "plugins:" line shows the version escaped.
add_test(NAME e2e.pack_texts.printed_escaped COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/pack_texts_run.py
  $<TARGET_FILE:plugin-pack-setup> $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}
  ${CMAKE_CURRENT_BINARY_DIR}/pack_texts_work)
set_tests_properties(e2e.pack_texts.printed_escaped PROPERTIES TIMEOUT 180 PASS_REGULAR_EXPRESSION "^ok")
