# The read-trace build of the game, made on request only (cmake --build build --target
# vexa-game-read-trace): the game's translated module compiled again with every load and store
# noted (host/read_trace/read_trace.h), so that a run with PORT_READ_TRACE=FILE lists the bytes of
# the game's data it read as the disc gave them. tools/unwritten_reads.py turns that into the data
# symbols no writer of the synthetic disc writes that the game reads.
set(read_trace_parts)
math(EXPR read_trace_last "${VEXA_MODULE_PARTS} - 1")
foreach(i RANGE ${read_trace_last})
  list(APPEND read_trace_parts ${CMAKE_BINARY_DIR}/vexa_module_game/vexa_part${i}.c)
endforeach()
add_library(vexa_module_game_read_trace STATIC EXCLUDE_FROM_ALL ${read_trace_parts}
  ${CMAKE_BINARY_DIR}/vexa_module_game/vexa_main.c ${CMAKE_SOURCE_DIR}/host/guest_binding.c
  ${CMAKE_SOURCE_DIR}/host/read_trace/read_trace.c)
target_include_directories(vexa_module_game_read_trace PRIVATE ${CMAKE_BINARY_DIR}/vexa_module_game ${CMAKE_SOURCE_DIR})
target_compile_definitions(vexa_module_game_read_trace PRIVATE ${VEXA_TRANSLATED_DEFINES})
target_compile_options(vexa_module_game_read_trace PRIVATE ${VEXA_TRANSLATED_CFLAGS} -w -fno-strict-aliasing
  -include ${CMAKE_SOURCE_DIR}/host/read_trace/read_trace.h)
vexa_host_program(vexa-game-read-trace vexa_module_game_read_trace)
set_target_properties(vexa-game-read-trace PROPERTIES EXCLUDE_FROM_ALL TRUE)
target_compile_definitions(vexa-game-read-trace PRIVATE HOST_CONFINES_FILES=1)
