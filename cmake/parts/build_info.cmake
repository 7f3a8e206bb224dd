# The source revision written into reports: the first seven hex digits of the checked-out commit,
# taken when CMake configures, or "unknown" outside a git checkout.
find_package(Git QUIET)
set(VEXA_BUILD_REVISION "unknown")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --verify HEAD
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE vexa_head OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE vexa_head_result ERROR_QUIET)
  if(vexa_head_result EQUAL 0 AND vexa_head MATCHES "^[0-9a-f]+$")
    string(SUBSTRING "${vexa_head}" 0 7 VEXA_BUILD_REVISION)
  endif()
endif()
# Only the report writer needs it, so a new revision recompiles one file.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/host/report.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS VEXA_BUILD_REVISION="${VEXA_BUILD_REVISION}")
# Re-run the configure step when HEAD moves, so the revision follows new commits.
if(EXISTS ${CMAKE_SOURCE_DIR}/.git/HEAD)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/.git/HEAD)
  file(READ ${CMAKE_SOURCE_DIR}/.git/HEAD vexa_head_ref)
  if(vexa_head_ref MATCHES "^ref: ([^\n]+)")
    set(vexa_ref_file ${CMAKE_SOURCE_DIR}/.git/${CMAKE_MATCH_1})
    if(EXISTS ${vexa_ref_file})
      set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vexa_ref_file})
    endif()
  endif()
endif()
