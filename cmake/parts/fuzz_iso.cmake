# libFuzzer target for the ISO 9660 lookup: `cmake --build <dir> --target fuzz_iso_run` builds it
# with clang (address sanitizer) and runs it for VEXA_FUZZ_SECONDS on seeds cut from the
# synthetic disc. Not part of the default build; skipped when clang cannot link libFuzzer.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/synth_disc.cmake)  # the seeds come from the synthetic disc

find_program(VEXA_FUZZ_CXX NAMES clang++-14 clang++)
set(VEXA_FUZZ_SECONDS 60 CACHE STRING "How long fuzz_iso_run fuzzes")
if(VEXA_FUZZ_CXX)
  set(probe ${CMAKE_BINARY_DIR}/fuzz_probe)
  file(WRITE ${probe}/probe.cpp
    "#include <stddef.h>\n#include <stdint.h>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${VEXA_FUZZ_CXX} -fsanitize=fuzzer,address ${probe}/probe.cpp -o ${probe}/probe
    RESULT_VARIABLE vexa_fuzz_probe OUTPUT_QUIET ERROR_QUIET)
  if(vexa_fuzz_probe EQUAL 0)
    set(fuzzer ${CMAKE_BINARY_DIR}/fuzz/fuzz_iso)
    set(sources ${CMAKE_SOURCE_DIR}/tests/fuzz/iso_find_fuzz.cpp ${CMAKE_SOURCE_DIR}/host/iso9660.cpp)
    add_custom_command(OUTPUT ${fuzzer}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz
      COMMAND ${VEXA_FUZZ_CXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I${CMAKE_SOURCE_DIR}
              ${sources} -o ${fuzzer}
      DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/host/iso9660.h
      COMMENT "fuzz target fuzz_iso" VERBATIM)
    add_custom_target(fuzz_iso DEPENDS ${fuzzer})
    # Seeds: the synthetic image's first 64 sectors from sector 16, with each lookup path.
    set(seed_script [=[
import os, sys
image, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
data = open(image, 'rb').read()[16 * 2048:80 * 2048]
for i, p in enumerate([b'cdrom0:\\PS2\\AFS00.AFS;1', b'iso:/ps2/afs03.afs', b'QXPT_904.17', b'PS2', b'./PS2/../SYSTEM.CNF']):
    open(os.path.join(out, 'seed%d' % i), 'wb').write(bytes([len(p)]) + p + data)
]=])
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz/make_seeds.py "${seed_script}")
    add_custom_target(fuzz_iso_run
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_BINARY_DIR}/fuzz/make_seeds.py ${VEXA_SYNTH_DISC_ROOT}/synth.iso
              ${CMAKE_BINARY_DIR}/fuzz/seeds
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz/corpus
      COMMAND ${fuzzer} -max_total_time=${VEXA_FUZZ_SECONDS} -max_len=140000 -timeout=10
              ${CMAKE_BINARY_DIR}/fuzz/corpus ${CMAKE_BINARY_DIR}/fuzz/seeds
      DEPENDS fuzz_iso WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz USES_TERMINAL VERBATIM)
  else()
    message(STATUS "clang cannot build libFuzzer targets here: fuzz_iso is left out")
  endif()
endif()
