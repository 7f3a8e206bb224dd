# Every function the game module's objects define with C linkage is in the guest symbol table (or
# is one of our own helpers listed in tools/module_c_helpers.txt): the build runs
# tools/check_module_symbols.py over the module's objects of game/ and port/ and fails, naming the
# source, on a function that rule modules could not import by name.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/data_symbols.cmake)

# port/libc is left out: its names are the C library's, no routine of the game, and a module links
# its own C library or the engine's built-ins. The game module's main is left out too (it is not
# among the port sources): the test and bench modules bring their own, and the guest symbol table
# is linked into all of them.
set(vexa_checked_port_sources ${VEXA_PORT_SOURCES})
list(FILTER vexa_checked_port_sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/port/libc/")
# The game module's own objects of these sources (made once, for the module, by the same call).
vexa_guest_objects(vexa_game_objects SOURCES ${VEXA_GAME_SOURCES} ${vexa_checked_port_sources})
# The folder they are made in: an object is its source's path below it, with ".o".
list(GET VEXA_GAME_SOURCES 0 vexa_first_source)
list(GET vexa_game_objects 0 vexa_first_object)
file(RELATIVE_PATH vexa_first_rel ${CMAKE_SOURCE_DIR} ${vexa_first_source})
string(LENGTH "/${vexa_first_rel}.o" vexa_rel_length)
string(LENGTH "${vexa_first_object}" vexa_object_length)
math(EXPR vexa_base_length "${vexa_object_length} - ${vexa_rel_length}")
string(SUBSTRING "${vexa_first_object}" 0 ${vexa_base_length} VEXA_GAME_OBJECT_DIR)

set(VEXA_GAME_OBJECT_LIST ${CMAKE_BINARY_DIR}/generated/game_module_objects.txt)
list(JOIN vexa_game_objects "\n" vexa_object_lines)
file(GENERATE OUTPUT ${VEXA_GAME_OBJECT_LIST} CONTENT "${vexa_object_lines}\n")
set(VEXA_MODULE_C_HELPERS ${CMAKE_SOURCE_DIR}/tools/module_c_helpers.txt)
set(vexa_module_symbols_stamp ${CMAKE_BINARY_DIR}/generated/module_symbols.ok)
add_custom_command(OUTPUT ${vexa_module_symbols_stamp}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_module_symbols.py ${VEXA_GAME_OBJECT_LIST}
          ${VEXA_GAME_OBJECT_DIR} ${VEXA_DATA_SYMBOLS_TABLE} ${VEXA_ADAPTER_SYMBOLS} ${VEXA_CHAR_DISPATCH_SYMBOLS}
          --helpers ${VEXA_MODULE_C_HELPERS} --stamp ${vexa_module_symbols_stamp}
  DEPENDS ${vexa_game_objects} ${VEXA_GAME_OBJECT_LIST} ${VEXA_DATA_SYMBOLS_TABLE} ${VEXA_ADAPTER_SYMBOLS}
          ${VEXA_CHAR_DISPATCH_SYMBOLS} ${VEXA_MODULE_C_HELPERS} ${CMAKE_SOURCE_DIR}/tools/check_module_symbols.py
          ${CMAKE_SOURCE_DIR}/tools/check_registered_functions.py ${CMAKE_SOURCE_DIR}/tools/split_module_c.py
          ${VEXA_DATA_SYMBOLS_GENERATOR}
  COMMENT "guest symbol table covers the game's C-linkage functions"
  VERBATIM)
add_custom_target(vexa_module_symbols_check ALL DEPENDS ${vexa_module_symbols_stamp})
# The game's program is not made from objects the check refuses.
add_dependencies(vexa_module_game vexa_module_symbols_check)
