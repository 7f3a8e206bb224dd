# The scene-graphics expander natively: its encoder's streams expanded back (ctest). Its fuzz
# target is fuzz_meltw (cmake/parts/fuzz.cmake).
if(VEXA_TESTS)
  add_executable(vexa-meltw-roundtrip ${CMAKE_SOURCE_DIR}/tests/fuzz/meltw_roundtrip.cpp)
  target_include_directories(vexa-meltw-roundtrip PRIVATE ${CMAKE_SOURCE_DIR})
  set(melt ${CMAKE_BINARY_DIR}/meltw_roundtrip)
  add_test(NAME meltw.encoder_roundtrip COMMAND sh -c
    "rm -rf '${melt}' && '${Python3_EXECUTABLE}' '${CMAKE_SOURCE_DIR}/tools/make_meltw.py' fixtures '${melt}' && '$<TARGET_FILE:vexa-meltw-roundtrip>' '${melt}/random.melt' '${melt}/random.raw' && '$<TARGET_FILE:vexa-meltw-roundtrip>' '${melt}/repetitive.melt' '${melt}/repetitive.raw'; r=$?; rm -rf '${melt}'; exit $r")
  set_tests_properties(meltw.encoder_roundtrip PROPERTIES TIMEOUT 180)
endif()
