# Every test ends in bounded time, so a hang fails the run with the test's name: each test sets a
# TIMEOUT fitted to what it does. One that sets none gets the backstop below (ctest's own default
# is 10,000,000 s), and the test tests.own_timeouts fails naming it.
set(VEXA_TEST_TIMEOUT_BACKSTOP 1500)
set(VEXA_TESTS_WITHOUT_TIMEOUT ${CMAKE_BINARY_DIR}/tests_without_timeout.txt)

# Run at the end of each folder that adds tests (cmake_language(DEFER CALL ...) at its top): a
# test's properties can be read only from its own folder.
function(vexa_check_test_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(t IN LISTS tests)
    get_test_property(${t} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${t} PROPERTIES TIMEOUT ${VEXA_TEST_TIMEOUT_BACKSTOP})
      set_property(GLOBAL APPEND PROPERTY VEXA_TESTS_WITHOUT_TIMEOUT ${t})
    endif()
  endforeach()
endfunction()

# Run at the end of the top folder, after every other: writes the list tests.own_timeouts reads.
function(vexa_write_test_timeouts)
  vexa_check_test_timeouts()
  get_property(missing GLOBAL PROPERTY VEXA_TESTS_WITHOUT_TIMEOUT)
  list(JOIN missing "\n" text)
  file(CONFIGURE OUTPUT ${VEXA_TESTS_WITHOUT_TIMEOUT} CONTENT "${text}")
endfunction()
