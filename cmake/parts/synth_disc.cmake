# The synthetic test disc and the expected disc digests.
#
# The digests of the supported disc are configure-time settings (cache variables):
#   VEXA_ELF_SHA256         the executable QXPT_904.17
#   VEXA_DATA_BLOCK_SHA256  the executable's game data block
#   VEXA_IMAGE_SHA256       the whole disc image
# Module and host code read them from generated/disc_digests.h, written by a build step. With the
# tests on, each one that was not given is the digest of the synthetic disc built here, so the
# tests run the accept path; give real values with -DVEXA_ELF_SHA256=... for a player's build.
#
# vexa_synth_disc(<name> [NO_SYMBOLS] [ENTRY a:n=file]... [DATA address=file]... [OMIT path]...
#                 [PATCH_DATA offset] [PVD_TYPE n] [TRUNCATE bytes] [SEGMENT addr:size] [ELF_SIZE n])
# adds a variant to the build step that makes every disc (tools/make_synth_discs.py, which runs
# the writers once and lays the discs out side by side) into ${VEXA_SYNTH_DISC_ROOT}/<name>/
# (folder) and <name>.iso, with <name>.digests ("key=digest" lines) and, unless NO_SYMBOLS (the
# writers that need the data-symbol map do not run), <name>.registry saying which writer wrote
# each table. Tests that need a digest read <name>.digests when they run (expect_run.py
# --digest).
include_guard(GLOBAL)

find_program(VEXA_XORRISO xorriso)
set(VEXA_SYNTH_DISC_TOOL ${CMAKE_SOURCE_DIR}/tools/make_synth_disc.py)
set(VEXA_SYNTH_DISC_ROOT ${CMAKE_BINARY_DIR}/synth_disc)
set(VEXA_SYNTH_DISC_LIST ${VEXA_SYNTH_DISC_ROOT}/discs.list)
set_property(GLOBAL PROPERTY VEXA_SYNTH_DISC_LINES "")
set_property(GLOBAL PROPERTY VEXA_SYNTH_DISC_INPUTS "")
set_property(GLOBAL PROPERTY VEXA_SYNTH_DISC_OUTPUTS "")

function(vexa_synth_disc name)
  cmake_parse_arguments(SD "NO_SYMBOLS" "PATCH_DATA;PVD_TYPE;TRUNCATE;SEGMENT;ELF_SIZE" "ENTRY;DATA;OMIT" ${ARGN})
  set(R ${VEXA_SYNTH_DISC_ROOT})
  set(args --folder ${R}/${name} --iso ${R}/${name}.iso --digests ${R}/${name}.digests)
  if(NOT SD_NO_SYMBOLS)
    list(APPEND args --symbols ${VEXA_DATA_SYMBOLS_MAP} --registry-map ${R}/${name}.registry)
  endif()
  set(inputs)
  foreach(e IN LISTS SD_ENTRY)
    list(APPEND args --entry ${e})
    string(REGEX REPLACE "^[^=]*=" "" file "${e}")
    list(APPEND inputs ${file})
  endforeach()
  foreach(d IN LISTS SD_DATA)
    list(APPEND args --data ${d})
    string(REGEX REPLACE "^[^=]*=" "" file "${d}")
    list(APPEND inputs ${file})
  endforeach()
  foreach(o IN LISTS SD_OMIT)
    list(APPEND args --omit ${o})
  endforeach()
  foreach(option PATCH_DATA PVD_TYPE TRUNCATE SEGMENT ELF_SIZE)
    if(DEFINED SD_${option})
      string(TOLOWER "${option}" flag)
      string(REPLACE "_" "-" flag "${flag}")
      list(APPEND args --${flag} ${SD_${option}})
    endif()
  endforeach()
  list(JOIN args "\t" line)
  set_property(GLOBAL APPEND_STRING PROPERTY VEXA_SYNTH_DISC_LINES "${name}\t${line}\n")
  set_property(GLOBAL APPEND PROPERTY VEXA_SYNTH_DISC_INPUTS ${inputs})
  set_property(GLOBAL APPEND PROPERTY VEXA_SYNTH_DISC_OUTPUTS ${R}/${name}.digests)
