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
