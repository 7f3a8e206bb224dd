# The data-symbol registry: tools/gen_data_symbols.py turns port/data/data_symbols.txt into
# generated/data_symbols.h (included by module code), generated/data_symbols.cpp (fix-up lists,
# shadows, symbol table), generated/data_symbols.map (for tools and tests) and the header's lines
# by name bucket (generated/registry_stamps/), with the adapters and dispatch tables first.
#
# One build step makes them all; every file is written only when its text changes, so an edit of
# the table rebuilds what reads the lines that changed (tools/module_cc.py makes each module
# source depend on the buckets of the names it uses). generated/registry.ready is written once,
# so module sources wait for the first generation without depending on every later one.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/adapters.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/char_dispatch.cmake)

set(VEXA_DATA_SYMBOLS_TABLE ${CMAKE_SOURCE_DIR}/port/data/data_symbols.txt)
set(VEXA_DATA_SYMBOLS_GENERATOR ${CMAKE_SOURCE_DIR}/tools/gen_data_symbols.py)
# The rule engine's list of the functions rule modules may not call by name: listed without a slot.
set(VEXA_DENIED_IMPORTS ${CMAKE_SOURCE_DIR}/port/plugins/rule_denied_imports.cpp)
set(VEXA_REGISTRY_STAMPS_TOOL ${CMAKE_SOURCE_DIR}/tools/registry_stamps.py)
# The retail addresses of symbols the table marks "placed", supplied with the build like the
# data-block digest: a file of "NAME ADDRESS" lines. Without it every such symbol is placed.
set(VEXA_DATA_LAYOUT "" CACHE FILEPATH "Retail addresses of the game's data symbols (NAME ADDRESS lines)")
set(vexa_data_layout_args)
if(VEXA_DATA_LAYOUT)
  set(vexa_data_layout_args ${VEXA_DATA_LAYOUT})
endif()

set(vexa_gen ${CMAKE_BINARY_DIR}/generated)
set(VEXA_DATA_SYMBOLS_MAP ${vexa_gen}/data_symbols.map)
set(VEXA_REGISTRY_READY ${vexa_gen}/registry.ready)
# The table's names and kinds, compiled natively: the launcher judges a rule module's imports by them.
set(VEXA_RULE_OFFERED_SYMBOLS ${vexa_gen}/rule_offered_symbols.cpp)
set(vexa_registry_outputs ${vexa_gen}/data_symbols.h ${vexa_gen}/data_symbols.cpp ${VEXA_DATA_SYMBOLS_MAP} ${VEXA_RULE_OFFERED_SYMBOLS}
    ${vexa_gen}/adapters.cpp ${VEXA_ADAPTER_SYMBOLS} ${VEXA_CHAR_DISPATCH_SYMBOLS} ${vexa_gen}/char_dispatch_tables.h
    ${vexa_gen}/registry_stamps/common ${vexa_gen}/registry_stamps/names ${VEXA_REGISTRY_READY})
foreach(b RANGE 4095)
  string(LENGTH "${b}" digits)
  math(EXPR pad "4 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  list(APPEND vexa_registry_outputs ${vexa_gen}/registry_stamps/${zeros}${b})
endforeach()
add_custom_command(OUTPUT ${vexa_registry_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${vexa_gen}
  COMMAND ${Python3_EXECUTABLE} ${VEXA_ADAPTER_GENERATOR} ${VEXA_ADAPTER_LIST} ${VEXA_DATA_SYMBOLS_TABLE} ${vexa_gen}
  COMMAND ${Python3_EXECUTABLE} ${VEXA_CHAR_DISPATCH_GENERATOR} ${VEXA_CHAR_DISPATCH_TABLES}
          ${VEXA_DATA_SYMBOLS_TABLE} ${vexa_gen}
  COMMAND ${Python3_EXECUTABLE} ${VEXA_DATA_SYMBOLS_GENERATOR} --extra ${VEXA_ADAPTER_SYMBOLS}
          --extra ${VEXA_CHAR_DISPATCH_SYMBOLS} --denied ${VEXA_DENIED_IMPORTS} ${VEXA_DATA_SYMBOLS_TABLE} ${vexa_gen}
          ${vexa_data_layout_args}
  COMMAND ${Python3_EXECUTABLE} -c "import os,sys; p=sys.argv[1]; os.path.exists(p) or open(p,'w').close()"
          ${VEXA_REGISTRY_READY}
  DEPENDS ${VEXA_DATA_SYMBOLS_TABLE} ${VEXA_DATA_SYMBOLS_GENERATOR} ${VEXA_DENIED_IMPORTS} ${VEXA_REGISTRY_STAMPS_TOOL} ${VEXA_ADAPTER_LIST} ${VEXA_ADAPTER_GENERATOR}
          ${VEXA_CHAR_DISPATCH_TABLES} ${VEXA_CHAR_DISPATCH_GENERATOR} ${vexa_data_layout_args}
  COMMENT "data-symbol registry"
  VERBATIM)
add_custom_target(vexa_registry DEPENDS ${vexa_registry_outputs})
list(APPEND VEXA_GENERATED_MODULE_SOURCES ${vexa_gen}/data_symbols.cpp)

# The expected disc digests (the executable, its data block, the whole image) are configure-time
# settings; module and host code read them from generated/disc_digests.h, written by a build step
# (cmake/parts/synth_disc.cmake) because a test build takes the ones it was not given from the
# synthetic disc the build makes. A build without them refuses every disc.
set(VEXA_DISC_DIGESTS_HEADER ${vexa_gen}/disc_digests.h)
foreach(var VEXA_ELF_SHA256 VEXA_DATA_BLOCK_SHA256 VEXA_IMAGE_SHA256)
  # A folder configured when the synthetic default was copied into the setting gets it back empty.
  if(DEFINED CACHE{VEXA_SYNTH_${var}})
    if("$CACHE{${var}}" STREQUAL "$CACHE{VEXA_SYNTH_${var}}")
      set(${var} "" CACHE STRING "" FORCE)
    endif()
    unset(VEXA_SYNTH_${var} CACHE)
  endif()
  set(${var} "" CACHE STRING "Expected SHA-256 (64 lower-case hex digits); a test build defaults to the synthetic disc's")
  string(LENGTH "${${var}}" length)
  if(NOT "${${var}}" MATCHES "^[0-9a-f]*$" OR NOT (length EQUAL 64 OR length EQUAL 0))
    message(FATAL_ERROR "${var} must be 64 lower-case hexadecimal characters, not '${${var}}'")
  endif()
  if("${${var}}" STREQUAL "" AND NOT VEXA_TESTS)
    message(STATUS "${var} is not set: the module will refuse every disc")
  endif()
endforeach()
