# The characters' dispatch tables: tools/gen_char_dispatch.py turns the transcription
# tools/char_dispatch_tables.txt into generated/char_dispatch_symbols.txt (registry lines, which
# the data-symbol generator reads with --extra) and generated/char_dispatch_tables.h (the step and
# move tables by character, read by the dispatchers). It runs as a build step before the
# data-symbol generator (cmake/parts/data_symbols.cmake, which includes this file first).
include_guard(GLOBAL)

set(VEXA_CHAR_DISPATCH_TABLES ${CMAKE_SOURCE_DIR}/tools/char_dispatch_tables.txt)
set(VEXA_CHAR_DISPATCH_GENERATOR ${CMAKE_SOURCE_DIR}/tools/gen_char_dispatch.py)
set(VEXA_CHAR_DISPATCH_SYMBOLS ${CMAKE_BINARY_DIR}/generated/char_dispatch_symbols.txt)
