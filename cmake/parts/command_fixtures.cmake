# Pattern tables and input scripts of the command recognizers, written by
# tools/make_command_fixture.py at build time.
if(VEXA_TESTS)
  set(VEXA_COMMAND_FIXTURES ${CMAKE_BINARY_DIR}/fixtures/commands)
  add_custom_command(OUTPUT ${VEXA_COMMAND_FIXTURES}/patterns.txt ${VEXA_COMMAND_FIXTURES}/scripts.txt
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_command_fixture.py ${VEXA_COMMAND_FIXTURES}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_command_fixture.py
    VERBATIM)
  add_custom_target(command_fixtures ALL
    DEPENDS ${VEXA_COMMAND_FIXTURES}/patterns.txt ${VEXA_COMMAND_FIXTURES}/scripts.txt)
endif()
