# Every game routine the sources define is in the guest symbol table: the build runs
# tools/check_registered_functions.py over game/ against the registry and its generated lists, and
# fails, naming the file and line, on a definition of a game family that the table lacks.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/data_symbols.cmake)

file(GLOB_RECURSE vexa_game_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.h)
set(VEXA_FAMILY_HELPERS ${CMAKE_SOURCE_DIR}/tools/family_named_helpers.txt)
set(vexa_registry_check_stamp ${CMAKE_BINARY_DIR}/generated/registered_functions.ok)
add_custom_command(OUTPUT ${vexa_registry_check_stamp}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_registered_functions.py ${CMAKE_SOURCE_DIR}/game
          ${VEXA_DATA_SYMBOLS_TABLE} ${VEXA_ADAPTER_SYMBOLS} ${VEXA_CHAR_DISPATCH_SYMBOLS}
          --helpers ${VEXA_FAMILY_HELPERS} --stamp ${vexa_registry_check_stamp}
  DEPENDS ${VEXA_GAME_SOURCES} ${vexa_game_headers} ${VEXA_DATA_SYMBOLS_TABLE} ${VEXA_ADAPTER_SYMBOLS}
          ${VEXA_CHAR_DISPATCH_SYMBOLS} ${VEXA_FAMILY_HELPERS} ${CMAKE_SOURCE_DIR}/tools/check_registered_functions.py
          ${VEXA_DATA_SYMBOLS_GENERATOR}
  COMMENT "guest symbol table covers the game's routines"
  VERBATIM)
add_custom_target(vexa_registry_check ALL DEPENDS ${vexa_registry_check_stamp})
# Every program links the host library, so a partial build (the module tests while iterating) meets
# the check too.
add_dependencies(vexa_host vexa_registry_check)
