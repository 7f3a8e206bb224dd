# Sprite-system sheets for the tests and the benchmarks, written by tools/make_ss.py at build time.
if(VEXA_TESTS)
  set(VEXA_SS_FIXTURES ${CMAKE_BINARY_DIR}/fixtures/ss)
  add_custom_command(OUTPUT ${VEXA_SS_FIXTURES}/sheet.ss ${VEXA_SS_FIXTURES}/bench.ss
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_ss.py fixtures ${VEXA_SS_FIXTURES}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_ss.py bench ${VEXA_SS_FIXTURES}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_ss.py
    VERBATIM)
  add_custom_target(ss_fixtures ALL DEPENDS ${VEXA_SS_FIXTURES}/sheet.ss ${VEXA_SS_FIXTURES}/bench.ss)
endif()
