# The data-symbol registry: tools/gen_data_symbols.py turns port/data/data_symbols.txt into
# generated/data_symbols.h (included by module code) and generated/data_symbols.cpp (fix-up lists,
# shadows, symbol table), which both module builds compile.
#
# It runs when CMake configures, and CMake reconfigures whenever the table or the generator
# changes, so `cmake --build` alone picks up an edit. Generating at configure time (rather than
# as a build step) puts the header in place before any module source that includes it compiles.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/adapters.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/char_dispatch.cmake)

set(VEXA_DATA_SYMBOLS_TABLE ${CMAKE_SOURCE_DIR}/port/data/data_symbols.txt)
set(VEXA_DATA_SYMBOLS_GENERATOR ${CMAKE_SOURCE_DIR}/tools/gen_data_symbols.py)
# The retail addresses of symbols the table marks "placed", supplied with the build like the
# data-block digest: a file of "NAME ADDRESS" lines. Without it every such symbol is placed.
set(VEXA_DATA_LAYOUT "" CACHE FILEPATH "Retail addresses of the game's data symbols (NAME ADDRESS lines)")
set(vexa_data_layout_args)
if(VEXA_DATA_LAYOUT)
  set(vexa_data_layout_args ${VEXA_DATA_LAYOUT})
endif()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${VEXA_DATA_SYMBOLS_TABLE} ${VEXA_DATA_SYMBOLS_GENERATOR} ${vexa_data_layout_args})

execute_process(
  COMMAND ${Python3_EXECUTABLE} ${VEXA_DATA_SYMBOLS_GENERATOR} --extra ${VEXA_ADAPTER_SYMBOLS}
          --extra ${VEXA_CHAR_DISPATCH_SYMBOLS}
          ${VEXA_DATA_SYMBOLS_TABLE}
          ${CMAKE_BINARY_DIR}/generated ${vexa_data_layout_args}
  RESULT_VARIABLE vexa_data_symbols_result)
if(NOT vexa_data_symbols_result EQUAL 0)
  message(FATAL_ERROR "the data-symbol table ${VEXA_DATA_SYMBOLS_TABLE} has errors (see above)")
endif()

set(VEXA_DATA_SYMBOLS_MAP ${CMAKE_BINARY_DIR}/generated/data_symbols.map)
list(APPEND VEXA_GENERATED_MODULE_SOURCES ${CMAKE_BINARY_DIR}/generated/data_symbols.cpp)

# The expected disc digests (the executable, its data block, the whole image) are configure-time
# settings; module code reads them from generated/disc_digests.h. The header is written once the
# whole configuration has been read, so a setting made by any other part file is seen. A build
# without them refuses every disc.
function(vexa_write_disc_digests)
  set(lines "// Generated from the configure-time disc digests; do not edit.\n#pragma once\n")
  foreach(var VEXA_ELF_SHA256 VEXA_DATA_BLOCK_SHA256 VEXA_IMAGE_SHA256)
    set(value "${${var}}")
    string(LENGTH "${value}" length)
    if(NOT value MATCHES "^[0-9a-f]*$" OR NOT (length EQUAL 64 OR length EQUAL 0))
      message(FATAL_ERROR "${var} must be 64 lower-case hexadecimal characters, not '${value}'")
    endif()
    if(value STREQUAL "")
      message(STATUS "${var} is not set: the module will refuse every disc")
    endif()
    string(APPEND lines "#define ${var} \"${value}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/disc_digests.h CONTENT "${lines}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vexa_write_disc_digests)
