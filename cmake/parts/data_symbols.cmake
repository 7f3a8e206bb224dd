# The data-symbol registry: tools/gen_data_symbols.py turns port/data/data_symbols.txt into
# generated/data_symbols.h (included by module code) and generated/data_symbols.cpp (fix-up lists,
# shadows, symbol table), which both module builds compile.
#
# It runs when CMake configures, and CMake reconfigures whenever the table or the generator
# changes, so `cmake --build` alone picks up an edit. Generating at configure time (rather than
# as a build step) puts the header in place before any module source that includes it compiles.
include_guard(GLOBAL)

set(VEXA_DATA_SYMBOLS_TABLE ${CMAKE_SOURCE_DIR}/port/data/data_symbols.txt)
set(VEXA_DATA_SYMBOLS_GENERATOR ${CMAKE_SOURCE_DIR}/tools/gen_data_symbols.py)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${VEXA_DATA_SYMBOLS_TABLE} ${VEXA_DATA_SYMBOLS_GENERATOR})

execute_process(
  COMMAND ${Python3_EXECUTABLE} ${VEXA_DATA_SYMBOLS_GENERATOR} ${VEXA_DATA_SYMBOLS_TABLE}
          ${CMAKE_BINARY_DIR}/generated
  RESULT_VARIABLE vexa_data_symbols_result)
if(NOT vexa_data_symbols_result EQUAL 0)
  message(FATAL_ERROR "the data-symbol table ${VEXA_DATA_SYMBOLS_TABLE} has errors (see above)")
endif()

set(VEXA_DATA_SYMBOLS_MAP ${CMAKE_BINARY_DIR}/generated/data_symbols.map)
list(APPEND VEXA_GENERATED_MODULE_SOURCES ${CMAKE_BINARY_DIR}/generated/data_symbols.cpp)