endfunction()

# The one step that makes every disc listed, and the digests header after it; called once the
# whole configuration has been read.
function(vexa_synth_disc_step)
  set(tools_dir ${CMAKE_SOURCE_DIR}/tools)
  file(GLOB writers ${tools_dir}/*.py)
  set(digests_args)
  if(VEXA_TESTS)
    get_property(lines GLOBAL PROPERTY VEXA_SYNTH_DISC_LINES)
    get_property(inputs GLOBAL PROPERTY VEXA_SYNTH_DISC_INPUTS)
    get_property(outputs GLOBAL PROPERTY VEXA_SYNTH_DISC_OUTPUTS)
    file(CONFIGURE OUTPUT ${VEXA_SYNTH_DISC_LIST} CONTENT "${lines}")
    add_custom_command(OUTPUT ${outputs}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VEXA_SYNTH_DISC_ROOT}
      COMMAND ${Python3_EXECUTABLE} ${tools_dir}/make_synth_discs.py ${VEXA_SYNTH_DISC_LIST}
      DEPENDS ${VEXA_SYNTH_DISC_LIST} ${writers} ${VEXA_DATA_SYMBOLS_MAP} ${inputs}
      COMMENT "synthetic discs"
      VERBATIM)
    add_custom_target(synth_discs ALL DEPENDS ${outputs})
    set(digests_args ${VEXA_SYNTH_DISC_ROOT}/synth.digests)
  endif()
  add_custom_command(OUTPUT ${VEXA_DISC_DIGESTS_HEADER}
    COMMAND ${Python3_EXECUTABLE} ${tools_dir}/write_disc_digests.py ${VEXA_DISC_DIGESTS_HEADER}
            "${VEXA_ELF_SHA256}" "${VEXA_DATA_BLOCK_SHA256}" "${VEXA_IMAGE_SHA256}" ${digests_args}
    DEPENDS ${tools_dir}/write_disc_digests.py ${digests_args}
    COMMENT "disc digests"
    VERBATIM)
  add_custom_target(vexa_disc_digests DEPENDS ${VEXA_DISC_DIGESTS_HEADER})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vexa_synth_disc_step)

if(VEXA_TESTS)
  if(NOT VEXA_XORRISO)
    message(FATAL_ERROR "the tests need xorriso for the synthetic disc (tools/install-deps.sh)")
  endif()
  vexa_synth_disc(synth)
endif()
# The host and the launcher read the digests from the generated header.
target_include_directories(vexa_disc_reader PUBLIC ${CMAKE_BINARY_DIR}/generated)
add_dependencies(vexa_disc_reader vexa_disc_digests)
add_dependencies(vexa_host vexa_disc_digests)
if(TARGET vexa_launcher_core)
  add_dependencies(vexa_launcher_core vexa_disc_digests)
endif()
include(${CMAKE_SOURCE_DIR}/cmake/DigestNotice.cmake)
vexa_digest_notice()

# Variants for the refusal tests: each differs from the synthetic disc in one way.
if(VEXA_TESTS)
  vexa_synth_disc(no_ps2 OMIT PS2)
  vexa_synth_disc(no_elf OMIT QXPT_904.17)
  vexa_synth_disc(no_afs02 OMIT PS2/AFS02.AFS)
  vexa_synth_disc(patched PATCH_DATA 4660)
  vexa_synth_disc(not_iso PVD_TYPE 2)
  # Damaged copies: cut inside the volume descriptor, and after the folders but inside the
  # executable's data.
  vexa_synth_disc(cut_descriptor TRUNCATE 33000)
  vexa_synth_disc(cut_executable TRUNCATE 200000)
  # Same executable, one more archive entry: a disc the check accepts but whose image is not the
  # catalogued one.
  vexa_synth_disc(other_image ENTRY 3:9=${VEXA_SYNTH_DISC_TOOL})
  function(vexa_synth_disc_test_settings)
    if(TARGET vexa-host-tests)
      target_compile_definitions(vexa-host-tests PRIVATE VEXA_SYNTH_DISC_ROOT="${VEXA_SYNTH_DISC_ROOT}")
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vexa_synth_disc_test_settings)
endif()
