# The characters' dispatch tables: tools/gen_char_dispatch.py turns the transcription
# tools/char_dispatch_tables.txt into generated/char_dispatch_symbols.txt (registry lines, which
# the data-symbol generator reads with --extra) and generated/char_dispatch_tables.h (the step and
# move tables by character, read by the dispatchers). It runs at configure time, before the
# data-symbol generator; data_symbols.cmake includes this file first.
include_guard(GLOBAL)

set(VEXA_CHAR_DISPATCH_TABLES ${CMAKE_SOURCE_DIR}/tools/char_dispatch_tables.txt)
set(VEXA_CHAR_DISPATCH_GENERATOR ${CMAKE_SOURCE_DIR}/tools/gen_char_dispatch.py)
set(VEXA_CHAR_DISPATCH_SYMBOLS ${CMAKE_BINARY_DIR}/generated/char_dispatch_symbols.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${VEXA_CHAR_DISPATCH_TABLES} ${VEXA_CHAR_DISPATCH_GENERATOR} ${CMAKE_SOURCE_DIR}/port/data/data_symbols.txt)

execute_process(
  COMMAND ${Python3_EXECUTABLE} ${VEXA_CHAR_DISPATCH_GENERATOR} ${VEXA_CHAR_DISPATCH_TABLES}
          ${CMAKE_SOURCE_DIR}/port/data/data_symbols.txt ${CMAKE_BINARY_DIR}/generated
  RESULT_VARIABLE vexa_char_dispatch_result)
if(NOT vexa_char_dispatch_result EQUAL 0)
  message(FATAL_ERROR "the dispatch-table transcription ${VEXA_CHAR_DISPATCH_TABLES} has errors (see above)")
endif()
