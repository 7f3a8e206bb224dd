# The signature adapters: tools/gen_adapters.py turns port/runtime/adapters.txt into
# generated/adapters.cpp (every adapter) and generated/adapter_symbols.txt (their guest symbol
# table entries, which the data-symbol generator reads with --extra). It runs as a build step
# with the data-symbol tables (cmake/parts/data_symbols.cmake, which includes this file first).
include_guard(GLOBAL)

set(VEXA_ADAPTER_LIST ${CMAKE_SOURCE_DIR}/port/runtime/adapters.txt)
set(VEXA_ADAPTER_GENERATOR ${CMAKE_SOURCE_DIR}/tools/gen_adapters.py)
set(VEXA_ADAPTER_SYMBOLS ${CMAKE_BINARY_DIR}/generated/adapter_symbols.txt)
list(APPEND VEXA_GENERATED_MODULE_SOURCES ${CMAKE_BINARY_DIR}/generated/adapters.cpp)
