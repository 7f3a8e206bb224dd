# The text entry's oracle of tools/make_text_input_data.py (the codecs' JIS and Shift-JIS pairs,
# the expected bits of the two-byte character test, the full-width and half-width forms and the
# syllables), written at build time and read by the "text_codes" scenario of the module tests.
if(VEXA_TESTS)
  set(VEXA_TEXT_INPUT_ORACLE ${CMAKE_BINARY_DIR}/fixtures/text_input)
  add_custom_command(OUTPUT ${VEXA_TEXT_INPUT_ORACLE}/syllables.txt
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_text_input_data.py --oracle ${VEXA_TEXT_INPUT_ORACLE}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_text_input_data.py
    VERBATIM)
  add_custom_target(text_input_oracle ALL DEPENDS ${VEXA_TEXT_INPUT_ORACLE}/syllables.txt)
endif()
