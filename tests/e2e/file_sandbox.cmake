# The game's files stay in the host's folders: a pack whose start code rewrites path strings in
# memory (the save folder's environment value, then the port's own copy; the disc image's value)
# leaves the folder they then name untouched, traced by strace, and the host refuses what the port
# asks of it there.
if(VEXA_RULE_FIXTURES)
  foreach(case IN ITEMS environment port_copy disc_image)
    add_test(NAME e2e.file_sandbox.${case} COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/file_sandbox_run.py
      $<TARGET_FILE:plugin-pack-setup> $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}
      ${CMAKE_SOURCE_DIR}/tools/make_plugin_zip.py ${VEXA_RULE_FIXTURES} ${CMAKE_CURRENT_BINARY_DIR}/file_sandbox_work
      ${case})
    set_tests_properties(e2e.file_sandbox.${case} PROPERTIES TIMEOUT 600)
  endforeach()
endif()
