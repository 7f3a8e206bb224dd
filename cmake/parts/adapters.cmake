# The signature adapters: tools/gen_adapters.py turns port/runtime/adapters.txt into
# generated/adapters.cpp (every adapter) and generated/adapter_symbols.txt (their guest symbol
# table entries, which the data-symbol generator reads with --extra). Like the data-symbol
# tables it runs at configure time, and an edit of the list or the generator reconfigures.
# data_symbols.cmake includes this file first.
include_guard(GLOBAL)

set(VEXA_ADAPTER_LIST ${CMAKE_SOURCE_DIR}/port/runtime/adapters.txt)
set(VEXA_ADAPTER_GENERATOR ${CMAKE_SOURCE_DIR}/tools/gen_adapters.py)
set(VEXA_ADAPTER_SYMBOLS ${CMAKE_BINARY_DIR}/generated/adapter_symbols.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${VEXA_ADAPTER_LIST} ${VEXA_ADAPTER_GENERATOR} ${CMAKE_SOURCE_DIR}/port/data/data_symbols.txt)

execute_process(
  COMMAND ${Python3_EXECUTABLE} ${VEXA_ADAPTER_GENERATOR} ${VEXA_ADAPTER_LIST}
          ${CMAKE_SOURCE_DIR}/port/data/data_symbols.txt ${CMAKE_BINARY_DIR}/generated
  RESULT_VARIABLE vexa_adapters_result)
if(NOT vexa_adapters_result EQUAL 0)
  message(FATAL_ERROR "the adapter list ${VEXA_ADAPTER_LIST} has errors (see above)")
endif()
list(APPEND VEXA_GENERATED_MODULE_SOURCES ${CMAKE_BINARY_DIR}/generated/adapters.cpp)
