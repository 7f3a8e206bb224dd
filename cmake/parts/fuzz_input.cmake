# libFuzzer target for the replay and sticks readers, the pad script and the binding parser:
# `cmake --build <dir> --target fuzz_input_run` builds it with clang (address and undefined
# sanitizers) and runs it for VEXA_FUZZ_SECONDS. Not part of the default build. The first byte of
# an input picks the reader ("0" pads, "1" sticks, "2" a game.ini line, "3" the pad script).
find_program(VEXA_FUZZ_CXX NAMES clang++-14 clang++)
set(VEXA_FUZZ_SECONDS 60 CACHE STRING "How long the fuzz runs fuzz")
if(VEXA_FUZZ_CXX)
  pkg_check_modules(VEXA_FUZZ_SDL2 QUIET sdl2)
  set(fuzzer ${CMAKE_BINARY_DIR}/fuzz/fuzz_input)
  set(sources ${CMAKE_SOURCE_DIR}/tests/fuzz/input_fuzz.cpp ${CMAKE_SOURCE_DIR}/host/input/pad_script.cpp
      ${CMAKE_SOURCE_DIR}/host/input/bindings.cpp ${CMAKE_SOURCE_DIR}/host/input/gamepads.cpp)
  add_custom_command(OUTPUT ${fuzzer}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
    COMMAND ${VEXA_FUZZ_CXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I${CMAKE_SOURCE_DIR}
            ${VEXA_FUZZ_SDL2_CFLAGS} ${sources} ${VEXA_FUZZ_SDL2_LDFLAGS} -o ${fuzzer}
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/host/input/pad_script.h ${CMAKE_SOURCE_DIR}/host/input/input_state.h
    COMMENT "fuzz target fuzz_input" VERBATIM)
  add_custom_target(fuzz_input DEPENDS ${fuzzer})
  set(seeds ${CMAKE_BINARY_DIR}/fuzz/input_seeds)
  file(MAKE_DIRECTORY ${seeds})
  file(WRITE ${seeds}/pads "010:8010:5:0,15:20:10:1,30:4000:3\n")
  file(WRITE ${seeds}/sticks "11:0:3:00ff1080\n2:1:1:01020304\n")
  file(WRITE ${seeds}/binding "2p1_pad_hp=rightx+ | a|lefttrigger")
  file(WRITE ${seeds}/keys "2p2_key_lp=Keypad 4|Left Alt")
  file(WRITE ${seeds}/script "312:1:5,20:2:5:1")
  add_custom_target(fuzz_input_run
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz/input_corpus
    COMMAND ${fuzzer} -max_total_time=${VEXA_FUZZ_SECONDS} -max_len=4096 -timeout=20
            ${CMAKE_BINARY_DIR}/fuzz/input_corpus ${seeds}
    DEPENDS fuzz_input WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz USES_TERMINAL VERBATIM)
endif()
