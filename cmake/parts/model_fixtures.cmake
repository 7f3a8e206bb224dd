# Model and picture fixtures for the reader tests: AMO, AHI and TIM2 files with what the readers
# must produce, written by the generators in tools/ at build time (never committed).
if(VEXA_TESTS)
  set(VEXA_MODEL_FIXTURES ${CMAKE_BINARY_DIR}/fixtures/models)
  set(dir ${VEXA_MODEL_FIXTURES})
  add_custom_command(OUTPUT ${dir}/amo/textured.amo ${dir}/ahi/forest.ahi ${dir}/tim2/tim2.expect
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_amo.py ${dir}/amo
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_ahi.py ${dir}/ahi
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_tim2.py ${dir}/tim2
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_amo.py ${CMAKE_SOURCE_DIR}/tools/make_ahi.py
            ${CMAKE_SOURCE_DIR}/tools/make_tim2.py ${CMAKE_SOURCE_DIR}/tools/model_files.py
    VERBATIM)
  add_custom_target(model_fixtures ALL DEPENDS ${dir}/amo/textured.amo ${dir}/ahi/forest.ahi ${dir}/tim2/tim2.expect)
endif()
