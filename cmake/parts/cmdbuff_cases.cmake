# Input histories of the training display and the sprites drawing them must give, worked out by
# tools/make_cmdbuff_cases.py at build time and compared by a scenario of the module tests.
if(VEXA_TESTS)
  set(VEXA_CMDBUFF_CASES ${CMAKE_BINARY_DIR}/fixtures/cmdbuff)
  add_custom_command(OUTPUT ${VEXA_CMDBUFF_CASES}/draw.txt
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_cmdbuff_cases.py ${VEXA_CMDBUFF_CASES}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_cmdbuff_cases.py
    VERBATIM)
  add_custom_target(cmdbuff_cases ALL DEPENDS ${VEXA_CMDBUFF_CASES}/draw.txt)
endif()
