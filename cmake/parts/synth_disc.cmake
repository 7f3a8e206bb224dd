# The synthetic test disc and the expected disc digests.
#
# The digests of the supported disc are configure-time settings (cache variables):
#   VEXA_ELF_SHA256         the executable QXPT_904.17
#   VEXA_DATA_BLOCK_SHA256  the executable's game data block
#   VEXA_IMAGE_SHA256       the whole disc image
# Host code gets them as compile definitions of vexa_host; module code through
# generated/disc_digests.h. With the tests on, each one that was not given defaults to the digest
# of the synthetic disc built here, so the tests run the accept path; give real values with
# -DVEXA_ELF_SHA256=... for a player's build.
#
# vexa_synth_disc(<name> [ENTRY a:n=file]... [DATA address=file]... [OMIT path]...
#                 [PATCH_DATA offset] [PVD_TYPE n] [TRUNCATE bytes])
# builds a variant at configure time into ${VEXA_SYNTH_DISC_ROOT}/<name>/ (folder) and
# <name>.iso, with <name>.registry saying which writer wrote each table; tests that need more archive entries or other data make theirs with it (or run
# tools/make_synth_disc.py themselves).
include_guard(GLOBAL)

find_program(VEXA_XORRISO xorriso)
set(VEXA_SYNTH_DISC_TOOL ${CMAKE_SOURCE_DIR}/tools/make_synth_disc.py)
set(VEXA_SYNTH_DISC_ROOT ${CMAKE_BINARY_DIR}/synth_disc)
# Every writer of the registry is a module of tools/: an edit to any of them rebuilds the disc.
file(GLOB vexa_synth_disc_writers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.py)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VEXA_SYNTH_DISC_TOOL}
  ${vexa_synth_disc_writers})

function(vexa_synth_disc name)
  cmake_parse_arguments(SD "" "PATCH_DATA;PVD_TYPE;TRUNCATE" "ENTRY;DATA;OMIT" ${ARGN})
  set(args --folder ${VEXA_SYNTH_DISC_ROOT}/${name} --iso ${VEXA_SYNTH_DISC_ROOT}/${name}.iso
      --digests ${VEXA_SYNTH_DISC_ROOT}/${name}.digests --symbols ${VEXA_DATA_SYMBOLS_MAP}
      --registry-map ${VEXA_SYNTH_DISC_ROOT}/${name}.registry)
  foreach(e IN LISTS SD_ENTRY)
    list(APPEND args --entry ${e})
  endforeach()
  foreach(d IN LISTS SD_DATA)
    list(APPEND args --data ${d})
  endforeach()
  foreach(o IN LISTS SD_OMIT)
    list(APPEND args --omit ${o})
  endforeach()
  if(DEFINED SD_PATCH_DATA)
    list(APPEND args --patch-data ${SD_PATCH_DATA})
  endif()
  if(DEFINED SD_PVD_TYPE)
    list(APPEND args --pvd-type ${SD_PVD_TYPE})
  endif()
  if(DEFINED SD_TRUNCATE)
    list(APPEND args --truncate ${SD_TRUNCATE})
  endif()
  file(MAKE_DIRECTORY ${VEXA_SYNTH_DISC_ROOT})
  execute_process(COMMAND ${Python3_EXECUTABLE} ${VEXA_SYNTH_DISC_TOOL} ${args}
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "synthetic disc ${name} failed: ${errors}")
  endif()
endfunction()

# Reads "key=digest" lines of a variant into <prefix>_<key> in the caller's scope.
function(vexa_synth_disc_digests name prefix)
  file(STRINGS ${VEXA_SYNTH_DISC_ROOT}/${name}.digests lines)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([a-z_]+)=([0-9a-f]+)$" _ "${line}")
    set(${prefix}_${CMAKE_MATCH_1} ${CMAKE_MATCH_2} PARENT_SCOPE)
  endforeach()
endfunction()

set(vexa_synth_digests_elf "")
set(vexa_synth_digests_data_block "")
set(vexa_synth_digests_image "")
if(VEXA_TESTS)
  if(NOT VEXA_XORRISO)
    message(FATAL_ERROR "the tests need xorriso for the synthetic disc (tools/install-deps.sh)")
  endif()
  vexa_synth_disc(synth)
  vexa_synth_disc_digests(synth vexa_synth_digests)
endif()

# A setting that still holds the previous synthetic default follows the generator; one given by
# hand is kept.
foreach(pair "VEXA_ELF_SHA256|elf" "VEXA_DATA_BLOCK_SHA256|data_block" "VEXA_IMAGE_SHA256|image")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 var)
  list(GET pair 1 key)
  set(synthetic "${vexa_synth_digests_${key}}")
  if(DEFINED CACHE{${var}} AND DEFINED CACHE{VEXA_SYNTH_${var}} AND "${${var}}" STREQUAL "$CACHE{VEXA_SYNTH_${var}}")
    set(${var} "${synthetic}" CACHE STRING "Expected SHA-256 (64 lower-case hex digits)" FORCE)
  else()
    set(${var} "${synthetic}" CACHE STRING "Expected SHA-256 (64 lower-case hex digits)")
  endif()
  set(VEXA_SYNTH_${var} "${synthetic}" CACHE INTERNAL "synthetic disc digest last used as the default")
  target_compile_definitions(vexa_host PUBLIC ${var}="${${var}}")
endforeach()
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
  vexa_synth_disc_digests(patched vexa_synth_patched)
  set(VEXA_SYNTH_PATCHED_ELF_SHA256 ${vexa_synth_patched_elf})
  function(vexa_synth_disc_test_settings)
    if(TARGET vexa-host-tests)
      target_compile_definitions(vexa-host-tests PRIVATE VEXA_SYNTH_DISC_ROOT="${VEXA_SYNTH_DISC_ROOT}"
        VEXA_SYNTH_PATCHED_ELF_SHA256="${VEXA_SYNTH_PATCHED_ELF_SHA256}")
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vexa_synth_disc_test_settings)
endif()
