# The notice a player's build prints at configure time when it lacks the retail disc digests, so
# that a build which then refuses every disc says why before anyone runs it. Test builds use the
# synthetic disc's digests and print nothing.
#
# Also runs on its own for the tests:
#   cmake -DVEXA_TESTS=OFF -DVEXA_ELF_SHA256=... -DVEXA_DATA_BLOCK_SHA256=... -DVEXA_IMAGE_SHA256=... -P cmake/DigestNotice.cmake
function(vexa_digest_notice)
  if(VEXA_TESTS)
    return()
  endif()
  set(missing "")
  foreach(var VEXA_ELF_SHA256 VEXA_DATA_BLOCK_SHA256 VEXA_IMAGE_SHA256)
    if("${${var}}" STREQUAL "")
      list(APPEND missing ${var})
    endif()
  endforeach()
  if(NOT missing)
    return()
  endif()
  list(JOIN missing ", " missing_text)
  set(options "-DVEXA_ELF_SHA256=<digest of the disc's QXPT_904.17> -DVEXA_DATA_BLOCK_SHA256=<digest of its data block> -DVEXA_IMAGE_SHA256=<digest of the whole disc image>")
  if("${VEXA_ELF_SHA256}" STREQUAL "" OR "${VEXA_DATA_BLOCK_SHA256}" STREQUAL "")
    message(NOTICE "Notice: this build holds no retail disc digests (${missing_text} not set), so it accepts no disc: "
      "every disc will be refused as not the retail QXPT-90417 executable. Supply them with ${options} "
      "(64 lower-case hexadecimal digits each).")
  else()
    message(NOTICE "Notice: this build holds no digest of the retail disc image (VEXA_IMAGE_SHA256 not set): discs are "
      "accepted, but no image will be named the retail one. Supply it with -DVEXA_IMAGE_SHA256=<digest of the whole "
      "disc image> (64 lower-case hexadecimal digits).")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  vexa_digest_notice()
endif()
