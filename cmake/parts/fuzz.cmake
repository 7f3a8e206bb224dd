# libFuzzer targets for the readers of outside input and for the save layer, built natively by
# clang with the address and undefined-behaviour sanitisers (a report of either ends the run as a
# finding). They are built with the tests whenever clang can link libFuzzer here (Debian:
# libclang-rt-14-dev). Each target fuzz_<name> brings:
#   - the test fuzz.<name> (label "fuzz"): its kept regressions (tests/fuzz/regressions/<name>/),
#     then its seeds and a fixed number of inputs from a fixed seed (-seed=1 -runs=N), so that it
#     has the same outcome on every run;
#   - fuzz_<name>_run, fuzzing by hand for VEXA_FUZZ_SECONDS (the environment variable, else the
#     cache setting) from its seeds, keeping what it learns in build/fuzz/<name>/corpus and any
#     crash input in build/fuzz/<name>/.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/synth_disc.cmake)  # the disc targets' seeds come from the synthetic disc
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(VEXA_FUZZ_SECONDS 60 CACHE STRING "How long a fuzz_<name>_run target fuzzes, unless VEXA_FUZZ_SECONDS is in the environment")
find_program(VEXA_FUZZ_CXX NAMES clang++-14 clang++)

set(VEXA_FUZZ_ROOT ${CMAKE_BINARY_DIR}/fuzz)
# Objects take no libFuzzer main; the targets link it.
set(VEXA_FUZZ_COMPILE -std=c++20 -g -O1 -fsanitize=fuzzer-no-link,address,undefined
  -fno-sanitize-recover=undefined -I${CMAKE_SOURCE_DIR} -I${CMAKE_BINARY_DIR}/generated)
