# The font system on synthetic discs whose entry 3 of archive 2 is a font made by
# tools/make_font.py: a glyph drawn and compared with its expansion in Python, the code
# conversions against iconv, a mutation run of the text drawers, and a font too large for its
# area, which ends the run.
set(T $<TARGET_FILE:vexa-module-tests>)
set(G $<TARGET_FILE:vexa-game>)
set(R ${VEXA_SYNTH_DISC_ROOT})
set(W ${CMAKE_CURRENT_BINARY_DIR}/fonts_work)
file(MAKE_DIRECTORY ${W})
set(VEXA_MAKE_FONT ${CMAKE_SOURCE_DIR}/tools/make_font.py)
add_custom_command(OUTPUT ${W}/font.bin ${W}/font_too_big.bin
  COMMAND ${Python3_EXECUTABLE} ${VEXA_MAKE_FONT} --height 22 --row-bytes 6 --glyphs 1500 ${W}/font.bin
  COMMAND ${Python3_EXECUTABLE} ${VEXA_MAKE_FONT} --height 22 --row-bytes 6 --glyphs 1500 --size 972801
          ${W}/font_too_big.bin
  DEPENDS ${VEXA_MAKE_FONT} COMMENT "font fixtures" VERBATIM)
add_custom_target(font_fixtures ALL DEPENDS ${W}/font.bin ${W}/font_too_big.bin)
vexa_synth_disc(font ENTRY 2:3=${W}/font.bin)
vexa_synth_disc(font_too_big ENTRY 2:3=${W}/font_too_big.bin)

add_test(NAME e2e.fonts.glyph_picture
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/font_picture.py
    --program ${T} --disc ${R}/font/PS2 --tools ${CMAKE_SOURCE_DIR}/tools --work ${CMAKE_BINARY_DIR}/e2e-font)
set_tests_properties(e2e.fonts.glyph_picture PROPERTIES TIMEOUT 300)
add_test(NAME e2e.fonts.codes_agree_with_iconv
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/font_codes.py --program ${T})
set_tests_properties(e2e.fonts.codes_agree_with_iconv PROPERTIES TIMEOUT 60)
vexa_e2e_test(fonts.mutated_texts_read_nothing_past_them --clean-env --env PORT_DISC_DIR=${R}/font/PS2
  --stdout "^font 198656 bytes loaded, 22 rows of 6 bytes$" --stdout "^mutation runs 20000 without a trap$"
  -- ${T} font_mutation)
vexa_e2e_test(fonts.font_past_its_area_ends_the_run --clean-env --env PORT_DISC_IMAGE=${R}/font_too_big.iso
  --env PORT_BOOT_PAST_TITLE=1 --env PORT_BOOT_FRAMES=4 --env PORT_NO_PACE=1 --exit 2
  --stderr "^nfStartUp: font entry of 972801 bytes exceeds 972800$" -- ${G})
