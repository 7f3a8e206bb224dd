# Synthetic fighters for the player tests: each description in tests/module/player/characters
# becomes a character image written by tools/make_synth_character.py at build time.
if(VEXA_TESTS)
  set(VEXA_CHARACTER_FIXTURES ${CMAKE_BINARY_DIR}/fixtures/characters)
  file(GLOB descriptions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/module/player/characters/*.json)
  set(images)
  foreach(d IN LISTS descriptions)
    get_filename_component(n ${d} NAME_WE)
    list(APPEND images ${VEXA_CHARACTER_FIXTURES}/${n}.bin)
  endforeach()
  add_custom_command(OUTPUT ${images}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_synth_character.py
            --dir ${CMAKE_SOURCE_DIR}/tests/module/player/characters ${VEXA_CHARACTER_FIXTURES}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_synth_character.py ${descriptions}
    VERBATIM)
  add_custom_target(character_fixtures ALL DEPENDS ${images})
endif()

# The roster soak's fighters and the tables their fights read (generator seed 1):
# tools/make_soak_fighters.py at build time; the test module finds them, and the range, through
# generated/soak_fixtures.h. The range is set here only.
if(VEXA_TESTS)
  set(VEXA_SOAK_FIRST 11)  # 0x0b
  set(VEXA_SOAK_LAST 45)   # 0x2d
  set(VEXA_SOAK_FIXTURES ${CMAKE_BINARY_DIR}/fixtures/soak)
  set(soak_outputs ${VEXA_SOAK_FIXTURES}/tables.bin ${VEXA_SOAK_FIXTURES}/tables_damaged.bin
      ${VEXA_SOAK_FIXTURES}/fighter_02.bin ${VEXA_SOAK_FIXTURES}/fighter_03.bin ${VEXA_SOAK_FIXTURES}/fighter_04.bin
      ${VEXA_SOAK_FIXTURES}/fighter_09.bin ${VEXA_SOAK_FIXTURES}/fighter_2f.bin)
  foreach(c RANGE ${VEXA_SOAK_FIRST} ${VEXA_SOAK_LAST})
    math(EXPR hex "${c}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${hex}" 2 -1 digits)
    string(TOLOWER "${digits}" digits)
    string(LENGTH "${digits}" width)
    if(width EQUAL 1)
      set(digits "0${digits}")
    endif()
    list(APPEND soak_outputs ${VEXA_SOAK_FIXTURES}/fighter_${digits}.bin)
  endforeach()
  set(soak_writers make_soak_fighters make_char_data make_command_tables make_synth_fighters make_fight_tables
      make_synth_character synth_registry make_ss)
  list(TRANSFORM soak_writers PREPEND ${CMAKE_SOURCE_DIR}/tools/)
  list(TRANSFORM soak_writers APPEND .py)
  add_custom_command(OUTPUT ${soak_outputs}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_soak_fighters.py
            --symbols ${VEXA_DATA_SYMBOLS_MAP} 1 ${VEXA_SOAK_FIXTURES}
            ${VEXA_SOAK_FIRST} ${VEXA_SOAK_LAST}
    DEPENDS ${soak_writers} ${VEXA_DATA_SYMBOLS_MAP}
    VERBATIM)
  add_custom_target(soak_fixtures ALL DEPENDS ${soak_outputs})
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/soak_fixtures.h
    CONTENT "// Generated at configure time; do not edit.\n#pragma once\n#define VEXA_SOAK_FIXTURES \"${VEXA_SOAK_FIXTURES}\"\n#define VEXA_SOAK_FIRST ${VEXA_SOAK_FIRST}\n#define VEXA_SOAK_LAST ${VEXA_SOAK_LAST}\n")
endif()