set(VEXA_FUZZ_LINK -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

function(vexa_fuzz_probe result)
  set(${result} FALSE PARENT_SCOPE)
  if(NOT VEXA_FUZZ_CXX OR NOT VEXA_TESTS)
    return()
  endif()
  set(probe ${CMAKE_BINARY_DIR}/fuzz_probe)
  file(WRITE ${probe}/probe.cpp
    "#include <stddef.h>\n#include <stdint.h>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${VEXA_FUZZ_CXX} ${VEXA_FUZZ_LINK} ${probe}/probe.cpp -o ${probe}/probe
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  endif()
endfunction()

# The object of one source with the fuzz flags (and extra flags), made once however many targets
# link it; its header dependencies come from the compiler.
function(vexa_fuzz_object out source)
  set(flags ${ARGN})
  string(MD5 key "${flags}")
  string(SUBSTRING ${key} 0 8 key)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
  set(object ${VEXA_FUZZ_ROOT}/obj/${key}/${rel}.o)
  get_property(known GLOBAL PROPERTY VEXA_FUZZ_OBJECTS)
  if(NOT object IN_LIST known)
    set_property(GLOBAL APPEND PROPERTY VEXA_FUZZ_OBJECTS ${object})
    get_filename_component(dir ${object} DIRECTORY)
    add_custom_command(OUTPUT ${object}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${VEXA_FUZZ_CXX} ${VEXA_FUZZ_COMPILE} ${flags} -MD -MF ${object}.d -c ${source} -o ${object}
      DEPENDS ${source} ${VEXA_DISC_DIGESTS_HEADER}
      DEPFILE ${object}.d
      COMMENT "fuzz object ${rel}" VERBATIM)
  endif()
  set(${out} ${object} PARENT_SCOPE)
endfunction()

# vexa_fuzz_target(<name> SOURCES file... [OBJECTS object...] [FLAGS flag...] [LIBS flag...]
#                  SEED_TOOL script [SEED_ARGS arg...] [SEED_DEPENDS file-or-target...]
#                  MAX_LEN bytes RUNS n [PARTS k] [TIMEOUT seconds])
# SEED_TOOL is run as `script SEED_FOLDER SEED_ARGS...` at build time. TIMEOUT bounds the test
# (1800 s when not given: the largest counts take half a minute on a quiet machine, twenty times
# that on a loaded two-core one). PARTS splits the RUNS into k tests fuzz.<name>.1 to .k, each
# with the seeds, the regressions and RUNS / k inputs from its own fixed seed (1 to k), for a
# target whose every input is slow: each part fits TIMEOUT on a loaded machine.
function(vexa_fuzz_target name)
  cmake_parse_arguments(F "" "SEED_TOOL;MAX_LEN;RUNS;PARTS;TIMEOUT" "SOURCES;OBJECTS;FLAGS;LIBS;SEED_ARGS;SEED_DEPENDS" ${ARGN})
  set(dir ${VEXA_FUZZ_ROOT}/${name})
  set(fuzzer ${dir}/fuzz_${name})
  set(objects ${F_OBJECTS})
  foreach(source IN LISTS F_SOURCES)
    vexa_fuzz_object(object ${source} ${F_FLAGS})
    list(APPEND objects ${object})
  endforeach()
  # Source sets that share a file (the pack-text rule) name it once each.
  list(REMOVE_DUPLICATES objects)
  add_custom_command(OUTPUT ${fuzzer}
    COMMAND ${VEXA_FUZZ_CXX} ${VEXA_FUZZ_LINK} ${objects} ${F_LIBS} -o ${fuzzer}
    DEPENDS ${objects} COMMENT "fuzz target fuzz_${name}" VERBATIM)

  # The seeds are made anew whenever their tool or inputs change.
  set(seeds ${dir}/seeds)
  set(seed_files)
  set(seed_targets)
  foreach(d IN LISTS F_SEED_DEPENDS)
    if(IS_ABSOLUTE ${d})
      list(APPEND seed_files ${d})
    else()
      list(APPEND seed_targets ${d})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${seeds}.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${seeds}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
    COMMAND ${Python3_EXECUTABLE} ${F_SEED_TOOL} ${seeds} ${F_SEED_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch ${seeds}.stamp
    DEPENDS ${F_SEED_TOOL} ${seed_files} COMMENT "fuzz seeds of fuzz_${name}" VERBATIM)
  add_custom_target(fuzz_${name} ALL DEPENDS ${fuzzer} ${seeds}.stamp)
  if(seed_targets)
    add_dependencies(fuzz_${name} ${seed_targets})
  endif()

  set(regressions ${CMAKE_SOURCE_DIR}/tests/fuzz/regressions/${name})
  set(runner ${CMAKE_SOURCE_DIR}/tests/fuzz/run_fuzz_target.sh)
  # A stalled input fails on the fuzzer's own time-out well before this.
  if(NOT F_TIMEOUT)
    set(F_TIMEOUT 1800)
  endif()
  if(F_PARTS)
    math(EXPR runs "${F_RUNS} / ${F_PARTS}")
    foreach(part RANGE 1 ${F_PARTS})
      add_test(NAME fuzz.${name}.${part} COMMAND sh ${runner} check ${fuzzer} ${dir}/test${part} ${F_MAX_LEN} ${runs}
        ${regressions} ${seeds} ${part})
      set_tests_properties(fuzz.${name}.${part} PROPERTIES LABELS fuzz TIMEOUT ${F_TIMEOUT})
    endforeach()
  else()
    add_test(NAME fuzz.${name} COMMAND sh ${runner} check ${fuzzer} ${dir}/test ${F_MAX_LEN} ${F_RUNS}
      ${regressions} ${seeds})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT ${F_TIMEOUT})
  endif()
  add_custom_target(fuzz_${name}_run
    COMMAND ${CMAKE_COMMAND} -E env VEXA_FUZZ_DEFAULT_SECONDS=${VEXA_FUZZ_SECONDS}
            sh ${runner} run ${fuzzer} ${dir} ${F_MAX_LEN} 0 ${regressions} ${seeds}
    DEPENDS fuzz_${name} USES_TERMINAL VERBATIM)
endfunction()

# Defined once the whole configuration is read: the seeds come from fixtures and discs the later
# parts define.
function(vexa_fuzz_targets)
  vexa_fuzz_probe(usable)
  if(NOT usable)
    if(VEXA_TESTS)
      message(STATUS "clang cannot link libFuzzer here (libclang-rt-14-dev): the fuzz targets are left out")
    endif()
    return()
  endif()
  set(S ${CMAKE_SOURCE_DIR})
  set(seed_tool ${S}/tools/fuzz_seeds.py)
  set(synth ${VEXA_SYNTH_DISC_ROOT}/synth.iso)
  # The disc is made with its digests file, the output the build knows it by.
  set(synth_made ${VEXA_SYNTH_DISC_ROOT}/synth.digests synth_discs)
  set(rules ${CMAKE_BINARY_DIR}/fixtures/rules)
  # settings_store writes through the save layer's file steps, which digest with libcrypto.
  set(launcher_base ${S}/launcher/json_text.cpp ${S}/launcher/settings_store.cpp ${S}/launcher/path_text.cpp
    ${S}/port/plugins/pack_text.cpp ${S}/host/saves/files_at.cpp ${S}/host/sha256.cpp ${S}/host/plain_file.cpp)
  # The game's reader with the game's rule for imports: over the stub host alone, or as the
  # launcher's import reads a module (its host, told the game's memory sizes, and the table's names).
  set(rule_rules ${S}/port/plugins/rule_module_rules.cpp ${S}/port/plugins/rule_denied_imports.cpp
    ${S}/port/plugins/pack_text.cpp)
  set(rule_reader ${VEXA_RULE_READER_SOURCES} ${rule_rules} ${S}/tests/fuzz/rule_host_stub.cpp)
  set(launcher_rule_check ${VEXA_RULE_READER_SOURCES} ${rule_rules} ${VEXA_RULE_OFFERED_SYMBOLS}
    ${S}/launcher/rule_module_host.cpp ${S}/launcher/rule_module_check.cpp)
  list(TRANSFORM VEXA_GAME_MEMORY_DEFINES PREPEND -D OUTPUT_VARIABLE game_memory)

  vexa_fuzz_object(gpu_exact ${S}/host/video/gpu_batch_exact.cpp -ffp-contract=off -frounding-math)
  vexa_fuzz_target(gpu_batch
    SOURCES ${S}/tests/fuzz/gpu_batch_fuzz.cpp ${S}/host/video/gpu_batch.cpp OBJECTS ${gpu_exact}
    FLAGS ${SDL2_CFLAGS}
    SEED_TOOL ${seed_tool} SEED_ARGS gpu_batch MAX_LEN 65536 RUNS 12000)
  vexa_fuzz_target(input
    SOURCES ${S}/tests/fuzz/input_fuzz.cpp ${S}/host/input/pad_script.cpp ${S}/host/input/bindings.cpp
            ${S}/host/input/gamepads.cpp ${S}/host/input/gamepad_db.cpp ${S}/port/plugins/pack_text.cpp
            ${S}/host/plain_file.cpp
    FLAGS ${SDL2_CFLAGS} LIBS ${SDL2_LDFLAGS}
    SEED_TOOL ${seed_tool} SEED_ARGS input MAX_LEN 4096 RUNS 82000)
  vexa_fuzz_target(iso
    SOURCES ${S}/tests/fuzz/iso_find_fuzz.cpp ${S}/host/iso9660.cpp ${S}/host/plain_file.cpp
    SEED_TOOL ${seed_tool} SEED_ARGS iso ${synth} SEED_DEPENDS ${synth_made} MAX_LEN 140000 RUNS 270000)
  vexa_fuzz_target(check_disc
    SOURCES ${S}/tests/fuzz/check_disc_fuzz.cpp ${S}/launcher/disc_check.cpp ${launcher_base} ${S}/host/iso9660.cpp
    LIBS -lcrypto
    SEED_TOOL ${seed_tool} SEED_ARGS check_disc ${synth} SEED_DEPENDS ${synth_made} MAX_LEN 1000000 RUNS 54000)
  vexa_fuzz_target(module_disc
    SOURCES ${S}/tests/fuzz/module_disc_fuzz.cpp ${S}/port/disc/afs_handle.cpp ${S}/port/disc/disc_check.cpp
            ${S}/port/disc/disc_file.cpp ${S}/port/disc/disc_path.cpp ${S}/port/disc/iso9660.cpp
            ${S}/port/disc/vfs_overlay.cpp ${S}/port/runtime/sha256.cpp
    SEED_TOOL ${seed_tool} SEED_ARGS module_disc ${synth} SEED_DEPENDS ${synth_made} MAX_LEN 262144 RUNS 82000)
  vexa_fuzz_target(lz_ext3
    SOURCES ${S}/tests/fuzz/lz_ext3_fuzz.cpp
    SEED_TOOL ${seed_tool} SEED_ARGS lz_ext3 MAX_LEN 4096 RUNS 2700000)
  vexa_fuzz_target(meltw
    SOURCES ${S}/tests/fuzz/meltw_fuzz.cpp
    SEED_TOOL ${seed_tool} SEED_ARGS meltw MAX_LEN 4096 RUNS 220000)
  vexa_fuzz_target(picture_packs
    SOURCES ${S}/tests/fuzz/picture_packs_fuzz.cpp
    SEED_TOOL ${S}/tools/picture_pack_seeds.py MAX_LEN 4096 RUNS 2700000)
  vexa_fuzz_target(plugin_loader
    SOURCES ${S}/tests/fuzz/plugin_loader_fuzz.cpp ${S}/port/plugins/json_reader.cpp ${S}/port/plugins/data_patches.cpp
            ${S}/port/plugins/data_patches_format.cpp
    SEED_TOOL ${seed_tool} SEED_ARGS copy ${S}/tests/fuzz/plugin_loader_seeds MAX_LEN 65536 RUNS 400000)
  vexa_fuzz_target(rule_reader
    SOURCES ${S}/tests/fuzz/rule_reader_fuzz.cpp ${rule_reader}
    SEED_TOOL ${seed_tool} SEED_ARGS rules ${rules} SEED_DEPENDS rule_fixtures MAX_LEN 65536 RUNS 820000)
  vexa_fuzz_target(texpack
    SOURCES ${S}/tests/fuzz/texpack_readers_fuzz.cpp ${S}/host/json.cpp ${S}/port/plugins/json_reader.cpp
            ${S}/port/plugins/manifest_rules.cpp ${S}/host/video/inflate.cpp
            ${S}/host/video/png_decode.cpp ${S}/host/video/texpack.cpp ${S}/host/video/texpack_check.cpp
            ${S}/host/video/texpack_lookup.cpp ${S}/host/sha256.cpp ${S}/host/platform/platform_threads.cpp
            ${S}/host/platform/platform_time.cpp ${S}/port/plugins/pack_text.cpp ${S}/host/pack_links.cpp
            ${S}/host/plain_file.cpp
    LIBS -lz -lcrypto
    SEED_TOOL ${S}/tools/texpack_fuzz_seeds.py MAX_LEN 16384 RUNS 160000)
  vexa_fuzz_target(plugin_json
    SOURCES ${S}/tests/fuzz/plugin_json_fuzz.cpp ${S}/launcher/plugin_manifest.cpp ${S}/launcher/plugins_json.cpp
            ${S}/port/plugins/json_reader.cpp ${S}/port/plugins/manifest_rules.cpp ${launcher_base}
    LIBS -lcrypto
    SEED_TOOL ${seed_tool} SEED_ARGS plugin_json ${S}/examples/double-damage/plugin.json
    SEED_DEPENDS ${S}/examples/double-damage/plugin.json MAX_LEN 65536 RUNS 82000)
  vexa_fuzz_target(plugin_import
    SOURCES ${S}/tests/fuzz/plugin_import_fuzz.cpp ${S}/launcher/plugin_import.cpp ${S}/launcher/zip_archive.cpp
            ${S}/launcher/plugin_manifest.cpp ${launcher_rule_check} ${S}/launcher/plugin_install.cpp
            ${S}/launcher/plugins_json.cpp ${S}/launcher/plugin_enabling.cpp ${S}/launcher/installed_plugins.cpp
            ${VEXA_PACK_CHECK_SOURCES} ${launcher_base}
    FLAGS ${game_memory} LIBS -lzip -lcrypto
    SEED_TOOL ${seed_tool} SEED_ARGS plugin_import ${S}/examples/double-damage/plugin.json
              ${S}/tests/fuzz/plugin_loader_seeds/patches.bin
    SEED_DEPENDS ${S}/examples/double-damage/plugin.json ${S}/tests/fuzz/plugin_loader_seeds/patches.bin
    MAX_LEN 65536 RUNS 54000)
  vexa_fuzz_target(game_ini
    SOURCES ${S}/tests/fuzz/game_ini_fuzz.cpp ${S}/host/game_ini.cpp ${S}/host/run_kind.cpp
            ${S}/host/platform/platform_files.cpp ${S}/launcher/settings_store.cpp ${S}/launcher/path_text.cpp
            ${S}/port/plugins/pack_text.cpp ${S}/host/saves/files_at.cpp ${S}/host/sha256.cpp ${S}/host/plain_file.cpp
    LIBS -lcrypto
    SEED_TOOL ${seed_tool} SEED_ARGS game_ini MAX_LEN 8192 RUNS 82000)
  vexa_fuzz_target(rule_check
    SOURCES ${S}/tests/fuzz/rule_check_fuzz.cpp ${launcher_rule_check}
            ${S}/launcher/plugin_manifest.cpp ${S}/port/plugins/json_reader.cpp ${S}/port/plugins/manifest_rules.cpp
            ${S}/port/plugins/data_patches_format.cpp ${S}/port/plugins/afs_entry_files.cpp
            ${launcher_base}
    FLAGS ${game_memory} LIBS -lcrypto
    SEED_TOOL ${seed_tool} SEED_ARGS rules ${rules} SEED_DEPENDS rule_fixtures MAX_LEN 65536 RUNS 540000)
  vexa_fuzz_target(pad_pipe
    SOURCES ${S}/tests/fuzz/pad_pipe_fuzz.cpp ${S}/port/runtime/pad_pipe_command.cpp ${S}/port/runtime/decimal_text.cpp
    SEED_TOOL ${seed_tool} SEED_ARGS pad_pipe MAX_LEN 4096 RUNS 60000 TIMEOUT 300)
  vexa_fuzz_target(pad_helper
    SOURCES ${S}/tests/fuzz/pad_helper_fuzz.cpp ${S}/host/input/pad_helper_commands.cpp ${S}/host/input/bindings.cpp
            ${S}/host/input/gamepads.cpp ${S}/host/input/gamepad_db.cpp ${S}/launcher/pad_lines.cpp ${launcher_base}
    FLAGS ${SDL2_CFLAGS} LIBS ${SDL2_LDFLAGS} -lcrypto
    SEED_TOOL ${seed_tool} SEED_ARGS pad_helper MAX_LEN 4096 RUNS 30000 TIMEOUT 300)
  vexa_fuzz_target(gamepad_db
    SOURCES ${S}/tests/fuzz/gamepad_db_fuzz.cpp ${S}/host/input/gamepad_db.cpp ${S}/host/plain_file.cpp
    FLAGS ${SDL2_CFLAGS} LIBS ${SDL2_LDFLAGS}
    SEED_TOOL ${seed_tool} SEED_ARGS gamepad_db MAX_LEN 8192 RUNS 60000 TIMEOUT 300)
  vexa_fuzz_target(uri_list
    SOURCES ${S}/tests/fuzz/uri_list_fuzz.cpp ${S}/launcher/uri_list.cpp
    SEED_TOOL ${seed_tool} SEED_ARGS uri_list MAX_LEN 4096 RUNS 50000 TIMEOUT 300)
  vexa_fuzz_target(plugin_status
    SOURCES ${S}/tests/fuzz/plugin_status_fuzz.cpp ${S}/launcher/installed_plugins.cpp ${S}/launcher/plugin_manifest.cpp
            ${launcher_rule_check} ${S}/launcher/plugins_json.cpp ${VEXA_PACK_CHECK_SOURCES}
            ${launcher_base} FLAGS ${game_memory} LIBS -lcrypto
    SEED_TOOL ${seed_tool} SEED_ARGS plugin_status MAX_LEN 8192 RUNS 4000 TIMEOUT 300)
  # The whole save layer, as the game links it: a file the layer gains is fuzzed with it.
  file(GLOB save_layer CONFIGURE_DEPENDS ${S}/host/saves/*.cpp)
  vexa_fuzz_target(save_folder
    SOURCES ${S}/tests/fuzz/save_folder_fuzz.cpp ${save_layer} ${S}/host/resolve_path.cpp ${S}/host/sha256.cpp
            ${S}/host/plain_file.cpp
            ${S}/port/plugins/pack_text.cpp
    LIBS -lcrypto
    SEED_TOOL ${seed_tool} SEED_ARGS save_folder MAX_LEN 256 RUNS 4000 PARTS 4 TIMEOUT 600)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vexa_fuzz_targets)
